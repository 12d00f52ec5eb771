// Interface operations of axes, tick marks and tick labels.
#include "core/axis_titles.h"
#include "core/chart_elements.h"
#include "core/counted_text.h"
#include "core/entry.h"
#include "core/palette.h"
#include "core/text_state.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace AX = AxisField;
namespace TM = TickMarkField;

constexpr int kLastAxisPosition = 3;
constexpr int kMaxLineWidth = 100;
constexpr int kFirstScaleMode = 1;
// With modes limited to 1 to 3, each one fits in its four bits of the packed ScaleModes value and
// cannot spill into the other.
constexpr int kLastScaleMode = 3;
constexpr int kScaleModeBits = 4;
constexpr int kScaleModeMask = 0xF;
constexpr int kLinearAxis = 1;
constexpr int kLogarithmicAxis = 2;
constexpr int kLastTickStyle = 3;
constexpr int kLastLabelType = 6;
// The format range runs through negative values and zero, so a plain sign test cannot tell valid
// formats from invalid ones. kAutomatic is accepted separately by validNumericFormat.
constexpr int kFirstNumericFormat = -9;
constexpr int kLastNumericFormat = 7;
constexpr int kLastPunctuationFlags = 3;
constexpr int kLastCurrencyPosition = 3;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

bool validNumericFormat(int format) {
    return inRange(format, kFirstNumericFormat, kLastNumericFormat) || format == kAutomatic;
}

// Scale bounds arrive as float, so the integer marker is converted to float first. The comparison
// is exact: only that very value counts as automatic, not one near it.
bool automatic(float value) {
    return value == static_cast<float>(kAutomatic);
}

// A query's text out-parameter: a pointer into the document.
void give(char **out, const char *text) {
    // No copy is made, and the cast only drops const to fit the interface's type. The pointer
    // lasts no longer than the document's text: ggTickLabelChar with null labels, for example,
    // frees the text that grTickLabelChar gave out.
    if (out != nullptr) *out = const_cast<char *>(text);
}
template <typename T>
void give(T *out, T value) {
    // A null out-parameter is skipped, so a caller can ask for just the values it needs.
    if (out != nullptr) *out = value;
}

// A null text keeps the old one, and gives an empty text where there was none.
void assignKeeping(char *&slot, const char *text) {
    txtAssign(slot, text);
}

// A null text leaves the slot as it is.
void assignGiven(char *&slot, const char *text) {
    // Unlike assignKeeping, a null here does not even create an empty text, so a slot that was
    // null stays null.
    if (text != nullptr) txtAssign(slot, text);
}

}  // namespace

extern "C" {

// Every check comes before findOrCreateAxis, so a rejected call neither creates an axis nor
// changes part of one. The first failing check decides the code: a bad position together with a
// bad colour gives -3.
QOR_API int ggAxisAppear(int axis, int position, int colour, int width) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (!inRange(position, 0, kLastAxisPosition)) return -3;
        if (!colourExists(doc, colour)) return -4;
        if (!inRange(width, 0, kMaxLineWidth)) return -5;
        if (!currentChartHasAxes(doc)) return -6;
        ChartObject *o = findOrCreateAxis(doc, axis);
        o->integer(AX::Position) = position;
        o->integer(AX::Colour) = colour;
        o->integer(AX::LineWidth) = width;
        return Result::Ok;
    });
}

QOR_API int grAxisAppear(int axis, int *position, int *colour, int *width) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (!currentChartHasAxes(doc)) return -3;
        const ChartObject *o = findAxis(doc, axis);
        // A query never creates the axis. One that was not set or created before is reported as
        // -4, and the out-parameters stay untouched.
        if (o == nullptr) return -4;
        give(position, o->integer(AX::Position));
        give(colour, o->integer(AX::Colour));
        give(width, o->integer(AX::LineWidth));
        return Result::Ok;
    });
}

QOR_API int ggAxisLabel(int axis, const char *title, int position) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis) || !validTitlePosition(position)) return -2;
        if (!currentChartHasAxes(doc)) return -3;
        ChartObject *o = findOrCreateAxis(doc, axis);
        // This result is known only after findOrCreateAxis has run, so with -4 the axis can
        // already exist, whereas -2 and -3 are returned before anything is created.
        return setAxisTitle(doc, *o, title, position) ? Result::Ok : -4;
    });
}

