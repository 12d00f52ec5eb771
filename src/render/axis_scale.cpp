/*
 * Turns the axis, tick-mark, data and error-bar records of a chart into scaled axes, tick values
 * and labels, and maps values to world positions. loadChartAxes gathers the records and ends with
 * prepareLogValues, so that the later steps read values fit for logarithmic axes.
 * computeAxisScales derives the ranges from that input, and prepareTickLevel needs both results to
 * choose steps, formats and ticks. addAxisMargins reads the label sizes measured there. placeAxes
 * sets the line ends that valueToWorld reads, so it must run before values are mapped, and
 * countLabelRows needs a prepared level and the width of the data space.
 */
#include "render/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>

#include "core/data_sets.h"
#include "core/kinds.h"
#include "render/sine_table.h"

namespace qor::render {

namespace {

namespace CF = core::ChartField;
namespace AX = core::AxisField;
namespace TM = core::TickMarkField;
namespace DT = core::DataSetField;
namespace DV = core::DataValuesField;
namespace EB = core::ErrorBarField;

constexpr int kBarChartType = 1;
constexpr int kHighLowChartType = 4;

namespace Subtype {
// Single, RowsInDepth and FullWidthSingle are the subtypes whose sets are plotted at their own
// values; accumulatedGrouping treats the other numbers as stacked.
constexpr int Single = 1;
constexpr int Pairs = 3;
constexpr int FullWidth = 4;
constexpr int Percentage = 5;
constexpr int RowsInDepth = 6;
constexpr int FullWidthSingle = 7;
}  // namespace Subtype

namespace Style {
constexpr int Bars = 1;
constexpr int Line = 2;
constexpr int Trend = 4;
constexpr int Smooth = 5;
constexpr int Area = 6;
// High and Close bound a range: accumulates tests 7 to 10 as one block, so the two styles between
// them are covered without names of their own.
constexpr int High = 7;
constexpr int Close = 10;
}  // namespace Style

// Sets 1..4 of a high-low chart are its high, low, open and close values;
// stacking starts after them.
constexpr int kFirstStackedHighLowSet = 5;

namespace ErrorSide {
constexpr int Minus = 0;
constexpr int Plus = 1;
constexpr int Both = 2;
}  // namespace ErrorSide
namespace ErrorDirection {
constexpr int AlongValueAxis = 0;
// This direction counts in charts of pairs alone, since elsewhere axis 0 carries no data values
// that an error could extend.
constexpr int AlongAxis0 = 1;
}  // namespace ErrorDirection

// Compared with == as a float, so a limit or tick value counts as not given only when it holds
// exactly this number.
constexpr float kAutomaticValue = static_cast<float>(core::kAutomatic);
// The mode of the minimum sits in the lowest four bits and that of the maximum in the next four:
// 33 (0x21) means mode 1 for the minimum and mode 2 for the maximum.
constexpr int kModeBits = 4;
constexpr int kModeMask = (1 << kModeBits) - 1;

constexpr float kPercentMaximum = 100.0F;
// The data maximum of a chart without values.
constexpr float kNoValuesMaximum = 1.0F;
// Paddings are in categories: five categories run over 0.5..5.5 with bars and over 0.75..5.25 with
// lines.
constexpr float kBarPadding = 0.5F;
constexpr float kLinePadding = 0.25F;

constexpr double kLargest = std::numeric_limits<float>::max();
// Logarithm bases stay normal floats.
constexpr int kLowestExponent = std::numeric_limits<float>::min_exponent10;
// Keeps a mirrored value above 0, where a logarithm still exists.
constexpr float kSmallestNormal = std::numeric_limits<float>::min();

// niceLimit: mantissas above 1 up to the limit of each row become the next.
struct MantissaRow {
    double limit;
    double mantissa;
};
// The first row whose limit is not exceeded wins, so the limits must ascend: 1.15 passes over 1.1,
// stops at 1.3 and becomes 1.4. Mantissas above 1.85 and below 2 match no row and take
// kOneOtherwise.
constexpr MantissaRow kOneRows[] = {{1.1, 1.2}, {1.3, 1.4}, {1.5, 1.6}, {1.7, 1.8}, {1.85, 2.0}};
constexpr double kOneOtherwise = 2.5;
constexpr double kHalfUpLimit = 0.35;
constexpr double kHalfUp = 0.5;
constexpr double kNextLimit = 0.85;
constexpr double kDecadeMantissa = 10.0;
// Stands in for mantissas that would pass ten: 9.9 would become 11 and becomes 12 instead.
constexpr double kOverDecadeMantissa = 1.2;
// A logarithm that lies above a whole number by no more than this does not push the limit up
// another decade.
constexpr double kLogLimitSlack = 1e-08;

// tickStep: two, five or ten tenths of the power of ten below the distance.
constexpr double kFifthStep = 0.2;
constexpr double kHalfStep = 0.5;
constexpr double kFifthLimitOfTwo = 2.1;
constexpr int kFirstHalfStepDigit = 3;
constexpr int kFirstWholeStepDigit = 5;

// Automatic steps of logarithmic axes by the decades the ticks span: every
// integer multiple, 1 and 5, or the powers of ten only.
constexpr float kLogStepOneDecade = 1.0F;
constexpr float kLogStepTwoDecades = 5.0F;
constexpr float kLogStepDecades = 10.0F;
constexpr double kOneDecade = 1.0;
constexpr double kTwoDecades = 2.0;
// A tick value within 10^(d-4) of 10^(d+1) starts the next decade there.
constexpr double kDecadeEndSlack = 1e-4;
// Multiples of the step inside a decade are told apart with this slack.
constexpr double kMultipleSlack = 1e-6;
// Ticks exist within 10^(floor(log10 |maximum|) - 5) beyond the range, but
// never within more than this share of a step: over 1234567.5..1234577.5
// with step 10 the relative tolerance alone would admit a tick beyond it.
constexpr int kToleranceDigits = 5;
constexpr double kToleranceStepShare = 1e-3;
// Decade positions this close to a whole decade are the decade.
constexpr double kDecadeSnap = 1e-6;
// A limit within this share of a step of a multiple counts as a multiple.
constexpr double kMultipleShare = 1e-4;

// Category axes with more categories than this get a step of their own.
constexpr int kCategoryStepLimit = 10;
// Category labels are the integer of the tick value plus this.
constexpr float kCategoryLabelNudge = 0.05F;

// Tick offsets of the tick styles 0..3 toward the outside of the data space;
// minor ticks take two thirds of them.
constexpr TickOffsets kTickShapes[] = {{0, 1}, {0, 15}, {-15, 0}, {-10, 10}};
// Applied as a multiplication before the integer division, so 15 becomes 10 and 10 becomes 6.
constexpr int kMinorNumerator = 2;
constexpr int kMinorDenominator = 3;

bool plottable(float v) {
    return std::isfinite(v) && !core::isMissingValue(v);
}

// Clamping first keeps the conversion defined for doubles beyond the float range; they become the
// largest float of their sign, not an infinity.
float toFloat(double v) {
    return static_cast<float>(std::clamp(v, -kLargest, kLargest));
}

double powerOfTenD(double e) {
    return std::pow(10.0, e);
}
float powerOfTen(int e) {
    return toFloat(powerOfTenD(e));
}

// The value must be above 0, because the logarithm of 0 has no int to convert to. It is rounded to
// a float before the logarithm is taken.
int floorLog10(double v) {
    return static_cast<int>(std::floor(floatLog10(static_cast<float>(v))));
}

// An absent text and an empty one look the same to the callers.
std::string_view textOf(const core::ChartObject &o, int field) {
    const char *t = o.text(field);
    return t != nullptr ? std::string_view(t) : std::string_view();
}

// ---- Loading ----------------------------------------------------------------

AxisRecord axisRecord(const core::ChartObject &o) {
    AxisRecord r;
    // Tells a stored axis from a default record; computeAxisScales skips an axis without it.
    r.exists = true;
    r.direction = o.integer(AX::Direction);
    r.position = o.integer(AX::Position);
    r.colour = o.integer(AX::Colour);
    r.lineWidth = o.integer(AX::LineWidth);
    r.type = o.integer(AX::Type);
    r.userMinimum = o.real(AX::ScaleMinimum);
    r.userMaximum = o.real(AX::ScaleMaximum);
    r.scaleModes = o.integer(AX::ScaleModes);
    r.title = textOf(o, AX::Title);
    r.titleStyle = o.integer(AX::TitleAttributes);
    return r;
}

TickMarkRecord tickMarkRecord(const core::ChartObject &o) {
    TickMarkRecord r;
    r.exists = true;
    r.first = o.real(TM::First);
    r.last = o.real(TM::Last);
    r.step = o.real(TM::Step);
    r.minorStep = o.real(TM::MinorStep);
    r.tickStyle = o.integer(TM::TickStyle);
    r.gridStyle = o.integer(TM::GridStyle);
    r.colour = o.integer(TM::Colour);
    r.lineWidth = o.integer(TM::LineWidth);
    r.labelType = o.integer(TM::LabelType);
    r.labels = textOf(o, TM::LabelTexts);
    r.labelStyle = o.integer(TM::LabelAttributes);
    r.number.code = o.integer(TM::NumericFormat);
    r.number.flags = o.integer(TM::PunctuationFlags);
    r.number.prefix = textOf(o, TM::Prefix);
    r.number.suffix = textOf(o, TM::Suffix);
    r.number.punctuation = {textOf(o, TM::Currency), o.integer(TM::CurrencyPosition),
                            textOf(o, TM::Thousands), textOf(o, TM::Decimal)};
    return r;
}

// Element 0 of a block holds the count, so the values start one further on. The span looks into
// the block without copying and is good only as long as the block is. A count of 0 or less gives
// an empty span.
std::span<const float> blockValues(const float *block) {
    const int n = core::blockCount(block);
    return n > 0 ? std::span<const float>(block + 1, static_cast<std::size_t>(n))
                 : std::span<const float>();
}

// The chart's objects of a kind by their number, ascending. Of two objects
// with one number the one nearer the tail of the list counts, as in every
// collection of the document.
struct Numbered {
    int number;
    const core::ChartObject *object;
};
using NumberedList = DocVector<Numbered>;

NumberedList numberedObjects(const core::Template &doc, int kind, int chartField, int numberField,
                             int chart) {
    // Collects in list order, sorts by number, then drops all but the last of equal numbers.
    // Objects numbered 3, 1, 3 come out as 1 and the second 3. The ascending, duplicate-free
    // result is what findNumbered searches.
    NumberedList list;
    for (const core::ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next)
        if (o->integer(chartField) == chart) list.push_back({o->integer(numberField), o});
    // The sort has to be stable: objects with one number must keep their list order, or the pass
    // below could keep the wrong one.
    std::stable_sort(list.begin(), list.end(),
                     [](const Numbered &a, const Numbered &b) { return a.number < b.number; });
    NumberedList unique;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (i + 1 == list.size() || list[i + 1].number != list[i].number) unique.push_back(list[i]);
    return unique;
}

// A binary search, so the list must ascend by number as numberedObjects returns it; gives null
// when the number is missing.
const core::ChartObject *findNumbered(const NumberedList &list, int number) {
    const auto at = std::lower_bound(list.begin(), list.end(), number,
                                     [](const Numbered &a, int n) { return a.number < n; });
    return at != list.end() && at->number == number ? at->object : nullptr;
}

bool validValueAxis(int axis) {
    return axis == AxisNumber::Primary || axis == AxisNumber::Secondary;
}

// Builds one series per data set in ascending set number, an order that also fixes which set is
// stacked on which. Set 0 holds positions along axis 0 rather than a series. A set without an
// appearance record or with an unknown value axis is left out. The pairs flag must be set
// beforehand, as it decides how the sets are read.
void loadSeries(ChartAxesInput &in, const core::Template &doc, int chart) {
    const NumberedList values = numberedObjects(doc, core::kDataValues, DV::Chart, DV::Set, chart);
    const NumberedList appearances =
        numberedObjects(doc, core::kDataSetAppearance, DT::Chart, DT::Set, chart);
    for (const Numbered &v : values) {
        const float *block = v.object->array(DV::Values);
        if (v.number == 0) {
            for (float p : blockValues(block)) {
                if (!plottable(p)) continue;
                // explicitPositions doubles as the mark that a first position has been seen, so it
                // may be set only after both extremes have been taken.
                in.positionMinimum = in.explicitPositions ? std::min(in.positionMinimum, p) : p;
                in.positionMaximum = in.explicitPositions ? std::max(in.positionMaximum, p) : p;
                in.explicitPositions = true;
            }
            continue;
        }
        // In a chart of pairs an odd set holds the x values and the even set after it the y
        // values, so even sets are reached through their partner.
        if (v.number < 1 || (in.pairs && v.number % 2 == 0)) continue;
        const core::ChartObject *appearance = findNumbered(appearances, v.number);
        if (appearance == nullptr) continue;
        SeriesRecord s;
        s.valueAxis = appearance->integer(DT::ValueAxis);
        s.style = appearance->integer(DT::Style);
        if (!validValueAxis(s.valueAxis)) continue;
        if (in.pairs) {
            const core::ChartObject *y = findNumbered(values, v.number + 1);
            if (y == nullptr) continue;
            // Pairs are numbered from 1: sets 1 and 2 form series 1, sets 3 and 4 form series 2.
            // Error bars refer to this number.
            s.set = (v.number + 1) / 2;
            s.xValues.stored = blockValues(block);
            s.values.stored = blockValues(y->array(DV::Values));
        } else {
            s.set = v.number;
            s.values.stored = blockValues(block);
        }
        // The longest set decides the number of categories; missing values in it count too.
        // stackedValues sizes its running sums by this.
        in.categoryCount = std::max(in.categoryCount, static_cast<int>(s.values.stored.size()));
        in.series.push_back(std::move(s));
    }

    // Unlike data sets, error bars are not reduced to one per number: several records for one set
    // all widen the range.
    for (const core::ChartObject *o = doc.kinds[core::kErrorBar].head; o != nullptr; o = o->next) {
        if (o->integer(EB::Chart) != chart) continue;
        in.errorBars.push_back({o->integer(EB::Set), o->integer(EB::Direction),
                                o->integer(EB::Side), blockValues(o->array(EB::Values))});
    }
}

// ---- Values plotted against an axis -------------------------------------------

// Calls f with every member of a data set plotted against axis: the x values
// of pairs against axis 0, the (y) values against their value axis.
template <typename Input, typename F>
void forEachMember(Input &in, int axis, F f) {
    // Axis 0 of a chart without pairs gets no calls, since its categories are counted and not
    // measured. Input may be const or not, which lets prepareLogValues change the members through
    // the same walk.
    for (auto &s : in.series) {
        if (axis == AxisNumber::Category) {
            if (in.pairs) f(s.xValues);
        } else if (s.valueAxis == axis) {
            f(s.values);
        }
    }
}

// A negative value on a logarithmic axis, mirrored at the base: as far
// below the base in decades as -v lies above it.
float mirrorBelowBase(float v, int exponent) {
    // With exponent -1 the base is 0.1. For v = -10 the power is -2 - 1 = -3, giving 0.001: two
    // decades below the base, as 10 is two decades above it. LogMapping::labelValue undoes this.
    const double mirrored = powerOfTenD(2.0 * exponent - std::log10(-static_cast<double>(v)));
    // A large negative value can mirror to something too small for a normal float; the floor keeps
    // it positive.
    return std::max(toFloat(mirrored), kSmallestNormal);
}

// Running extremes of an axis. The minimum and maximum mean something only once any is set, and a
// smallestPositive of 0 means that no positive value was seen.
struct Extremes {
    bool any = false;
    float minimum = 0.0F, maximum = 0.0F, smallestPositive = 0.0F;

