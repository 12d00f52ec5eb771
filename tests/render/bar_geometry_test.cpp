// Bar widths and offsets by subtype, bar spans, rows along the depth, the
// order of drawing the sets and the bars of one set.
#include "render/bar_geometry.h"

#include <gtest/gtest.h>

#include "render/series_fixture.h"

namespace qor::render {
namespace {

using test::kLinearAxes;
using test::kMissing;
using test::seriesChart;

// One row of the table: a chart and the slots expected of its sets. Sets are numbered from 1, so
// slots[0] belongs to set 1. A slot is written as bar, width, offset, the last two in hundredths
// of a category.
struct SlotCase {
    const char *name;
    SeriesChart chart;
    std::vector<BarSlot> slots;  // sets 1..
};

// Automatic widths share 60 hundredths among the sets standing side by side: 60 / 3 = 20 for three
// sets, 60 / 2 = 30 for two. An explicit 25 becomes the spacing of the whole cluster, and sets
// without a width take it too. The spacing stops at 100 / 2 = 50 for two sets, so a set of width
// 80 keeps its width while the centres stay at -25 and 25.
TEST(BarGeometry, WidthsAndOffsetsBySubtype) {
    // Expected of lines and high-low members. The loop compares width and offset as well, so a set
    // without bars must leave them at their defaults.
    const BarSlot none{};
    // A width of -1 leaves the width automatic, which lets a row give an offset alone: 30 replaces
    // the computed -15 of that set, and its neighbour stays at 15.
    const SlotCase cases[] = {
        {"three clustered sets: 20 % each at -20, 0, 20",
         seriesChart(1, 1, {{1, 1, {1}}, {1, 1, {1}}, {1, 1, {1}}}),
         {{true, 20, -20}, {true, 20, 0}, {true, 20, 20}}},
        {"two clustered sets",
         seriesChart(1, 1, {{1, 1, {1}}, {1, 1, {1}}}),
         {{true, 30, -15}, {true, 30, 15}}},
        {"an explicit width widens the cluster",
         seriesChart(1, 1, {{1, 1, {1}, 25}, {1, 1, {1}}, {1, 1, {1}}}),
         {{true, 25, -25}, {true, 25, 0}, {true, 25, 25}}},
        {"the cluster stays within the category",
         seriesChart(1, 1, {{1, 1, {1}, 80}, {1, 1, {1}}}),
         {{true, 80, -25}, {true, 50, 25}}},
        {"a width beyond any setter's range, from a file",
         seriesChart(1, 1, {{1, 1, {1}, 2147483647}, {1, 1, {1}}}),
         {{true, 2147483647, -25}, {true, 50, 25}}},
        {"an explicit offset",
         seriesChart(1, 1, {{1, 1, {1}, -1, 30}, {1, 1, {1}}}),
         {{true, 30, 30}, {true, 30, 15}}},
        {"lines take no slot",
         seriesChart(1, 1, {{1, 1, {1}}, {2, 1, {1}}, {1, 1, {1}}}),
         {{true, 30, -15}, none, {true, 30, 15}}},
        {"flat rows side by side",
         seriesChart(1, 6, {{1, 1, {1}}, {1, 1, {1}}}),
         {{true, 30, -15}, {true, 30, 15}}},
        {"stacked on one axis",
         seriesChart(1, 2, {{1, 1, {1}}, {1, 1, {1}}}),
         {{true, 60, 0}, {true, 60, 0}}},
        {"stacks of both axes side by side",
         seriesChart(1, 2, {{1, 1, {1}}, {1, 2, {1}}}),
         {{true, 30, -15}, {true, 30, 15}}},
        {"full width",
         seriesChart(1, 4, {{1, 1, {1}}, {6, 1, {1}}}),
         {{true, 100, 0}, {true, 100, 0}}},
        {"full width without stacking",
         seriesChart(1, 7, {{1, 1, {1}}, {1, 1, {1}}}),
         {{true, 100, 0}, {true, 100, 0}}},
        {"3-D rows: each set the whole cluster",
         seriesChart(1, 6, {{1, 1, {1}}, {1, 1, {1}}}, true),
         {{true, 60, 0}, {true, 60, 0}}},
        {"high-low bars from set 5",
         seriesChart(4, 1, {{7, 1, {1}}, {8, 1, {1}}, {9, 1, {1}}, {10, 1, {1}}, {1, 1, {1}}}),
         {none, none, none, none, {true, 60, 0}}},
    };
    for (const SlotCase &c : cases) {
        const BarGeometry g = barGeometry(c.chart);
        for (std::size_t k = 0; k < c.slots.size(); ++k) {
            // Entry 0 of the result belongs to no set and is not compared.
            const BarSlot &got = g.sets[k + 1];
            EXPECT_EQ(got.bar, c.slots[k].bar) << c.name << " set " << k + 1;
            EXPECT_EQ(got.width, c.slots[k].width) << c.name << " set " << k + 1;
            EXPECT_EQ(got.offset, c.slots[k].offset) << c.name << " set " << k + 1;
        }
    }
}

TEST(BarGeometry, SpansCentreOnTheOffset) {
    // The centre is 2 - 0.20 = 1.8, and half the width, 0.10, goes to either side.
    const BarSpan a = barSpan(2.0f, {true, 20, -20});
    EXPECT_FLOAT_EQ(a.left, 1.7f);
    EXPECT_FLOAT_EQ(a.right, 1.9f);
    // An odd width is split evenly, so adjacent bars leave no gap.
    const BarSpan b = barSpan(1.0f, {true, 25, -25});
    // The first bar ends at 1 - 0.25 + 0.125 = 0.875, where this one begins. Halving 25 as an
    // integer would give 12 and open a gap of a hundredth.
    const BarSpan c = barSpan(1.0f, {true, 25, 0});
    EXPECT_FLOAT_EQ(b.right, c.left);
    EXPECT_FLOAT_EQ(c.left, 0.875f);
}

TEST(BarGeometry, RowsAlongTheDepth) {
    const SeriesChart rows =
        seriesChart(1, 6, {{1, 1, {1}}, {1, 1, {1}}, {1, 1, {1}}, {1, 1, {1}}}, true);
    EXPECT_EQ(depthRows(rows), 4);
    // Set 4 is visited first and stands in the back row 75..100.
    const DepthRange back = seriesDepth(rows, 4, 100);
    // Four rows share the depth of 100, 25 each, and a fifth of the row stays free at either end:
    // 75 + 5 = 80 and 100 - 5 = 95.
    EXPECT_EQ(back.z0, 80);
    EXPECT_EQ(back.z1, 95);
    const DepthRange front = seriesDepth(rows, 1, 100);
    EXPECT_EQ(front.z0, 5);
    EXPECT_EQ(front.z1, 20);
    // Without rows every set takes the middle of the whole depth.
    const SeriesChart flat = seriesChart(1, 1, {{1, 1, {1}}, {1, 1, {1}}}, true);
    // The same fifth is left free, here of the whole depth: 20 at either end. The set number makes
    // no difference.
    const DepthRange whole = seriesDepth(flat, 2, 100);
    EXPECT_EQ(whole.z0, 20);
    EXPECT_EQ(whole.z1, 80);

    // The four high-low sets share one row and the bar set gets its own behind them. Each row is
    // 50 deep with a margin of 10, so the bars begin at 50 + 10 and the members at 0 + 10.
    const SeriesChart highLow =
        seriesChart(4, 6, {{7, 1, {1}}, {8, 1, {1}}, {9, 1, {1}}, {10, 1, {1}}, {1, 1, {1}}}, true);
    EXPECT_EQ(depthRows(highLow), 2);
    EXPECT_EQ(seriesDepth(highLow, 5, 100).z0, 60);  // back row 50..100
    EXPECT_EQ(seriesDepth(highLow, 1, 100).z0, 10);  // the members in front
    // Without a bar set only the shared row of the members remains, however many of them there
    // are.
    EXPECT_EQ(depthRows(seriesChart(4, 6, {{7, 1, {1}}, {8, 1, {1}}})), 1);
}

TEST(BarGeometry, OrderOfDrawing) {
    // Stacked bars in 3-D with two bar sets among lines: the bar sets are listed apart, to be
    // drawn category by category, and the remaining sets keep their ascending order.
    const SeriesChart mixed =
        seriesChart(1, 2, {{1, 1, {1}}, {2, 1, {1}}, {1, 1, {1}}, {3, 1, {1}}}, true);
    const SeriesOrder byCategory = seriesOrder(mixed);
    EXPECT_TRUE(byCategory.barsByCategory);
    EXPECT_EQ(byCategory.barSets, (std::vector<int>{1, 3}));
    EXPECT_EQ(byCategory.sets, (std::vector<int>{2, 4}));

    // Only the third dimension changes from the chart above, so it alone decides here. Without
    // drawing by category, the bar sets appear in the common list again.
    SeriesChart flat = mixed;
    flat.threeD = false;
    const SeriesOrder plain = seriesOrder(flat);
    EXPECT_FALSE(plain.barsByCategory);
    EXPECT_EQ(plain.sets, (std::vector<int>{1, 2, 3, 4}));

    SeriesChart rows = mixed;
    rows.subtype = 6;
    const SeriesOrder backFirst = seriesOrder(rows);
    EXPECT_FALSE(backFirst.barsByCategory);
    // Higher sets stand further back, so descending order lets the front rows be drawn over those
    // behind them.
    EXPECT_EQ(backFirst.sets, (std::vector<int>{4, 3, 2, 1}));

    // One bar set in 3-D is drawn with the others.
    const SeriesChart single = seriesChart(1, 2, {{1, 1, {1}}, {2, 1, {1}}}, true);
    EXPECT_FALSE(seriesOrder(single).barsByCategory);
}

TEST(BarGeometry, BarsOfASet) {
    // Single grouping: from 0 to the value, also downwards; 0 and missing
    // values have no bar.
    const SeriesChart single = seriesChart(1, 1, {{1, 1, {3, -2, 0, kMissing}}});
    const BarGeometry g = barGeometry(single);
    // The result is indexed by set number, like the slots, so s[1] goes with g.sets[1].
    const std::vector<StackedSeries> s = stackSeries(single, kLinearAxes);
    const std::vector<Bar> bars = setBars(single, 1, s[1], g.sets[1], {}, 0.0f);
    // Four values leave two bars. Stopping here on a mismatch keeps the indexing below within the
    // vector.
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].category, 1);
    // A lone set has width 60, so category 1 reaches 0.3 to either side.
    EXPECT_FLOAT_EQ(bars[0].left, 0.7f);
    EXPECT_FLOAT_EQ(bars[0].right, 1.3f);
    EXPECT_FLOAT_EQ(bars[0].bottom, 0.0f);
    EXPECT_FLOAT_EQ(bars[0].top, 3.0f);
    EXPECT_EQ(bars[1].category, 2);
    // The top is the end at the value, not the higher end: for -2 it lies below the bottom, which
    // stays at 0.
    EXPECT_FLOAT_EQ(bars[1].top, -2.0f);
    // With axis 0 vertical the bar lies along x.
    const BarRectangle across = barRectangle(bars[0], true);
    EXPECT_FLOAT_EQ(across.x0, 0.0f);
    EXPECT_FLOAT_EQ(across.x1, 3.0f);
    EXPECT_FLOAT_EQ(across.y0, 0.7f);
    EXPECT_FLOAT_EQ(across.y1, 1.3f);
    EXPECT_FLOAT_EQ(barRectangle(bars[0], false).x0, 0.7f);

