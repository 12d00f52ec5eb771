/*
 * Places the data space of an axis chart and draws it as a flat frame or as a 3-D box. For the
 * box, fit3DBox sets the 3-D view and returns the fitted rectangle, and draw3DBox then draws in
 * that view, so the two have to run in this order with the same BoxView. boxAxesOf gathers the
 * axis colours, grid and row count the box needs from the document. Frame and faces are emitted
 * within an object scope, which lets a data space without colours still produce an image map
 * region.
 */
#include "render/data_space.h"

#include <algorithm>
#include <cstdint>

#include "core/chart_types.h"
#include "core/kinds.h"
#include "render/drawing_layer.h"
#include "render/drawn_object.h"
#include "render/view3d.h"

namespace qor::render {

namespace {

namespace AX = core::AxisField;
namespace TM = core::TickMarkField;
namespace CF = core::ChartField;

constexpr int kSolidStyle = 0;
constexpr int kSolidPattern = 47;
constexpr int kFaceCorners = 4;
constexpr int kClosedRectangle = 5;

// Axis positions (Axis field 6).
constexpr int kOppositeSide = 2;
constexpr int kNoAxisLine = 3;

constexpr int kRowsInDepthSubtype = 6;
// A high-low chart with this many sets or more keeps its first rows for the
// high, low, open and close values.
constexpr int kHighLowRowSets = 5;
constexpr int kHighLowValueSets = 3;

// Chart-world x and y of a point in virtual units, the inverse of the
// chart-world mapping of the drawing layer.
int worldFromVirtualX(int x, PageExtent page) {
    const Viewport v = viewport();
    // At least 1, so an empty viewport cannot divide by zero. With a viewport from 100 to 300 and
    // a page width of 1000, x = 150 gives 50 x 1000 / 200 = 250.
    const std::int64_t w = std::max(1, v.x1 - v.x0);
    return static_cast<int>((x - v.x0) * static_cast<std::int64_t>(page.width) / w);
}

int worldFromVirtualY(int y, PageExtent page) {
    const Viewport v = viewport();
    const std::int64_t h = std::max(1, v.y1 - v.y0);
    return static_cast<int>((y - v.y0) * static_cast<std::int64_t>(page.height) / h);
}

// Colour 0 as fill means no fill: the outline stays on and the interior is switched off.
void setFrameAttributes(int fill, int border, int width) {
    setLine(border, kSolidStyle, width);
    setFill(fill, kSolidPattern);
    setOutlineHidden(false);
    setFillShown(fill != 0);
}

void face(const std::int32_t (&xs)[kFaceCorners], const std::int32_t (&ys)[kFaceCorners],
          const std::int32_t (&zs)[kFaceCorners]) {
    faces3D(xs, ys, zs, kFaceCorners);
}

void line3D(int x0, int y0, int z0, int x1, int y1, int z1) {
    movePage3(x0, y0, z0);
    linePage3(x1, y1, z1);
}

DrawnObject dataSpaceObject(int chart, bool visible) {
    DrawnObject object;
    object.category = ObjectCategory::DataSpace;
    object.chart = chart;
    if (!visible) object.regionMode = kRegionMapOnly;
    return object;
}

}  // namespace

Box layoutDataSpace(const DataSpaceRecord &record, const LayoutInputs &inputs, PageExtent page) {
    if (isAutomaticPlacement(record)) return automaticDataSpace(inputs, page);
    return userDataSpace(record, page);
}

void drawDataSpaceFrame(const DataSpaceRecord &record, const Box &box, int chart) {
    const bool visible = record.fillColour != 0 || record.borderColour != 0;
    const ObjectScope scope(dataSpaceObject(chart, visible));
    // Without colours the shape is needed for a region alone, so there is nothing to emit when
    // none was begun.
    if (!visible && !scope.regionBegun()) return;
    const std::int32_t xs[kClosedRectangle] = {box.left, box.right(), box.right(), box.left,
                                               box.left};
    const std::int32_t ys[kClosedRectangle] = {box.bottom, box.bottom, box.top(), box.top(),
                                               box.bottom};
    setFrameAttributes(record.fillColour, record.borderColour, record.borderWidth);
    polygonPage(xs, ys, kClosedRectangle);
}

// Objects missing from the document leave the defaults of BoxAxes in place, so a chart without
// axis 1 counts as one whose axis line is not shown.
BoxAxes boxAxesOf(const core::Template &doc, int chart) {
    BoxAxes axes;
    if (const core::ChartObject *a0 = core::obFindBy(doc, core::kAxis, AX::Axis, 0, chart)) {
        axes.axis0Colour = a0->integer(AX::Colour);
        axes.axis0Width = a0->integer(AX::LineWidth);
        axes.floorOnTop = a0->integer(AX::Position) == kOppositeSide;
    }
    if (const core::ChartObject *a1 = core::obFindBy(doc, core::kAxis, AX::Axis, 1, chart))
        axes.axis1Shown = a1->integer(AX::Position) != kNoAxisLine;
    if (const core::ChartObject *t0 = core::obFindBy(doc, core::kTickMark, TM::Key, 0, chart)) {
        axes.axis0GridStyle = t0->integer(TM::GridStyle);
        axes.gridColour = t0->integer(TM::Colour);
        axes.gridWidth = t0->integer(TM::LineWidth);
    }
    if (const core::ChartObject *c = core::obFind(doc, core::kChart, chart)) {
        axes.rowsInDepth = c->integer(CF::Subtype) == kRowsInDepthSubtype;
        const int sets =
            core::obMaxField(doc, core::kDataSetAppearance, core::DataSetField::Set, chart);
        // For a high-low chart 4 sets give 1 row, 5 give 2 and 7 give 4. Either branch yields at
        // least 1 row.
        if (c->integer(CF::Type) == core::ChartType::HighLow)
            axes.rows = sets >= kHighLowRowSets ? sets - kHighLowValueSets : 1;
        else
            axes.rows = std::max(sets, 1);
    }
    return axes;
}

Box fit3DBox(const Box &box, const BoxView &view, PageExtent page) {
    const Viewport v = viewport();
    // The view must be set before project and unproject are called below. It stays in force
    // afterwards for draw3DBox.
    set3DView(view.rotation, view.elevation, box.left + box.width / 2, box.bottom, 0, v.x1 - v.x0,
              page.width);
    const int right = pageToVirtualX(box.right());
    const int top = pageToVirtualY(box.top());
    const int depth = pageToVirtualZ(view.depth);
    // The rear top right corner decides the fit. If its projection passes the right or top edge,
    // that edge moves to where unproject puts the original corner; a direction that already fits
    // keeps its size.
    const ViewPoint far = project(right, top, depth);
    const ViewPoint inverse = unproject(right, top, depth);
    Box fitted = box;
    if (far.x > right) fitted.width = worldFromVirtualX(inverse.x, page) - box.left;
    if (far.y > top) fitted.height = worldFromVirtualY(inverse.y, page) - box.bottom;
    return fitted;
}

void draw3DBox(const DataSpaceRecord &record, const Box &box, const BoxView &view,
               const BoxAxes &axes, int chart) {
    // A data space without a border colour borrows that of axis 0, and the wider of the two lines
    // is used.
    const int border = record.borderColour != 0 ? record.borderColour : axes.axis0Colour;
    const int width = std::max(record.borderWidth, axes.axis0Width);
    const int l = box.left, r = box.right(), b = box.bottom, t = box.top(), d = view.depth;
    const int floorY = axes.floorOnTop ? t : b;

    const bool visible = record.fillColour != 0 || record.borderColour != 0;
    {
        // The inner block ends the data-space object after the faces, so the edges and grid lines
        // below are drawn outside it.
        const ObjectScope scope(dataSpaceObject(chart, visible));
        if (visible || scope.regionBegun()) {
            setFrameAttributes(record.fillColour, border, width);
            // Floor or top face at floorY, then the left wall at x = l, then the back wall at
            // depth d. Each face lists its corners in order round the edge.
            face({l, r, r, l}, {floorY, floorY, floorY, floorY}, {0, 0, d, d});
            face({l, l, l, l}, {b, b, t, t}, {0, d, d, 0});
            face({l, r, r, l}, {b, b, t, t}, {d, d, d, d});
        }
    }
    if (!visible && axes.axis1Shown) {
        // Without colours the floor's back edges still show where it lies.
        setLine(border, kSolidStyle, width);
        line3D(l, floorY, d, r, floorY, d);
        line3D(l, floorY, 0, l, floorY, d);
    }

    // One grid line per row boundary, a whole depth step apart, across the
    // floor (wherever it lies) and up the left wall.
    if (axes.rowsInDepth && axes.axis0GridStyle != 0 && axes.rows > 1) {
        // Grid style 0 means no grid, so the styles are one above the dash patterns: style 1 draws
        // solid lines.
        setLine(axes.gridColour, axes.axis0GridStyle - 1, axes.gridWidth);
        // The division truncates: depth 100 with 3 rows gives a step of 33 and lines at 33 and 66.
        // The box's front and back get no line, as only boundaries between rows are drawn.
        const int step = d / axes.rows;
        for (int row = 1; row < axes.rows; ++row) {
            const int z = row * step;
            line3D(l, floorY, z, r, floorY, z);
            line3D(l, b, z, l, t, z);
        }
    }
}

}  // namespace qor::render
