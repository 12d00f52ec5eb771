/*
 * Turns lines, polylines, markers and slices into filled polygons for hit testing. The area
 * functions turn away empty input, work out sizes and hand mapOnlyArea a callback that sends the
 * polygons; the emit functions send bands directly and set the attributes themselves. Band widths
 * and tolerances are reckoned in thousandths of the page and brought to virtual units by
 * pageUnits. HitShapeAttributes replaces the current line width by 0, so a band's width has to be
 * read before those attributes take effect.
 */
#include "render/hit_shapes.h"

#include <algorithm>
#include <cmath>

#include "render/drawing_layer.h"
#include "render/hot_regions.h"
#include "render/markers.h"
#include "render/render_state.h"
#include "render/sine_table.h"

namespace qor::render {

namespace {

constexpr double kVirtualFull = 32767.0;
constexpr double kPermille = 1000.0;
constexpr int kBandCorners = 4;
constexpr int kBoxCorners = 4;
constexpr int kCircleStep = 10;
constexpr int kFullTurn = 360;
constexpr int kCirclePoints = kFullTurn / kCircleStep;
// The centre, a point per degree of a whole turn and the closing point.
constexpr int kSlicePoints = kFullTurn + 2;
constexpr int kSolidStyle = 0;
constexpr int kNoWidth = 0;
constexpr int kSolidPattern = 47;

// Virtual units per thousandth of the page, across and up: the page spans
// the whole virtual range on both axes.
struct PageUnits {
    double x, y;
};

PageUnits pageUnits() {
    // A page size of zero or less counts as 1000, which keeps the divisions defined. On a 1000 by
    // 700 page the units are about 32.77 across and 46.81 up.
    const double w = pageWidth() > 0 ? pageWidth() : kPermille;
    const double h = pageHeight() > 0 ? pageHeight() : kPermille;
    return {kVirtualFull / w, kVirtualFull / h};
}

// The document's tolerance in thousandths of the page.
double tolerancePermille() {
    return urlTolerance() * kPermille / kVirtualFull;
}

double bandHalfWidth() {
    const double line = lineSettings().width / 2.0;
    return std::max({tolerancePermille(), line, kMinimumBandHalfWidth});
}

std::int32_t toVirtual(double v) {
    // Clamped before the cast, since converting a double outside the range of int32_t is
    // undefined. The limits, -32767 and 65534, let a shape run past the page's edges.
    return static_cast<std::int32_t>(std::clamp(v, -kVirtualFull, 2.0 * kVirtualFull));
}

void band(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, double halfWidth) {
    const PageUnits u = pageUnits();
    // The normal is taken in page proportions, where a thousandth is as
    // long across as up.
    const double dx = (x1 - x0) / u.x;
    const double dy = (y1 - y0) / u.y;
    const double length = std::hypot(dx, dy);
    // A segment of no length has no normal, and the divisions below would be by zero.
    if (length == 0.0) return;
    // (-dy, dx) / length is the unit normal; each axis returns to virtual units by its own factor.
    // A level line with half width 5 on a 1000 by 700 page gets an offset of 0 across and about
    // 234 up.
    const double ox = -dy / length * halfWidth * u.x;
    const double oy = dx / length * halfWidth * u.y;
    // The corners run along one side and back along the other, so that the polygon does not cross
    // itself.
    const std::int32_t xs[kBandCorners] = {toVirtual(x0 + ox), toVirtual(x1 + ox),
                                           toVirtual(x1 - ox), toVirtual(x0 - ox)};
    const std::int32_t ys[kBandCorners] = {toVirtual(y0 + oy), toVirtual(y1 + oy),
                                           toVirtual(y1 - oy), toVirtual(y0 - oy)};
    polygonVirtual(xs, ys, kBandCorners);
}

bool insideViewport(double vx, double vy) {
    const Viewport v = viewport();
    // The viewport's corners may come in either order; its edges count as inside.
    return vx >= std::min(v.x0, v.x1) && vx <= std::max(v.x0, v.x1) && vy >= std::min(v.y0, v.y1) &&
           vy <= std::max(v.y0, v.y1);
}

}  // namespace

// The members copy the settings before the body changes them, and the destructor relies on that
// order.
HitShapeAttributes::HitShapeAttributes() : line_(lineSettings()), fill_(fillSettings()) {
    setLine(line_.colour, kSolidStyle, kNoWidth);
    setFill(line_.colour, kSolidPattern);
    setFillShown(true);
    setOutlineHidden(true);
}

HitShapeAttributes::~HitShapeAttributes() {
    setLine(line_.colour, line_.style, line_.width);
    setFill(fill_.colour, fill_.pattern);
    setFillShown(fill_.fillShown);
    setOutlineHidden(fill_.outlineHidden);
}

void emitLineBand(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    // Read first: the attributes on the next line set the line width to 0.
    const double halfWidth = bandHalfWidth();
    const HitShapeAttributes attributes;
    band(x0, y0, x1, y1, halfWidth);
}

void emitPolylineBands(const std::int32_t *xs, const std::int32_t *ys, int count) {
    const double halfWidth = bandHalfWidth();
    const HitShapeAttributes attributes;
    for (int i = 1; i < count; ++i) band(xs[i - 1], ys[i - 1], xs[i], ys[i], halfWidth);
}

bool lineHitArea(const DrawnObject &object, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                 std::int32_t y1) {
    if (x0 == x1 && y0 == y1) return false;
    // Taken outside the callback, which runs when the line width may already be 0.
    const double halfWidth = bandHalfWidth();
    return mapOnlyArea(object, [&] { band(x0, y0, x1, y1, halfWidth); });
}

bool polylineHitArea(const DrawnObject &object, const std::int32_t *xs, const std::int32_t *ys,
                     int count) {
    if (count < 2) return false;
    const double halfWidth = bandHalfWidth();
    return mapOnlyArea(object, [&] {
        for (int i = 1; i < count; ++i) band(xs[i - 1], ys[i - 1], xs[i], ys[i], halfWidth);
    });
}

bool pagePolylineHitArea(const DrawnObject &object, const std::int32_t *xs, const std::int32_t *ys,
                         int count) {
    if (count < 2) return false;
    const double halfWidth = bandHalfWidth();
    return mapOnlyArea(object, [&] {
        for (int i = 1; i < count; ++i)
            band(pageToVirtualX(xs[i - 1]), pageToVirtualY(ys[i - 1]), pageToVirtualX(xs[i]),
                 pageToVirtualY(ys[i]), halfWidth);
    });
}

bool markerHitArea(const DrawnObject &object, float x, float y) {
    const MarkerState &m = renderState().marker;
    // This also keeps the index into kMarkerTable in range below.
    if (m.type <= 0 || m.type > kMarkerKinds) return false;
    if (!insideViewport(x * scaleX() + offsetX(), y * scaleY() + offsetY())) return false;
    const PageUnits u = pageUnits();
    // The marker's half size is virtual units up; across it keeps the page's
    // proportions, as drawMarkers draws it.
    const double halfUp = std::max(m.size, 0) / 2.0;
    const double tolerance = tolerancePermille();
    // On a 1000 by 700 page a marker of size 400 without tolerance has halfUp 200, so the minimum
    // of about 234 wins.
    const double hy = std::max(halfUp + tolerance * u.y, kMinimumBandHalfWidth * u.y);
    const double hx = std::max(halfUp * u.x / u.y + tolerance * u.x, kMinimumBandHalfWidth * u.x);
    const std::int32_t cx = worldToVirtualX(x), cy = worldToVirtualY(y);
    const bool circle = kMarkerTable[static_cast<std::size_t>(m.type)].shape == MarkerShape::Circle;
    return mapOnlyArea(object, [&] {
        if (circle) {
            std::int32_t xs[kCirclePoints], ys[kCirclePoints];
            for (int i = 0; i < kCirclePoints; ++i) {
                xs[i] = cx + rcos(static_cast<std::int32_t>(hx), i * kCircleStep);
                ys[i] = cy + rsin(static_cast<std::int32_t>(hy), i * kCircleStep);
            }
            polygonVirtual(xs, ys, kCirclePoints);
            return;
        }
        const std::int32_t x0 = toVirtual(cx - hx), x1 = toVirtual(cx + hx);
        const std::int32_t y0 = toVirtual(cy - hy), y1 = toVirtual(cy + hy);
        const std::int32_t xs[kBoxCorners] = {x0, x1, x1, x0};
        const std::int32_t ys[kBoxCorners] = {y0, y0, y1, y1};
        polygonVirtual(xs, ys, kBoxCorners);
    });
}

bool sliceHitArea(const DrawnObject &object, std::int32_t cx, std::int32_t cy, std::int32_t rx,
                  std::int32_t ry, int startDegrees, int sweepDegrees) {
    if (sweepDegrees == 0) return false;
    // A whole turn leaves out the centre, which would otherwise cut a notch into the ellipse. A
    // sweep of -90 from 30 gives the centre and 91 points from 30 down to -60.
    const bool whole = std::abs(sweepDegrees) >= kFullTurn;
    const int steps = whole ? kFullTurn : std::abs(sweepDegrees);
    const int step = sweepDegrees < 0 ? -1 : 1;
    return mapOnlyArea(object, [&] {
        std::int32_t xs[kSlicePoints], ys[kSlicePoints];
        int n = 0;
        if (!whole) {
            xs[n] = cx;
            ys[n] = cy;
            ++n;
        }
        for (int i = 0; i <= steps && n < kSlicePoints; ++i, ++n) {
            const int a = startDegrees + i * step;
            xs[n] = cx + rcos(rx, a);
            ys[n] = cy + rsin(ry, a);
        }
        polygonVirtual(xs, ys, n);
    });
}

}  // namespace qor::render
