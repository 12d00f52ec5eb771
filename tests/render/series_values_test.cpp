// The data-set and value tables of axis charts, grouping by subtype, category
// positions, stacking (accumulated and percentage), x-y pairs and the runs
// between missing values.
#include "render/series_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "core/core_test_support.h"
#include "render/series_fixture.h"

namespace qor::render {
namespace {

using test::kLinearAxes;
using test::kMissing;
using test::seriesChart;

bool missing(float v) {
    return core::isMissingValue(v);
}

class SeriesDocumentTest : public qor::test::SessionTest {};

TEST_F(SeriesDocumentTest, TablesComeFromTheChartsRecords) {
    // Values strictly between 1.22e-05 and 1.24e-05 are missing; the bounds
    // themselves are ordinary values.
    const char *texts[] = {"1 1.23e-05 3", "1.22e-05 1.24e-05"};
    ASSERT_EQ(ggData(2, const_cast<char **>(texts)), 0);
    ASSERT_EQ(ggIdata("10 20"), 0);
    ASSERT_EQ(ggDataAppear(2, 2, 2, 3, 0, 5, 1, 0, 4), 0);
    ASSERT_EQ(ggDataBar(1, 40, -10), 0);

    const SeriesChart c = loadSeriesChart(qor::test::currentDocument(), 1);
    ASSERT_EQ(c.highestSet(), 2);
    EXPECT_EQ(c.values.largestCount, 3);
    EXPECT_EQ(pointCount(c, 1), 3);
    EXPECT_EQ(pointCount(c, 2), 2);
    EXPECT_TRUE(missing(valueAt(c, 1, 1)));
    EXPECT_FALSE(missing(valueAt(c, 2, 0)));
    EXPECT_FALSE(missing(valueAt(c, 2, 1)));
    EXPECT_TRUE(missing(valueAt(c, 2, 2)));  // beyond the set's own count

    EXPECT_EQ(c.sets[1].barWidth, 40);
    EXPECT_EQ(c.sets[1].barOffset, -10);
    EXPECT_EQ(c.sets[2].valueAxis, 2);
    EXPECT_EQ(c.sets[2].style, SeriesStyle::Line);
    EXPECT_EQ(c.sets[2].lineWidth, 5);
    EXPECT_EQ(c.sets[2].marker, 4);
    EXPECT_TRUE(drawsAsSeries(c, 1));
    EXPECT_TRUE(drawsAsSeries(c, 2));

    // Explicit positions from set 0; a point beyond them has none.
    const std::vector<float> xs = categoryPositions(c, 1);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_EQ(xs[0], 10.0f);
    EXPECT_EQ(xs[1], 20.0f);
    EXPECT_TRUE(missing(xs[2]));

    // A chart that does not exist has empty tables.
    const SeriesChart none = loadSeriesChart(qor::test::currentDocument(), 9);
    EXPECT_EQ(none.highestSet(), 0);
    EXPECT_FALSE(drawsAsSeries(none, 1));
}

TEST_F(SeriesDocumentTest, PairsOfAnXYChart) {
    ASSERT_EQ(ggChartType(3, 0, 1, 0), 0);
    const char *texts[] = {"1 10 100", "5 6 7", "2 3", "8 9"};
    ASSERT_EQ(ggData(4, const_cast<char **>(texts)), 0);
    const SeriesChart c = loadSeriesChart(qor::test::currentDocument(), 1);
    EXPECT_TRUE(isPaired(c));

    ValueAxisScale logX{true, 0};
    const std::vector<XYSeries> pairs = xySeries(c, logX, kLinearAxes);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].pair, 1);
    EXPECT_EQ(pairs[0].appearanceSet, 1);
    EXPECT_EQ(pairs[1].appearanceSet, 3);
    ASSERT_EQ(pairs[0].xs.size(), 3u);
    EXPECT_FLOAT_EQ(pairs[0].xs[0], 0.0f);  // decades on the logarithmic x axis
    EXPECT_FLOAT_EQ(pairs[0].xs[1], 1.0f);
    EXPECT_FLOAT_EQ(pairs[0].xs[2], 2.0f);
    EXPECT_EQ(pairs[0].ys[2], 7.0f);
    EXPECT_EQ(pairs[1].xs.size(), 2u);
}

