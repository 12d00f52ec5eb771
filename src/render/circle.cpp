/*
 * Draws circles and three-point arcs by converting centre and radius to virtual units and stepping
 * around in whole degrees. toVirtual reads the drawing layer's current viewport and page size on
 * each call, so these must be set beforehand. Both arc functions take their geometry from
 * arcThroughPoints and fall back to a straight segment when it reports collinear points.
 */
#include "render/circle.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "render/circle_points.h"
#include "render/drawing_layer.h"
#include "render/sine_table.h"

namespace qor::render {

namespace {

constexpr int kFullCircle = 360;

struct VirtualCircle {
    int x, y, rx, ry;
};

// Centre and radii in virtual units with the chart-world mapping.
VirtualCircle toVirtual(int cx, int cy, int r) {
    // The two radii are scaled separately, so a circle becomes an ellipse in virtual units when
    // the axes scale differently. A page side of 0 counts as 1 to avoid dividing by zero.
    const Viewport v = viewport();
    const std::int64_t w = pageWidth() == 0 ? 1 : pageWidth();
    const std::int64_t h = pageHeight() == 0 ? 1 : pageHeight();
    return {static_cast<int>(cx * static_cast<std::int64_t>(v.x1 - v.x0) / w + v.x0),
            static_cast<int>(cy * static_cast<std::int64_t>(v.y1 - v.y0) / h + v.y0),
            static_cast<int>(r * static_cast<std::int64_t>(v.x1 - v.x0) / w),
            static_cast<int>(r * static_cast<std::int64_t>(v.y1 - v.y0) / h)};
}

}  // namespace

void drawCircle(int cx, int cy, int r) {
    const VirtualCircle c = toVirtual(cx, cy, r);
    // One point per degree from 0 to 359; the buffers hold exactly that many, so a finer step
    // would need larger ones.
    std::int32_t xs[kFullCircle];
    std::int32_t ys[kFullCircle];
    int n = 0;
    forEachArcPoint(c.x, c.y, c.rx, c.ry, 0, kFullCircle, 1, [&](int x, int y) {
        xs[n] = x;
        ys[n] = y;
        ++n;
    });
    polygonVirtual(xs, ys, n);
}

void drawArcThroughPoints(int x1, int y1, int x2, int y2, int x3, int y3) {
    const ArcThroughPoints arc = arcThroughPoints(x1, y1, x2, y2, x3, y3);
    // This must come before the centre and radius are used, since they are not filled in for
    // collinear points.
    if (arc.collinear) {
        movePage3(x1, y1, 0);
        linePage3(x3, y3, 0);
        return;
    }
    const VirtualCircle c = toVirtual(arc.centreX, arc.centreY, arc.radius);
    const int steps = std::abs(arc.sweepDegrees);
    const int step = arc.sweepDegrees < 0 ? -1 : 1;
    bool first = true;
    // One more point than steps, so that both ends are included: a sweep of -90 gives 91 points,
    // clockwise. The first only moves the pen.
    forEachArcPoint(c.x, c.y, c.rx, c.ry, arc.startDegrees, steps + 1, step, [&](int x, int y) {
        if (first)
            move3(x, y, 0);
        else
            line3(x, y, 0);
        first = false;
    });
}

int arcChordPoints(int x1, int y1, int x2, int y2, int x3, int y3, int stepDegrees,
                   std::int32_t *xs, std::int32_t *ys, int capacity) {
    int n = 0;
    auto store = [&](std::int32_t x, std::int32_t y) {
        // Points beyond the capacity are dropped, the arc's end among them.
        if (n == capacity) return;
        xs[n] = x;
        ys[n] = y;
        ++n;
    };
    const ArcThroughPoints arc = arcThroughPoints(x1, y1, x2, y2, x3, y3);
    if (arc.collinear) {
        store(pageToVirtualX(x1), pageToVirtualY(y1));
        store(pageToVirtualX(x3), pageToVirtualY(y3));
        return n;
    }
    const VirtualCircle c = toVirtual(arc.centreX, arc.centreY, arc.radius);
    const int steps = std::abs(arc.sweepDegrees);
    const int direction = arc.sweepDegrees < 0 ? -1 : 1;
    const int step = std::max(stepDegrees, 1);
    // The last chord is shortened to land on the end: a sweep of 100 in steps of 30 stores 0, 30,
    // 60, 90 and 100. The minimum step of 1 guarantees that the loop ends.
    for (int done = 0;; done = std::min(done + step, steps)) {
        const int a = arc.startDegrees + direction * done;
        store(c.x + rcos(c.rx, a), c.y + rsin(c.ry, a));
        if (done == steps) break;
    }
    return n;
}

}  // namespace qor::render
