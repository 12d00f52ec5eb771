// The smooth curve of a line series of style 5: a uniform cubic B-spline
// over a control list built from the points of one run, in which a turning
// point is flanked by two entries spread along the category axis (so the
// curve is flat there and does not overshoot) and a point on a monotone
// stretch is doubled (so the curve passes close to it). The curve is
// sampled in integer virtual units; every sample carries the number of the
// data point it belongs to, so that the drawing code only sends moves and
// lines and can give each stretch of an image map the URL of its point.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace qor::render {

// The spread around a turning point in thousandths of the distance between
// neighbouring points: the text of the environment setting when it is a
// whole number 0..1000, else the default.
inline constexpr int kDefaultCurveSetting = 200;
int curveSetting(const char *text);

// Categories along x (axis 0 horizontal) or along y.
namespace CurveDirection {
inline constexpr int CategoriesAlongX = 0;
inline constexpr int CategoriesAlongY = 1;
}  // namespace CurveDirection

// What the curve needs of the drawing layer: the viewport's size in virtual
// units and the world-to-virtual mapping X = x sx + ox, Y = y sy + oy.
struct CurveFrame {
    int viewportWidth = 0, viewportHeight = 0;
    double sx = 1.0, sy = 1.0, ox = 0.0, oy = 0.0;
};

struct ControlEntry {
    int x, y;
    int point;  // data-point number, from 1
};

// The control list of a run of points given in world units.
std::vector<ControlEntry> controlList(std::span<const float> xs, std::span<const float> ys,
                                      int direction, int setting, const CurveFrame &frame);

inline constexpr int kCurveSteps = 20;

struct CurvePoint {
    int x, y;
};

// A line hit area between two consecutive samples, in world units, with the
// data point it belongs to.
struct CurveHit {
    double x0, y0, x1, y1;
    int point;
};

// One segment of the curve: its 20 samples (virtual units), the data point
// they are attributed to, and its hit areas. The drawing code moves to the
// first sample of the first segment and draws lines to every other sample;
// after each segment it moves to the last sample, ends the polyline, draws
// the hit areas (image devices only) and moves to the last sample again.
struct CurveSegment {
    std::array<CurvePoint, kCurveSteps> steps;
    int point;
    std::vector<CurveHit> hits;
};

// The segments of the curve through a run of points (none for an empty run).
std::vector<CurveSegment> smoothCurve(std::span<const float> xs, std::span<const float> ys,
                                      int direction, int setting, const CurveFrame &frame);

}  // namespace qor::render
