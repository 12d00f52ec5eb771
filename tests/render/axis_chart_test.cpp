// The axes of an axis chart on the trace device: the tick values that reach
// the page as grid lines and labels, grid lines at a framed data-space edge,
// text labels on the category axis, and a chart whose axes leave nothing to
// draw. Labels are device text here, so their characters and anchors show
// in the trace as they are sent.
#include "render/axis_chart.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <algorithm>
#include <cstdio>

#include "render_trace.h"

namespace qor::render {
namespace {

class AxisChartTrace : public test::RenderTraceTest {
  protected:
    void SetUp() override {
        RenderTraceTest::SetUp();
        ASSERT_EQ(ggTxtq(2), 0);
        char *data[] = {const_cast<char *>("4 10")};
        ASSERT_EQ(ggData(1, data), 0);
        // A user-placed data space: chart world x 100..900, y 70..420.
        ASSERT_EQ(ggDataSpaceStyle(2, 100, 100, 800, 500), 0);
    }

    // Every character written (ot lines), in the order sent.
    static std::string characters(const std::string &trace) {
        std::string out;
        std::istringstream in(trace);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("ot ", 0) == 0) out += static_cast<char>(std::stoi(line.substr(3)));
        return out;
    }

    // Two-point polylines (pb x0 y 2, ps x1 y) across the whole data space.
    static int horizontalLines(const std::string &trace, int left, int right) {
        int count = 0;
        std::istringstream in(trace);
        std::string line, next;
        while (std::getline(in, line)) {
            int x0 = 0, y0 = 0, n = 0, x1 = 0, y1 = 0;
            if (std::sscanf(line.c_str(), "pb %d %d %d", &x0, &y0, &n) != 3 || n != 2) continue;
            if (!std::getline(in, next)) break;
            if (std::sscanf(next.c_str(), "ps %d %d", &x1, &y1) == 2 && y0 == y1 &&
                std::min(x0, x1) == left && std::max(x0, x1) == right)
                ++count;
        }
        return count;
    }
};

TEST_F(AxisChartTrace, ValueAxisLabelsFollowTheScaleAndCategoriesTheirList) {
    ASSERT_EQ(ggTickLabelType(0, 0, 3), 0);
    ASSERT_EQ(ggTickLabelChar(0, 0, "North|South"), 0);
    // The categories take the names of the list (axis 0 comes first); 4 and
    // 10 scale to 0..12 in steps of 2.
    EXPECT_EQ(characters(drawTrace()), "NorthSouth024681012");
}

TEST_F(AxisChartTrace, GridLinesAtAFramedEdgeAreLeftOut) {
    // Grid lines of style 1 (solid) on the value axis: 0 .. 12 in steps of 2
    // give 7 lines over the data space, chart-world x 100..900 (trace x 3276
    // .. 29490), and axis 0's line runs there too; with a border colour the
    // two grid lines at the frame's edges go.
    ASSERT_EQ(ggTickMark(1, 0, 12312, 12312, 12312, 0, 1, 1, 1, 0), 0);
    EXPECT_EQ(horizontalLines(drawTrace(), 3276, 29490), 8);
    ASSERT_EQ(ggDataSpaceAppear(0, 2, 1), 0);
    EXPECT_EQ(horizontalLines(drawTrace(), 3276, 29490), 6);
}

TEST_F(AxisChartTrace, EqualLimitsLeaveOnlyTheFrameAndTexts) {
    ASSERT_EQ(ggAxisScale(1, 2, 2, 5, 5), 0);
    ASSERT_EQ(ggTextLine(1, "T", 500, 900), 0);
    EXPECT_EQ(characters(drawTrace()), "T");
}

}  // namespace
}  // namespace qor::render
