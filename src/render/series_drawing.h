// The data series of an axis chart, drawn over its data space once the axes
// are scaled and placed: bars (flat rectangles or the faces of 3-D blocks),
// lines with their 3-D ribbons, markers, filled areas, trend lines, smooth
// and LOWESS curves, x-y pairs, high-low marks, error bars and data-value
// labels. Data goes to the drawing layer in axis units: each series sets the
// kernel window of its value axis over the data-space viewport.
#pragma once

#include "core/template.h"
#include "render/axis_chart.h"

namespace qor::render {

// Draws the data of chart frame.chart of doc: the x-y pairs of a chart of
// type 3; otherwise the data sets in their order of drawing, then the labels
// that wait until every set is drawn (on top of stacked bars and areas), then
// the high-low marks of a chart of type 4. The caller has set the data-space
// viewport and clipping; the window is left at the last series drawn and the
// clipping as it was.
void drawDataSeries(const core::Template &doc, const AxisChartFrame &frame);

}  // namespace qor::render
