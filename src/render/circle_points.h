// Points of circles and circular arcs at whole-degree steps, and the arc
// through three points. Sines and cosines come from the whole-degree table.
#pragma once

#include "render/sine_table.h"

namespace qor::render {

// Calls point(x, y) for (x0 + rcos(rx, a), y0 + rsin(ry, a)) at the angles
// start, start + step, ... (count angles), leaving out a point that lies on
// the point accepted before it.
template <typename Point>
void forEachArcPoint(int x0, int y0, int rx, int ry, int start, int count, int step,
                     Point &&point) {
    bool first = true;
    int lastX = 0, lastY = 0;
    for (int i = 0; i < count; ++i) {
        const int a = start + i * step;
        const int x = x0 + rcos(rx, a);
        const int y = y0 + rsin(ry, a);
        if (!first && x == lastX && y == lastY) continue;
        first = false;
        lastX = x;
        lastY = y;
        point(x, y);
    }
}

// The circular arc through three points: its centre and radius, the angle of
// the first point and the signed sweep in whole degrees that runs through the
// second point to the third. Collinear points (and coincident ones) have no
// arc, nor have points so nearly on a line that the radius exceeds 2^24.
struct ArcThroughPoints {
    bool collinear;
    int centreX, centreY, radius;
    int startDegrees, sweepDegrees;
};
ArcThroughPoints arcThroughPoints(int x1, int y1, int x2, int y2, int x3, int y3);

// The radius of a circle from its centre to a point on it.
int circleRadius(int cx, int cy, int x, int y);

}  // namespace qor::render
