// Interface operations of the legend.
#include "core/chart_elements.h"
#include "core/entry.h"
#include "core/legends.h"
#include "core/palette.h"
#include "core/text_state.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace LG = LegendField;

// Stores and reports the legend of the current chart: its entry texts, title, labels, colours and
// placement. The setters check their arguments and that the chart can have a legend, and
// ggLegendAppear and ggLegendStyle then create the legend on first use. The queries never create
// one; they answer -2 for a chart without legend support and -3 when the legend is absent. Each
// operation numbers its codes in its own way, so -2 can mean a bad colour in one and an unsuitable
// chart in another.
constexpr int kMaxLegendValue = 100;
constexpr int kLastLegendStyle = 4;
constexpr int kFirstPlacement = 1;
constexpr int kLastPlacement = 3;
constexpr int kMaxPosition = 1000;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// Every output pointer is optional: a caller passes null for what it doesn't want. The text
// overload hands out the pointer itself, without copying the characters.
void give(char **out, char *text) {
    if (out != nullptr) *out = text;
}
void give(int *out, int value) {
    if (out != nullptr) *out = value;
}

}  // namespace

extern "C" {

QOR_API int ggLegend(int n, char **texts) {
    return withDocument([&](Template &doc) {
        if (!currentChartHasLegend(doc)) return -2;
        // n = 0 is valid even with null texts, since no entry is read then.
        if (n < 0 || (n > 0 && texts == nullptr)) return -3;
        // Checks the whole array before storing, so a null entry at the end can't leave half of
        // the new texts in the legend.
        for (int k = 0; k < n; ++k)
            if (texts[k] == nullptr) return -3;
        storeLegendTexts(doc, n, texts);
        return Result::Ok;
    });
}

QOR_API int ggLegendLabels(const char *title, const char *labels) {
    return withDocument([&](Template &doc) {
        if (!currentChartHasLegend(doc)) return -2;
        storeLegendLabels(doc, title, labels);
        return Result::Ok;
    });
}

QOR_API int grLegendLabels(char **title, char **labels) {
    return withDocument([&](Template &doc) {
        if (!currentChartHasLegend(doc)) return -2;
        const ChartObject *legend = findLegend(doc);
        if (legend == nullptr) return -3;
        // The joined text is built only when the caller asks for it. It needs the process context,
        // which withDocument doesn't pass to the body, so the active one is fetched here.
        char *joined = labels != nullptr ? joinLegendLabels(doc, *activeContext()) : nullptr;
        // This query has a side effect: the attributes of the legend labels become the current
        // ones, even when both outputs are null.
        makeAttributesCurrent(doc, legendLabelAttributes(doc, *legend));
        // The title is the legend's own string with const cast away, not a copy, so it is tied to
        // the legend's storage.
        give(title, const_cast<char *>(legend->text(LG::Title)));
        give(labels, joined);
        return Result::Ok;
    });
}

QOR_API int ggLegendAppear(int colour1, int colour2, int value) {
    return withDocument([&](Template &doc) {
        if (!colourExists(doc, colour1)) return -2;
        if (!colourExists(doc, colour2)) return -3;
        if (!inRange(value, 0, kMaxLegendValue)) return -4;
        if (!currentChartHasLegend(doc)) return -5;
        // The legend is created only after the last check, so a refused call doesn't add one.
        ChartObject *legend = findOrCreateLegend(doc);
        legend->integer(LG::Colour1) = colour1;
        legend->integer(LG::Colour2) = colour2;
        legend->integer(LG::Value) = value;
        return Result::Ok;
    });
}

QOR_API int grLegendAppear(int *colour1, int *colour2, int *value) {
    return withDocument([&](Template &doc) {
        if (!currentChartHasLegend(doc)) return -2;
        const ChartObject *legend = findLegend(doc);
        if (legend == nullptr) return -3;
        give(colour1, legend->integer(LG::Colour1));
        give(colour2, legend->integer(LG::Colour2));
        give(value, legend->integer(LG::Value));
        return Result::Ok;
    });
}

QOR_API int ggLegendStyle(int style, int placement1, int placement2, int x, int y) {
    return withDocument([&](Template &doc) {
        if (!inRange(style, 0, kLastLegendStyle)) return -2;
        if (!inRange(placement1, kFirstPlacement, kLastPlacement)) return -3;
        if (!inRange(placement2, kFirstPlacement, kLastPlacement)) return -4;
        if (!inRange(x, 0, kMaxPosition)) return -5;
        if (!inRange(y, 0, kMaxPosition)) return -6;
        // The chart is tested last, so out-of-range numbers are reported first even on a chart
        // without a legend.
        if (!currentChartHasLegend(doc)) return -7;
        ChartObject *legend = findOrCreateLegend(doc);
        legend->integer(LG::Style) = style;
        legend->integer(LG::Placement1) = placement1;
        legend->integer(LG::Placement2) = placement2;
        legend->integer(LG::X) = x;
        legend->integer(LG::Y) = y;
        return Result::Ok;
    });
}

QOR_API int grLegendStyle(int *style, int *placement1, int *placement2, int *x, int *y) {
    return withDocument([&](Template &doc) {
        if (!currentChartHasLegend(doc)) return -2;
        const ChartObject *legend = findLegend(doc);
        if (legend == nullptr) return -3;
        give(style, legend->integer(LG::Style));
        give(placement1, legend->integer(LG::Placement1));
        give(placement2, legend->integer(LG::Placement2));
        give(x, legend->integer(LG::X));
        give(y, legend->integer(LG::Y));
        return Result::Ok;
    });
}

QOR_API int grCreateLegend(void) {
    return withDocument([&](Template &doc) {
        if (!currentChartHasLegend(doc)) return -2;
        // Unlike the setters, explicit creation refuses an existing legend, so findOrCreateLegend
        // below can only create.
        if (findLegend(doc) != nullptr) return -3;
        findOrCreateLegend(doc);
        return Result::Ok;
    });
}

}  // extern "C"
