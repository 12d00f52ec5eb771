// The sequence of a pie chart (type 2): the slices of the shown data set,
// flat or as solids of a 3-D view painted far slices first, exploded and
// hidden slices, the quantity, percentage and segment labels of each slice
// with their leader lines and boxes, and the legend of the slices' labels
// when the pie sends them there.
#pragma once

#include "core/template.h"

namespace qor::render {

// Draws chart number `number` of doc, a chart of type 2, in the chart world.
void drawPieChart(const core::Template &doc, const core::ChartObject &chart, int number);

}  // namespace qor::render
