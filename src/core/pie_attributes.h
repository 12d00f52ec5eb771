// The pie of a pie chart: its PieAttributes (one per chart, created on demand
// with the locale's punctuation and the percent suffix "%") and the labels of
// its segments.
#pragma once

#include "core/process_context.h"
#include "core/template.h"

namespace qor::core {

// Whether the current chart exists and is a pie chart.
bool currentChartIsPie(const Template &doc);

// The pie attributes of the current chart, or null.
ChartObject *findPieAttributes(const Template &doc);
// New pie attributes of the current chart with the punctuation defaults.
ChartObject *createPieAttributes(Template &doc);
ChartObject *findOrCreatePieAttributes(Template &doc);

// Records the current text-attribute id as that of the pie labels and, when
// the segment labels are shown in the legend, in the legend too (a legend
// created here gets placements 3 and 3). Then, when labels is given, piece k
// (split at "|") becomes the label of segment k, created when missing; an
// empty piece gives an empty label. Pieces after the kMaxDataSetNumber-th
// are ignored.
void storePieLabels(Template &doc, ChartObject &pie, const char *labels);

// The labels of segments 1..highest of the current chart joined with "|", an
// absent label giving an empty piece, in a block chained to the context
// (segments numbered above kMaxDataSetNumber, from a chart file, are left out).
char *joinSegmentLabels(const Template &doc, ProcessContext &context);

// Makes the attribute set the pie labels are drawn with the current one.
void makePieLabelAttributesCurrent(Template &doc, const ChartObject &pie);

}  // namespace qor::core
