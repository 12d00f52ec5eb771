// Drawing the axes of an axis chart once they are scaled and placed: the
// ticks, grid lines and labels of a tick level, the axis titles and the axis
// lines. Every tick-mark label and axis title is a drawn object of its own.
#pragma once

#include "render/axis_chart.h"
#include "render/axis_scale.h"

namespace qor::render {

// Ticks, grid lines and labels of a prepared level for every present axis
// with a range; labels of level 0 are tick-mark-label objects.
void drawTickLevel(const AxisChartFrame &frame, const TickLevel &level, int levelNumber);

// The titles of the present axes, after level 0 (whose label sizes and rows
// set their distance from the data space).
void drawAxisTitles(const AxisChartFrame &frame, const TickLevel &level0);

// The axis lines of a flat chart, after the data.
void drawAxisLines(const AxisChartFrame &frame);

}  // namespace qor::render
