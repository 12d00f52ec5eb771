/*
 * Finds, creates and releases the current chart's error bars, which are objects in the document's
 * kErrorBar list. A lookup walks that list and compares chart, set, direction and side.
 * storeErrorValues ties the steps together: it finds or creates the bar, hands it the value array
 * and only then drops the excluded sides, so a bar about to go can still lend its colour and
 * values.
 */
#include "core/error_bars.h"

#include "core/data_sets.h"

namespace qor::core {

namespace {

namespace EB = ErrorBarField;

bool matches(const ChartObject &o, int chart, int set, int direction, int side) {
    return o.integer(EB::Chart) == chart && o.integer(EB::Set) == set &&
           o.integer(EB::Direction) == direction && o.integer(EB::Side) == side;
}

// Releases every error bar (set, direction, side) of the current chart.
void releaseSide(Template &doc, int set, int direction, int side) {
    ChartObject *o = doc.kinds[kErrorBar].head;
    while (o != nullptr) {
        // The successor is read first because o must not be followed once obRelease has taken it.
        ChartObject *next = o->next;
        if (matches(*o, doc.currentChart, set, direction, side)) {
            obFreeContents(o);
            obRelease(doc, o, kErrorBar);
        }
        o = next;
    }
}

}  // namespace

ChartObject *findErrorBar(const Template &doc, int set, int direction, int side) {
    for (ChartObject *o = doc.kinds[kErrorBar].head; o != nullptr; o = o->next)
        if (matches(*o, doc.currentChart, set, direction, side)) return o;
    return nullptr;
}

ChartObject *createErrorBar(Template &doc, int set, int direction, int side) {
    ChartObject *o = obNew(doc, kErrorBar);
    o->integer(EB::Chart) = doc.currentChart;
    o->integer(EB::Set) = set;
    o->integer(EB::Direction) = direction;
    o->integer(EB::Side) = side;
    return o;
}

void excludeSides(Template &doc, int set, int direction, int side) {
    if (side == kBothSides) {
        releaseSide(doc, set, direction, 0);
        releaseSide(doc, set, direction, 1);
    } else {
        releaseSide(doc, set, direction, kBothSides);
    }
}

void storeErrorValues(Template &doc, int set, int direction, int side, float *values) {
    ChartObject *bar = findErrorBar(doc, set, direction, side);
    if (bar == nullptr) {
        // The model is looked up before the new bar exists, so that bar's defaults cannot be
        // picked up. Storing side 2 beside sides 0 and 1 copies from side 0, and both are released
        // at the end.
        const ChartObject *model = nullptr;
        for (int s = 0; s <= kMaxSide && model == nullptr; ++s)
            model = findErrorBar(doc, set, direction, s);
        try {
            bar = createErrorBar(doc, set, direction, side);
        } catch (...) {
            freeRealArray(values);
            throw;
        }
        if (model != nullptr) {
            bar->integer(EB::Colour) = model->integer(EB::Colour);
            bar->integer(EB::Value1) = model->integer(EB::Value1);
            bar->integer(EB::Value2) = model->integer(EB::Value2);
        } else if (const ChartObject *appearance = findAppearance(doc, set)) {
            bar->integer(EB::Colour) = appearance->integer(DataSetField::Colour);
        }
    }
    // values must not be the array the bar already holds, since that one is freed here.
    freeRealArray(bar->array(EB::Values));
    bar->array(EB::Values) = values;
    excludeSides(doc, set, direction, side);
}

}  // namespace qor::core
