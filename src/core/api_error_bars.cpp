// Interface operations of error bars: appearance, error values, queries and
// explicit creation.
#include <cstddef>

#include "core/chart_arguments.h"
#include "core/chart_elements.h"
#include "core/data_sets.h"
#include "core/entry.h"
#include "core/error_bars.h"
#include "core/palette.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace EB = ErrorBarField;

// Sets, queries and creates the error bars of the current chart, each addressed by a data set, a
// direction and a side. Every operation runs inside withDocument and passes that triple through
// checkErrorBar before it looks for a bar. The setters finish their checks before the first write,
// so a refused call stores nothing. ggErrorBarAppear creates a missing bar, whereas the two
// queries answer -5 for it. Error values travel as float arrays that keep their count in element 0
// and the values from element 1 on.
constexpr int kMaxErrorValue = 1000;
// grCreateErrorBar also takes direction 2.
constexpr int kMaxCreateDirection = 2;

// Whether the current chart exists and its type has error bars.
bool hasErrorBars(const Template &doc) {
    return currentChartHasAxes(doc);
}

// The checks of set, direction and side shared by the error-bar operations:
// -2, -3, -4; 0 when all pass.
int checkErrorBar(int set, int direction, int side, int lastDirection) {
    // The first failing check decides the code, so a call with both a bad set and a bad side
    // answers -2. The caller passes lastDirection because grCreateErrorBar accepts a wider range
    // than the others.
    if (!validDataSet(set)) return -2;
    if (!inRange(direction, 0, lastDirection)) return -3;
    if (!inRange(side, 0, kMaxSide)) return -4;
    return Result::Ok;
}

}  // namespace

extern "C" {

QOR_API int ggErrorBarAppear(int set, int direction, int side, int colour, int value1, int value2) {
    return withDocument([&](Template &doc) {
        // This operation tests the chart before the triple and answers -8; the two value setters
        // test it after the triple and answer -5.
        if (!hasErrorBars(doc)) return -8;
        if (int code = checkErrorBar(set, direction, side, kMaxErrorDirection)) return code;
        if (!colourExists(doc, colour)) return -5;
        if (!inRange(value1, 0, kMaxErrorValue)) return -6;
        if (!inRange(value2, 0, kMaxErrorValue)) return -7;
        ChartObject *bar = findErrorBar(doc, set, direction, side);
        // Creation waits until every argument has passed, so a refused call leaves no empty bar
        // behind.
        if (bar == nullptr) bar = createErrorBar(doc, set, direction, side);
        bar->integer(EB::Colour) = colour;
        bar->integer(EB::Value1) = value1;
        bar->integer(EB::Value2) = value2;
        return Result::Ok;
    });
}

QOR_API int ggErrorBarValues(int set, int direction, int side, const char *text) {
    return withDocument([&](Template &doc) {
        if (int code = checkErrorBar(set, direction, side, kMaxErrorDirection)) return code;
        if (!hasErrorBars(doc)) return -5;
        if (text == nullptr) return -6;
        storeErrorValues(doc, set, direction, side, parseValueText(text));
        return Result::Ok;
    });
}

QOR_API int ggErrorBarFloatVals(int set, int direction, int side, int n, float *values) {
    return withDocument([&](Template &doc) {
        if (int code = checkErrorBar(set, direction, side, kMaxErrorDirection)) return code;
        if (!hasErrorBars(doc)) return -5;
        if (!inRange(n, 0, kMaxValueCount)) return -6;
        // A null pointer is accepted when n is 0, since the loop then reads nothing.
        if (n > 0 && values == nullptr) return -7;
        float *array = newRealArray(n);
        // Shifts the caller's values up by one because element 0 belongs to the count: with n = 3,
        // values[0..2] land in array[1..3].
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) array[i + 1] = values[i];
        storeErrorValues(doc, set, direction, side, array);
        return Result::Ok;
    });
}

QOR_API int grErrorBarAppear(int set, int direction, int side, int *colour, int *value1,
                             int *value2) {
    return withDocument([&](Template &doc) {
        if (int code = checkErrorBar(set, direction, side, kMaxErrorDirection)) return code;
        const ChartObject *bar = findErrorBar(doc, set, direction, side);
        if (bar == nullptr) return -5;
        giveOut(colour, bar->integer(EB::Colour));
        giveOut(value1, bar->integer(EB::Value1));
        giveOut(value2, bar->integer(EB::Value2));
        return Result::Ok;
    });
}

QOR_API int grErrorBarValues(int set, int direction, int side, int *count, float **first) {
    return withDocument([&](Template &doc) {
        if (int code = checkErrorBar(set, direction, side, kMaxErrorDirection)) return code;
        const ChartObject *bar = findErrorBar(doc, set, direction, side);
        // A bar without stored values gets the same -5 as a missing bar.
        if (bar == nullptr || bar->array(EB::Values) == nullptr) return -5;
        const float *values = bar->array(EB::Values);
        giveOut(count, blockCount(values));
        // Points past the count at the first value, inside the document's own array and not a
        // copy.
        if (first != nullptr) *first = const_cast<float *>(values) + 1;
        return Result::Ok;
    });
}

QOR_API int grCreateErrorBar(int set, int direction, int side) {
    return withDocument([&](Template &doc) {
        if (int code = checkErrorBar(set, direction, side, kMaxCreateDirection)) return code;
        if (findErrorBar(doc, set, direction, side) != nullptr) return -5;
        // Runs only once the bar is known to be absent, so a call refused with -5 leaves the other
        // sides alone.
        excludeSides(doc, set, direction, side);
        createErrorBar(doc, set, direction, side);
        return Result::Ok;
    });
}

}  // extern "C"