    // Stacked: from the baseline; the second of 3 and -2 hangs from 0.
    const SeriesChart stacked = seriesChart(1, 2, {{1, 1, {3, 3}}, {1, 1, {-2, 0}}});
    const std::vector<StackedSeries> st = stackSeries(stacked, kLinearAxes);
    const std::vector<Bar> second = setBars(stacked, 2, st[2], barGeometry(stacked).sets[2], {}, 0);
    // The 0 in the second category gives no bar, so only category 1 is left.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FLOAT_EQ(second[0].bottom, 0.0f);
    EXPECT_FLOAT_EQ(second[0].top, -2.0f);

    // A logarithmic axis: bars on their own start at the bottom of the axis,
    // and so does the first of a stack (its baseline 0 has no logarithm).
    const ValueAxisScale log{true, 0};
    // The first value axis is logarithmic and the second linear; the sets below all name axis 1.
    const ValueAxisScale logAxes[kValueAxes] = {log, {}};
    const SeriesChart logSingle = seriesChart(1, 1, {{1, 1, {100}}});
    const std::vector<Bar> up = setBars(logSingle, 1, stackSeries(logSingle, logAxes)[1],
                                        barGeometry(logSingle).sets[1], log, -1.0f);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_FLOAT_EQ(up[0].bottom, -1.0f);
    // Bar ends are in logarithms on such an axis: 100 becomes 2, and the bottom passed in as -1 is
    // already one.
    EXPECT_FLOAT_EQ(up[0].top, 2.0f);
    const SeriesChart logStack = seriesChart(1, 2, {{1, 1, {10}}, {1, 1, {90}}});
    const std::vector<StackedSeries> ls = stackSeries(logStack, logAxes);
    const BarGeometry lg = barGeometry(logStack);
    EXPECT_FLOAT_EQ(setBars(logStack, 1, ls[1], lg.sets[1], log, -1.0f)[0].bottom, -1.0f);
    // The second set starts where the first ends, at the logarithm of 10, and not at the bottom of
    // the axis.
    EXPECT_FLOAT_EQ(setBars(logStack, 2, ls[2], lg.sets[2], log, -1.0f)[0].bottom, 1.0f);

    // A set that is not drawn as bars has none.
    EXPECT_TRUE(setBars(single, 1, s[1], BarSlot{}, {}, 0.0f).empty());
}

}  // namespace
}  // namespace qor::render
