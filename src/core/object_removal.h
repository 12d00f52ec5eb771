// Removing objects of the current chart, optionally closing the gap in their
// numbering (ggRemove). Each function returns false when there is nothing to
// remove; the arguments have been checked by the caller.
#pragma once

#include "core/template.h"

namespace qor::core {

// What ggRemove removes, by its first argument.
enum class Removal : int {
    Chart = 0,
    TextLine,
    Symbol,
    Primitive,
    LabelText,
    TickMark,
    DataValues,
    ErrorBar,
    PieSegment,
    SeparateValues,
};
inline constexpr int kLastRemoval = static_cast<int>(Removal::SeparateValues);

// The label texts that Removal::LabelText empties, by its second argument:
// 0..2 the titles of axes 0..2, then the following.
enum class LabelText : int {
    TickLabels = 3,
    SegmentLabels,
    OldPieLabels,
    DataSetLabels,
};
inline constexpr int kLastLabelText = static_cast<int>(LabelText::DataSetLabels);

// The current chart with everything it owns. With renumber the charts above
// it move down by one. The index tables are rebuilt for the current number.
bool removeCurrentChart(Template &doc, bool renumber);

// Text line, symbol (or, when none, custom symbol) and primitive number
// 1..199; with renumber the ones above move down and the highest number drops.
bool removeTextLine(Template &doc, int number, bool renumber);
bool removeSymbolNumber(Template &doc, int number, bool renumber);
bool removePrimitive(Template &doc, int number, bool renumber);

// Releases a label text: label 0..2 the title of that axis, 3 the character
// labels of the tick mark with key, 4 the labels of every pie segment, 6
// those of every data set. Label 5 is handled by removeOldPieLabels.
bool removeLabelText(Template &doc, int label, int key);
// The old-format label text of the pie attributes, which must exist.
void removeOldPieLabels(ChartObject &pie);

// Tick mark number of axis; with renumber the higher tick marks of the axis
// move down by one.
bool removeTickMark(Template &doc, int axis, int number, bool renumber);

// Data values of set 0.. (set 0 is never renumbered); with renumber the higher
// sets move down by one.
bool removeDataValues(Template &doc, int set, bool renumber);

// The error bar (set, direction, side); the others keep their identity.
bool removeErrorBar(Template &doc, int set, int direction, int side);

// Pie segment; with renumber the segments above move down by one.
bool removePieSegment(Template &doc, int segment, bool renumber);

}  // namespace qor::core
