// The elements of the current chart that the axis, tick-mark, legend and text
// operations address: which of them the chart's type has, and finding or
// creating axes, tick marks and the legend.
#pragma once

#include "core/chart_types.h"
#include "core/template.h"

namespace qor::core {

// Charts that keep their data sets in pairs: a chart of pairs, and a bar
// chart of the paired subtype.
inline constexpr int kPairChartType = ChartType::Pairs;
inline constexpr int kPairedBarSubtype = 3;

// The type currentChartType gives when the current chart does not exist.
inline constexpr int kNoChartType = 0;

// Axes 0 (category), 1 and 2 (values).
inline constexpr int kAxisCount = 3;
// A tick mark's key is axis + kTickKeyStride * number; keys stay below
// kTickMarkKeyLimit, so an axis has tick-mark numbers 0..kTickMarksPerAxis-1.
inline constexpr int kTickKeyStride = 4;
inline constexpr int kTickMarkKeyLimit = 200;
inline constexpr int kTickMarksPerAxis = kTickMarkKeyLimit / kTickKeyStride;

// Type of the current chart; kNoChartType when the current chart does not
// exist.
int currentChartType(const Template &doc);
// Whether the current chart exists and its type has axes and tick marks
// (every type but 2 and 5).
bool currentChartHasAxes(const Template &doc);
// Whether the current chart exists and its type has a legend (every type but 5).
bool currentChartHasLegend(const Template &doc);
// Whether the current chart keeps data set k as the appearances 2k-1 and 2k
// (type 3, and type 1 with subtype 3).
bool currentChartPairsSets(const Template &doc);

bool validAxis(int axis);
bool validTickMarkNumber(int number);
int tickMarkKey(int axis, int number);

// Axis 0..2 of the current chart, or null.
ChartObject *findAxis(const Template &doc, int axis);
ChartObject *findOrCreateAxis(Template &doc, int axis);
// A new axis of the current chart with the kind's defaults.
ChartObject *createAxis(Template &doc, int axis);

// Tick mark number of axis on the current chart, or null (also for numbers
// outside 0..kTickMarksPerAxis-1).
ChartObject *findTickMark(const Template &doc, int axis, int number);
// A new tick mark of the current chart with the locale punctuation defaults.
ChartObject *createTickMark(Template &doc, int axis, int number);
ChartObject *findOrCreateTickMark(Template &doc, int axis, int number);
// The first tick-mark number of axis without a tick mark (at most 50).
int countTickMarks(const Template &doc, int axis);

// The legend of the current chart, or null.
ChartObject *findLegend(const Template &doc);
ChartObject *findOrCreateLegend(Template &doc);

}  // namespace qor::core
