// Error bars, high-low marks, data-value labels and area outlines of a
// series, in axis units.
#include "render/series_marks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/core_test_support.h"
#include "render/series_fixture.h"
#include "render/text_style.h"

namespace qor::render {
namespace {

using test::kLinearAxes;
using test::kMissing;
using test::seriesChart;

// Checks the geometry of series decorations against figures worked out by hand. Most tests pass
// short arrays, a small frame or a chart from seriesChart straight to one function and compare the
// marks in the order they come back, so that order is part of what is fixed here. The error-bar
// records are the exception: they are written through the gg calls and read back from the
// session's document. Missing values run through many of the inputs, since a mark or label must
// drop out without shifting the numbers of the others.
void expectSegment(const MarkSegment &s, float a0, float v0, float a1, float v1, const char *what) {
    EXPECT_FLOAT_EQ(s.a0, a0) << what;
    EXPECT_FLOAT_EQ(s.v0, v0) << what;
    EXPECT_FLOAT_EQ(s.a1, a1) << what;
    EXPECT_FLOAT_EQ(s.v1, v1) << what;
}

// Axis 0 from 0.5 to 4.5 over a data space 800 wide; values 0..100 over 400.
ErrorBarFrame frame() {
    ErrorBarFrame f;
    // Factor and offset from axis units to page units: 200 x 0.5 - 100 = 0 and 200 x 4.5 - 100 =
    // 800, so the window fills the data space exactly.
    f.axis0Page = {200.0f, -100.0f};
    f.valuePage = {4.0f, 0.0f};
    f.dataSpaceExtent0 = 800;
    return f;
}

TEST(ErrorBars, LinesAndCapsAlongTheValueAxis) {
    ErrorBarSettings bar;
    bar.side = ErrorSide::Both;
    bar.capWidth = 10;
    // The second point has a value but no error, so it gets no mark, while the third keeps its
    // number 3.
    bar.values = {1, kMissing, 2};
    const float as[] = {1, 2, 3};
    const float vs[] = {5, 6, -1};
    // The cap: 10 % of 800 per category step (positions 1..3: two steps), 40
    // page units, 0.2 along axis 0.
    const std::vector<ErrorBarMark> marks = errorBarMarks(bar, as, vs, 0.0f, frame());
    // Two points with two sides each, the minus side before the plus side.
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0].point, 1);
    expectSegment(marks[0].line, 1, 5, 1, 4, "minus line");
    // The 0.2 is the full width of the cap, so it reaches 0.1 to either side of position 1.
    expectSegment(marks[0].cap, 0.9f, 4, 1.1f, 4, "minus cap");
    expectSegment(marks[1].line, 1, 5, 1, 6, "plus line");
    EXPECT_EQ(marks[2].point, 3);
    // The sides follow the sign of the error, not the distance from zero: minus goes from -1 down
    // to -1 - 2 = -3.
    expectSegment(marks[2].line, 3, -1, 3, -3, "negative value, minus side");

    // One side only, moved with the bar offset.
    bar.side = ErrorSide::Plus;
    const std::vector<ErrorBarMark> plus = errorBarMarks(bar, as, vs, -0.2f, frame());
    ASSERT_EQ(plus.size(), 2u);
    expectSegment(plus[0].line, 0.8f, 5, 0.8f, 6, "plus side only");
}

TEST(ErrorBars, AlongAxis0TheCapRunsAlongTheValueAxis) {
    ErrorBarSettings bar;
    bar.direction = ErrorDirection::Axis0;
    bar.side = ErrorSide::Minus;
    bar.capWidth = 10;
    // With the direction along axis 0 the error is in axis-0 units: the minus end lies at 2 - 0.5
    // = 1.5.
    bar.values = {0.5f};
    const float as[] = {2};
    const float vs[] = {50};
    // One point: a single step; 80 page units are 20 value units.
    const std::vector<ErrorBarMark> marks = errorBarMarks(bar, as, vs, 0.0f, frame());
    ASSERT_EQ(marks.size(), 1u);
    expectSegment(marks[0].line, 2, 50, 1.5f, 50, "line along axis 0");
    // The 20 value units are centred on the point's value, 10 below and 10 above 50.
    expectSegment(marks[0].cap, 1.5f, 40, 1.5f, 60, "cap across it");
}