    void add(float v) {
        if (!plottable(v)) return;
        minimum = any ? std::min(minimum, v) : v;
        maximum = any ? std::max(maximum, v) : v;
        any = true;
        if (v > 0.0F && (smallestPositive == 0.0F || v < smallestPositive)) smallestPositive = v;
    }
};
using AxisExtremes = std::array<Extremes, kAxisCount>;

// Charts of pairs never stack. Otherwise stacking is the default, so an unlisted subtype is
// stacked as well.
bool accumulatedGrouping(const ChartAxesInput &in) {
    return !in.pairs && in.subtype != Subtype::Single && in.subtype != Subtype::RowsInDepth &&
           in.subtype != Subtype::FullWidthSingle;
}

// Says whether a set joins the running sums of a stacked chart. Trend and smooth curves and the
// styles 7 to 10 keep their own values, and so do the first four sets of a high-low chart whatever
// their style.
bool accumulates(const ChartAxesInput &in, const SeriesRecord &s) {
    if (s.style == Style::Trend || s.style == Style::Smooth) return false;
    if (s.style >= Style::High && s.style <= Style::Close) return false;
    return in.chartType != kHighLowChartType || s.set >= kFirstStackedHighLowSet;
}

// Areas stack with lines, or with bars where they are drawn as bars.
int styleClass(const ChartAxesInput &in, int style) {
    if (style != Style::Area) return style;
    return in.subtype == Subtype::FullWidth ? Style::Bars : Style::Line;
}

// Running sums of the values of earlier sets at each category, kept apart by
// value axis, style class and sign.
struct Stack {
    int axis;
    int styleClass;
    DocVector<float> positive, negative;
};

// The plotted (stacked) values of the sets of an accumulated chart, one list
// per series (empty for the sets that are not stacked).
DocVector<DocVector<float>> stackedValues(const ChartAxesInput &in) {
    // Walks the series in order and adds each stacked one to the sums of its value axis and style
    // class, so the result depends on the order of the series. It reads the prepared values, which
    // on a logarithmic axis are already positive.
    DocVector<DocVector<float>> plotted(in.series.size());
    DocVector<Stack> stacks;
    const std::size_t categories = static_cast<std::size_t>(in.categoryCount);
    for (std::size_t k = 0; k < in.series.size(); ++k) {
        const SeriesRecord &s = in.series[k];
        if (!accumulates(in, s)) continue;
        const int cls = styleClass(in, s.style);
        auto stack = std::find_if(stacks.begin(), stacks.end(), [&](const Stack &st) {
            return st.axis == s.valueAxis && st.styleClass == cls;
        });
        if (stack == stacks.end()) {
            stacks.push_back({s.valueAxis, cls, DocVector<float>(categories, 0.0F),
                              DocVector<float>(categories, 0.0F)});
            // push_back may move the stacks, so the iterator is taken anew instead of reusing the
            // old one.
            stack = stacks.end() - 1;
        }
        const std::span<const float> values = s.values.values();
        DocVector<float> &out = plotted[k];
        out.assign(values.begin(), values.end());
        // The first bound is the set's own length; the second guards the sums, which have one slot
        // per category.
        for (std::size_t i = 0; i < out.size() && i < categories; ++i) {
            const float v = values[i];
            // A missing value stays in the output as it is and leaves the sum alone, so the next
            // set stacks on what lies below the gap.
            if (!plottable(v)) continue;
            // Signs are summed apart so that negative values grow downward from 0: 3, -2 and 4 at
            // one category are plotted at 3, -2 and 7, not at 3, 1 and 5.
            float &sum = v >= 0.0F ? stack->positive[i] : stack->negative[i];
            sum += v;
            out[i] = sum;
        }
    }
    return plotted;
}

// Widens the extremes by the ends of the error bars. It expects one entry of stacked per series,
// empty where a set is not stacked.
void addErrorBars(const ChartAxesInput &in, const DocVector<DocVector<float>> &stacked,
                  AxisExtremes &extremes) {
    if (in.subtype == Subtype::Pairs || in.subtype == Subtype::Percentage) return;
    for (const ErrorBarRecord &bar : in.errorBars) {
        const auto s = std::find_if(in.series.begin(), in.series.end(),
                                    [&](const SeriesRecord &r) { return r.set == bar.set; });
        if (s == in.series.end()) continue;
        const std::size_t k = static_cast<std::size_t>(s - in.series.begin());
        int axis;
        std::span<const float> base;
        if (bar.direction == ErrorDirection::AlongValueAxis) {
            axis = s->valueAxis;
            // Error bars sit on the plotted point: an amount of 2 on a value of 4 stacked on 3
            // reaches from 5 to 9, not from 2 to 6.
            base = stacked[k].empty() ? s->values.values() : std::span<const float>(stacked[k]);
        } else if (bar.direction == ErrorDirection::AlongAxis0 && in.pairs) {
            axis = AxisNumber::Category;
            base = s->xValues.values();
        } else {
            continue;
        }
        const bool logarithmic = logarithmicAxis(in, axis);
        const auto addEnd = [&](float end) {
            // An end at or below 0 has no place on a logarithmic axis and is dropped, while the
            // other end of the bar still counts.
            if (!logarithmic || end > 0.0F) extremes[static_cast<std::size_t>(axis)].add(end);
        };
        // Amounts and values are matched by index; whichever list is longer has its rest ignored.
        const std::size_t n = std::min(base.size(), bar.amounts.size());
        for (std::size_t i = 0; i < n; ++i) {
            const float value = base[i];
            const float amount = bar.amounts[i];
            if (!plottable(value) || !plottable(amount)) continue;
            if (bar.side == ErrorSide::Minus || bar.side == ErrorSide::Both) addEnd(value - amount);
            if (bar.side == ErrorSide::Plus || bar.side == ErrorSide::Both) addEnd(value + amount);
        }
    }
}

// Takes in the values themselves, then the stacked sums, then the error bars. Both values and sums
// count: 3 with 4 stacked on it gives a minimum of 3 and a maximum of 7.
AxisExtremes dataExtremes(const ChartAxesInput &in) {
    AxisExtremes extremes;
    for (int axis = 0; axis < kAxisCount; ++axis)
        forEachMember(in, axis, [&](const SeriesValues &m) {
            for (float v : m.values()) extremes[static_cast<std::size_t>(axis)].add(v);
        });
    // Sized even when nothing is stacked, because addErrorBars looks up the entry of each series
    // it meets.
    DocVector<DocVector<float>> stacked(in.series.size());
    if (accumulatedGrouping(in)) {
        stacked = stackedValues(in);
        for (std::size_t k = 0; k < in.series.size(); ++k)
            for (float v : stacked[k])
                extremes[static_cast<std::size_t>(in.series[k].valueAxis)].add(v);
    }
    addErrorBars(in, stacked, extremes);
    return extremes;
}

// ---- Scales -----------------------------------------------------------------

struct Modes {
    int minimum, maximum;
};

// The scale modes of an axis; a mode of 0 is derived from the scale values,
// and modes outside 1..3 count as automatic.
Modes scaleModes(const AxisRecord &r) {
    // Two zeros mean that no limits were stored. If one of them is set, the other zero is a real
    // limit: 0 and 50 with derived modes give a user range of 0..50.
    const bool bothZero = r.userMinimum == 0.0F && r.userMaximum == 0.0F;
    const auto derive = [&](int mode, float value) {
        if (mode == ScaleMode::Derived) {
            if (bothZero || value == kAutomaticValue) return ScaleMode::Automatic;
            return ScaleMode::User;
        }
        return mode > ScaleMode::DataExtreme ? ScaleMode::Automatic : mode;
    };
    return {derive(r.scaleModes & kModeMask, r.userMinimum),
            derive((r.scaleModes >> kModeBits) & kModeMask, r.userMaximum)};
}

// A user limit stands when it is given (not 12312), is a number, and on a
// logarithmic axis is positive; otherwise its side is automatic.
bool usableLimit(float v, bool logarithmic) {
    return v != kAutomaticValue && std::isfinite(v) && (!logarithmic || v > 0.0F);
}

AxisSide sideOf(int axis, const AxisRecord &r) {
    // The two conditions cancel out: a vertical secondary axis lies on the right by default, and
    // the Opposite position brings it back to the left.
    const bool opposite = (axis == AxisNumber::Secondary) != (r.position == AxisPosition::Opposite);
    if (r.direction == AxisDirection::Horizontal)
        return opposite ? AxisSide::Top : AxisSide::Bottom;
    return opposite ? AxisSide::Right : AxisSide::Left;
}

// Bars outrank areas, so a chart that mixes them still gets half a category at each end and the
// outer bars are not cut. Areas without bars get no padding and reach both edges, unless the chart
// type or subtype asks for the bar padding.
float categoryPadding(const ChartAxesInput &in) {
    const bool bars = std::any_of(in.series.begin(), in.series.end(),
                                  [](const SeriesRecord &s) { return s.style == Style::Bars; });
    const int subtype = in.subtype == Subtype::FullWidthSingle ? Subtype::FullWidth : in.subtype;
    if (bars || in.chartType == kHighLowChartType || subtype == Subtype::FullWidth)
        return kBarPadding;
    const bool areas = std::any_of(in.series.begin(), in.series.end(),
                                   [](const SeriesRecord &s) { return s.style == Style::Area; });
    return areas ? 0.0F : kLinePadding;
}

// Categories at 1..n, or the chart's own positions widened to include 0,
// padded by half or a quarter category; a chart without categories has an
// empty range.
void categoryRange(const ChartAxesInput &in, const AxisRecord &r, AxisScale &s) {
    // Positions 2..8 with bars give -0.5..8.5: 0 is included first and the padding comes after.
    // With neither positions nor categories the three zeros stay and the range is empty.
    float first = 0.0F, last = 0.0F, pad = 0.0F;
    if (in.explicitPositions) {
        first = std::min(in.positionMinimum, 0.0F);
        last = std::max(in.positionMaximum, 0.0F);
        pad = categoryPadding(in);
    } else if (in.categoryCount > 0) {
        first = 1.0F;
        last = static_cast<float>(in.categoryCount);
        pad = categoryPadding(in);
    }
    const Modes modes = scaleModes(r);
    // A user limit is taken as given, without padding. Every other mode, DataExtreme among them,
    // uses the padded range here.
    s.minimum = modes.minimum == ScaleMode::User && usableLimit(r.userMinimum, false)
                    ? r.userMinimum
                    : first - pad;
    s.maximum = modes.maximum == ScaleMode::User && usableLimit(r.userMaximum, false)
                    ? r.userMaximum
                    : last + pad;
}

// The step must not be 0. The distance is measured in steps, so the slack grows with the step and
// a limit a little off through rounding is not moved a whole step.
bool nearMultiple(double v, double step) {
    const double q = v / step;
    return std::fabs(q - std::round(q)) <= kMultipleShare;
}

// Sets both limits of a numeric axis. A usable user limit comes first, then the data extreme, then
// a rounded limit; the corrections after that mend limits that cannot be drawn. The extremes come
// by value because an axis without data replaces them with 0..1.
void numericRange(const AxisRecord &r, bool logarithmic, Extremes e, AxisScale &s) {
    if (!e.any) {
        e.minimum = 0.0F;
        e.maximum = kNoValuesMaximum;
        e.smallestPositive = 0.0F;
    }
    const Modes modes = scaleModes(r);
    const bool userMinimum =
        modes.minimum == ScaleMode::User && usableLimit(r.userMinimum, logarithmic);
    const bool userMaximum =
        modes.maximum == ScaleMode::User && usableLimit(r.userMaximum, logarithmic);
    // True when neither side is fixed by the user or tied to the data; only then may both limits
    // be moved freely below.
    const bool automatic = !userMinimum && !userMaximum &&
                           modes.minimum != ScaleMode::DataExtreme &&
                           modes.maximum != ScaleMode::DataExtreme;

    // The logarithmic case is tested before DataExtreme, so a logarithmic minimum drops to a power
    // of ten even in that mode: a smallest value of 30 gives 10. On a linear axis data without
    // negative values starts at 0.
    float low;
    if (userMinimum)
        low = r.userMinimum;
    else if (logarithmic)
        low = powerOfTen(e.smallestPositive > 0.0F ? floorLog10(e.smallestPositive) : 0);
    else if (modes.minimum == ScaleMode::DataExtreme)
        low = e.minimum;
    else
        low = e.minimum >= 0.0F ? 0.0F : niceLimit(e.minimum);

    // With no data above 0 an automatic maximum is 0, so values from -3 to -1 are drawn over
    // -3.5..0.
    float high;
    if (userMaximum)
        high = r.userMaximum;
    else if (modes.maximum == ScaleMode::DataExtreme)
        high = e.maximum;
    else if (e.maximum <= 0.0F)
        high = 0.0F;
    else
        high = logarithmic ? niceLogLimit(e.maximum) : niceLimit(e.maximum);

    if (!logarithmic && automatic && low < 0.0F) {
        // A range below zero is widened to whole steps, so that a tick falls
        // on zero.
        const double step = tickStep(high, low);
        // Data from -3.2 to 7.4 first gives -3.5..8. The step over that distance of 11.5 is 2, so
        // the minimum moves down to -4 while 8 is already a multiple and stays. Ticks from -4 in
        // steps of 2 then meet 0.
        if (step > 0.0) {
            if (!nearMultiple(low, step)) low = toFloat(std::floor(low / step) * step);
            if (!nearMultiple(high, step)) high = toFloat(std::ceil(high / step) * step);
        }
    }
    // Automatic limits that meet would leave the chart empty: values that are
    // all 0 take the range of a chart without values, values that are all
    // one power of ten one decade. A logarithmic axis never reaches 0.
    if (logarithmic && !(high > 0.0F)) high = toFloat(low * kDecadeMantissa);
    // Values that are all 0 give 0..1.2, and values that are all 100 on a logarithmic axis give
    // 100..1000. Equal limits that come from the user or from a DataExtreme mode are left as they
    // are.
    if (automatic && low == high)
        high = logarithmic ? toFloat(low * kDecadeMantissa) : niceLimit(kNoValuesMaximum);
    s.minimum = low;
    s.maximum = high;
}

bool usesAxis(const ChartAxesInput &in, int axis) {
    return std::any_of(in.series.begin(), in.series.end(),
                       [&](const SeriesRecord &s) { return s.valueAxis == axis; });
}

// ---- Ticks ------------------------------------------------------------------

bool automaticTickValue(float v) {
    return v == kAutomaticValue || !std::isfinite(v);
}

bool byValueLabels(int type) {
    return type == LabelType::ByValue || type == LabelType::ByValueWithMinor;
}
bool listLabels(int type) {
    return type == LabelType::InOrder || type == LabelType::InOrderWithMinor;
}
bool numberLabels(int type) {
    return type == LabelType::Numbers || type == LabelType::NumbersWithMinor;
}
// Relies on the label types with minor labels having consecutive numbers, from NumbersWithMinor to
// InOrderWithMinor.
bool minorLabels(int type) {
    return type >= LabelType::NumbersWithMinor && type <= LabelType::InOrderWithMinor;
}

// Needs the first and last tick to be settled. Twelve categories get a step of 2, ten get 1.
// Labels chosen by value keep a step of 1 whatever the number of categories. Logarithmic ticks
// from 1 to 1000 span three decades and get 10, one tick per decade.
float automaticStep(const AxisScale &s, const AxisTicks &t, int categories) {
    if (s.kind == ScaleKind::Category) {
        if (categories > kCategoryStepLimit && !byValueLabels(t.labelType))
            return tickStep(t.last, t.first);
        return 1.0F;
    }
    if (!s.logarithmic) return tickStep(t.last, t.first);
    const double decades = std::log10(std::fabs(static_cast<double>(t.last))) -
                           std::log10(std::fabs(static_cast<double>(t.first)));
    if (decades <= kOneDecade) return kLogStepOneDecade;
    if (decades <= kTwoDecades) return kLogStepTwoDecades;
    return kLogStepDecades;
}

// On numeric axes this turns a mirrored position back into the value it stands for, so labels
// below the base show 0 and negative numbers.
float labelValue(const AxisScale &s, const AxisTicks &t, float v) {
    if (s.kind == ScaleKind::Category) return t.format.integer ? v + kCategoryLabelNudge : v;
    return s.log.labelValue(v);
}

Text numberLabel(const AxisScale &s, const AxisTicks &t, float v, int capacity) {
    return formatNumber(labelValue(s, t, v), t.format.integer, t.format.format.view(), t.number,
                        capacity)
        .text;
}

// Finds the room one label needs. Number labels are judged by the longer of the first and last
// tick's text, text labels by the largest width and the largest height in the list, even if these
// belong to different labels. The number format or the split labels must be in place before.
void measureLabels(AxisTicks &t, const AxisScale &s, int axis, const TextStyleTable &styles,
                   const MeasureText &measure) {
    TextSize largest;
    if (numberLabels(t.labelType)) {
        const Text first = numberLabel(s, t, t.first, kMeasureCapacity);
        const Text last = numberLabel(s, t, t.last, kMeasureCapacity);
        largest = measure(last.size() > first.size() ? last : first, t.labelStyle);
    } else {
        for (std::string_view label : t.textLabels) {
            const TextSize size = measure(label, t.labelStyle);
            largest.width = std::max(largest.width, size.width);
            largest.height = std::max(largest.height, size.height);
        }
    }
    const int angle = textStyle(styles, t.labelStyle).angle;
    // Labels on the value axes are drawn at angle 0, so the style's angle matters on axis 0 alone.
    // Below a horizontal axis a turned label adds part of its width to the height; beside a
    // vertical one its width shrinks.
    if (axis == AxisNumber::Category && reduceDegrees(angle) != 0) {
        if (s.horizontal())
            largest.height += std::abs(rsin(largest.width, angle));
        else
            largest.width = std::abs(rcos(largest.width, angle));
    }
    t.labelWidth = largest.width;
    t.labelHeight = largest.height;
}

// Numbers the text labels of the ticks: in list order, or by value (from the
// first labelled tick's value on axis 0, from 1 on the value axes, then one
// step's worth of labels per tick).
class LabelCounter {
  public:
    LabelCounter(const AxisTicks &t, int axis)
        : type_(t.labelType),
          axis_(axis),
          advance_(clampedNumber(minorLabels(t.labelType) ? t.minorStep : t.step)) {}

