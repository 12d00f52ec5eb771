// Marker shapes as unit offsets from the centre, stretched by half the size
// (horizontally in the page's proportions) and drawn as lines or polygons.
#include "render/markers.h"

#include <algorithm>
#include <span>

#include "kernel/kernel_coordinates.h"
#include "render/clipping.h"
#include "render/drawing_layer.h"
#include "render/render_state.h"
#include "render/sine_table.h"

namespace qor::render {

namespace {

// One corner of a marker in multiples of its half sizes: dx counts half widths, dy half heights.
// Drawn offsets stay within -1 to 1, which leaves the value 2 free as a signal.
struct Offset {
    std::int8_t dx, dy;
};

// Strokes: a pen-up marker starts a new stroke.
constexpr Offset kPenUp = {2, 2};
// The square, diamond and triangle repeat their first corner so that strokes close them, and they
// hold no pen-up entry. polygonMarker relies on the latter, as it would take such an entry for a
// corner.
constexpr Offset kSquare[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
constexpr Offset kPlus[] = {{-1, 0}, {1, 0}, kPenUp, {0, -1}, {0, 1}};
constexpr Offset kCross[] = {{-1, -1}, {1, 1}, kPenUp, {-1, 1}, {1, -1}};
constexpr Offset kStar[] = {{-1, 0},  {1, 0}, kPenUp, {0, -1}, {0, 1}, kPenUp,
                            {-1, -1}, {1, 1}, kPenUp, {-1, 1}, {1, -1}};
constexpr Offset kDiamond[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
constexpr Offset kTriangle[] = {{-1, -1}, {1, -1}, {0, 1}, {-1, -1}};

constexpr int kCircleStep = 10;
constexpr int kFullTurn = 360;
// 36 points, at 0 to 350 degrees. The arrays in polygonMarker grow with a finer step, and their
// one extra element covers a step that does not divide 360: 7 would give 51 here but 52 loop
// passes.
constexpr int kCirclePoints = kFullTurn / kCircleStep;
constexpr int kSolidPattern = 47;
constexpr std::int32_t kVirtualMax = 32767;

MarkerState &marker() {
    return renderState().marker;
}

std::span<const Offset> strokes(MarkerShape shape) {
    switch (shape) {
        case MarkerShape::Square:
            return kSquare;
        case MarkerShape::Plus:
            return kPlus;
        case MarkerShape::Cross:
            return kCross;
        case MarkerShape::Star:
            return kStar;
        case MarkerShape::Diamond:
            return kDiamond;
        case MarkerShape::Triangle:
            return kTriangle;
        // Circle also ends up here, because polygonMarker computes its points instead of reading a
        // table.
        default:
            return {};
    }
}

void strokeMarker(MarkerShape shape, std::int32_t cx, std::int32_t cy, std::int32_t hx,
                  std::int32_t hy) {
    bool penUp = true;
    for (const Offset o : strokes(shape)) {
        // Testing dx is enough, since no drawn offset reaches 2.
        if (o.dx == kPenUp.dx) {
            penUp = true;
            continue;
        }
        const std::int32_t x = cx + o.dx * hx, y = cy + o.dy * hy;
        if (penUp)
            move3(x, y, 0);
        else
            line3(x, y, 0);
        penUp = false;
    }
}

void polygonMarker(MarkerShape shape, std::int32_t cx, std::int32_t cy, std::int32_t hx,
                   std::int32_t hy) {
    std::int32_t xs[kCirclePoints + 1];
    std::int32_t ys[kCirclePoints + 1];
    int n = 0;
    if (shape == MarkerShape::Circle) {
        for (int a = 0; a < kFullTurn; a += kCircleStep, ++n) {
            xs[n] = cx + rcos(hx, a);
            ys[n] = cy + rsin(hy, a);
        }
    } else {
        for (const Offset o : strokes(shape)) {
            xs[n] = cx + o.dx * hx;
            ys[n] = cy + o.dy * hy;
            ++n;
        }
    }
    polygonVirtual(xs, ys, n);
}

}  // namespace

std::int32_t markerSize(int type, std::int32_t extent, std::int32_t length, std::int32_t scale,
                        std::int32_t scaleDivisor) {
    // Type 0 is refused along with unknown types, so the table is read at 1 to 15 only.
    if (type <= 0 || type > kMarkerKinds || scaleDivisor == 0) return 0;
    // The product is formed in 64 bits and each division truncates. With extent 30000, length 100
    // and type 6 (divisor 25000) the base is 120, and a scale of 1500 over 1000 makes it 180.
    const std::int64_t base =
        static_cast<std::int64_t>(extent) * length / kMarkerTable[type].divisor;
    return static_cast<std::int32_t>(base * scale / scaleDivisor);
}

void setMarker(int type, int colour, bool hit) {
    marker().type = type;
    marker().colour = colour;
    marker().hit = hit;
}

void setMarkerSize(std::int32_t size) {
    marker().size = size;
}

void drawMarkers(const float *xs, const float *ys, int count) {
    if (marker().type <= 0 || marker().type > kMarkerKinds || count <= 0) return;
    const MarkerKind kind = kMarkerTable[marker().type];
    // Halving truncates: size 75 gives 37, so the marker spans 74.
    const std::int32_t half = std::clamp(marker().size / 2, 0, kVirtualMax);
    const std::int32_t w = pageWidth() == 0 ? 1 : pageWidth();
    // The width follows the page's height-to-width ratio: on a page 200 wide and 100 high, a half
    // height of 100 gives a half width of 50.
    const std::int32_t hx = std::clamp<std::int32_t>(
        kernel::toCoordinate(static_cast<std::int64_t>(half) * pageHeight() / w), 0, kVirtualMax);
    const std::int32_t hy = half;
    const LineSettings line = lineSettings();
    const FillSettings fill = fillSettings();
    setLine(marker().colour, 0, line.width);
    const bool polygon = kind.filled || kind.shape == MarkerShape::Circle;
    if (polygon) {
        setFill(marker().colour, kSolidPattern);
        // A filled marker shows its fill without an outline; the open circle, also drawn as a
        // polygon, shows the outline alone.
        setFillShown(kind.filled);
        setOutlineHidden(kind.filled);
    }
    const Viewport v = viewport();
    // The viewport's corners may come in either order, so they are sorted before the comparison.
    const ClipRect inside{std::min(v.x0, v.x1), std::max(v.x0, v.x1), std::min(v.y0, v.y1),
                          std::max(v.y0, v.y1)};
    for (int i = 0; i < count; ++i) {
        const double vx = xs[i] * scaleX() + offsetX();
        const double vy = ys[i] * scaleY() + offsetY();
        if (vx < inside.x0 || vx > inside.x1 || vy < inside.y0 || vy > inside.y1) continue;
        const std::int32_t cx = worldToVirtualX(xs[i]), cy = worldToVirtualY(ys[i]);
        if (polygon)
            polygonMarker(kind.shape, cx, cy, hx, hy);
        else
            strokeMarker(kind.shape, cx, cy, hx, hy);
    }
    setLine(line.colour, line.style, line.width);
    // The fill settings were changed only for polygons, so only then are they put back.
    if (polygon) {
        setFill(fill.colour, fill.pattern);
        setFillShown(fill.fillShown);
        setOutlineHidden(fill.outlineHidden);
    }
}

}  // namespace qor::render
