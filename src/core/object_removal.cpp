/*
 * Removes objects of the current chart, or just the label texts they hold. Each removal finds its
 * object, by index table or by list search, releases it and, if asked, lowers the higher numbers
 * so that they stay consecutive. Text lines and primitives also have a pointer table and a highest
 * number that must follow the list. Removing a whole chart instead releases its objects kind by
 * kind and rebuilds the tables once at the end.
 */
#include "core/object_removal.h"

#include <algorithm>

#include "core/chart_elements.h"
#include "core/counted_text.h"
#include "core/data_sets.h"
#include "core/error_bars.h"
#include "core/numbered_objects.h"
#include "core/symbol_numbers.h"

namespace qor::core {

namespace {

// Every kind whose objects belong to a chart (OwnedField::Chart is the chart
// number): all but TextAttributes, PaletteColor and VersionRecord.
constexpr int kChartKinds[] = {
    kKindPC,      kChart,         kDataSetAppearance, kPieSegment, kAxis,      kTickMark,
    kLegend,      kPieAttributes, kDataSpace,         kTextLine,   kPrimitive, kKindLI,
    kChartSymbol, kDataValues,    kCustomSymbol,      kErrorBar,
};

void clearText(char *&slot) {
    char *old = slot;
    slot = nullptr;
    txtFree(old);
}

// Clears the label field of every object of kind in the current chart;
// false when the chart has none.
bool clearLabels(Template &doc, int kind, int field) {
    // Reports whether the chart has objects of this kind, not whether one had a label.
    bool any = false;
    for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next) {
        if (o->integer(OwnedField::Chart) != doc.currentChart) continue;
        clearText(o->text(field));
        any = true;
    }
    return any;
}

// Releases every object of kind on chart n, also extra copies of the kinds a
// chart has one of (a chart file may hold two).
void releaseEveryObjectOfChart(Template &doc, int n, int kind) {
    ChartObject *o = doc.kinds[kind].head;
    while (o != nullptr) {
        // Fetched first, because releaseObject frees o.
        ChartObject *next = o->next;
        if (o->integer(OwnedField::Chart) == n) releaseObject(doc, o);
        o = next;
    }
}

// Removes a numbered object held in one of the index tables.
bool removeIndexed(Template &doc, ChartObject **table, std::int32_t &highest, int kind, int number,
                   bool renumber) {
    ChartObject *object = table[number];
    if (object == nullptr) return false;
    // The table must not keep a pointer to the freed object; without renumbering this entry simply
    // stays empty.
    table[number] = nullptr;
    releaseObject(doc, object);
    if (renumber) {
        // The numbers in the objects change before the table, because shiftIndexDown searches the
        // list for the object that now has the last number. Without renumber both are left alone,
        // and highest keeps its value even when the highest object is removed.
        lowerNumbersAbove(doc, kind, OwnedField::Number, doc.currentChart, number);
        shiftIndexDown(doc, table, kind, OwnedField::Number, number);
        highest = std::max(highest - 1, 0);
    }
    return true;
}

}  // namespace

bool removeCurrentChart(Template &doc, bool renumber) {
    // Kept for the whole removal: after the release, n names the gap that the higher charts close.
    int n = doc.currentChart;
    if (currentChart(doc) == nullptr) return false;
    for (int kind : kChartKinds) releaseEveryObjectOfChart(doc, n, kind);
    if (renumber) {
        // Each owned object carries its chart number, so all the kinds must move together.
        // Removing chart 2 of 3 turns every 3 into 2, and the former chart 3 then stands at the
        // current number.
        for (int kind : kChartKinds)
            for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next)
                if (o->integer(OwnedField::Chart) > n) --o->integer(OwnedField::Chart);
    }
    // Until this call the index tables still hold pointers to the objects released above.
    chartIndexRebuild(doc, n);
    return true;
}

bool removeTextLine(Template &doc, int number, bool renumber) {
    return removeIndexed(doc, doc.textLineIndex, doc.highestTextLine, kTextLine, number, renumber);
}

bool removePrimitive(Template &doc, int number, bool renumber) {
    return removeIndexed(doc, doc.primitiveIndex, doc.highestPrimitive, kPrimitive, number,
                         renumber);
}

bool removeSymbolNumber(Template &doc, int number, bool renumber) {
    // The built-in kind is tried first, and at most one symbol is removed per call.
    for (SymbolKind kind : {SymbolKind::Builtin, SymbolKind::Custom}) {
        if (findSymbol(doc, kind, number) != nullptr) {
            removeSymbol(doc, kind, number, renumber);
            return true;
        }
    }
    return false;
}

bool removeLabelText(Template &doc, int label, int key) {
    switch (label) {
        case static_cast<int>(LabelText::TickLabels): {
            // The key packs axis and number with the axis as remainder: with a stride of four, key
            // 14 is tick mark 3 of axis 2.
            ChartObject *mark = findTickMark(doc, key % kTickKeyStride, key / kTickKeyStride);
            if (mark == nullptr) return false;
            clearText(mark->text(TickMarkField::LabelTexts));
            return true;
        }
        case static_cast<int>(LabelText::SegmentLabels):
            return clearLabels(doc, kPieSegment, PieSegmentField::Label);
        case static_cast<int>(LabelText::DataSetLabels):
            return clearLabels(doc, kDataSetAppearance, DataSetField::Label);
        default:
            break;
    }
    // The remaining labels are axis numbers, and the title cleared is the one of that axis.
    ChartObject *axis = findAxis(doc, label);
    if (axis == nullptr) return false;
    clearText(axis->text(AxisField::Title));
    return true;
}

void removeOldPieLabels(ChartObject &pie) {
    clearText(pie.text(PieAttributesField::OldLabelText));
}

// Keys of one axis differ by multiples of the stride, so passing it as step leaves the other axes
// alone. Removing tick mark 2 of axis 1, key 9, moves key 13 to 9 but not key 14.
bool removeTickMark(Template &doc, int axis, int number, bool renumber) {
    ChartObject *mark = findTickMark(doc, axis, number);
    if (mark == nullptr) return false;
    releaseObject(doc, mark);
    if (renumber)
        lowerNumbersAbove(doc, kTickMark, TickMarkField::Key, doc.currentChart,
                          tickMarkKey(axis, number), kTickKeyStride);
    return true;
}

bool removeDataValues(Template &doc, int set, bool renumber) {
    ChartObject *values = findDataValues(doc, set);
    if (values == nullptr) return false;
    releaseObject(doc, values);
    // Without the test for set 0, removing it would turn set 1 into set 0.
    if (renumber && set > 0)
        lowerNumbersAbove(doc, kDataValues, DataValuesField::Set, doc.currentChart, set);
    return true;
}

// A bar is identified by set, direction and side together, so there is no numbering to close.
bool removeErrorBar(Template &doc, int set, int direction, int side) {
    ChartObject *bar = findErrorBar(doc, set, direction, side);
    if (bar == nullptr) return false;
    releaseObject(doc, bar);
    return true;
}

// The segment's label is freed with it. Removing segment 2 of 4 turns 3 into 2 and 4 into 3,
// labels included.
bool removePieSegment(Template &doc, int segment, bool renumber) {
    ChartObject *o = findPieSegment(doc, segment);
    if (o == nullptr) return false;
    releaseObject(doc, o);
    if (renumber)
        lowerNumbersAbove(doc, kPieSegment, PieSegmentField::Segment, doc.currentChart, segment);
    return true;
}

}  // namespace qor::core
