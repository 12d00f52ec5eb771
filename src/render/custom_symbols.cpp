/*
 * Reads a symbol's elements in stream order and draws them through the drawing layer. An element
 * either changes the interpretation state, which the caller keeps between symbols, or draws a
 * shape with the state as it stands. The extent has to come before the shapes: it sets viewport,
 * window and mapping, and a shape without a mapping is skipped. Coordinates become distances from
 * the extent's first corner in page thousandths, and rectangles and circles are reduced to
 * polygons. The chart's window and viewport are saved before the first element and restored after
 * the last.
 */
#include "render/custom_symbols.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "render/drawing_layer.h"
#include "render/render_state.h"
#include "render/sine_table.h"
#include "render/symbol_elements.h"
#include "render/view3d.h"

namespace qor::render {

namespace {

// The elements a symbol is drawn from, by class and id.
struct ElementCode {
    int elementClass, id;
};
constexpr ElementCode kColourValueExtent{1, 10};
constexpr ElementCode kColourSelectionMode{2, 2};
constexpr ElementCode kVdcExtent{2, 6};
constexpr ElementCode kPolyline{4, 1};
constexpr ElementCode kPolygonPairs{4, 4};
constexpr ElementCode kPolygon{4, 7};
constexpr ElementCode kRectangle{4, 11};
constexpr ElementCode kCircle{4, 12};
constexpr ElementCode kLineType{5, 2};
constexpr ElementCode kLineWidth{5, 3};
constexpr ElementCode kLineColour{5, 4};
constexpr ElementCode kInteriorStyle{5, 22};
constexpr ElementCode kFillColour{5, 23};
constexpr ElementCode kEdgeType{5, 27};
constexpr ElementCode kEdgeWidth{5, 28};
constexpr ElementCode kEdgeColour{5, 29};
constexpr ElementCode kEdgeVisibility{5, 30};
constexpr ElementCode kColourTable{5, 34};

constexpr bool is(const SymbolElement &e, ElementCode code) {
    return e.elementClass == code.elementClass && e.id == code.id;
}

constexpr int kSolidPattern = 47;
constexpr int kThousandths = 1000;
constexpr int kCircleDegrees = 360;
constexpr std::size_t kDirectColourWords = 3;
constexpr int kEdgeInvisible = 0;
constexpr int kDirectSelection = 1;

// A polygon's or polyline's points in the world of the symbol's window.
struct WorldPoints {
    std::vector<float> xs, ys;
    void add(double x, double y) {
        xs.push_back(static_cast<float>(x));
        ys.push_back(static_cast<float>(y));
    }
    // Repeats the first point at the end; an empty list stays empty. add takes its arguments by
    // value, so a vector that grows here cannot spoil the point being copied.
    void close() {
        if (!xs.empty()) add(xs.front(), ys.front());
    }
    int count() const { return static_cast<int>(xs.size()); }
};

// The mapping of a symbol's extent onto its box.
struct SymbolMapping {
    int x0, y0;     // the extent's first corner
    int dx;         // the extent's width
    int widthUnit;  // k: the box's longer side in chart-world units
    int longer;     // max(dx, dy)
};

// Paints one symbol. Attributes go into the caller's state and outlive the painter, while the
// mapping and box belong to this symbol alone, so each symbol has to bring its own extent.
class SymbolPainter {
  public:
    SymbolPainter(SymbolInterpretation &state, int x, int y, int width, int height)
        : state_(state), page_(renderState().page), x_(x), y_(y), width_(width), height_(height) {}

    void element(const SymbolElement &e) {
        const ElementWords w(e.parameters);
        if (is(e, kColourValueExtent)) {
            // Minimum (red, green, blue), then maximum: the maximum's first
            // component scales direct colours; the minimum takes no part.
            state_.colourMaximum = w.at(kDirectColourWords);
        } else if (is(e, kColourSelectionMode)) {
            state_.directColours = w.signedAt(0) == kDirectSelection;
        } else if (is(e, kVdcExtent)) {
            setExtent(w);
        } else if (is(e, kPolyline)) {
            polyline(w);
        } else if (is(e, kPolygon) || is(e, kPolygonPairs)) {
            // Words are taken in pairs, so an odd word at the end is ignored.
            polygon(pointsOf(w, 0, w.count() / 2));
        } else if (is(e, kRectangle)) {
            rectangle(w);
        } else if (is(e, kCircle)) {
            circle(w);
        } else if (is(e, kLineType)) {
            state_.lineType = dashOf(w.signedAt(0));
        } else if (is(e, kLineWidth)) {
            state_.lineWidth = w.signedAt(0);
        } else if (is(e, kLineColour)) {
            state_.lineColour = colourAt(w, 0);
        } else if (is(e, kInteriorStyle)) {
            state_.interior = w.signedAt(0);
        } else if (is(e, kFillColour)) {
            state_.fillColour = colourAt(w, 0);
        } else if (is(e, kEdgeType)) {
            state_.edgeType = dashOf(w.signedAt(0));
        } else if (is(e, kEdgeWidth)) {
            state_.edgeWidth = w.signedAt(0);
        } else if (is(e, kEdgeColour)) {
            state_.edgeColour = colourAt(w, 0);
        } else if (is(e, kEdgeVisibility)) {
            state_.edgeVisible = w.signedAt(0) != kEdgeInvisible;
        } else if (is(e, kColourTable)) {
            colourTable(w);
        }
        // Text attributes, hatch index and every other element are passed by.
    }

