// Interface operations of data-set appearances: style, bars, value labels
// and the data-set label.
#include "core/chart_arguments.h"
#include "core/chart_elements.h"
#include "core/chart_types.h"
#include "core/counted_text.h"
#include "core/data_sets.h"
#include "core/entry.h"
#include "core/palette.h"
#include "core/text_state.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace DT = DataSetField;

// Presentation styles the application chooses; chart type 4 forces 7..10 on
// its sets 1..4.
constexpr int kLastPlainStyle = 6;
// Lies apart from the plain range, with the forced styles 7..10 in between, so validStyle tests it
// separately.
constexpr int kStepStyle = 11;
// Lowest width that ggDataBar accepts, one below the smallest real width of 0.
constexpr int kAutomaticBar = -1;
// Applies in both directions: offsets from -50 to 50 pass.
constexpr int kMaxBarOffset = 50;
constexpr int kMaxValueDisplay = 2;

// Accepts 1..6 and 11. Styles 7..10 are refused, so a caller cannot choose them; ggDataAppear
// derives them from the set number.
bool validStyle(int style) {
    return inRange(style, 1, kLastPlainStyle) || style == kStepStyle;
}

// Whether the current chart has data-set appearances (a chart that exists and
// is neither a pie nor a page).
bool hasAppearances(const Template &doc) {
    int type = currentChartType(doc);
    return type != kNoChartType && type != ChartType::Pie && type != ChartType::Page;
}

// Key of set for grDataLabel: pairs for chart type 3 and type 1 subtype 3.
int labelQueryKey(const Template &doc, int set) {
    // With pairs, sets 1, 2 and 3 have the keys 1, 3 and 5, the first key of each pair.
    return currentChartPairsSets(doc) ? 2 * set - 1 : set;
}

// The appearance of set for ggDataAppear and ggDataLabel (created with its
// pair when missing).
ChartObject *pairedAppearance(Template &doc, int set) {
    // The search uses the paired key, but createDataSet is given the plain set number.
    ChartObject *o = findAppearance(doc, pairedKey(doc, set));
    return o != nullptr ? o : createDataSet(doc, set);
}

}  // namespace

