// The drawing layer: sine table, world and chart-world mappings, clipping of
// lines and polygons, the 3-D view, and line and fill attributes for the
// device, checked by what reaches the kernel's device port.
#include "render/drawing_layer.h"

#include <cmath>

#include "kernel/kernel_trace.h"
#include "render/clipping.h"
#include "render/sine_table.h"
#include "render/view3d.h"

namespace qor::test {
namespace {

using namespace qor::render;

// Written out here so that the reference values use the double nearest to pi and no platform macro
// such as M_PI.
constexpr double kPi = 3.14159265358979323846;

// Checks the table entry by entry first, then the functions isin and icos against the standard
// library. A wrong entry and a wrong reduction of the angle therefore fail at different places.
TEST(SineTable, MatchesTheSineOfEveryWholeDegree) {
    for (int d = 0; d < kSineTableSize; ++d)
        EXPECT_NEAR(kSineTable[d], std::sin(d * kPi / 180), 1e-15) << d;
    // Two full turns either way make the functions bring negative angles and angles past 360 back
    // into range. The tolerance is wider than for the table because d * kPi / 180 reaches about
    // 12.6, where rounding of the argument alone costs around 1e-15.
    for (int d = -720; d <= 720; ++d) {
        EXPECT_NEAR(isin(d), std::sin(d * kPi / 180), 1e-14) << d;
        EXPECT_NEAR(icos(d), std::cos(d * kPi / 180), 1e-14) << d;
    }
}

TEST(SineTable, ScaledValuesTruncate) {
    EXPECT_EQ(kSineTable[30], 0.5);  // the nearest double, not sin of a rounded pi / 6
    // Depends on the exact 0.5 above: an entry one step below it would give 499.99..., which
    // truncates to 499.
    EXPECT_EQ(rsin(1000, 30), 500);
    EXPECT_EQ(rcos(1000, 60), 500);
    EXPECT_EQ(rsin(1000, 210), -500);
    // The product is -707.1..., so -707 shows truncation towards zero; rounding down would give
    // -708.
    EXPECT_EQ(rcos(-1000, 45), -707);
}

// The drawing layer keeps its viewport, window, view and attributes between calls, so every test
// starts from a reset. Each test makes its own KernelTrace, because the device entry passed to it
// differs from test to test.
class DrawingLayerTest : public ::testing::Test {
  protected:
    void SetUp() override { resetDrawingLayer(); }
};

// The window of 10 by 100 on a viewport of 1000 by 2000 gives 100 units per world unit in x and 20
// in y. So 5 becomes 1000 + 500, and 50 becomes 1000 + 1000.
TEST_F(DrawingLayerTest, WorldToVirtualThroughWindowAndViewport) {
    KernelTrace trace("");
    setViewport(1000, 2000, 1000, 3000);
    setWindow(0, 10, 0, 100);
    EXPECT_EQ(worldToVirtualX(5), 1500);
    EXPECT_EQ(worldToVirtualY(50), 2000);
    // Unlimited, the result would be 1000 - 100 * 100 = -9000.
    EXPECT_EQ(worldToVirtualX(-100), 0);  // limited to the virtual space
    // The x extent is -10 and the y extent 0, so both the reversed and the empty window must end
    // in the fallback scale rather than a negative scale or a division by zero.
    setWindow(10, 0, 0, 0);               // scales that are not positive
    EXPECT_DOUBLE_EQ(scaleX(), 32767);
    EXPECT_DOUBLE_EQ(scaleY(), 32767);
}

// The viewport is 10000 by 7000 for a page of 1000 by 700, ten units per page unit both ways. Page
// x 500 gives 1000 + 5000 and page y 350 gives 2000 + 3500, while depth 100 gives 1000 with no
// viewport offset.
TEST_F(DrawingLayerTest, ChartWorldMapping) {
    KernelTrace trace("");
    setPage(1000, 700);
    setViewport(1000, 11000, 2000, 9000);
    set3DView(30, 70, 0, 0, 0, 10000, 1000);
    EXPECT_EQ(pageToVirtualX(500), 6000);
    EXPECT_EQ(pageToVirtualY(350), 5500);
    EXPECT_EQ(pageToVirtualZ(100), 1000);
}

TEST_F(DrawingLayerTest, PageMovesAndRelativeMoves) {
    KernelTrace trace("");
    setPage(1000, 1000);
    setViewport(0, 10000, 0, 10000);
    movePage3(100, 100, 0);
    linePage3(300, 100, 0);
    // The pen stands at (3000, 1000) in virtual units, and the offset scales by ten to (1000,
    // 500). The next segment therefore starts at (4000, 1500), with nothing drawn in between. The
    // line3 call after it takes virtual units, unlike linePage3.
    moveRelative(100, 50);  // page thousandths from the current point
    line3(9000, 4000, 0);
    kernel::kernelEndPicture();
    EXPECT_EQ(trace.linesOf("ds"),
              (std::vector<std::string>{"ds 1000 1000 3000 1000", "ds 4000 1500 9000 4000"}));
}

TEST_F(DrawingLayerTest, FacesAndPagePolygonsAreProjected) {
    KernelTrace trace(":pl#1:");
    setPage(1000, 1000);
    setViewport(0, 10000, 0, 10000);
    set3DView(30, 70, 0, 0, 0, 10000, 1000);
    setFillShown(true);
    setFill(1, 0);
    const std::int32_t xs[] = {100, 200, 200};
    const std::int32_t ys[] = {100, 100, 200};
    const std::int32_t zs[] = {50, 50, 50};
    faces3D(xs, ys, zs, 3);
    polygonPage(xs, ys, 3);
    std::vector<std::string> expected;
    // Faces are sent before the flat polygon, so their depth of 500 comes first and the polygon's
    // depth 0 second.
    for (const std::int32_t z : {500, 0})
        for (int i = 0; i < 3; ++i) {
            const ViewPoint p = project(xs[i] * 10, ys[i] * 10, z);
            expected.push_back("gs " + std::to_string(p.x) + " " + std::to_string(p.y));
        }
    // The face at depth 50 thousandths (500 units) lies right of and above the
    // flat polygon.
    EXPECT_EQ(trace.linesOf("gs"), expected);
    // The expected points come from project itself, so the comparison above would still hold if
    // depth had no effect. This check rules that out.
    EXPECT_NE(expected[0], expected[3]);
}

// One line from a start to an end point in virtual units, with the complete text the device port
// must record for it. An empty text means that not even a move is sent.
struct ClipCase {
    const char *name;
    ClipPoint from, to;
    std::string expected;
};
// Lets GoogleTest print the case name in a failure instead of the raw bytes of the struct.
void PrintTo(const ClipCase &c, std::ostream *os) {
    *os << c.name;
}

class ClippedLine : public ::testing::TestWithParam<ClipCase> {};

// The whole trace is compared, not just the segments, so a superfluous pen movement fails as well.
// The picture has to be ended before the trace is read.
TEST_P(ClippedLine, SendsTheVisiblePart) {
    resetDrawingLayer();
    KernelTrace trace("");
    setViewport(1000, 2000, 1000, 2000);
    setClipping(true);
    const ClipCase &c = GetParam();
    move3(c.from.x, c.from.y, 0);
    line3(c.to.x, c.to.y, 0);
    kernel::kernelEndPicture();
    EXPECT_EQ(trace.text(), c.expected);
}

// All cases use the viewport 1000..2000 in both directions. Cuts on lines truncate: from (0, 1000)
// to (3000, 2000) the slope is 1/3, so y is 1333.3 at x = 1000 and 1666.7 at x = 2000, sent as
// 1333 and 1666. End points must not be limited to the virtual space before the cut: (101500,
// 41500) pulled back to (32767, 32767) would turn the slope of 0.4 into 1 and move the exit from
// (2000, 1700) to (2000, 2000).
const ClipCase kClipCases[] = {
    {"InsideToFarOutsideIsCutAtTheEdge",
     {1500, 1500, 0},
     {5000, 1500, 0},
     traceOf({"pu", "ms 1500 1500", "pd", "ds 1500 1500 2000 1500", "pe 2000 1500"})},
    {"OutsideToInsideStartsWithAMoveAtTheEdge",
     {0, 1500, 0},
     {1500, 1500, 0},
     traceOf({"pu", "ms 1000 1500", "pd", "ds 1000 1500 1500 1500", "pe 1500 1500"})},
    {"BothOutsideOnOneSideDrawNothing", {0, 0, 0}, {500, 900, 0}, ""},
    {"AcrossTheWholeViewport",
     {0, 1000, 0},
     {3000, 2000, 0},
     traceOf({"pu", "ms 1000 1333", "pd", "ds 1000 1333 2000 1666", "pe 2000 1666"})},
    // Beyond the virtual space the line keeps its slope (0.4) up to the edge.
    {"BeyondTheVirtualSpaceKeepsItsDirection",
     {1500, 1500, 0},
     {101500, 41500, 0},
     traceOf({"pu", "ms 1500 1500", "pd", "ds 1500 1500 2000 1700", "pe 2000 1700"})},
    {"FromBeyondTheVirtualSpaceBack",
     {-98500, 1500, 0},
     {1500, 1900, 0},
     traceOf({"pu", "ms 1000 1898", "pd", "ds 1000 1898 1500 1900", "pe 1500 1900"})},
};

// The case name becomes part of the test name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(DrawingLayer, ClippedLine, ::testing::ValuesIn(kClipCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The repeated point (10, 0) is dropped, which leaves three points including the start. That count
// precedes the points in "pb 0 0 3", so the run can be written only once it is complete, here when
// the picture ends.
TEST_F(DrawingLayerTest, LineRunsOnWithoutMovesAndEndsWhereThePenIs) {
    KernelTrace trace(":pw#1:");
    setViewport(0, 32767, 0, 32767);
    move3(0, 0, 0);
    line3(10, 0, 0);
    line3(10, 0, 0);
    line3(10, 10, 0);
    kernel::kernelEndPicture();
    EXPECT_EQ(trace.text(),
              traceOf({"pu", "ms 0 0", "pd", "pb 0 0 3", "ps 10 0", "ps 10 10", "pe 10 10"}));
}

// The second line lies wholly right of the viewport and sends nothing. The third enters at (2000,
// 1800), which needs a pen-up move; without it the device would join the exit and entry points
// along the edge.
TEST_F(DrawingLayerTest, LeavingAndReenteringTheViewportMovesAtTheEdge) {
    KernelTrace trace("");
    setViewport(1000, 2000, 1000, 2000);
    setClipping(true);
    move3(1500, 1500, 0);
    line3(2500, 1500, 0);
    line3(2500, 1800, 0);
    line3(1500, 1800, 0);
    kernel::kernelEndPicture();
    EXPECT_EQ(trace.text(),
              traceOf({"pu", "ms 1500 1500", "pd", "ds 1500 1500 2000 1500", "pe 2000 1500", "pu",
                       "ms 2000 1800", "pd", "ds 2000 1800 1500 1800", "pe 1500 1800"}));
}

TEST_F(DrawingLayerTest, PolygonAcrossACornerIsCutAlongTheViewport) {
    KernelTrace trace(":pl#1:");
    setViewport(1000, 2000, 1000, 2000);
    setClipping(true);
    setFill(2, 0);
    setFillShown(true);
    const std::int32_t xs[] = {1500, 2500, 2500, 1500};
    const std::int32_t ys[] = {1500, 1500, 2500, 2500};
    polygonVirtual(xs, ys, 4);
    // The outline starts where the closing edge from (1500, 2500) to (1500, 1500) crosses y =
    // 2000. The count of 4 leaves out the closing point, which repeats this first vertex in "ge".
    const std::vector<std::string> expected = {"gs 1500 2000", "gs 1500 1500", "gs 2000 1500",
                                               "gs 2000 2000"};
    EXPECT_EQ(trace.linesOf("gb"), std::vector<std::string>{"gb 4"});
    EXPECT_EQ(trace.linesOf("gs"), expected);
    EXPECT_EQ(trace.linesOf("ge"), std::vector<std::string>{"ge 1500 2000"});
}

// Window and viewport are equal, so world coordinates can be read as virtual ones. The far vertex
// is beyond 32767 and must reach the clipping unlimited, or both edges leading to it would change
// direction.
TEST_F(DrawingLayerTest, WorldPolygonBeyondTheVirtualSpaceIsCutWhereItsEdgesCross) {
    KernelTrace trace(":pl#1:");
    setViewport(1000, 2000, 1000, 2000);
    setWindow(1000, 2000, 1000, 2000);
    setClipping(true);
    setFill(2, 0);
    setFillShown(true);
    const float xs[] = {1500, 101500, 1500};
    const float ys[] = {1500, 41500, 1900};
    // The viewport corner (2000, 2000) is inserted between the two cuts. The x of 1752.5 arrives
    // as 1753, so this path rounds where the line cases truncate.
    polygonWorld(xs, ys, 3);
    // The edges towards the far vertex cross x = 2000 at y = 1700 and
    // y = 2000 at x = 1752.5.
    EXPECT_EQ(trace.linesOf("gs"),
              (std::vector<std::string>{"gs 1500 1500", "gs 2000 1700", "gs 2000 2000",
                                        "gs 1753 2000", "gs 1500 1900"}));
}

TEST_F(DrawingLayerTest, PolygonWithoutClippingIsClosed) {
    KernelTrace trace(":pl#1:");
    setFill(2, 0);
    setFillShown(true);
    const std::int32_t xs[] = {0, 100, 0};
    const std::int32_t ys[] = {0, 0, 100};
    polygonVirtual(xs, ys, 3);
    EXPECT_EQ(trace.linesOf("gb"), std::vector<std::string>{"gb 3"});
    EXPECT_EQ(trace.linesOf("ge"), std::vector<std::string>{"ge 0 0"});
}

TEST_F(DrawingLayerTest, PolygonOutsideTheViewportSendsNoVertex) {
    KernelTrace trace(":pl#1:");
    setViewport(1000, 2000, 1000, 2000);
    setClipping(true);
    // With the fill shown, an empty trace can only come from the clipping, not from a fill that is
    // switched off.
    setFillShown(true);
    const std::int32_t xs[] = {0, 500, 0};
    const std::int32_t ys[] = {0, 0, 500};
    polygonVirtual(xs, ys, 3);
    EXPECT_TRUE(trace.linesOf("gb").empty());
    EXPECT_TRUE(trace.linesOf("gm").empty());
}

TEST_F(DrawingLayerTest, ViewThirtySeventy) {
    KernelTrace trace("");
    setViewport(0, 32767, 0, 32767);
    set3DView(30, 70, 500, 500, 0, 10000, 1000);
    EXPECT_FALSE(isFlatView());
    // The origin is (5000, 5000) at depth 0: unchanged.
    EXPECT_EQ(project(5000, 5000, 0), (ViewPoint{5000, 5000}));
    // Depth 1000: right by 1000 sin 30, up by 1000 cos 70 cos 30.
    const ViewPoint p = project(5000, 5000, 1000);
    EXPECT_EQ(p.x, 5000 + 500);
    // The shift is 1000 * 0.342 * 0.866 = 296.2, so y is 5296; the added 0.5 rounds to the nearest
    // unit.
    EXPECT_EQ(p.y, 5000 + static_cast<int>(
                              1000 * std::cos(70 * kPi / 180) * std::cos(30 * kPi / 180) + 0.5));
    // Projecting and undoing it at the same depth must return the start point. Both directions
    // round to whole units, hence the small tolerances.
    for (const ViewPoint q : {ViewPoint{5000, 5000}, ViewPoint{7000, 3000}, ViewPoint{100, 9000}}) {
        const ViewPoint projected = project(q.x, q.y, 1500);
        const ViewPoint back = unproject(projected.x, projected.y, 1500);
        EXPECT_NEAR(back.x, q.x, 1);
        EXPECT_NEAR(back.y, q.y, 2);
    }
}

TEST_F(DrawingLayerTest, FlatViewLeavesPointsAndTakesTheLastSentPoint) {
    KernelTrace trace("");
    setViewport(0, 32767, 0, 32767);
    set3DView(30, 70, 0, 0, 0, 10000, 1000);
    move3(1000, 1000, 0);
    line3(1000, 1000, 2000);  // projected to the right and up
    const ViewPoint sent = project(1000, 1000, 2000);
    // At the angles 0 and 90 both sin 0 and cos 90 vanish, so depth no longer shifts a point. The
    // pen stays where the device has it, at the projected point, and not at the unprojected (1000,
    // 1000).
    set3DView(0, 90, 0, 0, 0, 0, 1000);
    EXPECT_TRUE(isFlatView());
    EXPECT_EQ(project(123, 456, 789), (ViewPoint{123, 456}));
    line3(sent.x, 0, 0);  // continues from the last point sent
    kernel::kernelEndPicture();
    const auto segments = trace.linesOf("ds");
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1], "ds " + std::to_string(sent.x) + " " + std::to_string(sent.y) + " " +
                               std::to_string(sent.x) + " 0");
}