    const std::optional<WorldBox> &box() const { return box_; }

  private:
    // Line types count from 1 and dash patterns from 0: type 1 becomes 0 (solid), type 2 becomes
    // 1, and zero or negative types become solid too.
    static int dashOf(int lineType) { return std::max(lineType - 1, 0); }

    // Reads one word as a table index, or three words as red, green and blue in direct mode. The
    // colour is resolved when its element arrives, so a table, maximum or selection mode that
    // follows does not change colours already set.
    int colourAt(const ElementWords &w, std::size_t i) const {
        if (!state_.directColours) return indexedColour(state_.table, w.at(i));
        return directColour(w.at(i), w.at(i + 1), w.at(i + 2), state_.colourMaximum);
    }

    void colourTable(const ElementWords &w) {
        const std::size_t start = w.at(0);
        // Word 0 is the first entry to set and colour triples follow. Seven words starting at
        // entry 5 set entries 5 and 6; an incomplete last triple and entries past the table's end
        // are ignored.
        for (std::size_t i = 1, entry = start;
             i + kDirectColourWords <= w.count() && entry < kSymbolColourEntries;
             i += kDirectColourWords, ++entry)
            state_.table[entry] =
                directColour(w.at(i), w.at(i + 1), w.at(i + 2), state_.colourMaximum);
    }

    // The extent fixes the box: the symbol keeps its aspect ratio and its
    // longer side becomes size x min(W, H) / 1000. The box is the viewport,
    // the window spans the extent's width and height in page thousandths.
    void setExtent(const ElementWords &w) {
        const int x0 = w.signedAt(0), y0 = w.signedAt(1);
        // The extent may run in either direction, so only the distances between its corners count.
        const int dx = std::abs(w.signedAt(2) - x0), dy = std::abs(w.signedAt(3) - y0);
        const int longer = std::max(dx, dy);
        // An extent without any size would divide by zero below. Dropping mapping and box makes
        // the following shapes do nothing until a usable extent arrives.
        if (longer == 0) {
            mapping_.reset();
            box_.reset();
            return;
        }
        const std::int64_t side = std::min(page_.width, page_.height);
        // With a page of 1000 by 800 and a size of 500, k is 500 x 800 / 1000 = 400. An extent of
        // 100 by 50 then gets a box 400 wide and 200 high, both sides being divided by the longer
        // one. The upper corner is held at the page edge.
        const auto k = static_cast<int>(width_ * side / kThousandths);
        const auto kh = static_cast<std::int64_t>(height_) * side / kThousandths;
        const WorldBox box{x_, y_,
                           static_cast<int>(std::min<std::int64_t>(
                               x_ + static_cast<std::int64_t>(dx) * k / longer, page_.width)),
                           static_cast<int>(std::min<std::int64_t>(
                               y_ + static_cast<std::int64_t>(dy) * kh / longer, page_.height))};
        // Both corners are converted before setViewport, because the page mapping depends on the
        // viewport in force.
        const ViewPoint low = project(pageToVirtualX(box.x0), pageToVirtualY(box.y0), 0);
        const ViewPoint high = project(pageToVirtualX(box.x1), pageToVirtualY(box.y1), 0);
        setViewport(low.x, high.x, low.y, high.y);
        // The window uses the same scale as worldX and worldY, so the extent's far corner falls on
        // the window's edge: with dx 100 and a page width of 2000 both give 200. Changing one
        // scale means changing the other.
        setWindow(0.0F, static_cast<float>(0.001 * page_.width * dx), 0.0F,
                  static_cast<float>(0.001 * page_.height * dy));
        mapping_ = SymbolMapping{x0, y0, dx, k, longer};
        box_ = box;
    }

    // Measures from the extent's first corner without sign, so an extent that runs downwards also
    // maps upwards from 0. Like worldY and widthOf it reads mapping_ unchecked; the shape methods
    // test it first.
    double worldX(int vx) const {
        return static_cast<double>(std::abs(vx - mapping_->x0)) * page_.width / kThousandths;
    }
    double worldY(int vy) const {
        return static_cast<double>(std::abs(vy - mapping_->y0)) * page_.height / kThousandths;
    }

