// Axis scales: the round limits and steps, the range of category and value
// axes from their data and scale modes (stacking, error bars, logarithmic
// axes with values at or below 0), tick values and labels of a level, the
// room of the axes in the layout, label rows, axis placement and the mapping
// of values to the chart world; and charts built through the interface.
#include "render/axis_scale.h"

#include <gtest/gtest.h>

#include <limits>
#include <list>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/kinds.h"
#include "qor32.h"

namespace qor::render {
namespace {

constexpr int kBothAutomatic = ScaleMode::Automatic | ScaleMode::Automatic << 4;
constexpr float kAutomaticValue = 12312.0F;

std::string plain(const Text &t) {
    return std::string(t.begin(), t.end());
}

// Ten units a character, 20 high: enough to tell labels apart by length.
TextSize measureByLength(std::string_view text, int) {
    return {10 * static_cast<int>(text.size()), 20};
}

// A bar chart (or the given type) with a horizontal axis 0, vertical value
// axes, automatic scales and one tick-mark set of numbers on each axis; it
// keeps the values its data sets point at.
struct TestChart : ChartAxesInput {
    explicit TestChart(int type = 1, int subtype = 1) {
        chartType = type;
        this->subtype = subtype;
        pairs = type == 3;
        for (int a = 0; a < kAxisCount; ++a) {
            AxisRecord &r = axes[static_cast<std::size_t>(a)];
            r.exists = true;
            r.direction = a == 0 ? AxisDirection::Horizontal : AxisDirection::Vertical;
            r.scaleModes = kBothAutomatic;
        }
        levels.resize(1);
        for (TickMarkRecord &t : levels[0]) {
            t.exists = true;
            t.tickStyle = 1;
            t.labelType = LabelType::Numbers;
        }
    }
    std::list<std::vector<float>> storage;
};

void addSeries(TestChart &in, int set, int axis, int style, std::vector<float> values) {
    SeriesRecord s;
    s.set = set;
    s.valueAxis = axis;
    s.style = style;
    s.values.stored = in.storage.emplace_back(std::move(values));
    in.categoryCount = std::max(in.categoryCount, static_cast<int>(s.values.stored.size()));
    in.series.push_back(s);
}

std::vector<float> tickValuesOf(const AxisTicks &t) {
    std::vector<float> v;
    for (const Tick &tick : t.ticks)
        if (!tick.minor) v.push_back(tick.value);
    return v;
}

TEST(AxisScale, NiceLimitsAndSteps) {
    const struct {
        float v, nice;
    } limits[] = {{0.93F, 1.0F},  {1.05F, 1.2F}, {1.9F, 2.5F},   {2.2F, 2.5F},
                  {2.5F, 3.0F},   {7.3F, 8.0F},  {47.0F, 50.0F}, {98.0F, 100.0F},
                  {-7.3F, -8.0F}, {9.9F, 12.0F}, {0.0F, 0.0F}};
    for (const auto &c : limits) EXPECT_FLOAT_EQ(niceLimit(c.v), c.nice) << c.v;
    EXPECT_FLOAT_EQ(niceLimit(3e38F), std::numeric_limits<float>::max());  // held in range

    const struct {
        float v, nice;
    } logLimits[] = {{700.0F, 1000.0F}, {1000.0F, 1000.0F}, {0.5F, 1.0F}, {0.05F, 0.1F}};
    for (const auto &c : logLimits) EXPECT_FLOAT_EQ(niceLogLimit(c.v), c.nice) << c.v;

    const struct {
        float a, b, step;
    } steps[] = {{1.0F, 0.0F, 0.2F},  {50.0F, -8.0F, 10.0F}, {0.0F, -8.0F, 1.0F},
                 {20.0F, 0.0F, 2.0F}, {2.1F, 0.0F, 0.2F},    {2.5F, 0.0F, 0.5F},
                 {4.0F, 0.0F, 0.5F},  {0.5F, 0.0F, 0.1F},    {5.0F, 5.0F, 0.0F},
                 {-5.0F, 0.0F, 1.0F}};
    for (const auto &c : steps) EXPECT_FLOAT_EQ(tickStep(c.a, c.b), c.step) << c.a << " " << c.b;
}

TEST(AxisScale, ValueAxisRangeFromDataAndModes) {
    const auto modes = [](int low, int high) { return low | high << 4; };
    const struct {
        const char *name;
        std::vector<float> values;
        int axisType, modes;
        float userMinimum, userMaximum;
        float minimum, maximum;
    } cases[] = {
        {"positive data start at 0", {3, 42}, 1, kBothAutomatic, 0, 0, 0, 50},
        {"below zero snapped to steps", {-7.3F, 42}, 1, kBothAutomatic, 0, 0, -10, 50},
        {"small maximum", {0.2F, 0.93F}, 1, kBothAutomatic, 0, 0, 0, 1},
        {"negative data end at 0", {-7.3F, -1}, 1, kBothAutomatic, 0, 0, -8, 0},
        {"logarithmic", {0.5F, 700}, 2, kBothAutomatic, 0, 0, 0.1F, 1000},
        {"user limits", {3, 42}, 1, modes(2, 2), 5, 20, 5, 20},
        {"data extremes", {3, 42}, 1, modes(3, 3), 0, 0, 3, 42},
        {"derived: given minimum", {3, 42}, 1, 0, 10, kAutomaticValue, 10, 50},
        {"derived: both 0 automatic", {3, 42}, 1, 0, 0, 0, 0, 50},
        // A user mode without a value is automatic.
        {"user mode, no value", {3, 42}, 1, modes(2, 2), kAutomaticValue, kAutomaticValue, 0, 50},
        // Without values the extremes are 0 and 1; values that are all 0
        // take the same range instead of an empty chart.
        {"no values", {}, 1, kBothAutomatic, 0, 0, 0, 1.2F},
        {"all zero", {0, 0}, 1, kBothAutomatic, 0, 0, 0, 1.2F},
        // A logarithmic axis cannot start at 0 nor collapse to one value.
        {"logarithmic user 0", {0.5F, 700}, 2, modes(2, 1), 0, 0, 0.1F, 1000},
        {"logarithmic one decade", {100, 100}, 2, kBothAutomatic, 0, 0, 100, 1000},
    };
    for (const auto &c : cases) {
        TestChart in;
        in.axes[1].type = c.axisType;
        in.axes[1].scaleModes = c.modes;
        in.axes[1].userMinimum = c.userMinimum;
        in.axes[1].userMaximum = c.userMaximum;
        addSeries(in, 1, 1, 2, c.values);
        prepareLogValues(in);
        const AxisScales s = computeAxisScales(in);
        EXPECT_FLOAT_EQ(s.axes[1].minimum, c.minimum) << c.name;
        EXPECT_FLOAT_EQ(s.axes[1].maximum, c.maximum) << c.name;
        EXPECT_EQ(s.axes[1].logarithmic, c.axisType == AxisType::Logarithmic) << c.name;
        EXPECT_FALSE(s.axes[2].present) << c.name;  // no set uses axis 2
    }
}

TEST(AxisScale, StackingErrorBarsAndPercentageWidenTheRange) {
    const std::vector<float> a{3, 5}, b{4, 6};
    const struct {
        const char *name;
        int subtype;
        std::vector<std::vector<float>> sets;
        float minimum, maximum;
    } cases[] = {
        {"side by side", 1, {a, b}, 0, 7},  // largest value 6
        {"stacked", 2, {a, b}, 0, 12},      // 5 + 6 = 11
        {"full width stacks", 4, {a, b}, 0, 12},
        // Positive values stack on the positive sum only: 5 + 4 = 9, not
        // 5 - 2 + 4 = 7; the range then snaps to steps of 2.
        {"stacked signs", 2, {{5}, {-2}, {4}}, -4, 10},
        {"percentage", 5, {a, b}, 0, 100},
    };
    for (const auto &c : cases) {
        TestChart in(1, c.subtype);
        for (std::size_t k = 0; k < c.sets.size(); ++k)
            addSeries(in, static_cast<int>(k) + 1, 1, 1, c.sets[k]);
        const AxisScales s = computeAxisScales(in);
        EXPECT_FLOAT_EQ(s.axes[1].minimum, c.minimum) << c.name;
        EXPECT_FLOAT_EQ(s.axes[1].maximum, c.maximum) << c.name;
    }

    // Trend lines are never stacked; sets on the other value axis stack apart.
    TestChart apart(1, 2);
    addSeries(apart, 1, 1, 1, a);
    addSeries(apart, 2, 2, 1, b);
    addSeries(apart, 3, 1, 4, b);
    const AxisScales sa = computeAxisScales(apart);
    EXPECT_FLOAT_EQ(sa.axes[1].maximum, 7);  // 6 of the trend set, not 5 + 6
    EXPECT_FLOAT_EQ(sa.axes[2].maximum, 7);

    const std::vector<float> errors{5, 1};
    TestChart withBars;
    addSeries(withBars, 1, 1, 2, {10, 2});
    withBars.errorBars.push_back({1, 0, 2, errors});
    const AxisScales sb = computeAxisScales(withBars);
    EXPECT_FLOAT_EQ(sb.axes[1].maximum, 16);  // 10 + 5
    EXPECT_FLOAT_EQ(sb.axes[1].minimum, 0);   // 10 - 5 and 2 - 1 stay above 0
    withBars.errorBars[0].side = 0;           // minus only
    EXPECT_FLOAT_EQ(computeAxisScales(withBars).axes[1].maximum, 12);
}

TEST(AxisScale, CategoryAxisRangeAndTicks) {
    const std::vector<float> three{1, 2, 3};
    const struct {
        const char *name;
        int style;
        float minimum, maximum;
    } cases[] = {{"bars", 1, 0.5F, 3.5F}, {"lines", 2, 0.75F, 3.25F}, {"areas", 6, 1.0F, 3.0F}};
    for (const auto &c : cases) {
        TestChart in;
        addSeries(in, 1, 1, c.style, three);
        const AxisScales s = computeAxisScales(in);
        EXPECT_EQ(s.axes[0].kind, ScaleKind::Category) << c.name;
        EXPECT_FLOAT_EQ(s.axes[0].minimum, c.minimum) << c.name;
        EXPECT_FLOAT_EQ(s.axes[0].maximum, c.maximum) << c.name;
    }

    TestChart in;
    addSeries(in, 1, 1, 1, three);
    in.levels[0][0].minorStep = 0.5F;
    const AxisScales s = computeAxisScales(in);
    const TickLevel level = prepareTickLevel(in, s, 0, TextStyleTable{}, measureByLength);
    const AxisTicks &t = level.axes[0];
    EXPECT_FLOAT_EQ(t.first, 0);  // outside the range: no tick
    EXPECT_EQ(tickValuesOf(t), (std::vector<float>{1, 2, 3}));
    std::vector<float> minors;
    std::vector<std::string> labels;
    for (const Tick &tick : t.ticks) {
        if (tick.minor) minors.push_back(tick.value);
        labels.push_back(plain(tickLabel(s.axes[0], t, tick)));
    }
    // Minor ticks end with the last tick value 3, as the major ones do.
    EXPECT_EQ(minors, (std::vector<float>{0.5F, 1.5F, 2.5F}));
    EXPECT_EQ(labels, (std::vector<std::string>{"", "1", "", "2", "", "3"}));

    // Explicit positions make a numeric axis whose range includes 0.
    TestChart placed;
    addSeries(placed, 1, 1, 1, three);
    placed.explicitPositions = true;
    placed.positionMinimum = 2;
    placed.positionMaximum = 5;
    const AxisScales sp = computeAxisScales(placed);
    EXPECT_EQ(sp.axes[0].kind, ScaleKind::Numeric);
    EXPECT_FLOAT_EQ(sp.axes[0].minimum, -0.5F);
    EXPECT_FLOAT_EQ(sp.axes[0].maximum, 5.5F);

    // A chart without categories has nothing to draw.
    TestChart empty;
    addSeries(empty, 1, 1, 1, {});
    EXPECT_TRUE(leavesNothingToDraw(computeAxisScales(empty)));
    EXPECT_FALSE(leavesNothingToDraw(s));
}

TEST(AxisScale, TickValuesOfLinearAndLogarithmicAxes) {
    const auto ticksFor = [](const std::vector<float> &values, int type,
                             float step = 0.0F) -> std::vector<float> {
        TestChart in;
        in.axes[1].type = type;
        in.levels[0][1].step = step;
        addSeries(in, 1, 1, 2, values);
        prepareLogValues(in);
        const AxisScales s = computeAxisScales(in);
        return tickValuesOf(prepareTickLevel(in, s, 0, {}, measureByLength).axes[1]);
    };
    EXPECT_EQ(ticksFor({-7.3F, 42}, 1), (std::vector<float>{-10, 0, 10, 20, 30, 40, 50}));
    EXPECT_EQ(ticksFor({0.2F, 0.93F}, 1), (std::vector<float>{0, 0.2F, 0.4F, 0.6F, 0.8F, 1}));
    // Decades spanned choose every multiple, 1 and 5, or the powers of ten.
    EXPECT_EQ(ticksFor({0.5F, 700}, 2), (std::vector<float>{0.1F, 1, 10, 100, 1000}));
    EXPECT_EQ(ticksFor({2, 70}, 2), (std::vector<float>{1, 5, 10, 50, 100}));
    EXPECT_EQ(ticksFor({2, 7}, 2), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // A step of the user's; a negative one is taken as automatic.
    EXPECT_EQ(ticksFor({3, 42}, 1, 25), (std::vector<float>{0, 25, 50}));
    EXPECT_EQ(ticksFor({3, 42}, 1, -5), (std::vector<float>{0, 10, 20, 30, 40, 50}));
    // A step far too small for its range ends at the table's size.
    EXPECT_EQ(ticksFor({3, 42}, 1, 1e-6F).size(), static_cast<std::size_t>(kMaxTicksPerAxis));
}

// The tolerance for the last tick scales with the step: far from 0 a step of
// 10 must not admit a tick beyond the axis.
TEST(AxisScale, LastTickToleranceFollowsTheStep) {
    TestChart in;
    in.axes[1].scaleModes = ScaleMode::User | ScaleMode::User << 4;
    in.axes[1].userMinimum = 1234567.5F;
    in.axes[1].userMaximum = 1234577.5F;
    in.levels[0][1].step = 10;
    addSeries(in, 1, 1, 2, {1234570});
    const AxisScales s = computeAxisScales(in);
    EXPECT_EQ(tickValuesOf(prepareTickLevel(in, s, 0, {}, measureByLength).axes[1]),
              (std::vector<float>{1234567.5F, 1234577.5F}));
}

// Single-precision values nearest a power of ten count as that power.
TEST(AxisScale, PowersOfTenDoNotFlipBelowThemselves) {
    EXPECT_EQ(floatLog10(1e-5F), -5.0);
    EXPECT_EQ(floatLog10(0.1F), -1.0);
    EXPECT_EQ(niceLogLimit(1e-5F), 1e-5F);
    EXPECT_EQ(decimalsFor(0.1F), 3);  // 0.1 is not above 0.1: as for 0.1 exactly
    EXPECT_EQ(decimalsFor(0.10001F), 2);
    TestChart in;
    in.axes[1].type = AxisType::Logarithmic;
    addSeries(in, 1, 1, 2, {1e-5F, 1e-3F});
    prepareLogValues(in);
    const AxisScales s = computeAxisScales(in);
    EXPECT_EQ(s.axes[1].minimum, 1e-5F);
}

TEST(AxisScale, LogarithmicAxisShowsReplacedValuesAsZeroAndNegatives) {
    // -5 and 0 stand in below the base 0.1 (one decade below the smallest
    // non-zero magnitude 5): 0 as the base, -5 mirrored to 0.002.
    const std::vector<float> values{-5, 0, 5, 50};
    TestChart in;
    in.axes[1].type = AxisType::Logarithmic;
    addSeries(in, 1, 1, 2, values);
    prepareLogValues(in);
    const LogMapping &log = in.log[1];
    EXPECT_TRUE(log.mirrored);
    EXPECT_EQ(log.exponent, -1);
    const std::span<const float> prepared = in.series[0].values.values();
    EXPECT_FLOAT_EQ(prepared[0], 0.002F);
    EXPECT_FLOAT_EQ(prepared[1], 0.1F);
    EXPECT_FLOAT_EQ(prepared[2], 5);
    EXPECT_FLOAT_EQ(values[0], -5);  // the stored values stay as they are

    const AxisScales s = computeAxisScales(in);
    EXPECT_FLOAT_EQ(s.axes[1].minimum, 0.001F);
    EXPECT_FLOAT_EQ(s.axes[1].maximum, 100);
    const TickLevel level = prepareTickLevel(in, s, 0, {}, measureByLength);
    std::vector<std::string> labels;
    for (const Tick &tick : level.axes[1].ticks)
        labels.push_back(plain(tickLabel(s.axes[1], level.axes[1], tick)));
    // The format takes the decimals of the label values and of ten bases.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"-10.00", "-1.00", "0.00", "1.00", "10.00", "100.00"}));

    // Without replaced values, values below the base are themselves.
    TestChart positive;
    positive.axes[1].type = AxisType::Logarithmic;
    positive.axes[1].scaleModes = ScaleMode::User | ScaleMode::Automatic << 4;
    positive.axes[1].userMinimum = 0.001F;
    addSeries(positive, 1, 1, 2, {5, 50});
    prepareLogValues(positive);
    EXPECT_FALSE(positive.log[1].mirrored);
    EXPECT_FLOAT_EQ(positive.log[1].labelValue(0.001F), 0.001F);

    // A percentage chart draws its value axes linearly.
    TestChart percent(1, 5);
    percent.axes[1].type = AxisType::Logarithmic;
    addSeries(percent, 1, 1, 1, values);
    prepareLogValues(percent);
    EXPECT_FALSE(percent.log[1].logarithmic);
    EXPECT_FALSE(percent.series[0].values.usesPrepared);
}

TEST(AxisScale, TextLabelsInListOrderAndByValue) {
    const std::vector<float> four{1, 2, 3, 4};
    const struct {
        const char *name;
        int axis;
        int type;
        std::vector<std::string> labels;
    } cases[] = {
        {"list order on axis 0", 0, LabelType::InOrder, {"A", "B", "C", ""}},
        {"by value on axis 0", 0, LabelType::ByValue, {"A", "B", "C", ""}},
        // On a value axis the first tick takes label 1 whatever its value.
        {"by value on axis 1", 1, LabelType::ByValue, {"A", "B", "C", "", "", ""}},
        {"none", 0, LabelType::None, {"", "", "", ""}},
    };
    for (const auto &c : cases) {
        TestChart in;
        addSeries(in, 1, 1, 1, four);
        TickMarkRecord &r = in.levels[0][static_cast<std::size_t>(c.axis)];
        r.labelType = c.type;
        r.labels = "A|B|C";
        r.step = c.axis == 0 ? 0.0F : 1.0F;
        const AxisScales s = computeAxisScales(in);
        const TickLevel level = prepareTickLevel(in, s, 0, {}, measureByLength);
        const AxisTicks &t = level.axes[static_cast<std::size_t>(c.axis)];
        std::vector<std::string> labels;
        for (const Tick &tick : t.ticks)
            labels.push_back(plain(tickLabel(s.axes[c.axis], t, tick)));
        EXPECT_EQ(labels, c.labels) << c.name;
        // Every label of the list is measured, shown or not.
        EXPECT_EQ(t.labelWidth, c.type == LabelType::None ? 0 : 10) << c.name;
    }
}

TEST(AxisScale, TickOffsetsLabelSizesAndLayoutMargins) {
    TestChart in;
    addSeries(in, 1, 1, 1, {-7.3F, 42});
    addSeries(in, 2, 2, 1, {1, 2});
    in.axes[1].title = "Sales";
    in.levels[0][1].tickStyle = 1;
    in.levels[0][2].tickStyle = 3;
    in.levels[0][0].tickStyle = 2;
    const AxisScales s = computeAxisScales(in);
    EXPECT_EQ(s.axes[1].side, AxisSide::Left);
    EXPECT_EQ(s.axes[2].side, AxisSide::Right);
    const TickLevel level = prepareTickLevel(in, s, 0, {}, measureByLength);

    const struct {
        int axis;
        TickOffsets major, minor;
    } offsets[] = {{0, {15, 0}, {10, 0}}, {1, {0, -15}, {0, -10}}, {2, {-10, 10}, {-6, 6}}};
    for (const auto &c : offsets) {
        const AxisTicks &t = level.axes[static_cast<std::size_t>(c.axis)];
        EXPECT_EQ(t.major.inner, c.major.inner) << c.axis;
        EXPECT_EQ(t.major.outer, c.major.outer) << c.axis;
        EXPECT_EQ(t.minor.inner, c.minor.inner) << c.axis;
        EXPECT_EQ(t.minor.outer, c.minor.outer) << c.axis;
    }
    // Axis 1 runs from -10 to 50: "-10" is the longer label.
    EXPECT_EQ(level.axes[1].labelWidth, 30);
    EXPECT_EQ(level.axes[1].labelHeight, 20);

    LayoutInputs layout;
    addAxisMargins(layout, s, level, TextStyleTable{});
    // Default title style: characters 20 high.
    EXPECT_EQ(layout.axisLeft, 30 + 15 + 2 * 20);
    EXPECT_EQ(layout.axisBottom, 20 + 0);
    EXPECT_EQ(layout.axisRight, level.axes[2].labelWidth + 10);
    EXPECT_EQ(layout.axisTop, 0);
}

TEST(AxisScale, LabelRowsSpreadWideLabels) {
    TestChart in;
    addSeries(in, 1, 1, 1, {1, 2, 3});
    in.levels[0][0].labelType = LabelType::InOrder;
    in.levels[0][0].labels = "AAAAAAAAAA|BBBBBBBBBB|CCCCCCCCCC";  // 100 wide each
    const AxisScales s = computeAxisScales(in);
    const struct {
        int width;
        int extraRows;
    } cases[] = {
        {600, 0},  // four slots of 150: 100 + 100 < 300
        {300, 1},  // slots of 75: neighbours collide, every second label fits
        {160, 2},  // slots of 40
        {3, 0},    // slots of 0: nothing is done
    };
    for (const auto &c : cases) {
        TickLevel level = prepareTickLevel(in, s, 0, {}, measureByLength);
        countLabelRows(level, s, {100, 70, c.width, 500}, {}, measureByLength);
        EXPECT_EQ(level.axes[0].extraRows, c.extraRows) << c.width;
        EXPECT_EQ(level.axes[1].extraRows, 0);  // vertical
    }

    // Numbers: the largest label width over the slot width.
    TestChart numbers;
    addSeries(numbers, 1, 1, 1, {1, 2, 3});
    numbers.levels[0][0].number.prefix = "Category ";  // "Category 0": 100 wide
    const AxisScales sn = computeAxisScales(numbers);
    TickLevel level = prepareTickLevel(numbers, sn, 0, {}, measureByLength);
    countLabelRows(level, sn, {100, 70, 200, 500}, {}, measureByLength);
    EXPECT_EQ(level.axes[0].extraRows, 2);  // 100 / 50
}

TEST(AxisScale, AxesPlacedOnTheDataSpaceAndValuesMapped) {
    const Box box{100, 70, 800, 560};
    TestChart in;
    in.axes[0].position = AxisPosition::CrossAtZero;
    addSeries(in, 1, 1, 1, {-7.3F, 42});
    addSeries(in, 2, 2, 1, {1, 2});
    AxisScales s = computeAxisScales(in);
    placeAxes(s, box);

    const AxisScale &x = s.axes[0];
    // Axis 1 runs from -10 to 50: its zero lies a sixth up the data space.
    EXPECT_EQ(x.lineStart.x, 100);
    EXPECT_EQ(x.lineEnd.x, 900);
    EXPECT_EQ(x.lineStart.y, 70 + 560 / 6);
    EXPECT_EQ(x.tickBase, 70);  // ticks and labels stay at the edge
    EXPECT_EQ(x.gridEnd, 630);
    EXPECT_EQ(s.axes[1].lineStart.x, 100);
    EXPECT_EQ(s.axes[1].lineEnd.y, 630);
    EXPECT_EQ(s.axes[2].tickBase, 900);
    EXPECT_EQ(s.axes[2].gridEnd, 100);
    EXPECT_EQ(valueToWorld(s.axes[1], 20), 70 + 280);
    EXPECT_EQ(valueToWorld(s.axes[0], 1.5F), 100 + 400);  // two bar categories: 0.5..2.5

    in.axes[0].position = AxisPosition::Opposite;
    in.axes[2].position = AxisPosition::Opposite;
    s = computeAxisScales(in);
    placeAxes(s, box);
    EXPECT_EQ(s.axes[0].lineStart.y, 630);
    EXPECT_EQ(s.axes[0].outward(), 1);
    EXPECT_EQ(s.axes[2].tickBase, 100);

    // Logarithmic axes map decades above the minimum's.
    TestChart log;
    log.axes[1].type = AxisType::Logarithmic;
    addSeries(log, 1, 1, 2, {0.5F, 700});
    prepareLogValues(log);
    AxisScales sl = computeAxisScales(log);
    placeAxes(sl, box);
    const AxisWindow w = axisWindow(sl.axes[1]);
    EXPECT_FLOAT_EQ(w.low, 0);
    EXPECT_FLOAT_EQ(w.high, 4);
    EXPECT_FLOAT_EQ(axisUnits(sl.axes[1], 10), 2);
    EXPECT_EQ(valueToWorld(sl.axes[1], 10), 70 + 280);
}

class AxisScaleDocumentTest : public test::SessionTest {
  protected:
    ChartAxesInput load() { return loadChartAxes(test::currentDocument(), 1); }
    static void data(std::vector<std::string> sets) {
        std::vector<char *> texts;
        for (std::string &s : sets) texts.push_back(s.data());
        ASSERT_EQ(ggData(static_cast<int>(texts.size()), texts.data()), 0);
    }
};

TEST_F(AxisScaleDocumentTest, BarChartWithCategoryLabelsAndAPunctuatedValueAxis) {
    data({"1 2 3", "1234567.5 5 6"});
    ASSERT_EQ(ggTickLabelChar(0, 0, "Jan|Feb|Mar"), 0);
    ASSERT_EQ(ggTickLabelType(0, 0, LabelType::InOrder), 0);
    ASSERT_EQ(ggTickLabelNumericFormat(1, 0, 1, 3, "", ""), 0);
    ASSERT_EQ(ggTickLabelPunctuation(1, 0, "$", 3, ".", ","), 0);
    ASSERT_EQ(ggTickMark(1, 1, 12312.0F, 12312.0F, 0.0F, 0.0F, 1, 0, 1, 1), 0);

    const ChartAxesInput in = load();
    EXPECT_EQ(in.series.size(), 2U);
    EXPECT_EQ(in.categoryCount, 3);
    ASSERT_EQ(in.levels.size(), 2U);  // tick mark 1 of axis 1 has key 5
    const AxisScales s = computeAxisScales(in);
    EXPECT_FALSE(s.noAxisRecords);
    EXPECT_FLOAT_EQ(s.axes[0].minimum, 0.5F);
    EXPECT_FLOAT_EQ(s.axes[0].maximum, 3.5F);
    EXPECT_FLOAT_EQ(s.axes[1].maximum, 1.4e6F);
    EXPECT_FALSE(s.axes[2].present);
    EXPECT_EQ(s.axes[0].position, AxisPosition::CrossAtZero);  // a new chart's axis 0

    const TickLevel level0 = prepareTickLevel(in, s, 0, {}, measureByLength);
    std::vector<std::string> months;
    for (const Tick &tick : level0.axes[0].ticks)
        months.push_back(plain(tickLabel(s.axes[0], level0.axes[0], tick)));
    EXPECT_EQ(months, (std::vector<std::string>{"Jan", "Feb", "Mar"}));
    const AxisTicks &values = level0.axes[1];
    ASSERT_EQ(values.ticks.size(), 8U);  // 0, 200000, ..., 1400000
    EXPECT_EQ(plain(tickLabel(s.axes[1], values, values.ticks[5])), "1.000.000,0 $");

    EXPECT_FALSE(prepareTickLevel(in, s, 1, {}, measureByLength).empty);
    EXPECT_TRUE(prepareTickLevel(in, s, 2, {}, measureByLength).empty);
}

TEST_F(AxisScaleDocumentTest, LogarithmicAxisLeavesTheDocumentValuesAlone) {
    data({"-5 0 5 50"});
    ASSERT_EQ(ggAxisType(1, AxisType::Logarithmic), 0);
    const ChartAxesInput in = load();
    EXPECT_TRUE(in.log[1].mirrored);
    EXPECT_FLOAT_EQ(in.series[0].values.values()[0], 0.002F);
    int count = 0;
    float *first = nullptr;
    ASSERT_EQ(grData(1, &count, &first), 0);
    EXPECT_FLOAT_EQ(first[0], -5);
    EXPECT_FLOAT_EQ(first[1], 0);
}

TEST_F(AxisScaleDocumentTest, XYPairsScaleAxisZeroFromTheirXValues) {
    ASSERT_EQ(ggChartType(3, 0, 1, 0), 0);
    data({"1 2 30", "5 6 7"});
    ASSERT_EQ(ggErrorBarValues(1, 1, 1, "0 0 15"), 0);  // x + 15 at the third point
    const ChartAxesInput in = load();
    ASSERT_EQ(in.series.size(), 1U);
    EXPECT_TRUE(in.pairs);
    const AxisScales s = computeAxisScales(in);
    EXPECT_EQ(s.axes[0].kind, ScaleKind::Numeric);
    EXPECT_FLOAT_EQ(s.axes[0].minimum, 0);
    EXPECT_FLOAT_EQ(s.axes[0].maximum, 50);  // 45 rounded up
    EXPECT_FLOAT_EQ(s.axes[1].maximum, 8);
}

TEST_F(AxisScaleDocumentTest, RotatedCategoryLabelsTakeRoomAcrossTheAxis) {
    ASSERT_EQ(ggTextOrientation(1, 90), 0);
    ASSERT_EQ(ggTickLabelChar(0, 0, "AAAA|BB"), 0);
    ASSERT_EQ(ggTickLabelType(0, 0, LabelType::InOrder), 0);
    data({"1 2"});
    core::Template &doc = test::currentDocument();
    TextStyleTable styles;
    buildTextStyles(styles, doc, 1000, kDefaultGlobalQuality);
    const ChartAxesInput in = load();
    const AxisScales s = computeAxisScales(in);
    const TickLevel level = prepareTickLevel(in, s, 0, styles, measureByLength);
    EXPECT_EQ(level.axes[0].labelWidth, 40);
    EXPECT_EQ(level.axes[0].labelHeight, 20 + 40);  // the width turned upright
}

TEST_F(AxisScaleDocumentTest, ChartWithoutDataOrAxes) {
    const ChartAxesInput fresh = load();
    const AxisScales s = computeAxisScales(fresh);
    EXPECT_FALSE(s.noAxisRecords);
    EXPECT_FALSE(s.axes[1].present);  // no data set uses it
    EXPECT_TRUE(leavesNothingToDraw(s));

    ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    EXPECT_TRUE(computeAxisScales(load()).noAxisRecords);
}

}  // namespace
}  // namespace qor::render
