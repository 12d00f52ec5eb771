// Interface operations of charts: selecting and creating them, their type and
// their frame.
#include "core/chart_arguments.h"
#include "core/chart_elements.h"
#include "core/chart_types.h"
#include "core/entry.h"
#include "core/palette.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace CT = ChartField;

// Selects, creates, changes and reads back the charts of a document. ggChart sets
// doc.currentChart, and the type and frame calls then act on that chart. The setters test their
// arguments first, look up the chart next and write last, so a rejected call leaves the chart as
// it was. Direction is not a field of the chart itself: ggChartType spreads it over the axis
// objects as 0 or 1, and grChartType rebuilds 1 or 2 from axis 0.
constexpr int kChartTypeNoTemplate = -6;
constexpr int kChartAppearNoTemplate = -9;

// For the three types excluded here the caller must pass subtype 0, and grChartType reports 0
// whatever the field holds.
bool takesSubtype(int type) {
    return type != ChartType::Pie && type != ChartType::Pairs && type != ChartType::Page;
}

// Axis 0 runs in direction d, the value axes 1 and 2 across it.
void setAxisDirections(Template &doc, int d) {
    // The list mixes the axes of different charts, hence the filter on the chart number. With d =
    // 0, axis 0 gets 0 and axes 1 and 2 get 1; d = 1 swaps the two. Other axis numbers keep their
    // direction.
    for (ChartObject *o = doc.kinds[kAxis].head; o != nullptr; o = o->next) {
        if (o->integer(AxisField::Chart) != doc.currentChart) continue;
        int axis = o->integer(AxisField::Axis);
        if (axis == 0)
            o->integer(AxisField::Direction) = d;
        else if (axis == 1 || axis == 2)
            o->integer(AxisField::Direction) = d ^ 1;
    }
}

}  // namespace

extern "C" {

QOR_API int ggChart(int number) {
    return withDocument([&](Template &doc) {
        if (number < 0) return -2;
        // An unknown number is not an error: the chart is created on first selection. Only
        // negative numbers are refused, so 0 is a usable chart number.
        if (obFind(doc, kChart, number) == nullptr) createChart(doc, number);
        doc.currentChart = number;
        chartIndexRebuild(doc, number);
        return Result::Ok;
    });
}

QOR_API int ggChartType(int type, int subtype, int direction, int flag) {
    return withDocument(
        [&](Template &doc) {
            if (!inRange(type, kMinChartType, kMaxChartType)) return -2;
            if (takesSubtype(type) ? !inRange(subtype, kMinSubtype, kMaxSubtype) : subtype != 0)
                return -3;
            // A pie has no axes to turn, so its direction is not looked at.
            if (type != ChartType::Pie) {
                if (direction != 1 && direction != 2) return -4;
                if (flag != 0 && flag != 1) return -5;
            }
            ChartObject *chart = currentChart(doc);
            if (chart == nullptr) return kChartTypeNoTemplate;
            int old = chart->integer(CT::Type);
            if (type != old) {
                // The field takes the new type before the conversion runs, so the old type has to
                // be handed over separately.
                chart->integer(CT::Type) = type;
                convertChartType(doc, *chart, old);
            }
            chart->integer(CT::ThreeD) = flag;
            // A pie ends here: its stored subtype and the axis directions stay untouched.
            if (type == ChartType::Pie) return Result::Ok;
            // Types without a subtype arrive with 0 and are stored with the lowest valid one.
            chart->integer(CT::Subtype) = subtype == 0 ? kMinSubtype : subtype;
            // Must follow the conversion, so that it works on the axes the chart has under its new
            // type. Direction 2 is passed as d = 1.
            setAxisDirections(doc, direction - 1);
            return Result::Ok;
        },
        kChartTypeNoTemplate);
}

// The seven arguments own the codes -2 to -8 in order, which is why a missing chart is -9.
QOR_API int ggChartAppear(int colour1, int colour2, int width, int x, int y, int chartWidth,
                          int chartHeight) {
    return withDocument(
        [&](Template &doc) {
            if (!colourExists(doc, colour1)) return -2;
            if (!colourExists(doc, colour2)) return -3;
            if (!inRange(width, 0, kMaxLineWidth)) return -4;
            if (!inRange(x, 0, kMaxPosition)) return -5;
            if (!inRange(y, 0, kMaxPosition)) return -6;
            if (!inRange(chartWidth, 0, kMaxPosition)) return -7;
            if (!inRange(chartHeight, 0, kMaxPosition)) return -8;
            ChartObject *chart = currentChart(doc);
            if (chart == nullptr) return kChartAppearNoTemplate;
            chart->integer(CT::BackgroundColour) = colour1;
            chart->integer(CT::BorderColour) = colour2;
            chart->integer(CT::BorderWidth) = width;
            chart->integer(CT::X) = x;
            chart->integer(CT::Y) = y;
            chart->integer(CT::Width) = chartWidth;
            chart->integer(CT::Height) = chartHeight;
            return Result::Ok;
        },
        kChartAppearNoTemplate);
}

QOR_API int grNumCharts(void) {
    return withDocument([](Template &doc) { return obCount(doc, kChart); });
}

QOR_API int grChartAppear(int *colour1, int *colour2, int *width, int *x, int *y, int *chartWidth,
                          int *chartHeight) {
    return withDocument([&](Template &doc) {
        const ChartObject *chart = currentChart(doc);
        if (chart == nullptr) return -2;
        giveOut(colour1, chart->integer(CT::BackgroundColour));
        giveOut(colour2, chart->integer(CT::BorderColour));
        giveOut(width, chart->integer(CT::BorderWidth));
        giveOut(x, chart->integer(CT::X));
        giveOut(y, chart->integer(CT::Y));
        giveOut(chartWidth, chart->integer(CT::Width));
        giveOut(chartHeight, chart->integer(CT::Height));
        return Result::Ok;
    });
}

QOR_API int grChartType(int *type, int *subtype, int *direction, int *flag) {
    return withDocument([&](Template &doc) {
        const ChartObject *chart = currentChart(doc);
        if (chart == nullptr) return -2;
        int t = chart->integer(CT::Type);
        int d = 1;
        // Pies and pages, and charts without an axis 0, report direction 1.
        if (t != ChartType::Pie && t != ChartType::Page) {
            const ChartObject *axis = findAxis(doc, 0);
            // Reverses the minus one of ggChartType: a stored 0 is reported as 1, a stored 1 as 2.
            if (axis != nullptr) d = wrappingAdd(axis->integer(AxisField::Direction), 1);
        }
        giveOut(type, t);
        giveOut(subtype, takesSubtype(t) ? chart->integer(CT::Subtype) : 0);
        giveOut(direction, d);
        giveOut(flag, chart->integer(CT::ThreeD));
        return Result::Ok;
    });
}

}  // extern "C"
