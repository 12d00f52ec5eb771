// The legend of the current chart and its labels: the labels are those of the
// data-set appearances or, for a pie chart, of the pie segments.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/process_context.h"
#include "core/template.h"

namespace qor::core {

// Longest label piece that ggLegendLabels stores; longer pieces are cut.
inline constexpr std::size_t kMaxLegendLabel = 255;
inline constexpr char kLabelSeparator = '|';

// Labels 1..highest of the chart's segments or data sets from texts 1..n
// (none of them null); labels beyond n are cleared, missing objects created.
// The legend is created when missing and records the current attribute id.
void storeLegendTexts(Template &doc, int n, const char *const *texts);

// Stores a given title, records the current attribute id in the legend and,
// when labels is given, gives piece k of it (split at "|") to segment k or
// data set k. Pieces after the kMaxDataSetNumber-th are ignored.
void storeLegendLabels(Template &doc, const char *title, const char *labels);

// The labels of the chart's segments or data sets joined with "|", in a block
// chained to the context (released with grFree).
char *joinLegendLabels(const Template &doc, ProcessContext &context);

// Number of pieces of a text split at "|", counting no further than limit.
int labelPieceCount(std::string_view labels, int limit);

// The attributes the legend labels are drawn with: those of the pie labels
// for a pie chart with pie attributes (the legend's own when the segment
// labels are shown in it), otherwise the legend's.
int legendLabelAttributes(const Template &doc, const ChartObject &legend);

}  // namespace qor::core