    // Must be called once per labelled tick, in the order of the ticks, since it counts as it
    // goes. With a step of 2, labels by value run 2, 4, 6 on axis 0 if its first tick is at 2, and
    // 1, 3, 5 on a value axis. Number labels get 0, which they do not use.
    int next(float v) {
        if (listLabels(type_)) return asLabel(++number_);
        if (!byValueLabels(type_)) return 0;
        number_ =
            started_ ? number_ + advance_ : (axis_ == AxisNumber::Category ? clampedNumber(v) : 1);
        started_ = true;
        return asLabel(number_);
    }

  private:
    static constexpr double kNumberLimit = std::numeric_limits<int>::max();
    // Drops the fraction, so a step below 1 advances by 0 and by-value ticks share one label. The
    // clamp to the int range leaves the 64-bit sum ample room.
    static std::int64_t clampedNumber(float v) {
        return static_cast<std::int64_t>(
            std::clamp<double>(std::trunc(v), -kNumberLimit, kNumberLimit));
    }
    // A negative number becomes 0, for which tickLabel finds no text.
    static int asLabel(std::int64_t n) {
        return static_cast<int>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<int>::max()));
    }

    int type_;
    int axis_;
    std::int64_t advance_;
    std::int64_t number_ = 0;
    bool started_ = false;
};