// The same style is cut into dashes by the layer on the first device and left to the device on the
// second, where the line of 5000 units arrives as one segment.
TEST_F(DrawingLayerTest, LineStyleThreeBySoftwareOrHardware) {
    {
        // ls 1: software dash of entry 3 (code 138: type 2, scale 3), the first
        // element 3 x 3 x 96 units long.
        KernelTrace trace(":ls#1:hd#2:");
        setLine(1, 3, 0);
        move3(0, 0, 0);
        line3(5000, 0, 0);
        kernel::kernelEndPicture();
        ASSERT_FALSE(trace.linesOf("ds").empty());
        EXPECT_EQ(trace.linesOf("ds")[0], "ds 0 0 864 0");
        EXPECT_EQ(trace.linesOf("l0"), std::vector<std::string>{"l0 0"});
    }
    // The fixture resets only once per test, so the second device needs its own reset to start
    // without the first one's line state. The braces end the first trace before the second begins.
    resetDrawingLayer();
    {
        KernelTrace trace(":ls#3:");
        setLine(1, 3, 0);
        move3(0, 0, 0);
        line3(5000, 0, 0);
        kernel::kernelEndPicture();
        EXPECT_EQ(trace.linesOf("l1"), std::vector<std::string>{"l1 1"});
        EXPECT_EQ(trace.linesOf("ds"), std::vector<std::string>{"ds 0 0 5000 0"});
    }
}

