// Chart types and the conversion of a chart from one type to another: which
// elements each type has, what is removed, restyled or created, and how the
// category labels travel between tick mark key 0 and the pie segments.
#pragma once

#include "core/template.h"

namespace qor::core {

namespace ChartType {
inline constexpr int Bar = 1;
inline constexpr int Pie = 2;
inline constexpr int Pairs = 3;
inline constexpr int HighLow = 4;
inline constexpr int Page = 5;
}  // namespace ChartType

inline constexpr int kMinChartType = ChartType::Bar;
inline constexpr int kMaxChartType = ChartType::Page;
inline constexpr int kMinSubtype = 1;
inline constexpr int kMaxSubtype = 7;

// Presentation styles that chart types impose on their data sets: type 4
// draws sets 1..kFixedStyleSets with the styles set + kFixedStyleOffset
// (7..10), type 3 draws every set with kPairStyle.
inline constexpr int kBarStyle = 1;
inline constexpr int kPairStyle = 3;
inline constexpr int kFixedStyleSets = 4;
inline constexpr int kFixedStyleOffset = 6;

// Longest label a pie segment takes from the category labels; longer pieces
// are cut.
inline constexpr int kMaxSegmentLabel = 79;

// Releases the objects of kind that belong to chart (with their texts and
// arrays): the one object for the legend, pie attributes and data space,
// every object for the other kinds.
void removeChartKind(Template &doc, int chart, int kind);

// Converts chart (whose type field already holds the new type) from oldType:
// makes it current, gives it the elements its new type needs, removes those
// it no longer has, restyles its appearances and hands the category labels
// over between tick mark key 0 and the pie segments.
void convertChartType(Template &doc, ChartObject &chart, int oldType);

}  // namespace qor::core