QOR_API int grAxisLabel(int axis, char **title, int *position) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (!currentChartHasAxes(doc)) return -3;
        const ChartObject *o = findAxis(doc, axis);
        if (o == nullptr) return -4;
        int at = axisTitlePosition(doc, *o);
        // Reading a title is not a pure query: its stored attributes are made current in the
        // document, so the caller can go on with the text settings the title was given.
        makeAttributesCurrent(doc, o->integer(AX::TitleAttributes));
        give(title, o->text(AX::Title));
        give(position, at);
        return Result::Ok;
    });
}

QOR_API int ggAxisScale(int axis, int minimumMode, int maximumMode, float minimum, float maximum) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (!inRange(minimumMode, kFirstScaleMode, kLastScaleMode)) return -3;
        if (!inRange(maximumMode, kFirstScaleMode, kLastScaleMode)) return -4;
        if (!currentChartHasAxes(doc)) return -5;
        ChartObject *o = findOrCreateAxis(doc, axis);
        // Both modes share one integer, the minimum's in the low four bits. Minimum mode 1 with
        // maximum mode 3 gives 1 | (3 << 4) = 49. A change to this layout must be matched in
        // grAxisScale.
        o->integer(AX::ScaleModes) = minimumMode | (maximumMode << kScaleModeBits);
        // Both limits are stored whatever the modes are, so grAxisScale returns them just as they
        // were passed.
        o->real(AX::ScaleMinimum) = minimum;
        o->real(AX::ScaleMaximum) = maximum;
        return Result::Ok;
    });
}

QOR_API int grAxisScale(int axis, int *minimumMode, int *maximumMode, float *minimum,
                        float *maximum) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (!currentChartHasAxes(doc)) return -3;
        const ChartObject *o = findAxis(doc, axis);
        if (o == nullptr) return -4;
        int modes = o->integer(AX::ScaleModes);
        // Undoes the packing of ggAxisScale: 49 & 15 gives minimum mode 1, and 49 >> 4 gives
        // maximum mode 3.
        give(minimumMode, modes & kScaleModeMask);
        give(maximumMode, (modes >> kScaleModeBits) & kScaleModeMask);
        give(minimum, o->real(AX::ScaleMinimum));
        give(maximum, o->real(AX::ScaleMaximum));
        return Result::Ok;
    });
}

QOR_API int ggAxisType(int axis, int type) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (type != kLinearAxis && type != kLogarithmicAxis) return -3;
        if (!currentChartHasAxes(doc)) return -4;
        findOrCreateAxis(doc, axis)->integer(AX::Type) = type;
        return Result::Ok;
    });
}

QOR_API int grAxisType(int axis, int *type) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (!currentChartHasAxes(doc)) return -3;
        const ChartObject *o = findAxis(doc, axis);
        if (o == nullptr) return -4;
        give(type, o->integer(AX::Type));
        return Result::Ok;
    });
}

QOR_API int grCreateAxis(int axis) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        // An axis that exists already is refused with -3 and left alone, whereas the setters reuse
        // it through findOrCreateAxis.
        if (findAxis(doc, axis) != nullptr) return -3;
        createAxis(doc, axis);
        return Result::Ok;
    });
}