TEST_F(DrawingLayerTest, LineWidthIsLimitedAndInDeviceSteps) {
    KernelTrace trace(":lw#100:");
    // A width of 500 gives the same 9 steps as 100, and a negative width gives 0.
    const struct { int width, expected; } cases[] = {{50, 4}, {100, 9}, {500, 9}, {-5, 0}};
    for (const auto &c : cases) {
        setLine(1, 0, c.width);
        // Starts at -1, a value no case expects, so a query that leaves it unset cannot pass for
        // the expected 0.
        std::int32_t steps = -1;
        kernel::kernelAttributeValue(kernel::Attribute::LineWidth, &steps);
        EXPECT_EQ(steps, c.expected) << c.width;
    }
}

// 23 on a device with 10 patterns gives 3, and 47 of 48 stays 47. A count of zero or a missing
// entry must give pattern 0, since the modulo would divide by zero.
TEST_F(DrawingLayerTest, FillPatternModuloThePatternCount) {
    const struct {
        const char *entry;
        int pattern, expected;
    } cases[] = {{":pg#10:", 23, 3}, {":pg#48:", 47, 47}, {":pg#0:", 5, 0}, {"", 5, 0}};
    for (const auto &c : cases) {
        KernelTrace trace(c.entry);
        setFill(1, c.pattern);
        std::int32_t pattern = -1;
        kernel::kernelAttributeValue(kernel::Attribute::FillPattern, &pattern);
        EXPECT_EQ(pattern, c.expected) << c.entry;
    }
}

