#include "render/pie_chart.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "render/drawing_layer.h"
#include "render/drawn_object.h"
#include "render/legend.h"
#include "render/pie_geometry.h"
#include "render/render_state.h"
#include "render/text_layer.h"
#include "render/tick_label_text.h"
#include "render/view3d.h"

namespace qor::render {

namespace {

// A pie is tilted by its elevation without turning. A whole turn selects the
// view's general projection, where depth only moves points up or down; a
// rotation of 0 would slant the depth sideways.
constexpr int kPieRotation = 360;
constexpr int kFlatRotation = 0;
constexpr int kFlatElevation = 90;

constexpr int kSolidStyle = 0;
constexpr int kSolidPattern = 47;
constexpr int kMaxEdgeWidth = 100;
constexpr int kLeaderWidth = 1;
constexpr int kCorners = 4;

// What every part of the pie is drawn from.
struct Pie {
    int chart;
    const PieInput &input;
    const PieLayout &layout;
    PieFormats formats;
};

void polygonOf(const std::vector<PiePoint> &points, bool threeD) {
    const int n = std::min(static_cast<int>(points.size()), kMaxPolygonPoints);
    std::int32_t xs[kMaxPolygonPoints], ys[kMaxPolygonPoints], zs[kMaxPolygonPoints];
    for (int i = 0; i < n; ++i) {
        xs[i] = points[static_cast<std::size_t>(i)].x;
        ys[i] = points[static_cast<std::size_t>(i)].y;
        zs[i] = points[static_cast<std::size_t>(i)].z;
    }
    if (threeD)
        faces3D(xs, ys, zs, n);
    else
        polygonPage(xs, ys, n);
}

void lineThrough(const std::vector<PiePoint> &points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PiePoint &p = points[i];
        if (i == 0)
            movePage3(p.x, p.y, p.z);
        else
            linePage3(p.x, p.y, p.z);
    }
}

void setSliceAttributes(const Pie &pie, const SliceRecord &record) {
    setLine(record.edgeColour, kSolidStyle,
            std::clamp(pie.input.settings.edgeWidth, 0, kMaxEdgeWidth));
    setFill(record.fillColour, record.fillPattern);
    setOutlineHidden(false);
    setFillShown(true);
}

void drawPart(const Pie &pie, const PieSlice &slice, PiePart part) {
    if (part == PiePart::FlatSlice) {
        polygonOf(sliceOutline(pie.layout, slice), false);
        return;
    }
    const SliceSolid solid = sliceSolid(pie.layout, slice);
    switch (part) {
        case PiePart::RadialFaces:
            for (const std::vector<PiePoint> &face : solid.radialFaces) polygonOf(face, true);
            break;
        case PiePart::OuterWall:
            // The strips are filled without their outlines, which would
            // stripe the wall at every degree; its edges follow as one line.
            setOutlineHidden(true);
            for (const std::vector<PiePoint> &strip : solid.wall) polygonOf(strip, true);
            setOutlineHidden(false);
            lineThrough(solid.wallEdges);
            break;
        case PiePart::TopFace:
            polygonOf(solid.top, true);
            break;
        default:
            break;
    }
}

// ---- Labels ------------------------------------------------------------------------

std::string quantityText(const PieSettings &s, const PieFormats &f, float value) {
    NumberStyle style;
    style.code = s.quantityFormat;
    style.flags = s.quantityFlags;
    style.prefix = s.quantityPrefix;
    style.suffix = s.quantitySuffix;
    style.punctuation = {s.currency, s.currencyPosition, s.thousands, s.decimal};
    const FormattedNumber n = formatNumber(value, false, f.quantity, style, kPieLabelCapacity);
    return std::string(n.text.begin(), n.text.end());
}

std::string percentText(const PieSettings &s, const PieFormats &f, const PieSlice &slice) {
    NumberStyle style;
    style.code = s.percentFormat;
    style.prefix = s.percentPrefix;
    style.suffix = s.percentSuffix;
    style.punctuation.decimal = s.decimal;
    const FormattedNumber n = formatNumber(static_cast<float>(slicePercent(slice)), false,
                                           f.percent, style, kPieLabelCapacity);
    return std::string(n.text.begin(), n.text.end());
}

// The box behind a label block, as its pie-label object: drawn when the
// label style has a box colour, otherwise emitted for the image map only when
// a region of the label was begun. In a 3-D pie it lies at the depth of the
// label's anchor.
void drawLabelBox(const Quad &box, const PiePoint &anchor, bool threeD, DrawnObject object) {
    const TextState &s = renderState().text;
    const bool visible = s.boxFill != 0 || s.boxBorder != 0;
    if (!visible) object.regionMode = kRegionMapOnly;
    const ObjectScope scope(object);
    if (!visible && !scope.regionBegun()) return;
    setLine(s.boxBorder, kSolidStyle, s.boxWidth);
    setFill(s.boxFill, kSolidPattern);
    setOutlineHidden(false);
    setFillShown(s.boxFill != 0);
    if (threeD) {
        const std::int32_t zs[kCorners] = {anchor.z, anchor.z, anchor.z, anchor.z};
        faces3D(box.x, box.y, zs, kCorners);
    } else {
        polygonPage(box.x, box.y, kCorners);
    }
}

// Writes a label block at its anchor with the justification already in the
// text state: the box over all its lines first, then the text.
void writeLabel(const Pie &pie, const PieSlice &slice, std::string_view text,
                const PiePoint &anchor) {
    applyTextStyle();
    const TextState &s = renderState().text;
    std::vector<TextSize> sizes;
    for (std::string_view line : labelLines(text)) sizes.push_back(measureText(line));
    const Quad box = labelBlockBox(s, sizes, s.charHeight, anchor.x, anchor.y);
    DrawnObject object;
    object.category = ObjectCategory::PieLabel;
    object.chart = pie.chart;
    object.pieSegment = slice.number;
    drawLabelBox(box, anchor, pie.layout.threeD, object);
    // The box took the line colour and width of its border.
    applyTextStyle();
    if (pie.layout.threeD)
        drawText3D(text, anchor.x, anchor.y, anchor.z);
    else
        drawText(text, anchor.x, anchor.y);
}

// The labels of one slice: beside it (with a leader line on a flat pie) the
// segment label, quantity and percentage it shows there, inside it the
// quantity and percentage it shows there. Labels are written unclipped, so
// they may reach beyond the chart's viewport edge as value labels do.
void drawSliceLabels(const Pie &pie, const PieSlice &slice) {
    const PieSettings &settings = pie.input.settings;
    const SliceRecord &record = pie.input.slices[static_cast<std::size_t>(slice.number - 1)];
    const PieLabelContent content = pieLabelContent(settings, record);
    const bool quantity = content.quantityInside || content.quantityBeside;
    const bool percent = content.percentInside || content.percentBeside;
    const std::string q = quantity ? quantityText(settings, pie.formats, slice.value) : "";
    const std::string p = percent ? percentText(settings, pie.formats, slice) : "";
    const std::string beside = besideLabelText(content, record.label, q, p);
    const std::string inside = insideLabelText(content, q, p);
    if (beside.empty() && inside.empty()) return;

    loadTextStyle(settings.labelStyle);
    TextState &t = renderState().text;
    t.angle = 0;
    t.path = kHorizontalPath;
    const PieLabelPlace place =
        pieLabelPlace(pie.layout, slice, labelLineCount(beside), t.charHeight);
    if (!beside.empty() && place.leader) {
        setLine(t.colour, kSolidStyle, kLeaderWidth);
        movePage3(place.leaderFrom.x, place.leaderFrom.y, 0);
        linePage3(place.leaderTo.x, place.leaderTo.y, 0);
    }
    const bool wasClipping = clipping();
    setClipping(false);
    if (!beside.empty()) {
        t.horizontal = place.horizontal;
        t.vertical = place.vertical;
        writeLabel(pie, slice, beside, place.beside);
    }
    if (!inside.empty()) {
        t.horizontal = Justify::Centre;
        t.vertical = Justify::Middle;
        writeLabel(pie, slice, inside, place.inside);
    }
    setClipping(wasClipping);
}

DrawnObject segmentObject(int chart, const PieSlice &slice) {
    DrawnObject object;
    object.category = ObjectCategory::PieSegment;
    object.chart = chart;
    object.pieSegment = slice.number;
    object.dataValue = slice.value;
    return object;
}

}  // namespace