TEST(ErrorBars, LogarithmicAxisEndsAreTakenInValues) {
    ErrorBarSettings bar;
    bar.side = ErrorSide::Both;
    bar.values = {15};
    ErrorBarFrame f = frame();
    // On this axis the positions are logarithms, but the error is a plain value. The end is
    // therefore computed as 10 + 15 = 25 and only then turned into log10(25), about 1.398; adding
    // 15 to the position would be far off.
    f.valueAxis = {true, 0};
    const float as[] = {1};
    const float vs[] = {1};  // the value 10
    const std::vector<ErrorBarMark> marks = errorBarMarks(bar, as, vs, 0.0f, f);
    ASSERT_EQ(marks.size(), 1u);  // 10 - 15 is not positive
    EXPECT_NEAR(marks[0].line.v1, std::log10(25.0), 1e-6);
}

TEST(ErrorBars, RangeTheBarsReach) {
    const float values[] = {5, 2, kMissing};
    const struct {
        int side;
        float minimum, maximum;
    } cases[] = {{ErrorSide::Minus, 1, 5}, {ErrorSide::Plus, 2, 6}, {ErrorSide::Both, 1, 6}};
    for (const auto &c : cases) {
        ErrorBarSettings bar;
        bar.side = c.side;
        // The large error belongs to the missing value and must not widen the range. For the minus
        // side the low end is 2 - 1 = 1 while the high end stays at the bare value 5.
        bar.values = {1, 1, 100};
        const ValueRange r = errorBarRange(bar, values);
        ASSERT_TRUE(r.found);
        EXPECT_FLOAT_EQ(r.minimum, c.minimum) << c.side;
        EXPECT_FLOAT_EQ(r.maximum, c.maximum) << c.side;
    }
    // Without error values there is no range, so found has to be tested before the limits are
    // used.
    EXPECT_FALSE(errorBarRange(ErrorBarSettings{}, values).found);
    // The charts have no sets at all, so the answer here depends on the type and subtype alone.
    EXPECT_FALSE(drawsErrorBars(seriesChart(1, 3, {})));
    EXPECT_FALSE(drawsErrorBars(seriesChart(1, 5, {})));
    EXPECT_TRUE(drawsErrorBars(seriesChart(1, 2, {})));
}

// The gg calls act on the current document of a session, which this fixture provides.
class ErrorBarDocumentTest : public qor::test::SessionTest {};

TEST_F(ErrorBarDocumentTest, RecordsOfTheChart) {
    const char *texts[] = {"1 2 3"};
    ASSERT_EQ(ggData(1, const_cast<char **>(texts)), 0);
    float errors[] = {0.5f, 1.5f};
    ASSERT_EQ(ggErrorBarFloatVals(1, 1, 2, 2, errors), 0);
    ASSERT_EQ(ggErrorBarAppear(1, 1, 2, 4, 3, 25), 0);
    const std::vector<ErrorBarSettings> bars = loadErrorBars(qor::test::currentDocument(), 1);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].set, 1);
    EXPECT_EQ(bars[0].direction, ErrorDirection::Axis0);
    EXPECT_EQ(bars[0].side, ErrorSide::Both);
    EXPECT_EQ(bars[0].colour, 4);
    EXPECT_EQ(bars[0].lineWidth, 3);
    EXPECT_EQ(bars[0].capWidth, 25);
    // Two errors for three data values: the record keeps its own length and is not padded to that
    // of the data.
    EXPECT_EQ(bars[0].values, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_TRUE(loadErrorBars(qor::test::currentDocument(), 2).empty());
}