TEST(SeriesValues, SubtypesGroupAndDrawAs) {
    const struct {
        int subtype, effective;
        bool accumulated;
    } cases[] = {{1, 1, false}, {2, 2, true},  {3, 3, true}, {4, 4, true},
                 {5, 5, true},  {6, 6, false}, {7, 4, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(effectiveSubtype(c.subtype), c.effective) << c.subtype;
        EXPECT_EQ(isAccumulated(c.subtype), c.accumulated) << c.subtype;
    }
    // An area draws as bars in subtype 4, also when stored as 7.
    for (int subtype : {4, 7}) {
        const SeriesChart c = seriesChart(1, subtype, {{SeriesStyle::Area, 1, {1}}});
        EXPECT_EQ(effectiveStyle(c, c.sets[1]), SeriesStyle::Bars) << subtype;
    }
    const SeriesChart plain = seriesChart(1, 2, {{SeriesStyle::Area, 1, {1}}});
    EXPECT_EQ(effectiveStyle(plain, plain.sets[1]), SeriesStyle::Area);
}

TEST(SeriesValues, WhichSetsDrawAsSeries) {
    // High-low members 1..4 are drawn as marks, not as series.
    const SeriesChart highLow = seriesChart(4, 1,
                                            {{SeriesStyle::High, 1, {5}},
                                             {SeriesStyle::Low, 1, {1}},
                                             {SeriesStyle::Open, 1, {2}},
                                             {SeriesStyle::Close, 1, {3}},
                                             {SeriesStyle::Line, 1, {4}}});
    EXPECT_FALSE(drawsAsSeries(highLow, 4));
    EXPECT_TRUE(drawsAsSeries(highLow, 5));

    // Subtype 3: odd members are the x values of their pair.
    SeriesChart paired = seriesChart(1, 3, {{1, 1, {1, 4}}, {1, 1, {7, 8}}});
    EXPECT_FALSE(drawsAsSeries(paired, 1));
    EXPECT_TRUE(drawsAsSeries(paired, 2));
    const std::vector<float> xs = categoryPositions(paired, 2);
    EXPECT_EQ(xs, (std::vector<float>{1, 4}));

    // A set on no value axis, or without values, draws nothing.
    SeriesChart odd = seriesChart(1, 1, {{1, 3, {1}}, {1, 1, {}}});
    EXPECT_FALSE(drawsAsSeries(odd, 1));
    EXPECT_FALSE(drawsAsSeries(odd, 2));
}

struct StackCase {
    const char *name;
    SeriesChart chart;
    int set;
    std::vector<float> plotted, baseline;
};

TEST(SeriesValues, StackingSums) {
    const StackCase cases[] = {
        // A negative value stacks on the negative values before it only.
        {"opposite signs", seriesChart(1, 2, {{1, 1, {3}}, {1, 1, {-2}}}), 2, {-2}, {0}},
        {"same sign", seriesChart(1, 2, {{1, 1, {3, -1}}, {1, 1, {2, -4}}}), 2, {5, -5}, {3, -1}},
        {"missing adds nothing", seriesChart(1, 2, {{1, 1, {kMissing}}, {1, 1, {2}}}), 2, {2}, {0}},
        {"single grouping", seriesChart(1, 1, {{1, 1, {3}}, {1, 1, {2}}}), 2, {2}, {0}},
        {"other value axis", seriesChart(1, 2, {{1, 2, {3}}, {1, 1, {2}}}), 2, {2}, {0}},
        {"bars and lines apart", seriesChart(1, 2, {{1, 1, {3}}, {2, 1, {2}}}), 2, {2}, {0}},
        {"lines and areas together", seriesChart(1, 2, {{6, 1, {3}}, {2, 1, {2}}}), 2, {5}, {3}},
        {"trend never stacks", seriesChart(1, 2, {{2, 1, {3}}, {4, 1, {2}}}), 2, {2}, {0}},
        {"trend is not stacked on", seriesChart(1, 2, {{4, 1, {3}}, {2, 1, {2}}}), 2, {2}, {0}},
        {"percent 1 1 2, set 1",
         seriesChart(1, 5, {{1, 1, {1}}, {1, 1, {1}}, {1, 1, {2}}}),
         1,
         {25},
         {0}},
        {"percent 1 1 2, set 3",
         seriesChart(1, 5, {{1, 1, {1}}, {1, 1, {1}}, {1, 1, {2}}}),
         3,
         {100},
         {50}},
        {"percent ignores signs", seriesChart(1, 5, {{1, 1, {-1}}, {1, 1, {3}}}), 2, {100}, {25}},
        {"percent of a zero total",
         seriesChart(1, 5, {{1, 1, {0}}, {1, 1, {0}}}),
         2,
         {kMissing},
         {0}},
        // High-low members 1..4 take no part.
        {"high-low sets from 5",
         seriesChart(
             4, 2, {{7, 1, {9}}, {8, 1, {9}}, {9, 1, {9}}, {10, 1, {9}}, {1, 1, {2}}, {1, 1, {3}}}),
         6,
         {5},
         {2}},
        // Pairs stand each on its own, at x values of their own.
        {"pairs",
         seriesChart(1, 3, {{1, 1, {7}}, {1, 1, {2}}, {1, 1, {7}}, {1, 1, {3}}}),
         4,
         {3},
         {0}},
    };
    for (const StackCase &c : cases) {
        const std::vector<StackedSeries> stacked = stackSeries(c.chart, kLinearAxes);
        const StackedSeries &s = stacked[c.set];
        ASSERT_EQ(s.plotted.size(), c.plotted.size()) << c.name;
        for (std::size_t i = 0; i < c.plotted.size(); ++i) {
            if (missing(c.plotted[i]))
                EXPECT_TRUE(missing(s.plotted[i])) << c.name;
            else
                EXPECT_FLOAT_EQ(s.plotted[i], c.plotted[i]) << c.name << " point " << i;
            EXPECT_FLOAT_EQ(s.baseline[i], c.baseline[i]) << c.name << " point " << i;
        }
    }
}

TEST(SeriesValues, LogarithmicAxesPlotDecades) {
    EXPECT_EQ(decadeOrigin(0.5f), -1);
    EXPECT_EQ(decadeOrigin(100.0f), 2);
    EXPECT_EQ(decadeOrigin(0.0f), 0);
    const ValueAxisScale log{true, -1};
    EXPECT_FLOAT_EQ(toAxisUnits(10.0f, log), 2.0f);
    EXPECT_TRUE(missing(toAxisUnits(0.0f, log)));
    EXPECT_TRUE(missing(toAxisUnits(-3.0f, log)));
    EXPECT_TRUE(missing(toAxisUnits(kMissing, log)));

    // Stacked on a logarithmic axis: the first set's baseline 0 has no
    // logarithm, the second stands on the first.
    const ValueAxisScale axes[kValueAxes] = {{true, 0}, {}};
    const SeriesChart c = seriesChart(1, 2, {{1, 1, {10}}, {1, 1, {90}}});
    const std::vector<StackedSeries> s = stackSeries(c, axes);
    EXPECT_TRUE(missing(s[1].baseline[0]));
    EXPECT_FLOAT_EQ(s[1].plotted[0], 1.0f);
    EXPECT_FLOAT_EQ(s[2].baseline[0], 1.0f);
    EXPECT_FLOAT_EQ(s[2].plotted[0], 2.0f);

    // The value a logarithmic x axis prepared from 0 stands in for (10^e in
    // single precision, a little below 0.01) is plotted at 0, not below it.
    SeriesChart pairs = seriesChart(3, 1, {{3, 1, {0.01f}}, {3, 1, {1}}});
    const std::vector<XYSeries> xy = xySeries(pairs, {true, -2}, kLinearAxes);
    ASSERT_EQ(xy.size(), 1u);
    EXPECT_EQ(xy[0].xs[0], 0.0f);
}

TEST(SeriesValues, RunsSplitAtMissingPositionsAndValues) {
    const float xs[] = {1, 2, 3, 4, 5, kMissing, 7, 8};
    const float ys[] = {kMissing, 2, 3, kMissing, 5, 6, 7, 8};
    const std::vector<PointRun> runs = splitRuns(xs, ys);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, 1);
    EXPECT_EQ(runs[0].count, 2);
    EXPECT_EQ(runs[1].first, 4);
    EXPECT_EQ(runs[1].count, 1);
    EXPECT_EQ(runs[2].first, 6);
    EXPECT_EQ(runs[2].count, 2);
    EXPECT_TRUE(splitRuns(std::span<const float>(), std::span<const float>()).empty());
}

}  // namespace
}  // namespace qor::render