// Holds the range test, the size limit and the label numbering for both tick generators. The
// bounds already contain the tolerance.
class TickCollector {
  public:
    TickCollector(const AxisTicks &t, int axis, double lower, double upper)
        : type_(t.labelType), labels_(t, axis), lower_(lower), upper_(upper) {}

    bool full() const { return ticks_.size() >= static_cast<std::size_t>(kMaxTicksPerAxis); }
    bool above(double v) const { return v > upper_; }
    double lower() const { return lower_; }
    // Keeps a value of the range; false once the table is full.
    bool add(float v, bool minor) {
        if (full()) return false;
        // A value outside the range is skipped but reported as true, so that a generator starting
        // below the range carries on.
        if (v < lower_ || v > upper_) return true;
        Tick tick{v, minor, type_ != LabelType::None && (!minor || minorLabels(type_)), 0};
        // The number is drawn after the range test, so a tick outside the range uses up no label.
        // The tick at 0 of a category axis falls outside 0.5..n+0.5, and the first label in order
        // goes to category 1.
        if (tick.labelled) tick.labelNumber = labels_.next(v);
        ticks_.push_back(tick);
        return true;
    }
    DocVector<Tick> take() { return std::move(ticks_); }

  private:
    int type_;
    LabelCounter labels_;
    double lower_, upper_;
    DocVector<Tick> ticks_;
};

