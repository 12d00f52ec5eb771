// Markers of the drawing layer: shapes, page proportions, filled kinds,
// markers outside the viewport, and the sizes of the fifteen kinds.
#include "kernel/kernel_trace.h"
#include "render/drawing_layer.h"
#include "render/markers.h"

namespace qor::test {
namespace {

using namespace qor::render;

// Viewport, window, clipping and marker settings outlive a single drawing call, so every test
// starts from a reset layer. With viewport and window equal, a square page passes marker
// coordinates to the trace unchanged, and expected values are simply centre plus or minus half the
// size.
class MarkerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetDrawingLayer();
        setViewport(0, 32767, 0, 32767);
        setWindow(0, 32767, 0, 32767);
        setClipping(true);
    }
};

TEST_F(MarkerTest, OutlinedSquareIsALineSequenceAroundTheCentre) {
    KernelTrace trace(":pw#1:");
    setPage(1000, 1000);
    setMarker(6, 1, false);
    setMarkerSize(200);
    const float xs[] = {1500}, ys[] = {1500};
    drawMarkers(xs, ys, 1);
    kernel::kernelEndPicture();
    // Half of 200 on each side of 1500 gives corners at 1400 and 1600. The path has five points
    // because the first corner is repeated to close the square.
    EXPECT_EQ(trace.text(),
              traceOf({"pu", "ms 1400 1400", "cc 1", "l0 0", "pd", "pb 1400 1400 5", "ps 1600 1400",
                       "ps 1600 1600", "ps 1400 1600", "ps 1400 1400", "pe 1400 1400"}));
}

// The page is centred in the 32767 square: 0.7 of it is 22937 high, which leaves 4915 below. The
// centre's y is thus 5000 x 0.7 + 4915 = 8415, and the vertical arm runs from 4900 x 0.7 + 4915 =
// 8345 to 8485.
TEST_F(MarkerTest, HorizontalHalfSizeFollowsThePageAspect) {
    KernelTrace trace("");
    setPage(1000, 700);
    setMarker(2, 1, false);  // plus
    setMarkerSize(200);
    const float xs[] = {5000}, ys[] = {5000};
    drawMarkers(xs, ys, 1);
    kernel::kernelEndPicture();
    // 140 units across, 200 high in virtual units: on the fitted 10:7 page
    // both arms are 140 device units, so the plus is square on the page.
    EXPECT_EQ(trace.linesOf("ds"),
              (std::vector<std::string>{"ds 4930 8415 5070 8415", "ds 5000 8345 5000 8485"}));
}

TEST_F(MarkerTest, StarIsPlusAndCross) {
    KernelTrace trace("");
    setPage(1000, 1000);
    setMarker(3, 1, false);
    setMarkerSize(20);
    const float xs[] = {100}, ys[] = {100};
    drawMarkers(xs, ys, 1);
    kernel::kernelEndPicture();
    // The order matters: the two strokes of the plus come first, then the diagonals, all reaching
    // 10 units from the centre.
    EXPECT_EQ(trace.linesOf("ds"),
              (std::vector<std::string>{"ds 90 100 110 100", "ds 100 90 100 110",
                                        "ds 90 90 110 110", "ds 90 110 110 90"}));
}

TEST_F(MarkerTest, MarkerWithItsCentreOutsideTheViewportIsNotDrawn) {
    KernelTrace trace("");
    setViewport(1000, 2000, 1000, 2000);
    setWindow(1000, 2000, 1000, 2000);
    setPage(1000, 1000);
    setMarker(6, 1, false);
    setMarkerSize(200);
    // The first centre, 900, lies left of the viewport, so the whole marker is dropped. The
    // second, 1990, is inside, but its right side at 2090 is cut at 2000.
    const float xs[] = {900, 1990}, ys[] = {1500, 1500};
    drawMarkers(xs, ys, 2);
    kernel::kernelEndPicture();
    // Only the second marker; its right side lies beyond the viewport.
    EXPECT_EQ(trace.linesOf("ds"),
              (std::vector<std::string>{"ds 1890 1400 2000 1400", "ds 2000 1600 1890 1600",
                                        "ds 1890 1600 1890 1400"}));
    // Clipping removes the right side and so breaks the outline: a second move restarts it at the
    // cut end of the top edge.
    EXPECT_EQ(trace.linesOf("ms"), (std::vector<std::string>{"ms 1890 1400", "ms 2000 1600"}));
}