TEST(HighLow, TicksAndLinesOfTheMembers) {
    // Styles 7, 8, 9 and 10 act as high, low, open and close, so category 1 has high 10, low 5,
    // open 7 and close 9. Category 2 lacks low and close.
    const SeriesChart c = seriesChart(
        4, 1, {{7, 1, {10, 12}}, {8, 1, {5, kMissing}}, {9, 1, {7, 8}}, {10, 1, {9, kMissing}}});
    const std::vector<HighLowMark> marks = highLowMarks(c, kLinearAxes);
    ASSERT_EQ(marks.size(), 6u);
    // Half widths 0.005 x 10 and 0.005 x 30 of the automatic bar widths.
    EXPECT_EQ(marks[0].set, 2);
    expectSegment(marks[0].segment, 0.95f, 5, 1.05f, 5, "low tick");
    EXPECT_EQ(marks[1].set, 1);
    expectSegment(marks[1].segment, 0.95f, 10, 1.05f, 10, "high tick");
    expectSegment(marks[2].segment, 1, 10, 1, 5, "high to low");
    // The same segment is read both ways round: the flag decides whether values become x or y.
    const WindowSegment across = windowSegment(marks[2].segment, true);
    EXPECT_FLOAT_EQ(across.x0, 10.0f);  // axis 0 vertical: values along x
    EXPECT_FLOAT_EQ(across.y0, 1.0f);
    EXPECT_FLOAT_EQ(across.x1, 5.0f);
    EXPECT_FLOAT_EQ(windowSegment(marks[2].segment, false).y1, 5.0f);
    EXPECT_EQ(marks[3].set, 3);
    expectSegment(marks[3].segment, 0.85f, 7, 1, 7, "open tick");
    EXPECT_EQ(marks[4].set, 4);
    expectSegment(marks[4].segment, 1, 9, 1.15f, 9, "close tick");
    // Category 2 has no low value: only its open tick.
    EXPECT_EQ(marks[5].category, 2);
    EXPECT_EQ(marks[5].set, 3);

    // Without a close set the open tick crosses the position; explicit
    // widths set the half widths.
    SeriesChart open = seriesChart(4, 1, {{7, 1, {10}, 20}, {8, 1, {5}}, {9, 1, {7}, 40}});
    const std::vector<HighLowMark> o = highLowMarks(open, kLinearAxes);
    ASSERT_EQ(o.size(), 4u);
    expectSegment(o[0].segment, 0.9f, 5, 1.1f, 5, "low tick of width 20");
    expectSegment(o[3].segment, 0.8f, 7, 1.2f, 7, "open tick without a close set");
}

ValueLabelFrame labelFrame() {
    ValueLabelFrame f;
    f.axis0 = {0.5f, 3.5f};
    // Labels are held to this window as well: a plotted 60 counts as 50 before d is applied,
    // giving 51.4 outside and 48.6 inside.
    f.value = {-20.0f, 50.0f};
    f.charHeight = 20;  // d = 0.001 x 20 x 70 = 1.4
    return f;
}

TEST(ValueLabels, PlacesAndJustification) {
    const float stored[] = {30, 60, -10, 5, kMissing};
    // Texts come from the stored values and places from the plotted ones. The last point has a
    // place inside the window but no stored value, so it gets no label.
    const float plotted[] = {30, 60, -10, 5, 7};
    const float as[] = {1, 2, 3, 4, 1};  // the fourth lies outside the axis-0 window
    const struct {
        const char *name;
        int mode;
        bool vertical;
        float v[3];
        // The text is anchored on the edge facing the bar's end. An outside label above a positive
        // bar hangs on its bottom edge, one below a negative bar on its top edge; inside labels
        // swap the two.
        int horizontal[3], justifyV[3];
    } cases[] = {
        {"outside",
         ValueLabelMode::Outside,
         false,
         {31.4f, 51.4f, -11.4f},
         {Justify::Centre, Justify::Centre, Justify::Centre},
         {Justify::Bottom, Justify::Bottom, Justify::Top}},
        {"inside",
         ValueLabelMode::Inside,
         false,
         {28.6f, 48.6f, -8.6f},
         {Justify::Centre, Justify::Centre, Justify::Centre},
         {Justify::Top, Justify::Top, Justify::Bottom}},
        {"outside, axis 0 vertical",
         ValueLabelMode::Outside,
         true,
         {31.4f, 51.4f, -11.4f},
         {Justify::Left, Justify::Left, Justify::Right},
         {Justify::Middle, Justify::Middle, Justify::Middle}},
    };
    for (const auto &c : cases) {
        ValueLabelFrame f = labelFrame();
        f.axis0Vertical = c.vertical;
        const std::vector<ValueLabel> labels = valueLabels(c.mode, stored, plotted, as, 0.1f, f);
        ASSERT_EQ(labels.size(), 3u) << c.name;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(labels[i].point, i + 1) << c.name;
            // The offset moves the label along axis 0 only; the third still fits, as 3.1 is below
            // 3.5.
            EXPECT_FLOAT_EQ(labels[i].a, as[i] + 0.1f) << c.name;
            EXPECT_NEAR(labels[i].v, c.v[i], 1e-4) << c.name << " " << i;
            EXPECT_EQ(labels[i].horizontal, c.horizontal[i]) << c.name << " " << i;
            EXPECT_EQ(labels[i].vertical, c.justifyV[i]) << c.name << " " << i;
        }
        EXPECT_EQ(labels[2].text, "-10");
    }
    EXPECT_TRUE(valueLabels(ValueLabelMode::None, stored, plotted, as, 0, labelFrame()).empty());
}