// Minor ticks after a major one at v: v + k x minor for k x minor < step,
// minor and step in units of scale.
bool addMinors(TickCollector &c, float v, const AxisTicks &t, double scale) {
    // Returns false only when the table is full, which ends the caller's loop too. After a major
    // tick at 10 with step 10 and minor step 2.5 it adds 12.5, 15 and 17.5; the strict comparison
    // with the step leaves 20 to the next major tick.
    if (!(t.minorStep > 0.0F)) return true;
    const double minor = t.minorStep * scale;
    double k = 1.0;
    // Jumps to the first minor tick inside the range: from 0 with a minor step of 2.5 and a lower
    // bound of 7, k becomes 3 and the value 7.5.
    if (v + minor < c.lower()) k = std::ceil((c.lower() - v) / minor);
    for (; static_cast<float>(k) * t.minorStep < t.step; k += 1.0) {
        const float m = toFloat(v + k * minor);
        if (c.above(m)) return true;
        if (!c.add(m, true)) return false;
    }
    return true;
}

void linearTicks(TickCollector &c, const AxisTicks &t) {
    double k = 0.0;
    // Skips the steps below the range, so that a first tick far away does not use up the passes.
    // It stops early on purpose: with first 0, step 10 and a lower bound of 95 it starts at 80, so
    // that 90 is still visited and its minor ticks above 95 are found.
    if (t.first < c.lower()) k = std::max(0.0, std::floor((c.lower() - t.first) / t.step) - 1.0);
    // Past the jump to the range each pass keeps a tick; the bound only ends
    // a step too small to move the value.
    for (int pass = 0; pass <= kMaxTicksPerAxis + 2; ++pass, k += 1.0) {
        // Each tick is computed from the first one instead of from its predecessor, so rounding
        // errors do not add up.
        const float v = toFloat(t.first + k * static_cast<double>(t.step));
        if (c.above(v)) return;
        if (!c.add(v, false) || !addMinors(c, v, t, 1.0)) return;
    }
}

// Inside decade d the ticks are the multiples of step x 10^d above the
// decade's start; the decade ends at 10^(d+1), where the next one starts.
void logarithmicTicks(TickCollector &c, const AxisTicks &t) {
    // With first tick 1 and step 5 this yields 1, 5, 10, 50, 100. m is the multiple inside decade
    // d, from 1 up to just below 10. The slack keeps a power of ten that is slightly low as a
    // float from falling into the decade below.
    int d = static_cast<int>(std::floor(std::log10(static_cast<double>(t.first)) + kMultipleSlack));
    double m = t.first / powerOfTenD(d);
    // Ticks below the range take passes as well; the bound ends the loop if they use them up.
    for (int pass = 0; pass <= 2 * kMaxTicksPerAxis; ++pass) {
        const double scale = powerOfTenD(d);
        const float v = toFloat(m * scale);
        if (c.above(v)) return;
        if (!c.add(v, false) || !addMinors(c, v, t, scale)) return;
        // Moves to the next multiple of the step above m. Without the slack an m that rounding
        // left just under a multiple would yield that multiple again.
        const double next = (std::floor(m / t.step + kMultipleSlack) + 1.0) * t.step;
        if (next >= kDecadeMantissa - kDecadeEndSlack) {
            ++d;
            m = 1.0;
        } else {
            m = next;
        }
    }
}

DocVector<Tick> tickValues(const AxisScale &s, const AxisTicks &t, int axis) {
    // The negated test also turns away a step that is not a number. A step of 0, which tickStep
    // returns for an empty distance, would make the generators stand still.
    if (!s.hasRange() || t.first == t.last || !(t.step > 0.0F)) return {};
    // A maximum of 0 has no logarithm, so the minimum sets the magnitude then.
    const float reference = s.maximum != 0.0F ? s.maximum : s.minimum;
    // For a maximum of 800 and step 100 the first term is 10^(2-5) = 0.001 and the second 0.1, so
    // 0.001 is used.
    const double tolerance =
        std::min(powerOfTenD(floorLog10(std::fabs(reference)) - kToleranceDigits),
                 static_cast<double>(t.step) * kToleranceStepShare);
    // The last tick caps the range from above. The first needs no such test, since the generators
    // start from it.
    TickCollector collector(t, axis, s.minimum - tolerance,
                            std::min(s.maximum, t.last) + tolerance);
    if (s.logarithmic)
        logarithmicTicks(collector, t);
    else
        linearTicks(collector, t);
    return collector.take();
}