TEST_F(MarkerTest, FilledTriangleIsAFilledPolygonWithoutOutline) {
    KernelTrace trace(":pl#1:pg#48:");
    setPage(1000, 1000);
    // The line colour differs from the marker's 3, so a marker colour left behind would show in
    // the check below.
    setLine(2, 0, 0);
    setMarker(12, 3, false);
    setMarkerSize(100);
    const float xs[] = {1000}, ys[] = {1000};
    drawMarkers(xs, ys, 1);
    EXPECT_EQ(trace.linesOf("ct"), std::vector<std::string>{"ct 1"});
    EXPECT_EQ(trace.linesOf("ce"), std::vector<std::string>{"ce 1"});
    EXPECT_EQ(trace.linesOf("cf"), std::vector<std::string>{"cf 3"});
    EXPECT_EQ(trace.linesOf("gb"), std::vector<std::string>{"gb 3"});
    EXPECT_EQ(trace.linesOf("gs"),
              (std::vector<std::string>{"gs 950 950", "gs 1050 950", "gs 1000 1050"}));
    // The layer's own settings come back for what is drawn next.
    EXPECT_EQ(lineSettings().colour, 2);
    EXPECT_FALSE(fillSettings().fillShown);
    // Starts at a value other than the expected 0, so a query that writes nothing fails the test.
    std::int32_t fillType = -1;
    kernel::kernelAttributeValue(kernel::Attribute::FillType, &fillType);
    EXPECT_EQ(fillType, 0);
}

TEST_F(MarkerTest, OutlinedCircleIsAClosedRingOfPoints) {
    KernelTrace trace(":pl#1:pw#1:");
    setPage(1000, 1000);
    setMarker(4, 1, false);
    setMarkerSize(2000);
    const float xs[] = {5000}, ys[] = {5000};
    drawMarkers(xs, ys, 1);
    kernel::kernelEndPicture();
    EXPECT_TRUE(trace.linesOf("gb").empty());
    // Size 2000 gives radius 1000, so the ring starts at 6000 5000; 37 points make 36 segments,
    // the last one ending at the start.
    EXPECT_EQ(trace.linesOf("pb"), std::vector<std::string>{"pb 6000 5000 37"});
    EXPECT_EQ(trace.linesOf("pe"), std::vector<std::string>{"pe 6000 5000"});
}

TEST(MarkerSize, DivisorOfEachKind) {
    const std::int32_t divisors[] = {60000, 40000, 40000, 40000, 40000, 25000, 25000, 25000,
                                     25000, 25000, 25000, 25000, 25000, 80000, 120000};
    // The table is indexed by type - 1, so a new kind needs its own divisor here. Kind 1 gives
    // 480000000 / 60000 = 8000, kind 15 gives 4000.
    for (int type = 1; type <= kMarkerKinds; ++type)
        EXPECT_EQ(markerSize(type, 24000, 20000, 1000, 1000),
                  static_cast<std::int32_t>(24000LL * 20000 / divisors[type - 1]))
            << type;
    // Another square page leaves the size at 8000.
    EXPECT_EQ(markerSize(1, 24000, 20000, 700, 700), 8000);
    // Kinds just outside 1 to 15 yield size 0.
    EXPECT_EQ(markerSize(0, 24000, 20000, 1000, 1000), 0);
    EXPECT_EQ(markerSize(16, 24000, 20000, 1000, 1000), 0);
}

}  // namespace
}  // namespace qor::test
