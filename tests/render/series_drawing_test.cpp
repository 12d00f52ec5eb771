// The data series of bar charts on the trace device: where bars stand in
// clusters, stacks and percentages, on two value axes and in horizontal
// charts, the faces of 3-D bars and their order, error bars, data-value
// labels and the drawn objects bars and labels are named as.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/data_sets.h"
#include "render/drawn_object.h"
#include "series_trace.h"

namespace qor::test {
namespace {

using namespace series;

constexpr float kMissing = core::kMissingValue;

// Set k drawn as bars in colour k, edged in colour 0, solid.
void barsInColour(int set, int axis = 1) {
    ASSERT_EQ(ggDataAppear(set, axis, 1, set, 0, 0, 1, 47, 0), 0);
}

// Records the data items and displayed values drawn, in order.
class NamingObserver final : public render::ObjectObserver {
  public:
    bool begin(const render::DrawnObject &o) override {
        std::ostringstream line;
        line << (o.category == render::ObjectCategory::DataItem ? "item" : "value") << ' '
             << o.chart << ' ' << o.dataSet << ' ' << o.dataIndex << ' ' << o.dataValue;
        if (o.regionMode == render::kRegionMapOnly) line << " map only";
        names.push_back(line.str());
        return false;
    }
    void end(const render::DrawnObject &) override {}
    std::vector<std::string> names;
};

class BarSeries : public SeriesTraceTest {
  protected:
    // A chart of the type, subtype and direction with the sets of one value
    // each (or more), axis 0 fixed to 0..2 and axis 1 to low..high.
    void barChart(int subtype, int direction, const std::vector<std::vector<float>> &sets,
                  float low, float high) {
        ASSERT_EQ(ggChartType(1, subtype, direction, 0), 0);
        std::vector<std::string> texts;
        for (const std::vector<float> &s : sets) {
            std::ostringstream t;
            for (float v : s) t << v << ' ';
            texts.push_back(t.str());
        }
        std::vector<char *> pointers;
        for (std::string &t : texts) pointers.push_back(t.data());
        ASSERT_EQ(ggData(static_cast<int>(pointers.size()), pointers.data()), 0);
        for (int k = 1; k <= static_cast<int>(sets.size()); ++k) barsInColour(k);
        fixAxis(0, 0, 2);
        fixAxis(1, low, high);
    }
};

TEST_F(BarSeries, ThreeClusteredSetsStandTwentyPercentWideBesideTheCategory) {
    barChart(1, 1, {{2}, {4}, {6}}, 0, 10);
    // Set 1 spans 0.7..0.9, set 2 0.9..1.1 and set 3 1.1..1.3 of the window
    // 0..2 over x 3276..29491; values 2, 4, 6 of 0..10 over the data space's
    // height (device y 7208 at 0).
    EXPECT_EQ(drawSeries(), traceOf({
                                "mi 0 0 32767 32767",
                                "gi 0 0 32767 32767",
                                "sb 0 255 255 255",
                                "cc 0 0 0 0",
                                "l 0",
                                "ce 0",
                                "ct 1",
                                "cf 1 255 0 0",
                                "cn 0",
                                "pu",
                                "gm 12451 7208",
                                "pd",
                                "gb 4",
                                "gs 12451 7208",
                                "gs 15072 7208",
                                "gs 15072 10878",
                                "gs 12451 10878",
                                "ge 12451 7208",
                                "cf 2 0 255 0",
                                "pu",
                                "gm 15072 7208",
                                "pd",
                                "gb 4",
                                "gs 15072 7208",
                                "gs 17694 7208",
                                "gs 17694 14548",
                                "gs 15072 14548",
                                "ge 15072 7208",
                                "cf 3 255 255 0",
                                "pu",
                                "gm 17694 7208",
                                "pd",
                                "gb 4",
                                "gs 17694 7208",
                                "gs 20315 7208",
                                "gs 20315 18219",
                                "gs 17694 18219",
                                "ge 17694 7208",
                                "et",
                                "gt",
                                "mt",
                            }));
}

// Where each bar of a chart stands, in axis units.
struct ExpectedBar {
    int colour;
    double a0, a1, v0, v1;
};

struct BarCase {
    const char *name;
    int subtype;
    int direction;
    std::vector<std::vector<float>> sets;
    float low, high;
    std::vector<ExpectedBar> bars;
};

TEST_F(BarSeries, BarsOfEachGroupingStandWhereTheirValuesPutThem) {
    const BarCase cases[] = {
        // The second set stacks on the negative side: 0 down to -2, not 3 down to 1.
        {"stacked 3 and -2", 2, 1, {{3}, {-2}}, -5, 5, {{1, 0.7, 1.3, 0, 3}, {2, 0.7, 1.3, -2, 0}}},
        {"stacked on the same side",
         2,
         1,
         {{3}, {2}},
         0,
         10,
         {{1, 0.7, 1.3, 0, 3}, {2, 0.7, 1.3, 3, 5}}},
        // Shares of the category total 1 + 1 + 2.
        {"percentages of 1, 1, 2",
         5,
         1,
         {{1}, {1}, {2}},
         0,
         100,
         {{1, 0.7, 1.3, 0, 25}, {2, 0.7, 1.3, 25, 50}, {3, 0.7, 1.3, 50, 100}}},
        {"whole category width", 4, 1, {{3}}, 0, 10, {{1, 0.5, 1.5, 0, 3}}},
        {"stored subtype 7 is full width, not stacked",
         7,
         1,
         {{3}, {2}},
         0,
         10,
         {{1, 0.5, 1.5, 0, 3}, {2, 0.5, 1.5, 0, 2}}},
        // A missing value and a 0 have no bar; the category after them has.
        {"missing and zero values", 1, 1, {{kMissing, 0, 4}}, 0, 10, {{1, 2.7, 3.3, 0, 4}}},
        // Axis 0 runs up the data space: bars lie along x.
        {"horizontal chart", 1, 2, {{2}, {4}}, 0, 10, {{1, 0.7, 1.0, 0, 2}, {2, 1.0, 1.3, 0, 4}}},
    };
    for (const BarCase &c : cases) {
        SCOPED_TRACE(c.name);
        ggEnd();
        ASSERT_EQ(ggBegin(), 0);
        contextSession();
        barChart(c.subtype, c.direction, c.sets, c.low, c.high);
        if (c.sets[0].size() > 2) fixAxis(0, 0, 4);
        SeriesPlot plot{0, c.sets[0].size() > 2 ? 4.0F : 2.0F, c.low, c.high, c.direction == 2};
        const std::vector<TraceShape> shapes = drawShapes();
        std::vector<TraceShape> bars;
        for (const TraceShape &s : shapes)
            if (s.polygon) bars.push_back(s);
        ASSERT_EQ(bars.size(), c.bars.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const AxisBox b = axisBox(plot, bars[i]);
            const ExpectedBar &e = c.bars[i];
            EXPECT_EQ(bars[i].colour, e.colour) << "bar " << i;
            EXPECT_NEAR(b.a0, e.a0, plot.aTolerance()) << "bar " << i;
            EXPECT_NEAR(b.a1, e.a1, plot.aTolerance()) << "bar " << i;
            EXPECT_NEAR(b.v0, e.v0, plot.vTolerance()) << "bar " << i;
            EXPECT_NEAR(b.v1, e.v1, plot.vTolerance()) << "bar " << i;
        }
    }
}

TEST_F(BarSeries, StacksOfTheTwoValueAxesStandSideBySide) {
    barChart(2, 1, {{3}, {8}}, 0, 10);
    barsInColour(2, 2);
    fixAxis(2, 0, 20);
    const std::vector<TraceShape> shapes = drawShapes();
    ASSERT_EQ(shapes.size(), 2u);
    // Half the cluster each: axis 1 on the left, axis 2 on the right, each
    // bar in the window of its own axis.
    const AxisBox first = axisBox({0, 2, 0, 10}, shapes[0]);
    const AxisBox second = axisBox({0, 2, 0, 20}, shapes[1]);
    EXPECT_NEAR(first.a0, 0.7, 0.002);
    EXPECT_NEAR(first.a1, 1.0, 0.002);
    EXPECT_NEAR(first.v1, 3, 0.01);
    EXPECT_NEAR(second.a0, 1.0, 0.002);
    EXPECT_NEAR(second.a1, 1.3, 0.002);
    EXPECT_NEAR(second.v1, 8, 0.02);
}

TEST_F(BarSeries, LogarithmicAxisBarsRiseFromItsBottomInDecadesAndShowTheirOwnValues) {
    barChart(1, 1, {{0, 10, 100}}, 0, 0);
    fixAxis(0, 0, 4);
    ASSERT_EQ(ggAxisScale(1, 1, 1, 12312, 12312), 0);
    ASSERT_EQ(ggAxisType(1, 2), 0);
    ASSERT_EQ(ggDataValues(1, 2), 0);
    NamingObserver observer;
    contextSession();
    render::addObjectObserver(&observer);
    const std::vector<TraceShape> shapes = drawShapes();
    render::removeObjectObserver(&observer);
    // 0 stands in as the axis base 1, the bottom of the axis 1..100: no bar.
    const SeriesPlot plot{0, 4, 0, 2};
    const std::vector<TraceShape> bars = shapesOf(shapes, true, 1);
    ASSERT_EQ(bars.size(), 2u);
    const AxisBox ten = axisBox(plot, bars[0]), hundred = axisBox(plot, bars[1]);
    EXPECT_NEAR(ten.v0, 0, plot.vTolerance());
    EXPECT_NEAR(ten.v1, 1, plot.vTolerance());
    EXPECT_NEAR(hundred.v1, 2, plot.vTolerance());
    // The label of the first point shows the document's 0.
    EXPECT_EQ(observer.names,
              (std::vector<std::string>{"item 1 1 2 10", "item 1 1 3 100", "value 1 1 1 0 map only",
                                        "value 1 1 2 10 map only", "value 1 1 3 100 map only"}));
}

// ---- 3-D bars ------------------------------------------------------------------

class ThreeDBarSeries : public BarSeries {
  protected:
    // A 3-D chart seen without rotation from 60 degrees above, 100 deep: a
    // point at depth z moves right by z sin 60 / 2 and up by z cos 60.
    void threeD(int subtype, const std::vector<std::vector<float>> &sets) {
        barChart(subtype, 1, sets, -10, 10);
        ASSERT_EQ(ggChartType(1, subtype, 1, 1), 0);
        ASSERT_EQ(gg3dAppear(0, 60, 100), 0);
        fixAxis(0, 0, 3);
    }
    // The faces from depth 20 to 80 of the box's 100 are 1966 virtual units
    // deep: 851 to the right and 983 up (688 device units).
    static constexpr int kShiftX = 851, kShiftY = 688;
};

TEST_F(ThreeDBarSeries, BarIsItsEndFaceSideAndFront) {
    threeD(1, {{4, -2}});
    const std::vector<TraceShape> faces = drawShapes();
    ASSERT_EQ(faces.size(), 6u);
    for (std::size_t bar = 0; bar < 2; ++bar) {
        SCOPED_TRACE(bar);
        const std::vector<TracePoint> &end = faces[3 * bar].points;
        const std::vector<TracePoint> &side = faces[3 * bar + 1].points;
        const std::vector<TracePoint> &front = faces[3 * bar + 2].points;
        ASSERT_EQ(front.size(), 4u);
        ASSERT_EQ(end.size(), 4u);
        ASSERT_EQ(side.size(), 4u);
        // The front is upright: left, right, end, foot.
        EXPECT_EQ(front[0].y, front[1].y);
        EXPECT_EQ(front[1].x, front[2].x);
        EXPECT_EQ(front[2].y, front[3].y);
        // The end face runs from the front's end edge back by the depth; the
        // side from the front's right edge.
        EXPECT_EQ(end[0].x, front[3].x);
        EXPECT_EQ(end[0].y, front[3].y);
        EXPECT_EQ(end[1].x, front[2].x);
        EXPECT_NEAR(end[2].x - end[1].x, kShiftX, 2);
        EXPECT_NEAR(end[2].y - end[1].y, kShiftY, 2);
        EXPECT_EQ(side[0].x, front[1].x);
        EXPECT_EQ(side[0].y, front[1].y);
        EXPECT_NEAR(side[3].x - side[0].x, kShiftX, 2);
        EXPECT_NEAR(side[3].y - side[0].y, kShiftY, 2);
    }
    // The first bar stands up from 0 (its end face on top); the second hangs
    // down, its end face at the bottom.
    EXPECT_GT(faces[2].points[2].y, faces[2].points[0].y);
    EXPECT_LT(faces[5].points[2].y, faces[5].points[0].y);
}

TEST_F(ThreeDBarSeries, SeveralBarSetsAreDrawnCategoryByCategory) {
    threeD(1, {{1, 2}, {3, 4}});
    std::vector<int> fronts;
    const std::vector<TraceShape> faces = drawShapes();
    for (std::size_t i = 2; i < faces.size(); i += 3) fronts.push_back(faces[i].colour);
    EXPECT_EQ(fronts, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(ThreeDBarSeries, RowsInDepthGoFromTheBackRowOfTheLastSetForward) {
    threeD(6, {{2}, {3}});
    const std::vector<TraceShape> faces = drawShapes();
    ASSERT_EQ(faces.size(), 6u);
    // Set 2 first, in the back row; set 1 in front of it: one row (50 of
    // the depth 100) nearer, its front face 709 device units less to the
    // right.
    EXPECT_EQ(faces[2].colour, 2);
    EXPECT_EQ(faces[5].colour, 1);
    EXPECT_NEAR(faces[2].points[0].x - faces[5].points[0].x, 709, 2);
    // Each row's faces take three fifths of the row: 983 virtual units.
    EXPECT_NEAR(faces[0].points[2].x - faces[0].points[1].x, 425, 2);
}

// ---- Error bars ---------------------------------------------------------------

class ErrorBarSeries : public BarSeries {};

TEST_F(ErrorBarSeries, BothSidesRunFromTheValueWithACapAtEachEnd) {
    barChart(1, 1, {{5, 6, 7}}, 0, 10);
    fixAxis(0, 0, 4);
    float errors[] = {1, 2, kMissing};
    ASSERT_EQ(ggErrorBarFloatVals(1, 0, 2, 3, errors), 0);
    // Caps of 10 % of the data-space width per category step (two steps
    // between the first and last category): 0.2 categories across.
    ASSERT_EQ(ggErrorBarAppear(1, 0, 2, 3, 0, 10), 0);
    const SeriesPlot plot{0, 4, 0, 10};
    const std::vector<TraceShape> lines = shapesOf(drawShapes(), false, 3);
    struct Segment {
        double a0, v0, a1, v1;
    };
    const Segment expected[] = {
        {1, 5, 1, 4}, {0.9, 4, 1.1, 4}, {1, 5, 1, 6}, {0.9, 6, 1.1, 6},
        {2, 6, 2, 4}, {1.9, 4, 2.1, 4}, {2, 6, 2, 8}, {1.9, 8, 2.1, 8},
    };
    // No bar for the third point, whose error is missing.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].points.size(), 2u) << i;
        EXPECT_NEAR(plot.a(lines[i].points[0]), expected[i].a0, plot.aTolerance()) << i;
        EXPECT_NEAR(plot.v(lines[i].points[0]), expected[i].v0, plot.vTolerance()) << i;
        EXPECT_NEAR(plot.a(lines[i].points[1]), expected[i].a1, plot.aTolerance()) << i;
        EXPECT_NEAR(plot.v(lines[i].points[1]), expected[i].v1, plot.vTolerance()) << i;
    }
}

TEST_F(ErrorBarSeries, StandAtTheMiddleOfTheirBarAndNotOnPercentageCharts) {
    barChart(1, 1, {{5}, {5}}, 0, 10);
    float errors[] = {1};
    ASSERT_EQ(ggErrorBarFloatVals(2, 0, 1, 1, errors), 0);
    ASSERT_EQ(ggErrorBarAppear(2, 0, 1, 3, 0, 10), 0);
    const SeriesPlot plot{0, 2, 0, 10};
    const std::vector<TraceShape> lines = shapesOf(drawShapes(), false, 3);
    ASSERT_EQ(lines.size(), 2u);
    // Set 2's bar spans 1.0..1.3.
    EXPECT_NEAR(plot.a(lines[0].points[0]), 1.15, plot.aTolerance());
    EXPECT_NEAR(plot.v(lines[0].points[1]), 6, plot.vTolerance());

    ASSERT_EQ(ggChartType(1, 5, 1, 0), 0);
    EXPECT_TRUE(shapesOf(drawShapes(), false, 3).empty());
}

// ---- Data-value labels ----------------------------------------------------------

class ValueLabelSeries : public BarSeries {
  protected:
    // Labels of set k in mode mode, in boxes filled with colour 4.
    static void labels(int set, int mode) {
        ASSERT_EQ(ggTextBox(4, 4, 0), 0);
        ASSERT_EQ(ggDataValues(set, mode), 0);
    }
};

TEST_F(ValueLabelSeries, LabelStandsOutsideOrInsideTheEndOfItsBar) {
    struct Case {
        const char *name;
        float value;
        int mode;
        bool above;  // the whole box above the bar's end, else below it
    };
    const Case cases[] = {
        {"positive, outside", 3, 2, true},
        {"positive, inside", 3, 1, false},
        // Mirrored: below the end of a bar that hangs down, hung from the
        // point below it.
        {"negative, outside", -3, 2, false},
        {"negative, inside", -3, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ggEnd();
        ASSERT_EQ(ggBegin(), 0);
        contextSession();
        barChart(1, 1, {{c.value}}, -5, 5);
        labels(1, c.mode);
        const SeriesPlot plot{0, 2, -5, 5};
        const std::vector<TraceShape> boxes = shapesOf(drawShapes(), true, 4);
        ASSERT_EQ(boxes.size(), 1u);
        const AxisBox box = axisBox(plot, boxes[0]);
        if (c.above)
            EXPECT_GT(box.v0, c.value);
        else
            EXPECT_LT(box.v1, c.value);
        // Centred on the bar, and close to its end: within two box heights.
        EXPECT_NEAR((box.a0 + box.a1) / 2, 1.0, plot.aTolerance());
        EXPECT_LT(std::min(std::fabs(box.v0 - c.value), std::fabs(box.v1 - c.value)),
                  2 * (box.v1 - box.v0));
    }
}

TEST_F(ValueLabelSeries, LabelsOfStackedBarsWaitUntilEveryBarIsDrawn) {
    barChart(2, 1, {{3}, {2}}, 0, 10);
    labels(1, 2);
    labels(2, 2);
    std::vector<int> fills;
    for (const TraceShape &s : drawShapes())
        if (s.polygon) fills.push_back(s.colour);
    EXPECT_EQ(fills, (std::vector<int>{1, 2, 4, 4}));

    ASSERT_EQ(ggChartType(1, 1, 1, 0), 0);
    fills.clear();
    for (const TraceShape &s : drawShapes())
        if (s.polygon) fills.push_back(s.colour);
    EXPECT_EQ(fills, (std::vector<int>{1, 4, 2, 4}));
}

// ---- Drawn objects ---------------------------------------------------------------

TEST_F(BarSeries, EveryBarAndLabelIsNamedWithItsSetPointAndValue) {
    barChart(1, 1, {{2.5, kMissing, -1}}, -5, 5);
    fixAxis(0, 0, 4);
    ASSERT_EQ(ggDataValues(1, 2), 0);
    NamingObserver observer;
    contextSession();
    render::addObjectObserver(&observer);
    drawSeries();
    render::removeObjectObserver(&observer);
    EXPECT_EQ(observer.names,
              (std::vector<std::string>{"item 1 1 1 2.5", "item 1 1 3 -1",
                                        "value 1 1 1 2.5 map only", "value 1 1 3 -1 map only"}));
}

TEST_F(BarSeries, LinePointsAreNamedByTheHitAreasAfterTheirLineAndMarkers) {
    barChart(1, 1, {{2, 4, 8}}, 0, 10);
    fixAxis(0, 0, 4);
    ASSERT_EQ(ggDataAppear(1, 1, 2, 1, 0, 0, 1, 0, 6), 0);
    NamingObserver observer;
    contextSession();
    render::addObjectObserver(&observer);
    drawSeries();
    render::removeObjectObserver(&observer);
    // Each half of a segment belongs to the point at its end; then a hit
    // area for each marker.
    EXPECT_EQ(observer.names,
              (std::vector<std::string>{"item 1 1 1 2 map only", "item 1 1 2 4 map only",
                                        "item 1 1 2 4 map only", "item 1 1 3 8 map only",
                                        "item 1 1 1 2 map only", "item 1 1 2 4 map only",
                                        "item 1 1 3 8 map only"}));
}

// The regions an image device gets: MB lines with their URLs and modes.
std::vector<std::string> regionsOf(const std::string &trace) {
    std::vector<std::string> regions;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("MB ", 0) == 0) regions.push_back(line.substr(3));
    return regions;
}

TEST_F(BarSeries, OnAnImageDeviceEveryBarAndPointIsARegionOfItsOwn) {
    barChart(1, 1, {{2, 4}, {3, 5}}, 0, 10);
    fixAxis(0, 0, 3);
    ASSERT_EQ(ggURLDataItemTag(-1, -1, -1, "s%ds-i%di-v%dv"), 0);
    // The bars themselves, in the picture.
    EXPECT_EQ(regionsOf(drawSeries("imagetrace")),
              (std::vector<std::string>{"s1-i1-v2 0", "s1-i2-v4 0", "s2-i1-v3 0", "s2-i2-v5 0"}));
    // A line: bands along its halves and boxes around its markers, in the
    // map only.
    ASSERT_EQ(ggDataAppear(2, 1, 2, 2, 0, 0, 1, 0, 6), 0);
    EXPECT_EQ(regionsOf(drawSeries("imagetrace")),
              (std::vector<std::string>{"s1-i1-v2 0", "s1-i2-v4 0", "s2-i1-v3 1", "s2-i2-v5 1",
                                        "s2-i1-v3 1", "s2-i2-v5 1"}));
}

}  // namespace
}  // namespace qor::test
