// The line styles of axis charts on the trace device: polylines split at
// missing values, markers, trend lines, smooth and LOWESS curves, filled
// areas with their thinning, 3-D ribbons, x-y pairs and high-low marks, and a
// line of a million points drawn in time linear in its points.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/data_sets.h"
#include "series_trace.h"

namespace qor::test {
namespace {

using namespace series;

constexpr float kMissing = core::kMissingValue;

namespace Style {
constexpr int Line = 2, Markers = 3, Trend = 4, Smooth = 5, Area = 6, Lowess = 11;
}

class LineSeries : public SeriesTraceTest {
  protected:
    // Chart of type 1 and the subtype with one set per list; axis 0 fixed to
    // 0..categories + 1 and axis 1 to 0..10.
    void lineChart(int subtype, const std::vector<std::vector<float>> &sets, int direction = 1) {
        ASSERT_EQ(ggChartType(1, subtype, direction, 0), 0);
        std::vector<float> all;
        std::size_t points = 0;
        for (const std::vector<float> &s : sets) points = std::max(points, s.size());
        for (const std::vector<float> &s : sets) {
            all.insert(all.end(), s.begin(), s.end());
            all.insert(all.end(), points - s.size(), kMissing);
        }
        ASSERT_EQ(ggFloatData(static_cast<int>(sets.size()), static_cast<int>(points), all.data()),
                  0);
        fixAxis(0, 0, static_cast<float>(points + 1));
        fixAxis(1, 0, 10);
        plot_ = {0, static_cast<float>(points + 1), 0, 10, direction == 2};
    }
    // Set k in colour k, style and line style value, no edge, solid fill.
    static void look(int set, int style, int lineStyle, int marker = 0, int pattern = 47) {
        ASSERT_EQ(ggDataAppear(set, 1, style, set, 0, 0, lineStyle, pattern, marker), 0);
    }
    // The points of each polyline in colour, in axis units.
    std::vector<std::vector<std::pair<double, double>>> lines(const std::vector<TraceShape> &shapes,
                                                              int colour) const {
        std::vector<std::vector<std::pair<double, double>>> out;
        for (const TraceShape &s : shapesOf(shapes, false, colour)) {
            out.emplace_back();
            for (const TracePoint &p : s.points) out.back().push_back({plot_.a(p), plot_.v(p)});
        }
        return out;
    }
    void expectPoint(std::pair<double, double> p, double a, double v) const {
        EXPECT_NEAR(p.first, a, plot_.aTolerance());
        EXPECT_NEAR(p.second, v, plot_.vTolerance());
    }
    SeriesPlot plot_{0, 1, 0, 1};
};

TEST_F(LineSeries, MissingValueSplitsTheLineIntoTwoPolylines) {
    lineChart(1, {{1, 2, kMissing, 4, 5}});
    look(1, Style::Line, 1);
    const auto polylines = lines(drawShapes(), 1);
    ASSERT_EQ(polylines.size(), 2u);
    ASSERT_EQ(polylines[0].size(), 2u);
    ASSERT_EQ(polylines[1].size(), 2u);
    expectPoint(polylines[0][0], 1, 1);
    expectPoint(polylines[0][1], 2, 2);
    expectPoint(polylines[1][0], 4, 4);
    expectPoint(polylines[1][1], 5, 5);
}

TEST_F(LineSeries, HorizontalChartRunsTheCategoriesUpTheDataSpace) {
    lineChart(1, {{3, 6}}, 2);
    look(1, Style::Line, 1);
    const auto polylines = lines(drawShapes(), 1);
    ASSERT_EQ(polylines.size(), 1u);
    expectPoint(polylines[0][0], 1, 3);
    expectPoint(polylines[0][1], 2, 6);
}

TEST_F(LineSeries, MarkersStandAtThePresentPointsSquareOnThePage) {
    lineChart(1, {{1, 2, kMissing, 4}});
    look(1, Style::Markers, 0, 6);  // outlined squares, no connecting line
    const std::vector<TraceShape> squares = shapesOf(drawShapes(), false, 1);
    ASSERT_EQ(squares.size(), 3u);
    const double expected[][2] = {{1, 1}, {2, 2}, {4, 4}};
    for (std::size_t i = 0; i < squares.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(squares[i].points.size(), 5u);
        const AxisBox b = axisBox(plot_, squares[i]);
        EXPECT_NEAR((b.a0 + b.a1) / 2, expected[i][0], plot_.aTolerance());
        EXPECT_NEAR((b.v0 + b.v1) / 2, expected[i][1], plot_.vTolerance());
        // The chart viewport's height of 32767 with the data space's 560 high
        // over 25000: 733 virtual units high, 513 on the fitted page, and as
        // wide on the page.
        const int width = squares[i].points[1].x - squares[i].points[0].x;
        const int height = squares[i].points[2].y - squares[i].points[1].y;
        EXPECT_NEAR(height, 513, 2);
        EXPECT_NEAR(width, height, 2);
    }
}

TEST_F(LineSeries, TrendLineCrossesTheWholeWindowForEachRun) {
    struct Case {
        const char *name;
        const char *positions;  // explicit category positions, or none
        std::vector<float> values;
        // Ends of each line at the window's edges 0 and 6.
        std::vector<std::pair<double, double>> ends;
    };
    const Case cases[] = {
        {"rising", nullptr, {1, 2, 3, 4, 5}, {{0, 6}}},
        // Every x the same: horizontal at the first y.
        {"equal x", "2 2 2 2 2", {3, 5, 7, 5, 3}, {{3, 3}}},
        {"a run on each side of a missing value",
         nullptr,
         {1, 2, kMissing, 6, 6},
         {{0, 6}, {6, 6}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ggEnd();
        ASSERT_EQ(ggBegin(), 0);
        contextSession();
        lineChart(1, {c.values});
        if (c.positions != nullptr) {
            ASSERT_EQ(ggIdata(c.positions), 0);
            fixAxis(0, 0, 6);
        }
        look(1, Style::Trend, 0);
        const auto polylines = lines(drawShapes(), 1);
        ASSERT_EQ(polylines.size(), c.ends.size());
        for (std::size_t i = 0; i < polylines.size(); ++i) {
            ASSERT_EQ(polylines[i].size(), 2u);
            expectPoint(polylines[i][0], 0, c.ends[i].first);
            expectPoint(polylines[i][1], 6, c.ends[i].second);
        }
    }
}

TEST_F(LineSeries, SmoothCurveStartsAtTheFirstPointAndPassesTheTurningPoint) {
    lineChart(1, {{2, kMissing, 2, 8, 4}});
    look(1, Style::Smooth, 1);
    std::vector<std::pair<double, double>> points;
    for (const auto &polyline : lines(drawShapes(), 1))
        points.insert(points.end(), polyline.begin(), polyline.end());
    ASSERT_FALSE(points.empty());
    // The single point of the first run draws nothing.
    for (const auto &p : points) EXPECT_GT(p.first, 2.5);
    expectPoint(points.front(), 3, 2);
    const bool throughPeak = std::any_of(points.begin(), points.end(), [&](const auto &p) {
        return std::fabs(p.first - 4) < plot_.aTolerance() &&
               std::fabs(p.second - 8) < plot_.vTolerance();
    });
    EXPECT_TRUE(throughPeak);
    const auto highest = std::max_element(points.begin(), points.end(),
                                          [](auto &l, auto &r) { return l.second < r.second; });
    EXPECT_LT(highest->second, 8 + plot_.vTolerance());  // no overshoot
    EXPECT_NEAR(points.back().first, 5, 0.1);
}

TEST_F(LineSeries, SmoothCurveReadsItsSpreadFromTheEnvironmentAtEveryCurve) {
    lineChart(1, {{2, 8, 4, 6}});
    look(1, Style::Smooth, 1);
    const auto curveWith = [&](const char *setting) {
        ScopedEnv curve("QXPCURVE", setting);
        return drawSeries();
    };
    const std::string byDefault = curveWith(nullptr);
    EXPECT_EQ(curveWith("200"), byDefault);
    EXPECT_EQ(curveWith("abc"), byDefault);
    EXPECT_EQ(curveWith("1500"), byDefault);
    EXPECT_NE(curveWith("0"), byDefault);
    EXPECT_NE(curveWith("1000"), byDefault);
}

TEST_F(LineSeries, LowessFillsMissingValuesAndKeepsAwayFromAnOutlier) {
    lineChart(1, {{1, 2, kMissing, 4, 5, 6, 30, 8, 9, 10}});
    fixAxis(1, 0, 40);
    plot_.vHigh = 40;
    look(1, Style::Lowess, 1);
    std::vector<std::pair<double, double>> points;
    for (const auto &polyline : lines(drawShapes(), 1))
        points.insert(points.end(), polyline.begin(), polyline.end());
    // One line through all ten points: the missing one filled in.
    ASSERT_EQ(points.size(), 10u);
    expectPoint({points[2].first, 0}, 3, 0);
    // The robustness iterations leave the outlier of 30 out of the fit.
    EXPECT_LT(points[6].second, 10);
    EXPECT_NEAR(points[9].second, 10, 1);
}

// ---- Areas ------------------------------------------------------------------------

class AreaSeries : public LineSeries {};

TEST_F(AreaSeries, AreaIsThePolygonDownToItsBaseline) {
    lineChart(2, {{2, 4, 3}, {1, 1, 1}});
    look(1, Style::Area, 0);
    look(2, Style::Area, 0);
    const std::vector<TraceShape> shapes = drawShapes();
    const std::vector<TraceShape> first = shapesOf(shapes, true, 1);
    const std::vector<TraceShape> second = shapesOf(shapes, true, 2);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Forward along the values, back along the ground; the second set back
    // along the first.
    const double expected[2][6][2] = {
        {{1, 2}, {2, 4}, {3, 3}, {3, 0}, {2, 0}, {1, 0}},
        {{1, 3}, {2, 5}, {3, 4}, {3, 3}, {2, 4}, {1, 2}},
    };
    for (int set = 0; set < 2; ++set) {
        const TraceShape &area = set == 0 ? first[0] : second[0];
        ASSERT_EQ(area.points.size(), 6u) << set;
        for (std::size_t i = 0; i < 6; ++i)
            expectPoint({plot_.a(area.points[i]), plot_.v(area.points[i])}, expected[set][i][0],
                        expected[set][i][1]);
    }
    // Neither a line nor markers of its own.
    EXPECT_TRUE(shapesOf(shapes, false, 1).empty());
}

TEST_F(AreaSeries, LongRunIsThinnedAndAnAreaWithoutColourIsALine) {
    std::vector<float> values(1000);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = 1 + static_cast<float>(i % 7);
    lineChart(1, {values});
    look(1, Style::Area, 0);
    std::vector<TraceShape> areas = shapesOf(drawShapes(), true, 1);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].points.size(), 2u * 298);

    // Colour 0 and pattern 0: a line with markers, no fill.
    lineChart(1, {{2, 4, 3}});
    ASSERT_EQ(ggDataAppear(1, 1, Style::Area, 0, 0, 0, 1, 0, 6), 0);
    const std::vector<TraceShape> shapes = drawShapes();
    EXPECT_TRUE(shapesOf(shapes, true, 0).empty());
    EXPECT_EQ(shapesOf(shapes, false, 0).size(), 1u + 3u);
}

TEST_F(AreaSeries, ThreeDAreasAndLinesAreExtrudedAlongTheDepth) {
    lineChart(1, {{2, 4, 3}, {5, 6, 7}});
    ASSERT_EQ(ggChartType(1, 1, 1, 1), 0);
    ASSERT_EQ(gg3dAppear(0, 60, 100), 0);
    look(1, Style::Area, 0);
    look(2, Style::Line, 1, 6);
    const std::vector<TraceShape> shapes = drawShapes();
    // The area: its top in two quadrilaterals, its end at the last point,
    // then its front.
    const std::vector<TraceShape> area = shapesOf(shapes, true, 1);
    ASSERT_EQ(area.size(), 4u);
    EXPECT_EQ(area[0].points.size(), 4u);
    EXPECT_EQ(area[3].points.size(), 6u);
    // The line: a ribbon of two quadrilaterals, and no markers in 3-D.
    const std::vector<TraceShape> ribbon = shapesOf(shapes, true, 2);
    ASSERT_EQ(ribbon.size(), 2u);
    EXPECT_EQ(ribbon[1].points.size(), 4u);
    EXPECT_TRUE(shapesOf(shapes, false, 2).empty());
}

// ---- x-y pairs and high-low charts -------------------------------------------

class XYSeries : public LineSeries {};

TEST_F(XYSeries, PairRunsThroughItsPointsWithErrorBarsBothWays) {
    ASSERT_EQ(ggChartType(3, 0, 1, 0), 0);
    float values[] = {1, 3, kMissing, 2, 3,   // x of pair 1
                      2, 6, 5,        9, 8};  // y of pair 1
    ASSERT_EQ(ggFloatData(2, 5, values), 0);
    fixAxis(0, 0, 4);
    fixAxis(1, 0, 10);
    plot_ = {0, 4, 0, 10};
    look(1, Style::Line, 1);
    float errors[] = {0.5F, 0.5F, 0.5F, 0.5F, 0.5F};
    ASSERT_EQ(ggErrorBarFloatVals(1, 1, 1, 5, errors), 0);
    ASSERT_EQ(ggErrorBarAppear(1, 1, 1, 3, 0, 0), 0);
    ASSERT_EQ(ggErrorBarFloatVals(1, 0, 0, 5, errors), 0);
    ASSERT_EQ(ggErrorBarAppear(1, 0, 0, 4, 0, 0), 0);
    const std::vector<TraceShape> shapes = drawShapes();
    const auto polylines = lines(shapes, 1);
    ASSERT_EQ(polylines.size(), 2u);
    expectPoint(polylines[0][0], 1, 2);
    expectPoint(polylines[0][1], 3, 6);
    expectPoint(polylines[1][0], 2, 9);
    expectPoint(polylines[1][1], 3, 8);
    // Along axis 0 (x + 0.5) and along the value axis (y - 0.5), with caps of
    // width 0, for the four points that are present.
    const auto along0 = lines(shapes, 3);
    ASSERT_EQ(along0.size(), 4u);
    expectPoint(along0[0][1], 1.5, 2);
    const auto alongValues = lines(shapes, 4);
    ASSERT_EQ(alongValues.size(), 4u);
    expectPoint(alongValues[1][1], 3, 5.5);
}

class HighLowSeries : public LineSeries {};

TEST_F(HighLowSeries, TicksAndLineOfEachCategoryInTheColoursOfTheirSets) {
    ASSERT_EQ(ggChartType(4, 1, 1, 0), 0);
    float values[] = {5, 6, 2, kMissing, 3, 4, 4, 5};  // high, low, open, close
    ASSERT_EQ(ggFloatData(4, 2, values), 0);
    for (int set = 1; set <= 4; ++set) ASSERT_EQ(ggDataAppear(set, 1, 7, set, 0, 0, 1, 0, 0), 0);
    fixAxis(0, 0, 3);
    fixAxis(1, 0, 10);
    plot_ = {0, 3, 0, 10};
    const std::vector<TraceShape> shapes = drawShapes();
    struct Mark {
        int colour;
        double a0, v0, a1, v1;
    };
    // Ticks 0.05 to either side for high and low, 0.15 for open and close;
    // the second category has no low: only its open and close ticks.
    const Mark expected[] = {
        {2, 0.95, 2, 1.05, 2}, {1, 0.95, 5, 1.05, 5}, {1, 1, 5, 1, 2},    {3, 0.85, 3, 1, 3},
        {4, 1, 4, 1.15, 4},    {3, 1.85, 4, 2, 4},    {4, 2, 5, 2.15, 5},
    };
    std::vector<std::pair<int, TraceShape>> marks;
    for (const TraceShape &s : shapes)
        if (!s.polygon) marks.push_back({s.colour, s});
    ASSERT_EQ(marks.size(), std::size(expected));
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(marks[i].first, expected[i].colour);
        const std::vector<TracePoint> &p = marks[i].second.points;
        ASSERT_EQ(p.size(), 2u);
        expectPoint({plot_.a(p[0]), plot_.v(p[0])}, expected[i].a0, expected[i].v0);
        expectPoint({plot_.a(p[1]), plot_.v(p[1])}, expected[i].a1, expected[i].v1);
    }
}

// ---- Long series ---------------------------------------------------------------

// A million points, or a fifth of them under the sanitizers, which slow
// every step down alike. How the time grows with the points is measured by
// the axis-chart benchmark (bench/render); here the long series must draw
// completely.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLongSeries = 200000;
#else
constexpr int kLongSeries = 1000000;
#endif

TEST_F(LineSeries, MillionPointLinesDrawWhole) {
    std::vector<float> values(static_cast<std::size_t>(kLongSeries));
    for (int i = 0; i < kLongSeries; ++i) values[i] = (i % 3 == 0) ? kMissing : 1 + (i % 9);
    // A line with markers broken by missing values, and a LOWESS curve.
    for (const auto &[style, marker] : {std::pair{Style::Line, 6}, std::pair{Style::Lowess, 0}}) {
        lineChart(1, {values});
        look(1, style, 1, marker);
        EXPECT_EQ(ggDevice("trace", "!"), 0);
        EXPECT_EQ(drawWith(&drawChartSeries), 0) << "style " << style;
    }
}

}  // namespace
}  // namespace qor::test