    // A width of the symbol's units: value x k / dx (a symbol of no width
    // scales by its height).
    int widthOf(int value) const {
        // A mapping exists only when longer is above zero, so the divisor cannot be zero. A width
        // of 5 with k 400 and dx 100 becomes 20.
        const int across = mapping_->dx > 0 ? mapping_->dx : mapping_->longer;
        return static_cast<int>(static_cast<std::int64_t>(value) * mapping_->widthUnit / across);
    }

    WorldPoints pointsOf(const ElementWords &w, std::size_t first, std::size_t count) const {
        WorldPoints points;
        // The extra place is for the closing point that polygon() adds.
        points.xs.reserve(count + 1);
        points.ys.reserve(count + 1);
        for (std::size_t i = 0; i < count; ++i)
            points.add(worldX(w.signedAt(first + 2 * i)), worldY(w.signedAt(first + 2 * i + 1)));
        return points;
    }

    void polyline(const ElementWords &w) {
        if (!mapping_) return;
        const WorldPoints points = pointsOf(w, 0, w.count() / 2);
        if (points.count() == 0) return;
        setLine(state_.lineColour, state_.lineType, widthOf(state_.lineWidth));
        polylineWorld(points.xs.data(), points.ys.data(), points.count());
    }

    void polygon(WorldPoints points) {
        if (!mapping_ || points.count() == 0) return;
        points.close();
        // Solid, pattern and hatch interiors are all filled with the solid pattern below. Hollow,
        // empty and unknown interiors get just the outline, drawn without regard to edgeVisible.
        const bool filled =
            state_.interior >= Interior::Solid && state_.interior <= Interior::Hatch;
        if (!filled) {
            setLine(state_.edgeColour, state_.edgeType, widthOf(state_.edgeWidth));
            polylineWorld(points.xs.data(), points.ys.data(), points.count());
            return;
        }
        // An invisible edge is drawn as a solid outline of width 0 in the fill colour, so it does
        // not stand out from the interior.
        if (state_.edgeVisible)
            setLine(state_.edgeColour, state_.edgeType, widthOf(state_.edgeWidth));
        else
            setLine(state_.fillColour, 0, 0);
        setFill(state_.fillColour, kSolidPattern);
        setOutlineHidden(false);
        setFillShown(true);
        polygonWorld(points.xs.data(), points.ys.data(), points.count());
    }

    void rectangle(const ElementWords &w) {
        if (!mapping_) return;
        const double x0 = worldX(w.signedAt(0)), y0 = worldY(w.signedAt(1));
        const double x1 = worldX(w.signedAt(2)), y1 = worldY(w.signedAt(3));
        WorldPoints points;
        // The corners go round the rectangle, since diagonal order would make the sides cross;
        // polygon() adds the closing side.
        points.add(x0, y0);
        points.add(x1, y0);
        points.add(x1, y1);
        points.add(x0, y1);
        polygon(std::move(points));
    }

    // A circle is the polygon of its points at whole degrees, its radius
    // scaled like the coordinates across and up.
    void circle(const ElementWords &w) {
        if (!mapping_) return;
        const double cx = worldX(w.signedAt(0)), cy = worldY(w.signedAt(1));
        const int r = std::abs(static_cast<int>(w.signedAt(2)));
        // The radius is scaled separately for each axis, as the window is. On a page that is not
        // square the world points form an ellipse, which the window's own scales even out.
        const double rx = static_cast<double>(r) * page_.width / kThousandths;
        const double ry = static_cast<double>(r) * page_.height / kThousandths;
        WorldPoints points;
        points.xs.reserve(kCircleDegrees + 1);
        points.ys.reserve(kCircleDegrees + 1);
        // Angles run from 0 to 359; polygon() supplies the point that closes the circle.
        for (int a = 0; a < kCircleDegrees; ++a) points.add(cx + rx * icos(a), cy + ry * isin(a));
        polygon(std::move(points));
    }

    SymbolInterpretation &state_;
    PageExtent page_;
    int x_, y_, width_, height_;
    // Set and cleared together by setExtent, so box() is empty exactly when shapes are being
    // skipped.
    std::optional<SymbolMapping> mapping_;
    std::optional<WorldBox> box_;
};

}  // namespace

std::optional<WorldBox> drawSymbolData(std::span<const std::uint8_t> data,
                                       SymbolInterpretation &state, int x, int y, int width,
                                       int height) {
    // Copies, because the extent element overwrites the drawing layer's window and viewport.
    const Window chartWindow = window();
    const Viewport chartViewport = viewport();
    SymbolPainter painter(state, x, y, width, height);
    SymbolElementReader reader(data);
    while (const std::optional<SymbolElement> e = reader.next()) painter.element(*e);
    setWindow(chartWindow.x0, chartWindow.x1, chartWindow.y0, chartWindow.y1);
    setViewport(chartViewport.x0, chartViewport.x1, chartViewport.y0, chartViewport.y1);
    return painter.box();
}

}  // namespace qor::render