// Fills the ticks of one axis from its tick-mark record. The order matters: the automatic step
// needs the first and last tick, the label format needs the step, measuring needs the format or
// the split labels, and the tick values need the step and the label type.
AxisTicks axisTicks(const AxisScale &s, const TickMarkRecord &r, int axis, int categories,
                    const TextStyleTable &styles, const MeasureText &measure) {
    AxisTicks t;
    t.active = true;
    const bool category = s.kind == ScaleKind::Category;
    // Two zeros mean that nothing was given; a single 0 is a real value, so 0 and 50 are kept as
    // they stand.
    const bool bothAutomatic = r.first == 0.0F && r.last == 0.0F;
    // Categories lie at 1..n, so the first automatic tick of a category axis
    // is 0.
    if (bothAutomatic || automaticTickValue(r.first))
        t.first = category ? 0.0F : s.minimum;
    else
        t.first = r.first;
    if (bothAutomatic || automaticTickValue(r.last))
        t.last = category ? static_cast<float>(categories) : s.maximum;
    else
        t.last = r.last;
    if (s.logarithmic) {
        // Logarithmic ticks cannot start or end at 0 or below, so such a value gives way to the
        // limit of the scale.
        if (!(t.first > 0.0F)) t.first = s.minimum;
        if (!(t.last > 0.0F)) t.last = s.maximum;
    }
    t.labelType = r.labelType >= LabelType::None && r.labelType <= LabelType::InOrderWithMinor
                      ? r.labelType
                      : LabelType::None;
    // Zero, negative, infinite and undefined steps all ask for an automatic one, so a step taken
    // from the record is positive.
    const bool automatic = r.step == 0.0F || automaticTickValue(r.step) || r.step < 0.0F;
    t.step = automatic ? automaticStep(s, t, categories) : r.step;
    // 0 stands for no minor ticks; addMinors and labelSlots test for it.
    t.minorStep = r.minorStep > 0.0F && !automaticTickValue(r.minorStep) ? r.minorStep : 0.0F;

    const int style = r.tickStyle >= 0 && r.tickStyle < static_cast<int>(std::size(kTickShapes))
                          ? r.tickStyle
                          : 0;
    const int outward = s.outward();
    // The shapes point outward, and the sign turns them to the side of the axis: with an outward
    // of -1, style 1 has its outer end at -15, left of or below the data space.
    t.major = {kTickShapes[style].inner * outward, kTickShapes[style].outer * outward};
    t.minor = {t.major.inner * kMinorNumerator / kMinorDenominator,
               t.major.outer * kMinorNumerator / kMinorDenominator};
    t.gridStyle = r.gridStyle;
    t.colour = r.colour;
    t.lineWidth = r.lineWidth;
    t.labelStyle = r.labelStyle;
    t.number = r.number;

    if (numberLabels(t.labelType)) {
        LabelFormatInputs f;
        f.code = r.number.code;
        f.customFormat = r.number.prefix;
        f.category = category;
        f.linear = !category && !s.logarithmic;
        f.horizontal = s.horizontal();
        // The format is chosen for the numbers the labels show, not for the mirrored positions, so
        // that negative labels are taken into account.
        f.first = s.log.labelValue(t.first);
        f.last = s.log.labelValue(t.last);
        // A logarithmic axis has no constant step; ten times the base stands in. With 3 as the
        // smallest magnitude the base is 0.1 and this is 1.
        f.step = s.logarithmic ? toFloat(kDecadeMantissa * s.log.base()) : t.step;
        f.categoryCount = categories;
        t.format = chooseLabelFormat(f);
    } else if (t.labelType != LabelType::None) {
        t.textLabels = splitTextLabels(r.labels);
    }
    measureLabels(t, s, axis, styles, measure);
    t.ticks = tickValues(s, t, axis);
    return t;
}

// Label slots of a horizontal axis: one per labelled step, or per decade.
int labelSlots(const AxisScale &s, const AxisTicks &t) {
    // Ticks from 1 to 1000 make three slots. The logarithms need a positive first and last tick,
    // which axisTicks provides.
    if (s.logarithmic) {
        const double decades =
            std::log10(static_cast<double>(t.last)) - std::log10(static_cast<double>(t.first));
        return std::max(1,
                        static_cast<int>(std::lround(std::min<double>(decades, kMaxTicksPerAxis))));
    }
    // If minor ticks carry labels, these lie a minor step apart and the slots are that much
    // narrower.
    const float interval = minorLabels(t.labelType) && t.minorStep > 0.0F ? t.minorStep : t.step;
    if (!(interval > 0.0F)) return 0;
    // Ticks from 0 to 100 in steps of 20 make 5 + 1 = 6 slots. A last tick below the first gives
    // 0, which tells countLabelRows to leave the axis alone. The quotient is capped before it
    // becomes an int, which could not hold a huge one.
    const double q = (static_cast<double>(t.last) - t.first) / interval;
    if (!(q >= 0.0)) return 0;
    return static_cast<int>(std::min<double>(q, kMaxTicksPerAxis)) + 1;
}

// Whether text labels r slots apart leave room for each other.
bool rowsFit(const DocVector<int> &widths, std::size_t r, int slot) {
    // With r rows, labels i and i + r share a row with their centres r slots apart, and each takes
    // half its width toward the other. Comparing doubled sizes avoids the halves: widths of 50 and
    // 50 in slots of 40 need 100 < 80 on one row and fail, but 100 < 160 on two rows holds.
    const std::int64_t room = 2 * static_cast<std::int64_t>(r) * slot;
    for (std::size_t i = 0; i + r < widths.size(); ++i)
        if (std::int64_t{widths[i]} + widths[i + r] >= room) return false;
    return true;
}

}  // namespace

// ---- Loading ----------------------------------------------------------------

float LogMapping::base() const {
    return powerOfTen(exponent);
}

// The inverse of mirrorBelowBase: with exponent -1 the position 0.001 gives -10. An axis without
// mirrored values returns the position itself.
float LogMapping::labelValue(float v) const {
    if (!mirrored) return v;
    const float b = base();
    // The exact comparison works because prepareLogValues writes 0 as this same base.
    if (v <= 0.0F || v == b) return 0.0F;
    if (v < b) return -toFloat(powerOfTenD(2.0 * exponent - std::log10(static_cast<double>(v))));
    return v;
}

// Reads what the axes of a chart need from the document. An unknown chart gives the default input
// without levels or series. The chart type and subtype come first, since they decide whether the
// data sets are pairs.
ChartAxesInput loadChartAxes(const core::Template &doc, int chart) {
    ChartAxesInput in;
    const core::ChartObject *c = core::obFind(doc, core::kChart, chart);
    if (c == nullptr) return in;
    in.chartType = c->integer(CF::Type);
    in.subtype = c->integer(CF::Subtype);
    in.threeD = c->integer(CF::ThreeD) != 0;
    in.pairs = in.chartType == core::kPairChartType ||
               (in.chartType == kBarChartType && in.subtype == core::kPairedBarSubtype);

    core::ChartObject *axes[kAxisCount] = {};
    core::obCollect(doc, core::kAxis, AX::Axis, chart, axes, kAxisCount);
    for (int a = 0; a < kAxisCount; ++a)
        if (axes[a] != nullptr) in.axes[static_cast<std::size_t>(a)] = axisRecord(*axes[a]);

    core::ChartObject *marks[core::kTickMarkKeyLimit] = {};
    const int highestKey =
        core::obCollect(doc, core::kTickMark, TM::Key, chart, marks, core::kTickMarkKeyLimit);
    // Levels are counted from the highest key, so a level without tick marks between two others
    // stays as default records. With a stride of 4, key 6 is axis 2 of level 1.
    in.levels.resize(static_cast<std::size_t>(highestKey / core::kTickKeyStride + 1));
    // A key's low bits name the axis; the fourth value of them names none.
    for (int key = 0; key <= highestKey; ++key) {
        const int axis = key % core::kTickKeyStride;
        if (marks[key] == nullptr || axis >= kAxisCount) continue;
        in.levels[static_cast<std::size_t>(key / core::kTickKeyStride)]
                 [static_cast<std::size_t>(axis)] = tickMarkRecord(*marks[key]);
    }

    loadSeries(in, doc, chart);
    // Comes last, since it needs the axis types and the loaded series.
    prepareLogValues(in);
    return in;
}

// Percentage charts stay linear whatever the axis record says, as their range starts at 0. Axis 0
// can be logarithmic only where it carries x values.
bool logarithmicAxis(const ChartAxesInput &in, int axis) {
    return in.axes[static_cast<std::size_t>(axis)].type == AxisType::Logarithmic &&
           in.subtype != Subtype::Percentage && (axis != AxisNumber::Category || in.pairs);
}

