// The sequence of an axis chart (types 1, 3 and 4): the axis scales and
// tick levels, the data-space layout with its frame or 3-D box, the ticks,
// grid lines, labels and titles, the data series over the data space, the
// axis lines and the legend.
#pragma once

#include <array>

#include "core/template.h"
#include "render/axis_scale.h"
#include "render/chart_layout.h"
#include "render/drawing_layer.h"

namespace qor::render {

// What the data series of a chart draw in: the scales placed on the data
// space, the data space in the chart world and as a viewport, the 3-D view,
// and each axis's window (its values at the two data-space edges along it).
struct AxisChartFrame {
    int chart = 0;
    const ChartAxesInput *input = nullptr;  // with the prepared logarithmic values
    AxisScales scales;
    Box dataSpace{0, 0, 0, 0};
    Viewport dataViewport{0, 0, 0, 0};
    bool threeD = false;
    int depth = 0;  // the box depth D in chart-world units (3-D charts)
    int dataSpaceBorder = 0;
    std::array<AxisWindow, kAxisCount> windows;
    // Axis 0 runs vertically (horizontal charts).
    bool axis0Vertical() const { return !scales.axes[AxisNumber::Category].horizontal(); }
};

// Draws chart number `number` of doc, a chart of type 1, 3 or 4.
void drawAxisChart(const core::Template &doc, const core::ChartObject &chart, int number);

// Sets the kernel window for a series of the value axis over the data-space
// viewport: axis 0 along its direction, the value axis along the other, so
// that value pairs go to the drawing layer in axis units.
void setSeriesWindow(const AxisChartFrame &frame, int valueAxis);

}  // namespace qor::render