QOR_API int ggTickMark(int axis, int number, float first, float last, float step, float minorStep,
                       int tickStyle, int gridStyle, int colour, int width) {
    return withDocument([&](Template &doc) {
        // The chart is checked first although its code is the last in the series, so a chart
        // without axes gives -9 even when the axis number is wrong as well.
        if (!currentChartHasAxes(doc)) return -9;
        if (!validAxis(axis)) return -2;
        if (!validTickMarkNumber(number)) return -3;
        // The order of the bounds matters only when both are given. First 10 with last 5 is
        // refused, 10 with an automatic last passes, and equal bounds pass too.
        if (!automatic(first) && !automatic(last) && first > last) return -4;
        if (!inRange(tickStyle, 0, kLastTickStyle)) return -5;
        // Grid styles share the upper limit of the tick styles, so raising kLastTickStyle widens
        // both ranges.
        if (!inRange(gridStyle, 0, kLastTickStyle)) return -6;
        if (!colourExists(doc, colour)) return -7;
        if (!inRange(width, 0, kMaxLineWidth)) return -8;
        // Only the mark's own fields are written below. Label type, texts and punctuation set
        // earlier through the ggTickLabel functions are kept when the mark already exists.
        ChartObject *o = findOrCreateTickMark(doc, axis, number);
        o->real(TM::First) = first;
        o->real(TM::Last) = last;
        o->real(TM::Step) = step;
        o->real(TM::MinorStep) = minorStep;
        o->integer(TM::TickStyle) = tickStyle;
        o->integer(TM::GridStyle) = gridStyle;
        o->integer(TM::Colour) = colour;
        o->integer(TM::LineWidth) = width;
        return Result::Ok;
    });
}

QOR_API int grTickMark(int axis, int number, float *first, float *last, float *step,
                       float *minorStep, int *tickStyle, int *gridStyle, int *colour, int *width) {
    return withDocument([&](Template &doc) {
        if (!currentChartHasAxes(doc)) return -4;
        if (!validAxis(axis)) return -2;
        // The number is not range-checked here. One that has no tick mark simply is not found and
        // gives -3.
        const ChartObject *o = findTickMark(doc, axis, number);
        if (o == nullptr) return -3;
        give(first, o->real(TM::First));
        give(last, o->real(TM::Last));
        give(step, o->real(TM::Step));
        give(minorStep, o->real(TM::MinorStep));
        give(tickStyle, o->integer(TM::TickStyle));
        give(gridStyle, o->integer(TM::GridStyle));
        give(colour, o->integer(TM::Colour));
        give(width, o->integer(TM::LineWidth));
        return Result::Ok;
    });
}

QOR_API int grNumTickMarks(int axis) {
    return withDocument([&](Template &doc) {
        // Errors are negative, so a caller can tell them from a count, and an axis without tick
        // marks can be reported as 0.
        if (!validAxis(axis)) return -2;
        return countTickMarks(doc, axis);
    });
}

QOR_API int grCreateTickMark(int axis, int number) {
    return withDocument([&](Template &doc) {
        if (!currentChartHasAxes(doc)) return -5;
        if (!validAxis(axis)) return -2;
        if (!validTickMarkNumber(number)) return -3;
        // Creating is strict: a number already in use gives -4, while the setters would take the
        // existing mark and change it.
        if (findTickMark(doc, axis, number) != nullptr) return -4;
        createTickMark(doc, axis, number);
        return Result::Ok;
    });
}

QOR_API int ggTickLabelType(int axis, int number, int type) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (!validTickMarkNumber(number)) return -3;
        if (!inRange(type, 0, kLastLabelType)) return -4;
        if (!currentChartHasAxes(doc)) return -5;
        // The tick mark is created when it is missing, so labels can be set up before ggTickMark
        // is called for the same number.
        findOrCreateTickMark(doc, axis, number)->integer(TM::LabelType) = type;
        return Result::Ok;
    });
}

QOR_API int grTickLabelType(int axis, int number, int *type) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        // Only negative numbers are refused here. A number too large for the setters passes this
        // test and ends as -4 when no such mark is found.
        if (number < 0) return -3;
        const ChartObject *o = findTickMark(doc, axis, number);
        if (o == nullptr) return -4;
        give(type, o->integer(TM::LabelType));
        return Result::Ok;
    });
}

QOR_API int ggTickLabelChar(int axis, int number, const char *labels) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (!validTickMarkNumber(number)) return -3;
        if (!currentChartHasAxes(doc)) return -3;
        ChartObject *o = findOrCreateTickMark(doc, axis, number);
        // Null labels remove the stored texts altogether, unlike a null prefix or currency sign,
        // which keeps the old text.
        if (labels != nullptr) {
            txtAssign(o->text(TM::LabelTexts), labels);
        } else {
            char *old = o->text(TM::LabelTexts);
            // The slot is emptied before the text is freed, so the document does not hold a
            // pointer to freed memory at any moment.
            o->text(TM::LabelTexts) = nullptr;
            txtFree(old);
        }
        // The labels remember the text attributes in force at the time of this call. They are
        // recorded even when the texts were just removed, and later changes to the current
        // attributes do not alter this number.
        o->integer(TM::LabelAttributes) = doc.currentAttributes;
        return Result::Ok;
    });
}