void drawPieChart(const core::Template &doc, const core::ChartObject &, int number) {
    const PieInput input = loadPie(doc, number);
    const PieLayout layout = pieLayout(input, renderState().page);
    const Pie pie{number, input, layout, pieFormats(input.settings)};

    if (layout.threeD && !layout.empty) {
        // The view turns about the pie's centre. Its origin is measured in
        // units of the viewport's width on both axes, so the centre's height
        // is given in that measure, or a page that is not square would move
        // the pie as it tilts.
        const Viewport v = viewport();
        const std::int64_t width = v.x1 - v.x0;
        const int pageWidth = renderState().page.width;
        const std::int64_t centreY = std::int64_t{pageToVirtualY(layout.cy)} - v.y0;
        const int originY =
            width == 0 ? 0 : boundedWorld((centreY * pageWidth + width / 2) / width);
        set3DView(kPieRotation, input.settings.elevation, layout.cx, originY, 0,
                  static_cast<std::int32_t>(width), pageWidth);
    }
    // Consecutive parts of one slice are one drawn object; a 3-D pie drawn
    // in two passes names each slice once in each pass.
    const std::vector<PieStep> steps = pieSteps(layout);
    for (std::size_t i = 0; i < steps.size();) {
        const PieSlice &slice = layout.slices[static_cast<std::size_t>(steps[i].slice)];
        if (steps[i].part == PiePart::Labels) {
            drawSliceLabels(pie, slice);
            ++i;
            continue;
        }
        const ObjectScope scope(segmentObject(number, slice));
        setSliceAttributes(pie, input.slices[static_cast<std::size_t>(slice.number - 1)]);
        for (; i < steps.size() && steps[i].part != PiePart::Labels &&
               layout.slices[static_cast<std::size_t>(steps[i].slice)].number == slice.number;
             ++i)
            drawPart(pie, slice, steps[i].part);
    }
    if (!isFlatView()) set3DView(kFlatRotation, kFlatElevation, 0, 0, 0, 0, 0);

    if (input.settings.segmentLabels == SegmentLabels::InLegend)
        drawPieLegend(doc, number, input, layout);
}

}  // namespace qor::render
