// Golden traces of the three polygon methods, box recognition and hatching.
#include <cstdlib>

#include "kernel/kernel_trace.h"

namespace qor::test {
namespace {

using namespace qor::kernel;

// Draws small polygons through the kernel and checks what reaches a recording device. The table
// cases go through PolygonTrace, which compares the complete trace, while the later tests pick out
// single operations and check their geometry or number. Opening a KernelTrace loads the entry and
// opens the kernel, so it comes before any drawing; fill attributes are then set ahead of the
// polygon they apply to. The square helper returns to its first corner, so it supplies five
// points, and the expected counts depend on that.
void square(int x0, int y0, int x1, int y1) {
    kernelPolygonBegin();
    kernelMoveTo(x0, y0);
    kernelLineTo(x1, y0);
    kernelLineTo(x1, y1);
    kernelLineTo(x0, y1);
    kernelLineTo(x0, y0);
    kernelPolygonEnd();
}

// Only sets state. In the device fills of methods 1 and 2 the values appear ahead of the points:
// filledWith(2, 0) is traced as "cf 2" and "cn 0".
void filledWith(int colour, int pattern) {
    kernelSetAttribute(Attribute::FillType, 1);
    kernelSetFillColor(colour);
    kernelSetAttribute(Attribute::FillPattern, pattern);
}

class PolygonTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(PolygonTrace, SendsExactly) {
    const TraceCase &c = GetParam();
    // Must precede draw(): the constructor opens the kernel on this entry, and the destructor
    // closes it again before the next case.
    KernelTrace trace(c.entry);
    c.draw();
    // Comes before the comparison so that whatever ending the picture sends is held to the golden
    // trace too.
    kernelEndPicture();
    EXPECT_EQ(trace.text(), c.expected);
}

const TraceCase kPolygonCases[] = {
    {"MethodOneFilledTriangle", ":pl#1:",
     [] {
         filledWith(2, 0);
         kernelPolygonBegin();
         kernelMoveTo(0, 0);
         kernelLineTo(10, 0);
         // The repeated point leaves no mark in the trace: "gs 10 0" appears once, and the count
         // is "gb 3", one less than the four remaining points.
         kernelLineTo(10, 0);
         kernelLineTo(0, 10);
         kernelLineTo(0, 0);
         kernelPolygonEnd();
     },
     traceOf({"l0 0", "ct 1", "cf 2", "cn 0", "pu", "gm 0 0", "pd", "gb 3", "gs 0 0", "gs 10 0",
              "gs 0 10", "ge 0 0"})},
    {"MethodOneOutlineIsAPolyline", ":pl#1:pw#1:",
     [] {
         kernelSetAttribute(Attribute::FillType, 0);
         // With fill type 0 no g operation is sent. All five points go out as one polyline, "pb 0
         // 0 5", whose last point is sent with pe.
         square(0, 0, 10, 10);
     },
     traceOf({"l0 0", "ct 0", "pu", "ms 0 0", "pd", "pb 0 0 5", "ps 10 0", "ps 10 10", "ps 0 10",
              "ps 0 0", "pe 0 0"})},
    {"MethodTwoRecognisesABoxAndOutlinesIt", ":pl#2:nv#1:nb#1:mp#4:pw#1:",
     [] {
         filledWith(2, 0);
         // Differs from fill colour 2, so "cc 1" shows that box and outline are drawn in the line
         // colour after the fill.
         kernelSetLineColor(1);
         // The five outline points are split into polylines of 4 and 2. The second starts again at
         // 0 50, where the first ended; without that shared point the last edge would be missing.
         square(0, 0, 100, 50);
     },
     traceOf({"ct 1",     "cf 2",          "cn 0",      "pu",        "gm 0 0",  "pd",
              "gb 4",     "gs 0 0",        "gs 100 0",  "gs 100 50", "gs 0 50", "ge 0 0",
              "cc 1",     "bx 0 0 100 50", "pu",        "ms 0 0",    "l0 0",    "pd",
              "pb 0 0 4", "ps 100 0",      "ps 100 50", "ps 0 50",   "pe 0 50", "pb 0 50 2",
              "ps 0 0",   "pe 0 0"})},
    {"MethodTwoWithoutOutline", ":pl#2:",
     [] {
         filledWith(2, 0);
         // The value 1 suppresses the outline here: the trace ends with the fill's ge.
         kernelSetAttribute(Attribute::Outline, 1);
         square(0, 0, 10, 10);
     },
     traceOf({"ct 1", "cf 2", "cn 0", "pu", "gm 0 0", "pd", "gb 4", "gs 0 0", "gs 10 0", "gs 10 10",
              "gs 0 10", "ge 0 0"})},
    {"MethodTwoOutlineWithDeviceLines", ":pl#2:",
     [] {
         filledWith(2, 0);
         kernelPolygonBegin();
         kernelMoveTo(0, 0);
         kernelLineTo(10, 0);
         // The path is left open. The outline has just the two drawn edges, with no ds from 0 10
         // back to 0 0, and three points give "gb 2".
         kernelLineTo(0, 10);
         kernelPolygonEnd();
     },
     traceOf({"ct 1", "cf 2", "cn 0", "pu", "gm 0 0", "pd", "gb 2", "gs 0 0", "gs 10 0", "ge 0 10",
              "l0 0", "pu", "ms 0 0", "pd", "ds 0 0 10 0", "ds 10 0 0 10"})},
    // Pattern 2: angle index 2 (horizontal), spacing 1 = 1000 / 25 made odd.
    {"MethodThreeHatchesHorizontally", ":pl#3:rd#1000:",
     [] {
         filledWith(2, 2);
         // Lines lie at y = 0, 41 and 82; the next, 123, is outside. They stop one unit short of
         // the sides, at 1 and 99, and alternate in direction, so the pen starts each line on the
         // side where it finished the last. The four edges follow as the outline.
         square(0, 0, 100, 100);
     },
     traceOf({"pu",
              "ms 0 0",
              "cc 2",
              "ci 0",
              "l0 0",
              "ms 1 0",
              "pd",
              "ds 1 0 99 0",
              "pu",
              "ms 99 41",
              "pd",
              "ds 99 41 1 41",
              "pu",
              "ms 1 82",
              "pd",
              "ds 1 82 99 82",
              "cw 0",
              "pu",
              "ms 0 0",
              "pd",
              "ds 0 0 100 0",
              "ds 100 0 100 100",
              "ds 100 100 0 100",
              "ds 0 100 0 0"})},
    {"MethodThreeSendsARecognisedBox", ":pl#3:pf#4:mp#4:",
     [] {
         filledWith(3, 5);
         kernelSetAttribute(Attribute::Outline, 1);
         // One bx replaces both the hatch lines and the fill points, and pattern 5 does not appear
         // in the trace.
         square(0, 0, 100, 50);
     },
     traceOf({"cc 3", "ci 0", "l0 0", "bx 0 0 100 50"})},
    {"MethodThreeLetsTheDeviceFillSolid", ":pl#3:pf#1:",
     [] {
         // Pattern 47 is passed on as "cn 47" and the points follow as a device fill, without a
         // single hatch line.
         filledWith(1, 47);
         kernelSetAttribute(Attribute::Outline, 1);
         kernelPolygonBegin();
         kernelMoveTo(0, 0);
         kernelLineTo(10, 0);
         kernelLineTo(0, 10);
         kernelPolygonEnd();
     },
     traceOf({"cc 1", "ci 0", "l0 0", "ct 1", "cf 1", "cn 47", "gb 2", "gs 0 0", "gs 10 0",
              "ge 0 10"})},
    // pf 3 fills everything solid: pattern 47, vertical lines fd apart.
    {"SolidHatchOfABoxWithoutBoxRecognition", ":pl#3:pf#3:fd#40:",
     [] {
         filledWith(1, 0);
         // The golden trace still contains the four edges after "cw 0": for this solid hatch the
         // outline is drawn even with the attribute at 1.
         kernelSetAttribute(Attribute::Outline, 1);
         // With fd at 40 the lines stand at x = 0, 40 and 80, since 120 is outside. Unlike the
         // pattern spacing, 40 is not made odd. Each line runs between y = 1 and y = 9.
         square(0, 0, 100, 10);
     },
     traceOf({"pu",
              "ms 0 0",
              "cc 1",
              "ci 0",
              "l0 0",
              "ms 0 1",
              "pd",
              "ds 0 1 0 9",
              "pu",
              "ms 40 9",
              "pd",
              "ds 40 9 40 1",
              "pu",
              "ms 80 1",
              "pd",
              "ds 80 1 80 9",
              "cw 0",
              "pu",
              "ms 0 0",
              "pd",
              "ds 0 0 100 0",
              "ds 100 0 100 10",
              "ds 100 10 0 10",
              "ds 0 10 0 0"})},
    {"SolidHatchSendsABoxToADeviceWithBx", ":pl#3:pf#3:mp#4:bx=B:",
     [] {
         filledWith(1, 0);
         kernelSetAttribute(Attribute::Outline, 1);
         // Same square as in the preceding case, but the entry adds mp#4 and bx: the three
         // vertical lines become one bx, while the edges are still drawn.
         square(0, 0, 100, 10);
     },
     traceOf({"pu", "ms 0 0", "cc 1", "ci 0", "l0 0", "bx 0 0 100 10", "cw 0", "ms 0 0", "pd",
              "ds 0 0 100 0", "ds 100 0 100 10", "ds 100 10 0 10", "ds 0 10 0 0"})},
    {"SecondBeginDiscardsThePolygon", ":pl#1:",
     [] {
         filledWith(2, 0);
         kernelPolygonBegin();
         kernelMoveTo(0, 0);
         kernelLineTo(10, 0);
         kernelLineTo(0, 10);
         // Drops the three points collected so far. The trace has the fill settings and a gm, but
         // no gb, gs or ge.
         kernelPolygonBegin();
         kernelPolygonEnd();
     },
     traceOf({"l0 0", "ct 1", "cf 2", "cn 0", "pu", "gm 0 0", "pd"})},
};

INSTANTIATE_TEST_SUITE_P(Kernel, PolygonTrace, ::testing::ValuesIn(kPolygonCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Pattern 9: angle index 3 (45 degrees) and spacing index 2 (1000 / 50 made
// odd: 21). Every span is diagonal and neighbouring lines are 21 apart.
TEST(KernelHatch, PatternNineIsDiagonalAtTheSecondSpacing) {
    KernelTrace trace(":pl#3:rd#1000:");
    filledWith(2, 9);
    // Keeps outline edges out of the ds lines, which would otherwise fail the diagonal check
    // below.
    kernelSetAttribute(Attribute::Outline, 1);
    square(0, 0, 200, 200);
    const std::vector<std::string> spans = trace.linesOf("ds");
    // Keeps the loops from passing on an empty trace. In this square x + y runs from 0 to 400, and
    // steps of about 29.7 leave room for some 13 lines.
    ASSERT_GE(spans.size(), 10u);
    std::vector<int> offsets;
    for (const std::string &line : spans) {
        int x0, y0, x1, y1;
        ASSERT_EQ(std::sscanf(line.c_str(), "ds %d %d %d %d", &x0, &y0, &x1, &y1), 4);
        // Equal width and height mean 45 degrees; the one unit allows for rounding to whole
        // coordinates.
        EXPECT_LE(std::abs(std::abs(x1 - x0) - std::abs(y1 - y0)), 1) << line;
        // The sign of the product is the same whichever end the span is drawn from, so alternating
        // directions do not matter.
        EXPECT_LT((x1 - x0) * (y1 - y0), 0) << line;  // lines fall to the right
        offsets.push_back(x0 + y0);
    }
    // x + y is constant along a line; neighbours differ by 21 sqrt 2.
    for (std::size_t i = 1; i < offsets.size(); ++i)
        EXPECT_NEAR(std::abs(offsets[i] - offsets[i - 1]), 21 * 1.41421356, 2.0);
}

TEST(KernelHatch, CrossHatchPatternDrawsTwoDirections) {
    KernelTrace trace(":pl#3:rd#1000:");
    filledWith(2, 5);  // angle index 5: horizontal and vertical
    kernelSetAttribute(Attribute::Outline, 1);
    square(0, 0, 100, 100);
    int horizontal = 0, vertical = 0;
    for (const std::string &line : trace.linesOf("ds")) {
        int x0, y0, x1, y1;
        ASSERT_EQ(std::sscanf(line.c_str(), "ds %d %d %d %d", &x0, &y0, &x1, &y1), 4);
        // Two separate tests, not an else: a span of zero length would count in both directions
        // and upset the totals.
        if (y0 == y1) ++horizontal;
        if (x0 == x1) ++vertical;
    }
    EXPECT_EQ(horizontal, 3);  // at 0, 41 and 82; no outline
    EXPECT_EQ(vertical, 3);
}

// Two combs of 149 teeth on a spine: the lower teeth end below the hatch line
// at 202, the upper ones start below it. Edges that have ended make room for
// the edges that start, so the line crosses every upper tooth.
TEST(KernelHatch, EndedEdgesMakeRoomForNewOnes) {
    // 2500 / 25 is 100, made odd 101, so the hatch lines fall at y = 0, 101 and 202.
    KernelTrace trace(":pl#3:rd#2500:");
    filledWith(2, 2);  // horizontal lines 101 apart
    kernelSetAttribute(Attribute::Outline, 1);
    // 149 teeth give 1 + 298 + 298 + 1 = 598 points, which fits the 600 that the buffer test below
    // finds kept. One more tooth would make 602 and lose the end of the contour.
    constexpr int kTeeth = 149, kPitch = 20;
    kernelPolygonBegin();
    kernelMoveTo(0, 150);
    for (int i = 0; i < kTeeth; ++i) {
        kernelLineTo(kPitch * i + kPitch / 2, 0);
        kernelLineTo(kPitch * (i + 1), 150);
    }
    // Runs from right to left to continue the contour from the end of the lower comb at x = 2980;
    // going left to right would make the outline cross itself.
    for (int i = kTeeth - 1; i >= 0; --i) {
        kernelLineTo(kPitch * (i + 1), 160);
        kernelLineTo(kPitch * i + kPitch / 2, 300);
    }
    kernelLineTo(0, 160);
    kernelPolygonEnd();
    int lower = 0, upper = 0;
    for (const std::string &line : trace.linesOf("ds")) {
        int x0, y0, x1, y1;
        ASSERT_EQ(std::sscanf(line.c_str(), "ds %d %d %d %d", &x0, &y0, &x1, &y1), 4);
        // Spans at y = 0, where the lower teeth have their tips, are left out of both counts.
        if (y0 == 101 && y1 == 101) ++lower;
        if (y0 == 202 && y1 == 202) ++upper;
    }
    EXPECT_EQ(lower, kTeeth);
    EXPECT_EQ(upper, kTeeth);
}

TEST(KernelPolygons, VerticesBeyondTheBufferAreDropped) {
    KernelTrace trace(":pl#1:");
    filledWith(2, 0);
    kernelPolygonBegin();
    kernelMoveTo(0, 0);
    // x grows at every step, so no point repeats its predecessor and all 701 compete for room.
    for (int i = 1; i <= 700; ++i) kernelLineTo(i, i % 2);
    kernelPolygonEnd();
    // The count is one less than the number of points, so 599 means 600 were kept.
    EXPECT_EQ(trace.linesOf("gb"), std::vector<std::string>{"gb 599"});
    // The last kept point is sent as ge, which leaves 599 gs lines.
    EXPECT_EQ(trace.linesOf("gs").size(), 599u);
}

}  // namespace
}  // namespace qor::test