TEST_F(DrawingLayerTest, OutlineAndFillFlags) {
    KernelTrace trace("");
    setOutlineHidden(true);
    setFillShown(false);
    std::int32_t outline = 0, fill = 0;
    kernel::kernelAttributeValue(kernel::Attribute::Outline, &outline);
    kernel::kernelAttributeValue(kernel::Attribute::FillType, &fill);
    // Only the lowest bit of the outline attribute is checked; other bits may be set.
    EXPECT_EQ(outline % 2, 1);
    EXPECT_EQ(fill, 0);
}

TEST_F(DrawingLayerTest, TextOffsetRotatesInPageProportions) {
    KernelTrace trace("");
    setPage(1000, 500);
    std::int32_t rx = 0, ry = 0;
    // Turned by 90 degrees, the horizontal offset becomes purely vertical.
    rotateTextOffset(1000, 0, 90, &rx, &ry);
    EXPECT_EQ(rx, 0);
    EXPECT_NEAR(ry, 2000, 1);  // half as tall a page: twice the virtual units
    rotateTextOffset(1000, 0, 0, &rx, &ry);
    EXPECT_EQ(rx, 1000);
    EXPECT_EQ(ry, 0);
    // Even at this size, an angle of 0 must return the offset unchanged.
    setPage(100000, 100000);  // an extent far beyond the page's 1000
    rotateTextOffset(1000, 0, 0, &rx, &ry);
    EXPECT_EQ(rx, 1000);
    EXPECT_EQ(ry, 0);
}

}  // namespace
}  // namespace qor::test