QOR_API int grTickLabelChar(int axis, int number, char **labels) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (number < 0) return -3;
        const ChartObject *o = findTickMark(doc, axis, number);
        if (o == nullptr) return -4;
        // The attributes recorded with the labels become current again, so this query changes the
        // document's state as well as returning the texts.
        makeAttributesCurrent(doc, o->integer(TM::LabelAttributes));
        give(labels, o->text(TM::LabelTexts));
        return Result::Ok;
    });
}

QOR_API int ggTickLabelNumericFormat(int axis, int number, int format, int flags,
                                     const char *prefix, const char *suffix) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (!validTickMarkNumber(number)) return -3;
        if (!validNumericFormat(format)) return -4;
        if (!inRange(flags, 0, kLastPunctuationFlags)) return -5;
        if (!currentChartHasAxes(doc)) return -6;
        ChartObject *o = findOrCreateTickMark(doc, axis, number);
        o->integer(TM::NumericFormat) = format;
        o->integer(TM::PunctuationFlags) = flags;
        // A null prefix or suffix keeps the existing one, so passing null cannot clear it; an
        // empty string has to be passed for that.
        assignKeeping(o->text(TM::Prefix), prefix);
        assignKeeping(o->text(TM::Suffix), suffix);
        // This is the same field that ggTickLabelChar sets. A tick mark has one set of label
        // attributes, and the later of the two calls decides it.
        o->integer(TM::LabelAttributes) = doc.currentAttributes;
        return Result::Ok;
    });
}

QOR_API int grTickLabelNumericFormat(int axis, int number, int *format, int *flags, char **prefix,
                                     char **suffix) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (number < 0) return -3;
        const ChartObject *o = findTickMark(doc, axis, number);
        if (o == nullptr) return -4;
        // As in grTickLabelChar, the label attributes become current. This happens once the mark
        // is found, even if the caller passes null for every out-parameter.
        makeAttributesCurrent(doc, o->integer(TM::LabelAttributes));
        give(format, o->integer(TM::NumericFormat));
        give(flags, o->integer(TM::PunctuationFlags));
        give(prefix, o->text(TM::Prefix));
        give(suffix, o->text(TM::Suffix));
        return Result::Ok;
    });
}

QOR_API int ggTickLabelPunctuation(int axis, int number, const char *currency, int position,
                                   const char *thousands, const char *decimal) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (!validTickMarkNumber(number)) return -3;
        if (!inRange(position, 0, kLastCurrencyPosition)) return -4;
        if (!currentChartHasAxes(doc)) return -5;
        ChartObject *o = findOrCreateTickMark(doc, axis, number);
        // Each text can be changed alone by passing null for the others. The position has no such
        // value: it is overwritten on every call, so a caller changing only a separator must pass
        // the present position again.
        assignGiven(o->text(TM::Currency), currency);
        o->integer(TM::CurrencyPosition) = position;
        assignGiven(o->text(TM::Thousands), thousands);
        assignGiven(o->text(TM::Decimal), decimal);
        return Result::Ok;
    });
}

QOR_API int grTickLabelPunctuation(int axis, int number, char **currency, int *position,
                                   char **thousands, char **decimal) {
    return withDocument([&](Template &doc) {
        if (!validAxis(axis)) return -2;
        if (number < 0) return -3;
        if (!currentChartHasAxes(doc)) return -4;
        const ChartObject *o = findTickMark(doc, axis, number);
        if (o == nullptr) return -4;
        // The texts may be null here, because assignGiven leaves a slot that was never set as it
        // is. Unlike the label text and format queries, this one leaves the current attributes
        // alone.
        give(currency, o->text(TM::Currency));
        give(position, o->integer(TM::CurrencyPosition));
        give(thousands, o->text(TM::Thousands));
        give(decimal, o->text(TM::Decimal));
        return Result::Ok;
    });
}

}  // extern "C"
