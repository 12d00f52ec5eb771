// The data space of an axis chart: where it lies (placed by the user or by
// the automatic layout), its frame on a flat chart, and the 3-D box that
// stands in for the frame on a three-dimensional chart. The axis-chart
// sequence calls these after it has measured the legend and the axes.
#pragma once

#include "core/template.h"
#include "render/chart_layout.h"

namespace qor::render {

// The data space in chart-world units: the user's rectangle cut at the page
// edge, or the automatic layout from the inputs.
Box layoutDataSpace(const DataSpaceRecord &record, const LayoutInputs &inputs, PageExtent page);

// The frame of a flat data space of chart, drawn as the chart's data-space
// object: outline in the border colour with the border width, filled with the
// fill colour when there is one; without either colour it is emitted for the
// image map only, when a region of it was begun.
void drawDataSpaceFrame(const DataSpaceRecord &record, const Box &box, int chart);

// What the 3-D box takes from the axes of its chart.
struct BoxAxes {
    int axis0Colour = 0;
    int axis0Width = 0;
    bool floorOnTop = false;  // axis 0 on the opposite side
    bool axis1Shown = false;  // axis 1 exists and has an axis line
    int axis0GridStyle = 0;   // 0 = no grid lines along axis 0
    int gridColour = 0, gridWidth = 0;
    bool rowsInDepth = false;  // subtype 6
    int rows = 1;
};
BoxAxes boxAxesOf(const core::Template &doc, int chart);

// Sets the 3-D view of the box about the middle of the data space's front
// bottom edge, and narrows or lowers the data space so that the projected
// box stays inside it. Returns the fitted data space.
Box fit3DBox(const Box &box, const BoxView &view, PageExtent page);

// Draws the floor (or top face), the left wall and the back wall of the box
// in the current 3-D view, as the data-space object of chart.
void draw3DBox(const DataSpaceRecord &record, const Box &box, const BoxView &view,
               const BoxAxes &axes, int chart);

}  // namespace qor::render
