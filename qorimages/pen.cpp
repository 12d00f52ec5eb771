// The pen and the outline of wide strokes.
#include "pen.h"

#include <cmath>
#include <cstdint>

namespace qor::images {

namespace {
// Builds the point list from which a wide stroke is drawn: the line is walked forward and then
// backward, with an extra neighbour before and after each pass. Closed lines take these neighbours
// from their own points, open ones from capPoint.
constexpr double kHalfPixel = 0.5;
}

Pen::Pen(double width, const Color &lineColor, const Color &fillColor)
    : lineColor_(lineColor), fillColor_(fillColor) {
    setWidth(width);
}

void Pen::setWidth(double width) {
    width_ = round3(width);
}

Point Pen::capPoint(const Point &a, const Point &b, int flag) const {
    double d = std::hypot(b.x - a.x, b.y - a.y);
    if (flag == 0) return PlaneTransform::localFrame(a, b).inverse({0.0, -d});
    return PlaneTransform::localFrame(b, a).inverse({0.0, d});
}

void Pen::strokeOutline(const PointList &points, PointList &outline) const {
    outline.clear();
    std::size_t n = points.size();
    if (n < 2) return;
    bool closed = points.front() == points.back();
    // A closed list of three points is a line there and back.
    if (closed && n == 3) {
        closed = false;
        n = 2;
    }
    const auto p = [&points](std::size_t i) -> const Point & { return points[i]; };
    // Both passes hold n points and two neighbours, so the total is 2n + 4. An open line from A to
    // B gives cap, A, B, cap, cap, B, A, cap.
    outline.reserve(2 * n + 4);
    outline.push_back(closed ? p(n - 2) : capPoint(p(0), p(1), 0));
    for (std::size_t i = 0; i < n; ++i) outline.push_back(p(i));
    if (closed) {
        outline.push_back(p(1));
        outline.push_back(p(1));
    } else {
        outline.push_back(capPoint(p(n - 2), p(n - 1), 1));
        outline.push_back(capPoint(p(n - 1), p(n - 2), 0));
    }
    for (std::size_t i = n; i-- > 0;) outline.push_back(p(i));
    // The half-pixel shift follows this last point so that the neighbours move with the line.
    outline.push_back(closed ? p(n - 2) : capPoint(p(1), p(0), 1));
    // Odd widths are centred on pixel centres.
    if (static_cast<int64_t>(roundHalfUp(width_)) % 2 != 0)
        for (auto &q : outline) {
            q.x += kHalfPixel;
            q.y += kHalfPixel;
        }
}

}  // namespace qor::images
