// The SVG device of the shipped grafcap outlines its filled polygons: a
// filled rectangle with a border, drawn to SVG, converted by rsvg-convert and
// rendered by Ghostscript, shows its border colour along its edges (the
// device draws lines of one width) and its fill inside.
#include <gtest/gtest.h>

#include <cstdlib>

#include "object_trace.h"
#include "qor32.h"
#include "render_trace.h"

namespace qor::render {
namespace {

class SvgPage : public test::RenderTraceTest {};

TEST_F(SvgPage, FilledPolygonsKeepTheirOutline) {
    constexpr int kYellow = 3, kBlue = 4, kSolid = 47, kSolidLine = 1, kWidth = 5;
    ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    int xs[] = {200, 800, -1}, ys[] = {200, 500};
    ASSERT_EQ(ggPrimitive(1, 1, kYellow, kBlue, kSolid, kSolidLine, kWidth, 0, xs, ys), 0);
    ASSERT_EQ(ggDevice("svg", "page.svg"), 0);
    ASSERT_EQ(ggDraw(1), 0);
    ASSERT_EQ(std::system("rsvg-convert -f ps -o ./page.ps page.svg"), 0);
    // The picture shows the 1000 x 700 page whole: a chart-world point
    // (x, y) lands at column x W / 1000 and row (700 - y) H / 700.
    const test::Picture picture = test::renderPostScript("./page.ps");
    ASSERT_FALSE(picture.pixels.empty());
    const auto column = [&](int x) { return x * picture.width / 1000; };
    const int row = (700 - (140 + 350) / 2) * picture.height / 700;
    const test::Rgb blue{0, 0, 255};
    const auto edgeAt = [&](int x) {
        return picture.holds(blue, column(x) - 2, column(x) + 2, row, row);
    };
    EXPECT_TRUE(edgeAt(200)) << "the left edge";
    EXPECT_TRUE(edgeAt(800)) << "the right edge";
    EXPECT_EQ(picture.at(column(500), row), (test::Rgb{255, 255, 0})) << "inside";
}

}  // namespace
}  // namespace qor::render