TEST(ValueLabels, TextsHaveSevenSignificantDigits) {
    const struct {
        float value;
        const char *text;
    } cases[] = {{1234567.5f, "1234568"}, {0.5f, "0.5"},    {1e-5f, "1e-05"},
                 {-2.25f, "-2.25"},       {3e12f, "3e+12"}, {30, "30"}};
    for (const auto &c : cases) {
        const float stored[] = {c.value};
        // Plotted stays at 1 for all cases, so even 3e12 has a place in the window and only the
        // text varies.
        const float plotted[] = {1};
        const float as[] = {1};
        const std::vector<ValueLabel> l = valueLabels(1, stored, plotted, as, 0, labelFrame());
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].text, c.text);
    }
}

TEST(ValueLabels, LogarithmicAxesShowTheValuesTheStoredOnesStandFor) {
    // Prepared with e = -1 (base 0.1): base stands for 0, values below base
    // for negative values mirrored below it.
    EXPECT_EQ(backMappedValue(0.1f, -1), 0.0f);
    // The value 1 lies one decade above the base 0.1, so its mirror image one decade below, 0.01,
    // stands for -1.
    EXPECT_NEAR(backMappedValue(0.01f, -1), -1.0f, 1e-5);
    EXPECT_EQ(backMappedValue(5.0f, -1), 5.0f);
    // A number that is not positive has no logarithm and comes back as 0.
    EXPECT_EQ(backMappedValue(-3.0f, -1), 0.0f);

    ValueLabelFrame f = labelFrame();
    f.logarithmic = true;
    f.logExponent = -1;
    const float stored[] = {0.01f};
    const float plotted[] = {1};
    const float as[] = {1};
    // Rounding to seven digits absorbs the small float error of the mapping, so the text can be
    // compared exactly.
    EXPECT_EQ(valueLabels(2, stored, plotted, as, 0, f)[0].text, "-1");
}

TEST(ValueLabels, WhichSetsWaitUntilAllAreDrawn) {
    const struct {
        int subtype, style;
        // Subtype and style decide together: style 1 waits in subtypes 2, 4, 5 and 7, style 2 does
        // not wait in subtype 2, and style 6 waits even in subtype 1.
        bool deferred;
    } cases[] = {{1, 1, false}, {2, 1, true}, {4, 1, true},  {5, 1, true}, {7, 1, true},
                 {6, 1, false}, {1, 6, true}, {2, 2, false}, {4, 6, true}};
    for (const auto &c : cases) {
        const SeriesChart chart = seriesChart(1, c.subtype, {{c.style, 1, {1}}});
        EXPECT_EQ(valueLabelsDeferred(chart, 1), c.deferred) << c.subtype << " " << c.style;
    }
}

TEST(Areas, LongRunsAreThinned) {
    EXPECT_EQ(thinnedAreaPoints(3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(thinnedAreaPoints(298).size(), 298u);
    const std::vector<int> half = thinnedAreaPoints(596);
    ASSERT_EQ(half.size(), 298u);
    // With 596 points the step is 2 and the last index of each pair is kept, so the run starts at
    // 1 and its final point survives.
    EXPECT_EQ(half.front(), 1);
    EXPECT_EQ(half[1], 3);
    EXPECT_EQ(half.back(), 595);
    const std::vector<int> many = thinnedAreaPoints(100000);
    // 100000 is no multiple of 298, yet the count stays at 298 and the last point is still
    // included.
    ASSERT_EQ(many.size(), 298u);
    EXPECT_EQ(many.back(), 99999);
    EXPECT_TRUE(std::is_sorted(many.begin(), many.end()));
}

TEST(Areas, OutlineRunsBackAlongTheBaseline) {
    StackedSeries s;
    s.plotted = {9, 5, 6, 7};
    s.baseline = {0, 1, kMissing, 3};
    const float as[] = {1, 2, 3, 4};
    // The range 1 to 3 counts from 0 and includes both ends, so the 9 is left out. The way back
    // uses the baseline in reverse, with -1 filling in for its missing value.
    const AreaOutline stacked = areaOutline(as, s, true, -1.0f, {1, 3});
    EXPECT_EQ(stacked.as, (std::vector<float>{2, 3, 4, 4, 3, 2}));
    EXPECT_EQ(stacked.vs, (std::vector<float>{5, 6, 7, 3, -1, 1}));
    // Unstacked, the series' own baseline is ignored and the way back runs at the constant 0.
    const AreaOutline single = areaOutline(as, s, false, 0.0f, {1, 3});
    EXPECT_EQ(single.vs, (std::vector<float>{5, 6, 7, 0, 0, 0}));
}

}  // namespace
}  // namespace qor::render