extern "C" {

QOR_API int ggDataAppear(int set, int axis, int style, int colour, int colour2, int width,
                         int lineStyle, int pattern, int marker) {
    return withDocument([&](Template &doc) {
        // Tested before the arguments although its code comes last: the nine arguments take -2 to
        // -10.
        if (!hasAppearances(doc)) return -11;
        if (!validDataSet(set)) return -2;
        if (axis != 1 && axis != 2) return -3;
        // For these sets the style argument is neither checked nor stored, so a value that
        // validStyle would refuse does no harm to the call.
        bool fixed = currentChartType(doc) == ChartType::HighLow && set <= kFixedStyleSets;
        if (!fixed && !validStyle(style)) return -4;
        if (!colourExists(doc, colour)) return -5;
        if (!colourExists(doc, colour2)) return -6;
        if (!inRange(width, 0, kMaxLineWidth)) return -7;
        if (!inRange(lineStyle, 0, kMaxLineStyle)) return -8;
        if (!inRange(pattern, 0, kMaxPattern)) return -9;
        if (!inRange(marker, 0, kMaxMarker)) return -10;
        // Fetched only after the last check, so a refused call does not create an appearance.
        ChartObject *o = pairedAppearance(doc, set);
        o->integer(DT::ValueAxis) = axis;
        // A forced style follows from the set number; by the ranges given above, set 3 gets style
        // 9.
        o->integer(DT::Style) = fixed ? set + kFixedStyleOffset : style;
        o->integer(DT::Colour) = colour;
        o->integer(DT::EdgeColour) = colour2;
        o->integer(DT::LineWidth) = width;
        o->integer(DT::LineStyle) = lineStyle;
        o->integer(DT::FillPattern) = pattern;
        o->integer(DT::Marker) = marker;
        return Result::Ok;
    });
}

QOR_API int grDataAppear(int set, int *axis, int *style, int *colour, int *colour2, int *width,
                         int *lineStyle, int *pattern, int *marker) {
    return withDocument([&](Template &doc) {
        if (!hasAppearances(doc)) return -2;
        if (!validDataSet(set)) return -3;
        // Uses the same key as ggDataAppear, so both reach the same object. A missing appearance
        // is reported as -4 and not created.
        const ChartObject *o = findAppearance(doc, pairedKey(doc, set));
        if (o == nullptr) return -4;
        giveOut(axis, o->integer(DT::ValueAxis));
        giveOut(style, o->integer(DT::Style));
        giveOut(colour, o->integer(DT::Colour));
        giveOut(colour2, o->integer(DT::EdgeColour));
        giveOut(width, o->integer(DT::LineWidth));
        giveOut(lineStyle, o->integer(DT::LineStyle));
        giveOut(pattern, o->integer(DT::FillPattern));
        giveOut(marker, o->integer(DT::Marker));
        return Result::Ok;
    });
}

QOR_API int ggDataBar(int set, int width, int offset) {
    return withDocument([&](Template &doc) {
        if (!validDataSet(set)) return -2;
        if (!inRange(width, kAutomaticBar, kMaxLineWidth)) return -3;
        if (!inRange(offset, -kMaxBarOffset, kMaxBarOffset)) return -4;
        if (!hasAppearances(doc)) return -5;
        // The key here is the set number itself, without the pairing that ggDataAppear applies.
        // grDataBar looks up by the same plain number.
        ChartObject *o = findOrCreateAppearance(doc, set);
        o->integer(DT::BarWidth) = width;
        o->integer(DT::BarOffset) = offset;
        return Result::Ok;
    });
}

QOR_API int grDataBar(int set, int *width, int *offset) {
    return withDocument([&](Template &doc) {
        if (!validDataSet(set)) return -2;
        if (!hasAppearances(doc)) return -3;
        const ChartObject *o = findAppearance(doc, set);
        if (o == nullptr) return -4;
        giveOut(width, o->integer(DT::BarWidth));
        giveOut(offset, o->integer(DT::BarOffset));
        return Result::Ok;
    });
}

QOR_API int ggDataValues(int set, int display) {
    return withDocument([&](Template &doc) {
        if (!validDataSet(set)) return -2;
        if (!inRange(display, 0, kMaxValueDisplay)) return -3;
        if (!hasAppearances(doc)) return -4;
        ChartObject *o = findOrCreateAppearance(doc, set);
        o->integer(DT::ValueLabels) = display;
        // The text attributes current at the time of the call are recorded with the set, so they
        // have to be chosen before calling. Later changes of doc.currentAttributes do not alter
        // this field.
        o->integer(DT::ValueLabelAttributes) = doc.currentAttributes;
        return Result::Ok;
    });
}

QOR_API int grDataValues(int set, int *display) {
    return withDocument([&](Template &doc) {
        if (!validDataSet(set)) return -2;
        if (!hasAppearances(doc)) return -3;
        const ChartObject *o = findAppearance(doc, set);
        if (o == nullptr) return -4;
        giveOut(display, o->integer(DT::ValueLabels));
        // This query also changes the document: the attributes stored with the labels become the
        // current ones, and text calls made afterwards start from them.
        makeAttributesCurrent(doc, o->integer(DT::ValueLabelAttributes));
        return Result::Ok;
    });
}

QOR_API int ggDataLabel(int set, const char *text) {
    return withDocument([&](Template &doc) {
        if (!hasAppearances(doc)) return -2;
        if (!validDataSet(set)) return -3;
        // Refused before the lookup, so a null text creates nothing. An empty string is accepted
        // and assigned like other text.
        if (text == nullptr) return -4;
        ChartObject *o = pairedAppearance(doc, set);
        txtAssign(o->text(DT::Label), text);
        return Result::Ok;
    });
}

QOR_API int grDataLabel(int set, char **text) {
    return withDocument([&](Template &doc) {
        if (!hasAppearances(doc)) return -2;
        if (!validDataSet(set)) return -3;
        // The key comes from labelQueryKey, while ggDataLabel writes through pairedKey; a change
        // to one has to be weighed against the other.
        const ChartObject *o = findAppearance(doc, labelQueryKey(doc, set));
        if (o == nullptr) return -4;
        giveOut(text, o->text(DT::Label));
        return Result::Ok;
    });
}

QOR_API int grCreateDataSet(int set) {
    return withDocument([&](Template &doc) {
        if (!validDataSet(set)) return -2;
        // The chart is tested before the lookup, so -4 takes precedence over -3, the code for an
        // appearance that is already there.
        if (!hasAppearances(doc)) return -4;
        if (findAppearance(doc, pairedKey(doc, set)) != nullptr) return -3;
        createDataSet(doc, set);
        return Result::Ok;
    });
}

}  // extern "C"
