/*
 * Draws an axis chart from scales to legend, carrying the shared results in one AxisChartFrame.
 * Everything that takes room around the data space is measured first, because the layout needs it;
 * only then are the axes placed and the ticks, labels and titles drawn. The series are drawn under
 * a window and viewport of their own, kernel state that is put back before the axis lines and the
 * legend.
 */
#include "render/axis_chart.h"

#include "core/kinds.h"
#include "render/axis_drawing.h"
#include "render/data_space.h"
#include "render/legend.h"
#include "render/pick_records.h"
#include "render/render_state.h"
#include "render/series_drawing.h"
#include "render/text_layer.h"

namespace qor::render {

namespace {

TextSize measureInStyle(std::string_view text, int style) {
    // measureText takes no style, so the style must be loaded first; it stays loaded after the
    // call.
    loadTextStyle(style);
    return measureText(text);
}

// The data space as a viewport: the chart-world rectangle in virtual units,
// its right and top edges rounded up so that data on them stays inside.
Viewport dataViewportOf(const Box &box) {
    const PageExtent page = renderState().page;
    const Viewport chart = viewport();
    // Adding extent - 1 before the division rounds up: v 501 of extent 1000 over length 300 from
    // origin 10 gives 151299 / 1000 = 151, hence 161, where plain division gives 160. The products
    // are formed in 64 bits.
    auto up = [](std::int64_t v, std::int64_t extent, std::int64_t length, std::int64_t origin) {
        return static_cast<std::int32_t>(origin + (v * length + extent - 1) / extent);
    };
    const std::int64_t w = chart.x1 - chart.x0, h = chart.y1 - chart.y0;
    return Viewport{pageToVirtualX(box.left), up(box.right(), page.width, w, chart.x0),
                    pageToVirtualY(box.bottom), up(box.top(), page.height, h, chart.y0)};
}

// Lays out the data space and draws its frame (flat) or its box (3-D).
Box placeDataSpace(const core::Template &doc, int number, const DataSpaceRecord &record,
                   const LayoutInputs &inputs, bool threeD, AxisChartFrame &frame) {
    const PageExtent page = renderState().page;
    Box box = layoutDataSpace(record, inputs, page);
    if (!threeD) {
        drawDataSpaceFrame(record, box, number);
        return box;
    }
    const BoxView view = boxView(record);
    // The box is fitted for the 3-D view before it is drawn, and the fitted box is returned, so
    // axes and series follow it rather than the first layout.
    box = fit3DBox(box, view, page);
    frame.depth = view.depth;
    draw3DBox(record, box, view, boxAxesOf(doc, number), number);
    return box;
}

}  // namespace

void setSeriesWindow(const AxisChartFrame &frame, int valueAxis) {
    const AxisWindow &a = frame.windows[AxisNumber::Category];
    const AxisWindow &v = frame.windows[static_cast<std::size_t>(valueAxis)];
    // With axis 0 vertical the value axis takes the horizontal range, so the two windows change
    // places.
    if (frame.axis0Vertical())
        setWindow(v.low, v.high, a.low, a.high);
    else
        setWindow(a.low, a.high, v.low, v.high);
    setViewport(frame.dataViewport.x0, frame.dataViewport.x1, frame.dataViewport.y0,
                frame.dataViewport.y1);
}

void drawAxisChart(const core::Template &doc, const core::ChartObject &chart, int number) {
    RenderState &r = renderState();
    const MeasureText measure = &measureInStyle;

    // The values of logarithmic axes are prepared in copies; the document
    // itself never changes.
    ChartAxesInput input = loadChartAxes(doc, number);
    prepareLogValues(input);
    const DataSpaceRecord record = loadDataSpace(doc, number);

    AxisChartFrame frame;
    frame.chart = number;
    // The frame only points at the local input, so it must not outlive this call.
    frame.input = &input;
    frame.threeD = chart.integer(core::ChartField::ThreeD) != 0;
    frame.dataSpaceBorder = record.borderColour;
    frame.scales = computeAxisScales(input);
    TickLevel level0 = prepareTickLevel(input, frame.scales, 0, r.styles, measure);
    if (leavesNothingToDraw(frame.scales)) return;

    LayoutInputs inputs;
    // The legend, the axis margins and the titles all add to inputs, so these three calls must
    // come before placeDataSpace reads it.
    const Legend legend = measureAxisLegend(doc, number, inputs);
    addAxisMargins(inputs, frame.scales, level0, r.styles);
    addTitleInput(inputs, doc, number, r.styles, r.page);
    frame.dataSpace = placeDataSpace(doc, number, record, inputs, frame.threeD, frame);
    // The windows below are taken from the placed scales, so the axes have to be placed on the
    // final data space first.
    placeAxes(frame.scales, frame.dataSpace);
    for (int a = 0; a < kAxisCount; ++a)
        frame.windows[static_cast<std::size_t>(a)] =
            axisWindow(frame.scales.axes[static_cast<std::size_t>(a)]);

    countLabelRows(level0, frame.scales, frame.dataSpace, r.styles, measure);
    drawTickLevel(frame, level0, 0);
    drawAxisTitles(frame, level0);
    for (int level = 1;; ++level) {
        TickLevel further = prepareTickLevel(input, frame.scales, level, r.styles, measure);
        // The number of levels is not known beforehand; the first empty one ends the loop.
        if (further.empty) break;
        countLabelRows(further, frame.scales, frame.dataSpace, r.styles, measure);
        drawTickLevel(frame, further, level);
    }

    // The data in axis units over the data space, clipped to it.
    const Window chartWindow = window();
    // Kept because setSeriesWindow replaces both, and the axis lines and legend are drawn in the
    // chart's own window and viewport again.
    const Viewport chartViewport = viewport();
    frame.dataViewport = dataViewportOf(frame.dataSpace);
    setSeriesWindow(frame, AxisNumber::Primary);
    recordDataSpace(frame);
    drawDataSeries(doc, frame);

    setWindow(chartWindow.x0, chartWindow.x1, chartWindow.y0, chartWindow.y1);
    setViewport(chartViewport.x0, chartViewport.x1, chartViewport.y0, chartViewport.y1);
    if (!frame.threeD) drawAxisLines(frame);
    drawAxisLegend(doc, frame, legend);
}

}  // namespace qor::render
