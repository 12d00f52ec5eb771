/*
 * Answers what the current chart's type allows and finds or creates its axes, tick marks and
 * legend. Objects are tied to a chart by the number in doc.currentChart, so a lookup or creation
 * depends on which chart is current at that moment. The find functions return null for a missing
 * object, and the findOrCreate functions build on them.
 */
#include "core/chart_elements.h"

#include "core/counted_text.h"
#include "core/punctuation_defaults.h"

namespace qor::core {

int currentChartType(const Template &doc) {
    const ChartObject *chart = currentChart(doc);
    return chart != nullptr ? chart->integer(ChartField::Type) : kNoChartType;
}

bool currentChartHasAxes(const Template &doc) {
    int type = currentChartType(doc);
    return type != kNoChartType && type != ChartType::Pie && type != ChartType::Page;
}

bool currentChartHasLegend(const Template &doc) {
    int type = currentChartType(doc);
    return type != kNoChartType && type != ChartType::Page;
}

// Type alone does not decide: a bar chart pairs its sets only with subtype 3, so changing the
// subtype changes the answer.
bool currentChartPairsSets(const Template &doc) {
    const ChartObject *chart = currentChart(doc);
    if (chart == nullptr) return false;
    int type = chart->integer(ChartField::Type);
    return type == ChartType::Pairs ||
           (type == ChartType::Bar && chart->integer(ChartField::Subtype) == kPairedBarSubtype);
}

bool validAxis(int axis) {
    return axis >= 0 && axis < kAxisCount;
}

bool validTickMarkNumber(int number) {
    return number >= 0 && number < kTickMarksPerAxis;
}

int tickMarkKey(int axis, int number) {
    // Axis 2, number 3 gives 2 + 4 * 3 = 14. Three axes in a stride of 4 never collide, and the
    // largest key, 2 + 4 * 49 = 198, stays below the limit of 200.
    return axis + kTickKeyStride * number;
}

ChartObject *findAxis(const Template &doc, int axis) {
    if (!validAxis(axis)) return nullptr;
    // The array is indexed by axis number and starts out null, so an axis that was not collected
    // reads as missing.
    ChartObject *axes[kAxisCount] = {};
    obCollect(doc, kAxis, AxisField::Axis, doc.currentChart, axes, kAxisCount);
    return axes[axis];
}

// Does not look for an existing axis or check the number; findOrCreateAxis avoids duplicates by
// searching first.
ChartObject *createAxis(Template &doc, int axis) {
    ChartObject *o = obNew(doc, kAxis);
    o->integer(AxisField::Chart) = doc.currentChart;
    o->integer(AxisField::Axis) = axis;
    return o;
}

ChartObject *findOrCreateAxis(Template &doc, int axis) {
    // An invalid axis also comes back as null and would lead to a creation, so callers must check
    // with validAxis first.
    ChartObject *o = findAxis(doc, axis);
    return o != nullptr ? o : createAxis(doc, axis);
}

ChartObject *findTickMark(const Template &doc, int axis, int number) {
    if (!validAxis(axis) || !validTickMarkNumber(number)) return nullptr;
    ChartObject *marks[kTickMarkKeyLimit] = {};
    obCollect(doc, kTickMark, TickMarkField::Key, doc.currentChart, marks, kTickMarkKeyLimit);
    return marks[tickMarkKey(axis, number)];
}

ChartObject *createTickMark(Template &doc, int axis, int number) {
    namespace TM = TickMarkField;
    ChartObject *o = obNew(doc, kTickMark);
    o->integer(TM::Chart) = doc.currentChart;
    o->integer(TM::Key) = tickMarkKey(axis, number);
    giveDefaultPunctuation(*o);
    return o;
}

ChartObject *findOrCreateTickMark(Template &doc, int axis, int number) {
    // As with axes, null also stands for numbers out of range; check both numbers before calling.
    ChartObject *o = findTickMark(doc, axis, number);
    return o != nullptr ? o : createTickMark(doc, axis, number);
}

int countTickMarks(const Template &doc, int axis) {
    if (!validAxis(axis)) return 0;
    ChartObject *marks[kTickMarkKeyLimit] = {};
    obCollect(doc, kTickMark, TickMarkField::Key, doc.currentChart, marks, kTickMarkKeyLimit);
    // Counting stops at the first gap: with marks 0, 1 and 3 the result is 2. The bound comes
    // first in the condition, so no key past the array is read.
    int n = 0;
    while (n < kTickMarksPerAxis && marks[tickMarkKey(axis, n)] != nullptr) ++n;
    return n;
}

ChartObject *findLegend(const Template &doc) {
    return obFind(doc, kLegend, doc.currentChart);
}

ChartObject *findOrCreateLegend(Template &doc) {
    ChartObject *legend = findLegend(doc);
    if (legend != nullptr) return legend;
    legend = obNew(doc, kLegend);
    legend->integer(LegendField::Chart) = doc.currentChart;
    return legend;
}

}  // namespace qor::core
