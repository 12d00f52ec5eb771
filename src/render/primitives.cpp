#include "render/primitives.h"

#include <algorithm>
#include <cstdint>

#include "core/kinds.h"
#include "core/memory.h"
#include "render/circle.h"
#include "render/circle_points.h"
#include "render/drawing_layer.h"
#include "render/drawn_object.h"
#include "render/hit_shapes.h"

namespace qor::render {

namespace {

namespace PF = core::PrimitiveField;

constexpr int kSolidStyle = 0;
constexpr double kThousandth = 0.001;
// Coordinates of primitives with up to this many points stay on the stack.
constexpr int kLocalPoints = 8;
constexpr int kRectangleCorners = 5;
// Arcs get their hit band along chords of this many degrees: a band of the
// least width still covers the arc within them.
constexpr int kArcBandStep = 10;
constexpr int kArcBandPoints = 360 / kArcBandStep + 2;

// A stored coordinate (thousandths of the page) in the chart world,
// truncated; values far outside the page are held at the world's bound and a
// value that is not a number counts as 0.
std::int32_t toWorld(float v, int side) {
    const double world = v * kThousandth * side;
    if (!(world == world)) return 0;
    const auto limit = static_cast<double>(kWorldLimit);
    return static_cast<std::int32_t>(std::clamp(world, -limit, limit));
}

// The points of a primitive in chart-world units.
class PrimitivePoints {
  public:
    PrimitivePoints(const float *coordinates, PageExtent page) {
        const int values = coordinates == nullptr ? 0 : static_cast<int>(coordinates[0]);
        count_ = std::max(values, 0) / 2;
        if (count_ > kLocalPoints) {
            heap_ = static_cast<std::int32_t *>(
                core::allocate(2 * static_cast<std::size_t>(count_) * sizeof(std::int32_t)));
            xs_ = heap_;
            ys_ = heap_ + count_;
        }
        for (int i = 0; i < count_; ++i) {
            xs_[i] = toWorld(coordinates[1 + 2 * i], page.width);
            ys_[i] = toWorld(coordinates[2 + 2 * i], page.height);
        }
    }
    ~PrimitivePoints() { core::memFree(heap_); }
    PrimitivePoints(const PrimitivePoints &) = delete;
    PrimitivePoints &operator=(const PrimitivePoints &) = delete;

    int count() const { return count_; }
    const std::int32_t *xs() const { return xs_; }
    const std::int32_t *ys() const { return ys_; }

  private:
    int count_ = 0;
    std::int32_t localX_[kLocalPoints];
    std::int32_t localY_[kLocalPoints];
    std::int32_t *heap_ = nullptr;
    std::int32_t *xs_ = localX_;
    std::int32_t *ys_ = localY_;
};

// Line colour, solid, the primitive's width; fill colour and pattern, the
// fill shown when there is a fill colour.
void setAreaAttributes(const core::ChartObject &p) {
    setLine(p.integer(PF::LineColour), kSolidStyle, p.integer(PF::LineWidth));
    setFill(p.integer(PF::FillColour), p.integer(PF::FillPattern));
    setOutlineHidden(false);
    setFillShown(p.integer(PF::FillColour) != 0);
}

// Polylines and arcs take their dash from the line style (1 is solid).
bool setLineAttributes(const core::ChartObject &p) {
    const int style = p.integer(PF::LineStyle);
    if (style == 0) return false;
    setLine(p.integer(PF::LineColour), style - 1, p.integer(PF::LineWidth));
    return true;
}

void drawRectangle(const core::ChartObject &p, const PrimitivePoints &pts, DrawnObject object) {
    const std::int32_t x0 = pts.xs()[0], y0 = pts.ys()[0];
    const std::int32_t x1 = pts.xs()[1], y1 = pts.ys()[1];
    const std::int32_t xs[kRectangleCorners] = {x0, x1, x1, x0, x0};
    const std::int32_t ys[kRectangleCorners] = {y0, y0, y1, y1, y0};
    setAreaAttributes(p);
    if (p.integer(PF::FillColour) != 0) {
        const ObjectScope scope(object);
        polygonPage(xs, ys, kRectangleCorners);
        return;
    }
    // Unfilled: the outline, then the rectangle for the image map only.
    movePage3(xs[0], ys[0], 0);
    for (int i = 1; i < kRectangleCorners; ++i) linePage3(xs[i], ys[i], 0);
    object.regionMode = kRegionMapOnly;
    const ObjectScope scope(object);
    if (scope.regionBegun()) polygonPage(xs, ys, kRectangleCorners);
}

// A filled circle is its own region; an unfilled one shows its outline and
// gives the image map its disc, as a polygon of many vertices stays whole
// only when filled.
void drawCirclePrimitive(const core::ChartObject &p, const PrimitivePoints &pts,
                         const DrawnObject &object) {
    const int cx = pts.xs()[0], cy = pts.ys()[0];
    const int r = circleRadius(cx, cy, pts.xs()[1], pts.ys()[1]);
    setAreaAttributes(p);
    if (p.integer(PF::FillColour) != 0) {
        const ObjectScope scope(object);
        drawCircle(cx, cy, r);
        return;
    }
    drawCircle(cx, cy, r);
    mapOnlyArea(object, [&] { drawCircle(cx, cy, r); });
}

// The band of an arc's line, for the image map only.
void drawArcHits(const DrawnObject &object, const PrimitivePoints &pts) {
    std::int32_t xs[kArcBandPoints];
    std::int32_t ys[kArcBandPoints];
    const int n = arcChordPoints(pts.xs()[0], pts.ys()[0], pts.xs()[1], pts.ys()[1], pts.xs()[2],
                                 pts.ys()[2], kArcBandStep, xs, ys, kArcBandPoints);
    polylineHitArea(object, xs, ys, n);
}

}  // namespace

void drawPrimitive(const core::ChartObject &p, PageExtent page, int chart) {
    const PrimitivePoints pts(p.array(PF::Coordinates), page);
    const int n = pts.count();
    DrawnObject object;
    object.category = ObjectCategory::Primitive;
    object.chart = chart;
    object.primitive = p.integer(PF::Number);
    switch (p.integer(PF::Type)) {
        case PrimitiveType::Rectangle:
            if (n >= 2) drawRectangle(p, pts, object);
            break;
        case PrimitiveType::Polyline:
            if (n < 2 || !setLineAttributes(p)) break;
            movePage3(pts.xs()[0], pts.ys()[0], 0);
            for (int i = 1; i < n; ++i) linePage3(pts.xs()[i], pts.ys()[i], 0);
            pagePolylineHitArea(object, pts.xs(), pts.ys(), n);
            break;
        case PrimitiveType::Polygon:
            if (n < 2) break;
            setAreaAttributes(p);
            {
                const ObjectScope scope(object);
                polygonPage(pts.xs(), pts.ys(), n);
            }
            break;
        case PrimitiveType::Circle:
            if (n >= 2) drawCirclePrimitive(p, pts, object);
            break;
        case PrimitiveType::Arc:
            if (n < 3 || !setLineAttributes(p)) break;
            drawArcThroughPoints(pts.xs()[0], pts.ys()[0], pts.xs()[1], pts.ys()[1], pts.xs()[2],
                                 pts.ys()[2]);
            drawArcHits(object, pts);
            break;
        default:
            break;
    }
}

}  // namespace qor::render
