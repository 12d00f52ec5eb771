// Interface operations that work across object kinds: generic field access
// and removal.
#include "core/chart_elements.h"
#include "core/entry.h"
#include "core/error_bars.h"
#include "core/generic_fields.h"
#include "core/object_removal.h"
#include "core/pie_attributes.h"
#include "core/symbol_numbers.h"
#include "qor32.h"

namespace {

using namespace qor::core;

// Gives callers one generic way to read or write a field of any object kind and to remove objects.
// Field access is passed on to setField and getField, whose codes are returned as they come.
// Removal goes in steps: ggRemove validates the kind and the renumber flag, checkNumbers validates
// the numbers that kind uses, and remove dispatches to the function for it. Codes -2 to -6 report
// bad arguments, and kNothingToRemove reports a valid request that removed nothing.
constexpr int kNothingToRemove = -7;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// The codes of ggRemove's three numbers, by what is removed: 0, or -3, -4, -5.
int checkNumbers(Removal what, int first, int second, int third) {
    // Numbers a kind doesn't use are not looked at, so a text line passes with anything in second
    // and third. The code follows the position of the bad number: for an error bar, first = 0
    // gives -3, a bad direction -4 and a bad side -5.
    switch (what) {
        case Removal::TextLine:
        case Removal::Symbol:
        case Removal::Primitive:
            return validChartNumber(first) ? 0 : -3;
        case Removal::LabelText:
            if (!inRange(first, 0, kLastLabelText)) return -3;
            // Only tick labels use second, as an index below kTickMarkKeyLimit; other label texts
            // skip this test.
            if (first == static_cast<int>(LabelText::TickLabels) &&
                !inRange(second, 0, kTickMarkKeyLimit - 1))
                return -4;
            return 0;
        case Removal::TickMark:
            if (!validAxis(first)) return -3;
            return second >= 0 ? 0 : -4;
        case Removal::DataValues:
        case Removal::PieSegment:
            // Zero is refused here because remove passes 0 to removeDataValues for the separate
            // values.
            return first >= 1 ? 0 : -3;
        case Removal::ErrorBar:
            if (first < 1) return -3;
            if (!inRange(second, 0, kMaxErrorDirection)) return -4;
            return inRange(third, 0, kMaxSide) ? 0 : -5;
        case Removal::Chart:
        case Removal::SeparateValues:
            return 0;
    }
    return 0;
}

bool remove(Template &doc, Removal what, int first, int second, int third, bool renumber) {
    switch (what) {
        case Removal::Chart:
            return removeCurrentChart(doc, renumber);
        case Removal::TextLine:
            return removeTextLine(doc, first, renumber);
        case Removal::Symbol:
            return removeSymbolNumber(doc, first, renumber);
        case Removal::Primitive:
            return removePrimitive(doc, first, renumber);
        case Removal::LabelText:
            return removeLabelText(doc, first, second);
        case Removal::TickMark:
            return removeTickMark(doc, first, second, renumber);
        case Removal::DataValues:
            return removeDataValues(doc, first, renumber);
        case Removal::ErrorBar:
            return removeErrorBar(doc, first, second, third);
        case Removal::PieSegment:
            return removePieSegment(doc, first, renumber);
        case Removal::SeparateValues:
            // Set 0 stands for the separate values, and the caller's renumber flag is ignored.
            return removeDataValues(doc, 0, false);
    }
    return false;
}

}  // namespace

extern "C" {

QOR_API int ggSetField(int kind, int id, int field, intptr_t value) {
    return withDocument([&](Template &doc) { return setField(doc, kind, id, field, value); });
}

QOR_API int grGetField(int kind, int id, int field, intptr_t *value) {
    return withDocument([&](Template &doc) {
        intptr_t found = 0;
        int code = getField(doc, kind, id, field, found);
        // The caller's variable is written only on success and keeps its old value after an error.
        if (code == 0 && value != nullptr) *value = found;
        return code;
    });
}

QOR_API int ggRemove(int what, int first, int second, int third, int renumber) {
    return withDocument([&](Template &doc) {
        // Must come before the cast, so that only a number in the range of Removal is turned into
        // one.
        if (!inRange(what, 0, kLastRemoval)) return -2;
        if (renumber != 0 && renumber != 1) return -6;
        auto removal = static_cast<Removal>(what);
        if (int code = checkNumbers(removal, first, second, third)) return code;
        // Old pie labels live in the pie attributes, so they are handled here and never reach
        // remove. This branch answers Ok even if there were no labels to clear, and -3 when the
        // chart has no pie attributes.
        if (removal == Removal::LabelText && first == static_cast<int>(LabelText::OldPieLabels)) {
            ChartObject *pie = findPieAttributes(doc);
            if (pie == nullptr) return -3;
            removeOldPieLabels(*pie);
            return Result::Ok;
        }
        return remove(doc, removal, first, second, third, renumber == 1) ? Result::Ok
                                                                         : kNothingToRemove;
    });
}

}  // extern "C"