void prepareLogValues(ChartAxesInput &in) {
    for (SeriesRecord &s : in.series)
        for (SeriesValues *m : {&s.values, &s.xValues}) {
            // Results of an earlier call are dropped first, or the scan below would take mirrored
            // values for data.
            m->usesPrepared = false;
            m->prepared.clear();
        }
    for (int axis = 0; axis < kAxisCount; ++axis) {
        LogMapping &log = in.log[static_cast<std::size_t>(axis)];
        log = {};
        if (!logarithmicAxis(in, axis)) continue;
        log.logarithmic = true;
        float smallest = 0.0F;
        forEachMember(in, axis, [&](const SeriesValues &m) {
            for (float v : m.values())
                if (plottable(v) && v != 0.0F && (smallest == 0.0F || std::fabs(v) < smallest))
                    smallest = std::fabs(v);
        });
        if (smallest == 0.0F) smallest = 1.0F;
        // One decade below that of the smallest magnitude, which keeps the place of 0 apart from
        // the real values. The lower bound keeps the base a normal float.
        log.exponent = std::max(floorLog10(smallest) - 1, kLowestExponent);
        const float base = log.base();
        forEachMember(in, axis, [&](SeriesValues &m) {
            const std::span<const float> values = m.values();
            // Members with positive values alone need no copy and go on using the stored ones.
            if (std::none_of(values.begin(), values.end(),
                             [](float v) { return plottable(v) && v <= 0.0F; }))
                return;
            m.prepared.assign(values.begin(), values.end());
            m.usesPrepared = true;
            for (float &v : m.prepared)
                if (plottable(v) && v <= 0.0F)
                    v = v == 0.0F ? base : mirrorBelowBase(v, log.exponent);
            // Switches on the back-translation of labels and lets zeroShare find the zero at the
            // base.
            log.mirrored = true;
        });
    }
}

// ---- Scales -----------------------------------------------------------------

float niceLimit(float v) {
    // Rounds a limit away from 0 so that some room stays beyond the data: 47 becomes 50, 49
    // becomes 60, 2.2 becomes 2.5 and 9.9 becomes 12. Negative limits mirror this. Zero and values
    // that are not finite come back unchanged.
    if (v == 0.0F || !std::isfinite(v)) return v;
    const double a = std::fabs(static_cast<double>(v));
    double l = std::log10(a);
    // Together with the truncation this rounds down for values below 1. A magnitude of exactly
    // 10^-2 gets mantissa 10 and e = -3, yet ends at 1.2 x 10^-2 just as mantissa 1 would.
    if (l < 0.0) l -= 1.0;
    const int e = static_cast<int>(std::trunc(l));
    const double m = a / powerOfTenD(e);
    const int d = static_cast<int>(std::trunc(m));
    double mantissa;
    if (d <= 1) {
        mantissa = kOneOtherwise;
        for (const MantissaRow &row : kOneRows)
            if (m <= row.limit) {
                mantissa = row.mantissa;
                break;
            }
    } else if (d <= 3 && m < d + kHalfUpLimit) {
        mantissa = d + kHalfUp;
    } else {
        // Close below the next digit a limit would leave hardly any room, so it skips one: 4.7
        // becomes 5 and 4.9 becomes 6.
        mantissa = m < d + kNextLimit ? d + 1 : d + 2;
    }
    const double limit = mantissa > kDecadeMantissa ? kOverDecadeMantissa * powerOfTenD(e + 1)
                                                    : mantissa * powerOfTenD(e);
    return toFloat(v < 0.0F ? -limit : limit);
}

// Rounds up to a power of ten: 30 becomes 100 and 0.03 becomes 0.1. A power of ten stays as it is,
// so unlike niceLimit this can meet the minimum; numericRange then adds a decade.
float niceLogLimit(float v) {
    if (!(v > 0.0F) || !std::isfinite(v)) return v;
    const double l = floatLog10(v);
    int e = static_cast<int>(std::trunc(l));
    // Truncation already rounds negative logarithms up, so in practice this step applies to values
    // above 1.
    if (e + kLogLimitSlack < l) ++e;
    return powerOfTen(e);
}

float tickStep(float a, float b) {
    double r;
    if (b == 0.0F)
        r = std::fabs(static_cast<double>(a));
    else if (a == 0.0F)
        r = std::fabs(static_cast<double>(b));
    else
        r = std::fabs(static_cast<double>(a) - b);
    if (r == 0.0 || !std::isfinite(r)) return 0.0F;
    int e = static_cast<int>(std::trunc(std::log10(r)));
    // Truncation rounds a negative logarithm toward 0, so distances below 1 need the next lower
    // power: 0.45 is measured in tenths and gives 0.05.
    if (r < 1.0) --e;
    const double unit = powerOfTenD(e);
    const double m = r / unit;
    const int d = static_cast<int>(std::trunc(m));
    if (d <= 1) return toFloat(kFifthStep * unit);
    if (d < kFirstHalfStepDigit)
        return toFloat((m <= kFifthLimitOfTwo ? kFifthStep : kHalfStep) * unit);
    if (d < kFirstWholeStepDigit) return toFloat(kHalfStep * unit);
    return toFloat(unit);
}

// Builds the scale of each axis that has a record. An axis that no series uses still gets its
// attributes but no range, and is not present.
AxisScales computeAxisScales(const ChartAxesInput &in) {
    AxisScales out;
    out.categoryCount = in.categoryCount;
    const AxisExtremes extremes = dataExtremes(in);
    for (int a = 0; a < kAxisCount; ++a) {
        const std::size_t i = static_cast<std::size_t>(a);
        const AxisRecord &r = in.axes[i];
        if (!r.exists) continue;
        out.noAxisRecords = false;
        AxisScale &s = out.axes[i];
        s.direction = r.direction;
        s.position = r.position;
        s.colour = r.colour;
        s.lineWidth = r.lineWidth;
        s.title = r.title;
        s.titleStyle = r.titleStyle;
        s.logarithmic = logarithmicAxis(in, a);
        s.log = in.log[i];
        s.log.logarithmic = s.logarithmic;
        s.side = sideOf(a, r);
        const bool categories = a == AxisNumber::Category && !in.pairs;
        // Given positions make axis 0 numeric for its ticks and labels, although its range still
        // comes from categoryRange with the padding.
        s.kind = categories && !in.explicitPositions ? ScaleKind::Category : ScaleKind::Numeric;
        s.present = a == AxisNumber::Category || usesAxis(in, a);
        if (!s.present) continue;
        if (categories) {
            categoryRange(in, r, s);
        } else if (in.subtype == Subtype::Percentage) {
            // The fixed range overrides user limits and the data alike.
            s.minimum = 0.0F;
            s.maximum = kPercentMaximum;
        } else {
            numericRange(r, s.logarithmic, extremes[i], s);
        }
    }
    return out;
}

// A present primary axis decides alone: without a range nothing is drawn, even if the secondary
// axis has one. The secondary axis is asked only if there is no primary.
bool leavesNothingToDraw(const AxisScales &scales) {
    if (!scales.axes[AxisNumber::Category].hasRange()) return true;
    const AxisScale &primary = scales.axes[AxisNumber::Primary];
    const AxisScale &secondary = scales.axes[AxisNumber::Secondary];
    if (primary.present) return !primary.hasRange();
    return !secondary.hasRange();
}

// ---- Value mapping ----------------------------------------------------------

namespace {

// Logarithmic units count decades from the one the minimum lies in: with a minimum of 20 they
// start at 10, and 20 itself lies at about 0.3.
double decadeOrigin(const AxisScale &s) {
    return s.minimum > 0.0F ? std::floor(floatLog10(s.minimum)) : 0.0;
}

// Puts the axis on the edge of its side, with the grid lines ending at the opposite edge. The line
// runs from left to right or from bottom to top on either side, so that valueToWorld grows in the
// same direction.
void placeAxis(AxisScale &s, const Box &b) {
    if (s.horizontal()) {
        const bool top = s.side == AxisSide::Top;
        s.tickBase = top ? b.top() : b.bottom;
        s.gridEnd = top ? b.bottom : b.top();
        s.lineStart = {b.left, s.tickBase};
        s.lineEnd = {b.right(), s.tickBase};
    } else {
        const bool right = s.side == AxisSide::Right;
        s.tickBase = right ? b.right() : b.left;
        s.gridEnd = right ? b.left : b.right();
        s.lineStart = {s.tickBase, b.bottom};
        s.lineEnd = {s.tickBase, b.top()};
    }
}

// Where along the value axis its zero lies, as a share of the axis: on a
// linear axis whose range holds 0, on a logarithmic one at the base that
// stands for 0.
std::optional<double> zeroShare(const AxisScale &v) {
    if (!v.logarithmic) {
        // A range of -2..6 gives 2/8 = 0.25. A minimum of 0 gives nothing, and the line stays
        // where placeAxis put it.
        if (v.minimum < 0.0F && 0.0F <= v.maximum)
            return -static_cast<double>(v.minimum) / (static_cast<double>(v.maximum) - v.minimum);
        return std::nullopt;
    }
    const float base = v.log.base();
    // Without mirrored values no place on a logarithmic axis stands for 0. With the base 0.1 on an
    // axis of 0.001..100 the share is two decades out of five, or 0.4.
    if (!v.log.mirrored || !(v.maximum > v.minimum) || base < v.minimum || base > v.maximum)
        return std::nullopt;
    const double low = std::log10(static_cast<double>(v.minimum));
    return (std::log10(static_cast<double>(base)) - low) /
           (std::log10(static_cast<double>(v.maximum)) - low);
}

}  // namespace

