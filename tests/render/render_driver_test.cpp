// The document pass on the trace device: which charts are drawn, their
// frames, the order of the drawing layers, every primitive type and the
// placement of text lines. The page is 1000 x 700 thousandths (10:7), fitted
// into the trace device's square viewport: x runs 0..32767 and y 4915..27852.
#include "render/render_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "core/kinds.h"
#include "render_trace.h"

namespace qor::render {
namespace {

class DocumentPass : public test::RenderTraceTest {
  protected:
    void SetUp() override {
        RenderTraceTest::SetUp();
        ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    }
    // A polyline of two points in colour colour on a layer.
    void line(int number, int colour, int layer) {
        int xs[] = {100, 200, -1};
        int ys[] = {100, 100};
        ASSERT_EQ(ggPrimitive(number, 2, 0, colour, 0, 1, 0, layer, xs, ys), 0);
    }
    // The colours of the cc lines of a trace, in order.
    static std::string lineColours(const std::string &trace) {
        std::string out;
        std::size_t at = 0;
        while ((at = trace.find("cc ", at)) != std::string::npos) {
            if (at == 0 || trace[at - 1] == '\n') {
                out += trace.substr(at + 3, trace.find(' ', at + 3) - at - 3) + " ";
            }
            at += 3;
        }
        return out;
    }
};

TEST_F(DocumentPass, ChartsAfterAGapInTheNumbersAreNotDrawn) {
    ASSERT_EQ(ggChartAppear(1, 1, 0, 0, 0, 500, 500), 0);
    ASSERT_EQ(ggChart(2), 0);
    ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    ASSERT_EQ(ggChartAppear(2, 2, 0, 500, 0, 500, 500), 0);
    ASSERT_EQ(ggChart(4), 0);
    ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    ASSERT_EQ(ggChartAppear(3, 3, 0, 0, 500, 500, 500), 0);
    EXPECT_EQ(drawTrace(), test::traceOf({
                               // Chart 1 in the lower left quarter of the page.
                               "cc 1 255 0 0",
                               "l 0",
                               "ce 0",
                               "ct 1",
                               "cf 1 255 0 0",
                               "cn 0",
                               "pu",
                               "gm 0 4915",
                               "pd",
                               "gb 4",
                               "gs 0 4915",
                               "gs 16383 4915",
                               "gs 16383 16383",
                               "gs 0 16383",
                               "ge 0 4915",
                               // Chart 2 beside it; chart 4 follows the gap and is left out.
                               "cc 2 0 255 0",
                               "cf 2 0 255 0",
                               "pu",
                               "gm 16383 4915",
                               "pd",
                               "gb 4",
                               "gs 16383 4915",
                               "gs 32767 4915",
                               "gs 32767 16383",
                               "gs 16383 16383",
                               "ge 16383 4915",
                           }));
}

TEST_F(DocumentPass, FrameWithABorderOnlyIsAnOutlineAndWithoutColoursNothing) {
    ASSERT_EQ(ggChartAppear(0, 2, 5, 0, 0, 1000, 1000), 0);
    EXPECT_EQ(drawTrace(), test::traceOf({
                               "cc 2 0 255 0",
                               "l 0",
                               "ce 0",
                               "ct 0",
                               "cf 0 0 0 0",
                               "cn 0",
                               "pu",
                               "ms 0 4915",
                               "pd",
                               "pb 0 4915 5",
                               "ps 32767 4915",
                               "ps 32767 27852",
                               "ps 0 27852",
                               "ps 0 4915",
                               "pe 0 4915",
                           }));
    ASSERT_EQ(ggChartAppear(0, 0, 5, 0, 0, 1000, 1000), 0);
    EXPECT_EQ(drawTrace(), "");
}

TEST_F(DocumentPass, LayersFrameAndTextLinesComeInTheirOrder) {
    line(1, 13, 3);
    line(2, 12, 2);
    line(3, 11, 1);
    line(4, 10, 0);
    ASSERT_EQ(ggChartAppear(5, 5, 0, 0, 0, 1000, 1000), 0);
    ASSERT_EQ(ggTextFont(0, 0, 6), 0);
    ASSERT_EQ(ggTextLine(1, "I", 500, 500), 0);
    // Layer 0, the frame, layer 1, layer 2, the text, layer 3.
    EXPECT_EQ(lineColours(drawTrace()), "10 5 11 12 6 13 ");
}

TEST_F(DocumentPass, EveryPrimitiveType) {
    // An unfilled rectangle is its outline.
    int rx[] = {100, 300, -1}, ry[] = {100, 200};
    ASSERT_EQ(ggPrimitive(1, 1, 0, 1, 0, 1, 0, 0, rx, ry), 0);
    // A circle of radius 0 has one point and shows nothing.
    int cx[] = {500, 500, -1}, cy[] = {500, 500};
    ASSERT_EQ(ggPrimitive(2, 4, 2, 1, 47, 1, 0, 0, cx, cy), 0);
    // Collinear points of an arc give the segment from the first to the last.
    int ax[] = {0, 500, 1000, -1}, ay[] = {0, 500, 1000};
    ASSERT_EQ(ggPrimitive(3, 5, 0, 3, 0, 1, 0, 0, ax, ay), 0);
    // A polyline of line style 0 is not drawn.
    int px[] = {0, 1000, -1}, py[] = {1000, 0};
    ASSERT_EQ(ggPrimitive(4, 2, 0, 4, 0, 0, 0, 0, px, py), 0);
    // A filled polygon.
    int gx[] = {0, 100, 0, -1}, gy[] = {0, 0, 100};
    ASSERT_EQ(ggPrimitive(5, 3, 6, 5, 47, 1, 0, 0, gx, gy), 0);
    EXPECT_EQ(drawTrace(), test::traceOf({
                               "pu",
                               "ms 3276 7208",
                               "cc 1 255 0 0",
                               "l 0",
                               "pd",
                               "pb 3276 7208 5",
                               "ps 9830 7208",
                               "ps 9830 9502",
                               "ps 3276 9502",
                               "ps 3276 7208",
                               "pe 3276 7208",
                               "ce 0",
                               "ct 1",
                               "cf 2 0 255 0",
                               "cn 0",
                               "pu",
                               "gm 16383 16383",
                               "pd",  //
                               "pu",
                               "ms 0 4915",
                               "cc 3 255 255 0",
                               "pd",
                               "pb 0 4915 2",
                               "ps 32767 27852",
                               "pe 32767 27852",  //
                               "cc 5 255 0 255",
                               "cf 6 0 255 255",
                               "pu",
                               "gm 0 4915",
                               "pd",
                               "gb 3",
                               "gs 0 4915",
                               "gs 3276 4915",
                               "gs 0 7208",
                               "ge 0 4915",
                           }));
}

TEST_F(DocumentPass, CircleOfPointsSharingTheirXHasTheDistanceInYAsRadius) {
    // Centre (500, 500) and point (500, 600) are (500, 350) and (500, 420) in
    // the chart world: radius 70, which reaches 70 x 32767 / 1000 = 2293
    // virtual units to either side.
    int xs[] = {500, 500, -1}, ys[] = {500, 600};
    ASSERT_EQ(ggPrimitive(1, 4, 2, 1, 47, 1, 0, 0, xs, ys), 0);
    const std::string trace = drawTrace();
    EXPECT_NE(trace.find("gm 18676 16383"), std::string::npos) << trace;  // at 0 degrees
    EXPECT_NE(trace.find("gs 14090 16383"), std::string::npos) << trace;  // at 180 degrees
}

TEST_F(DocumentPass, ArcRunsFromTheFirstPointThroughTheSecondToTheThird) {
    // (100, 100), (200, 200), (300, 100) are (100, 70), (200, 140), (300, 70)
    // in the chart world: an arc of centre (200, 33), radius 106, drawn
    // clockwise over the top from 159 to 20 degrees (the angles of the end
    // points in whole degrees) in 140 points, sent in groups of 100.
    int xs[] = {100, 200, 300, -1}, ys[] = {100, 200, 100};
    ASSERT_EQ(ggPrimitive(1, 5, 0, 3, 0, 1, 0, 0, xs, ys), 0);
    const std::string trace = drawTrace();
    EXPECT_NE(trace.find("pb 3311 7240 100"), std::string::npos) << trace;
    int points = 0;
    int highest = 0;
    std::size_t at = 0;
    while ((at = trace.find("\nps ", at)) != std::string::npos) {
        ++points;
        const std::size_t y = trace.find(' ', at + 4) + 1;
        highest = std::max(highest, std::stoi(trace.substr(y)));
        ++at;
    }
    EXPECT_EQ(points, 139);  // every point after the first
    // The top of the arc: centre 33 + 106 in the chart world, in device rows.
    EXPECT_EQ(highest, 4915 + (139 * 32767 / 700) * 22937 / 32767);
}

TEST_F(DocumentPass, TextLineWithoutPositionGoesUnderThePreviousOneAcrossCharts) {
    ASSERT_EQ(ggTxtq(2), 0);  // device text shows the positions as they are sent
    ASSERT_EQ(ggTextJustification(1, 1), 0);
    ASSERT_EQ(ggTextLine(1, "A", 100, 500), 0);
    ASSERT_EQ(ggChart(2), 0);
    ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    ASSERT_EQ(ggTextLine(1, "B", 0, 0), 0);
    core::Template &doc = test::currentDocument();
    core::ChartObject *second =
        core::obFindBy(doc, core::kTextLine, core::TextLineField::Line, 1, 2);
    ASSERT_NE(second, nullptr);
    second->integer(core::TextLineField::X) = -1;
    // Line 1 of chart 1 at (100, 350) in the chart world; the line of chart 2
    // 5/4 of its character height 20 lower, at (100, 325).
    const std::string trace = drawTrace();
    EXPECT_NE(trace.find("bs 3276 16383\not 65\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("bs 3276 15564\not 66\n"), std::string::npos) << trace;

    // The position is kept from draw to draw: drawn again, chart 1 sets it
    // back and chart 2 repeats its place.
    const std::string again = drawTrace();
    EXPECT_NE(again.find("bs 3276 15564\not 66\n"), std::string::npos) << again;
}

// Values that no setter lets through (chart files and the generic field
// access store them unchecked) are held at their bounds instead of
// overflowing the arithmetic of the layout.
TEST_F(DocumentPass, FieldValuesBeyondTheirRangesAreHeldAtTheirBounds) {
    core::Template &doc = test::currentDocument();
    core::ChartObject *chart = core::currentChart(doc);
    ASSERT_NE(chart, nullptr);
    chart->integer(core::ChartField::X) = 1;
    chart->integer(core::ChartField::Width) = std::numeric_limits<int>::max();
    // A polyline out to a point far right of the page.
    int xs[] = {100, 200, -1}, ys[] = {500, 500};
    ASSERT_EQ(ggPrimitive(1, 2, 0, 1, 0, 1, 0, 0, xs, ys), 0);
    auto *block = static_cast<float *>(ggGetmem(5 * sizeof(float)));
    ASSERT_NE(block, nullptr);
    const float coordinates[] = {4.0F, 100.0F, 500.0F, 1e30F, 500.0F};
    std::copy(std::begin(coordinates), std::end(coordinates), block);
    ASSERT_EQ(ggPrimitiveCoords(1, block), 0);
    // A text line far right of the page in a style of a wild size.
    ASSERT_EQ(ggTxtq(2), 0);
    ASSERT_EQ(ggTextLine(1, "A", 100, 500), 0);
    ASSERT_EQ(ggTextLine(2, "B", 100, 500), 0);
    core::ChartObject *first =
        core::obFindBy(doc, core::kTextLine, core::TextLineField::Line, 1, 1);
    core::ChartObject *second =
        core::obFindBy(doc, core::kTextLine, core::TextLineField::Line, 2, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->integer(core::TextLineField::X) = std::numeric_limits<int>::max();
    second->integer(core::TextLineField::Y) = -1;
    core::ChartObject *style =
        core::obFind(doc, core::kTextAttributes, first->integer(core::TextLineField::Attributes));
    ASSERT_NE(style, nullptr);
    style->integer(core::TextAttributesField::Size) = std::numeric_limits<int>::max();

    const std::string trace = drawTrace();
    // The chart starts at 1 thousandth (32 virtual units) and reaches the
    // right edge of the page; the polyline runs from (100, 500) to that edge.
    EXPECT_NE(trace.find("ms 3305 16383\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("ps 32767 16383\n"), std::string::npos) << trace;
    // The text line stands at the right edge, and the line under it as well,
    // far below the page.
    EXPECT_NE(trace.find("bs 32767 16383\not 65\n"), std::string::npos) << trace;
    const std::size_t below = trace.find("\not 66\n");
    ASSERT_NE(below, std::string::npos) << trace;
    EXPECT_EQ(trace.substr(trace.rfind('\n', below - 1) + 1, 10), "bs 32767 -") << trace;
}

TEST_F(DocumentPass, BoxedVectorTextInTheTraceOfTheDevice) {
    ASSERT_EQ(ggTextFont(0, 0, 4), 0);
    ASSERT_EQ(ggTextJustification(1, 1), 0);
    ASSERT_EQ(ggTextSize(90), 0);
    ASSERT_EQ(ggTextBox(3, 1, 2), 0);
    ASSERT_EQ(ggTextLine(1, "L", 100, 100), 0);
    // Box (82, 48)..(190, 182): the text 72 x 90 at (100, 70) with margins
    // 18 and 22; then the strokes of L in the text colour.
    EXPECT_EQ(drawTrace(), test::traceOf({
                               "cc 1 255 0 0",
                               "l 0",
                               "ce 0",
                               "ct 1",
                               "cf 3 255 255 0",
                               "cn 0",
                               "pu",
                               "gm 2686 6487",
                               "pd",
                               "gb 4",
                               "gs 2686 6487",
                               "gs 6225 6487",
                               "gs 6225 10878",
                               "gs 2686 10878",
                               "ge 2686 6487",  //
                               "pu",
                               "ms 3276 9501",
                               "cc 4 0 0 255",
                               "pd",
                               "pb 3276 9501 3",
                               "ps 3276 7536",
                               "ps 4848 7536",
                               "pe 4848 7536",
                           }));
}

}  // namespace
}  // namespace qor::render