AxisWindow axisWindow(const AxisScale &s) {
    if (!s.logarithmic) return {s.minimum, s.maximum};
    return {axisUnits(s, s.minimum), axisUnits(s, s.maximum)};
}

float axisUnits(const AxisScale &s, float value) {
    if (!s.logarithmic) return value;
    // A value without a logarithm is placed at the minimum. The minimum itself must therefore be
    // above 0, or this call would repeat without end; numericRange provides that.
    if (!(value > 0.0F)) return axisUnits(s, s.minimum);
    // A power of ten held as a float is a little off; it still lies exactly
    // on its decade, as the ticks there do.
    double decades = std::log10(static_cast<double>(value)) - decadeOrigin(s);
    if (std::fabs(decades - std::round(decades)) < kDecadeSnap) decades = std::round(decades);
    return toFloat(decades);
}

// Places the axes on the edges of the box, then moves the line of axis 0 to the zero of the value
// axis if its position asks for that. The tick base stays at the edge, so ticks and labels do not
// move with the line.
void placeAxes(AxisScales &scales, const Box &box) {
    for (AxisScale &s : scales.axes) placeAxis(s, box);
    AxisScale &x = scales.axes[AxisNumber::Category];
    if (x.position != AxisPosition::CrossAtZero) return;
    const AxisScale &primary = scales.axes[AxisNumber::Primary];
    const AxisScale &secondary = scales.axes[AxisNumber::Secondary];
    const AxisScale *value = primary.present ? &primary : secondary.present ? &secondary : nullptr;
    if (value == nullptr) return;
    const std::optional<double> share = zeroShare(*value);
    if (!share) return;
    const int extent = value->horizontal() ? box.width : box.height;
    // The fraction of a unit is cut off. With a share of 0.25 and a height of 800 the line moves
    // up by 200.
    const int offset = static_cast<int>(*share * extent);
    if (x.horizontal()) {
        x.lineStart.y = x.lineEnd.y = box.bottom + offset;
    } else {
        x.lineStart.x = x.lineEnd.x = box.left + offset;
    }
}

// Over a range of 0..50 and a line from 1000 to 3000, the value 20 has the share 0.4 and lands at
// 1800. Values outside the range continue past the ends of the line. placeAxes must have set the
// line ends before.
int valueToWorld(const AxisScale &s, float value) {
    const AxisWindow w = axisWindow(s);
    const int start = s.horizontal() ? s.lineStart.x : s.lineStart.y;
    const int end = s.horizontal() ? s.lineEnd.x : s.lineEnd.y;
    // An empty window would divide by 0; its values all go to the start of the line.
    if (w.high == w.low) return start;
    const double share =
        (static_cast<double>(axisUnits(s, value)) - w.low) / (static_cast<double>(w.high) - w.low);
    // Clamped while still a double, because a value far outside the range could exceed what the
    // integer conversion can hold.
    const double along = std::clamp(share * (end - start), static_cast<double>(-kWorldLimit),
                                    static_cast<double>(kWorldLimit));
    return boundedWorld(std::int64_t{start} + static_cast<std::int64_t>(along));
}

// ---- Tick levels ------------------------------------------------------------

TickLevel prepareTickLevel(const ChartAxesInput &in, const AxisScales &scales, int level,
                           const TextStyleTable &styles, const MeasureText &measure) {
    TickLevel out;
    // A level the chart does not have gives the default result, with no active axis.
    if (level < 0 || static_cast<std::size_t>(level) >= in.levels.size()) return out;
    for (int a = 0; a < kAxisCount; ++a) {
        const std::size_t i = static_cast<std::size_t>(a);
        const TickMarkRecord &r = in.levels[static_cast<std::size_t>(level)][i];
        const AxisScale &s = scales.axes[i];
        if (!s.present || !r.exists) continue;
        // A level counts as filled once a present axis has tick marks, even if no tick falls into
        // its range.
        out.empty = false;
        out.axes[i] = axisTicks(s, r, a, scales.categoryCount, styles, measure);
    }
    return out;
}

Text tickLabel(const AxisScale &scale, const AxisTicks &ticks, const Tick &tick, int capacity) {
    if (!tick.labelled) return {};
    if (numberLabels(ticks.labelType)) return numberLabel(scale, ticks, tick.value, capacity);
    // Label numbers start at 1. Ticks past the end of the list, and those numbered 0, get an empty
    // text, which drawLabel skips.
    if (tick.labelNumber < 1 ||
        static_cast<std::size_t>(tick.labelNumber) > ticks.textLabels.size())
        return {};
    return Text(ticks.textLabels[static_cast<std::size_t>(tick.labelNumber - 1)]);
}

void addAxisMargins(LayoutInputs &inputs, const AxisScales &scales, const TickLevel &level0,
                    const TextStyleTable &styles) {
    // Adds to what the inputs already hold, so two axes on one side get the sum of their room.
    // Extra label rows are not included: countLabelRows finds them from the width of the data
    // space, which is not given here.
    for (int a = 0; a < kAxisCount; ++a) {
        const AxisScale &s = scales.axes[static_cast<std::size_t>(a)];
        if (!s.present) continue;
        const AxisTicks &t = level0.axes[static_cast<std::size_t>(a)];
        int room = 0;
        if (t.active)
            room = (s.horizontal() ? t.labelHeight : t.labelWidth) + std::abs(t.major.outer);
        // The title needs its room even when the axis has no tick marks.
        if (!s.title.empty()) room += 2 * textStyle(styles, s.titleStyle).charHeight;
        switch (s.side) {
            case AxisSide::Left:
                inputs.axisLeft += room;
                break;
            case AxisSide::Bottom:
                inputs.axisBottom += room;
                break;
            case AxisSide::Right:
                inputs.axisRight += room;
                break;
            case AxisSide::Top:
                inputs.axisTop += room;
                break;
        }
    }
}

void countLabelRows(TickLevel &level, const AxisScales &scales, const Box &dataSpace,
                    const TextStyleTable &styles, const MeasureText &measure) {
    for (int a = 0; a < kAxisCount; ++a) {
        AxisTicks &t = level.axes[static_cast<std::size_t>(a)];
        const AxisScale &s = scales.axes[static_cast<std::size_t>(a)];
        // Reset before the tests below, so that an axis they skip has a single row even if the
        // level was counted before.
        t.extraRows = 0;
        if (!t.active || !s.horizontal() || t.labelType == LabelType::None) continue;
        // Turned labels on axis 0 stay on one row.
        if (a == AxisNumber::Category && reduceDegrees(textStyle(styles, t.labelStyle).angle) != 0)
            continue;
        const int slots = labelSlots(s, t);
        if (slots < 1) continue;
        const int slot = dataSpace.width / slots;
        if (slot <= 0) continue;
        if (numberLabels(t.labelType)) {
            // Number labels are taken to be equally wide: a width of 250 in slots of 100 adds two
            // rows.
            t.extraRows = t.labelWidth / slot;
            continue;
        }
        DocVector<int> widths;
        for (const Tick &tick : t.ticks) {
            const Text label = tickLabel(s, t, tick);
            if (!label.empty()) widths.push_back(measure(label, t.labelStyle).width);
        }
        // Tries one more row at a time. The search ends at the latest with one row per label,
        // where no two labels share a row and rowsFit has nothing to compare.
        std::size_t rows = 1;
        while (!rowsFit(widths, rows, slot)) ++rows;
        t.extraRows = static_cast<int>(rows) - 1;
    }
}

}  // namespace qor::render
