// Golden traces of the kernel's moves and lines: the device pen, polyline
// batching with pw and mp, thick lines and software dashes.
#include "kernel/kernel_trace.h"

namespace qor::test {
namespace {

using namespace qor::kernel;

class LineTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(LineTrace, SendsExactly) {
    const TraceCase &c = GetParam();
    KernelTrace trace(c.entry);
    c.draw();
    kernelEndPicture();
    EXPECT_EQ(trace.text(), c.expected);
}

const TraceCase kLineCases[] = {
    {"TwoLinesToTheSamePointGiveOnePolylinePoint", ":pw#1:",
     [] {
         kernelMoveTo(10, 10);
         kernelLineTo(20, 20);
         kernelLineTo(20, 20);
     },
     traceOf({"pu", "ms 10 10", "pd", "pb 10 10 2", "ps 20 20", "pe 20 20"})},
    {"BatchOfThreeSplitsFivePointsAtTheThird", ":pw#1:mp#3:",
     [] {
         kernelMoveTo(0, 0);
         for (int x = 10; x <= 40; x += 10) kernelLineTo(x, 0);
     },
     traceOf({"pu", "ms 0 0", "pd", "pb 0 0 3", "ps 10 0", "ps 20 0", "pe 20 0", "pb 20 0 3",
              "ps 30 0", "ps 40 0", "pe 40 0"})},
    {"WithoutBatchingEachPointIsASegment", "",
     [] {
         kernelSetLineColor(2);
         kernelMoveTo(0, 0);
         kernelLineTo(5, 0);
         kernelLineTo(5, 5);
     },
     traceOf({"pu", "ms 0 0", "cc 2", "pd", "ds 0 0 5 0", "ds 5 0 5 5", "pb 0 0 1", "pe 5 5"})},
    {"AMoveEndsTheOpenPolyline", ":pw#1:",
     [] {
         kernelMoveTo(0, 0);
         kernelLineTo(5, 0);
         kernelMoveTo(9, 9);
         kernelLineTo(9, 0);
     },
     traceOf({"pu", "ms 0 0", "pd", "pb 0 0 2", "ps 5 0", "pe 5 0", "pu", "ms 9 9", "pd",
              "pb 9 9 2", "ps 9 0", "pe 9 0"})},
    {"ALineFromThePenPositionNeedsNoMove", ":pw#1:",
     [] {
         kernelMoveTo(0, 0);
         kernelLineTo(5, 0);
         kernelEndPicture();
         kernelLineTo(6, 0);
     },
     traceOf(
         {"pu", "ms 0 0", "pd", "pb 0 0 2", "ps 5 0", "pe 5 0", "pb 5 0 2", "ps 6 0", "pe 6 0"})},
    {"ThickLineIsAPolygonAroundTheSegment", ":th#4:",
     [] {
         kernelSetLineColor(1);
         kernelMoveTo(0, 0);
         kernelLineTo(100, 100);
     },
     traceOf({"pu", "ms 0 0", "cc 1", "pd", "cf 1", "gb 4 0 0 0", "gs 103 97 0 0", "gs 97 103 0 0",
              "gs -3 3 0 0", "gs 3 -3 0 0", "ge 103 97 0 0", "ds 0 0 100 100", "pb 0 0 1",
              "pe 100 100"})},
    {"ThickVerticalLineIsOffsetSideways", ":th#3:",
     [] {
         kernelMoveTo(10, 0);
         kernelLineTo(10, 50);
     },
     traceOf({"pu", "ms 10 0", "pd", "gb 4 0 0 0", "gs 7 50 0 0", "gs 13 50 0 0", "gs 13 0 0 0",
              "gs 7 0 0 0", "ge 7 50 0 0", "ds 10 0 10 50", "pe 10 50"})},
    // Style 1 is dash code 137: type 1 (1,1,1,1), scale 3, elements of 288
    // units. The second segment goes on with the gap the first one began.
    {"DashPhaseRunsOnAcrossSegments", ":hd#2:",
     [] {
         kernelSetLineStyle(1);
         kernelMoveTo(0, 0);
         kernelLineTo(500, 0);
         kernelLineTo(1000, 0);
     },
     traceOf({"pu", "ms 0 0", "l0 0", "pd", "ds 0 0 288 0", "pb 0 0 1", "pe 288 0", "pu",
              "ms 576 0", "pd", "ds 576 0 864 0", "pe 864 0"})},
    // The gap ends exactly at the end of the first segment: no dot of zero
    // length there, the dash begins with the second segment.
    {"DashElementEndingAtTheSegmentEndDrawsNoDot", ":hd#2:",
     [] {
         kernelSetLineStyle(1);
         kernelMoveTo(0, 0);
         kernelLineTo(576, 0);
         kernelLineTo(1000, 0);
     },
     traceOf({"pu", "ms 0 0", "l0 0", "pd", "ds 0 0 288 0", "pb 0 0 1", "pe 288 0", "pu",
              "ms 576 0", "pd", "ds 576 0 864 0", "pe 864 0"})},
    {"HardwareStylesTakeTheLineStyleCapability", ":ls#3:hd#2:",
     [] {
         kernelSetLineStyle(3);
         kernelMoveTo(0, 0);
         kernelLineTo(500, 0);
     },
     traceOf({"pu", "ms 0 0", "l1 1", "pd", "ds 0 0 500 0", "pb 0 0 1", "pe 500 0"})},
};

INSTANTIATE_TEST_SUITE_P(Kernel, LineTrace, ::testing::ValuesIn(kLineCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Diagonal dashes shrink their unit so that dashes keep their page length:
// along (1,1) an element of 288 units advances 1.5 x 96 / 2 x 3 = 216 per axis.
TEST(KernelDashes, DiagonalStepUsesTheCloseRatioUnit) {
    KernelTrace trace(":hd#2:");
    kernelSetLineStyle(1);
    kernelMoveTo(0, 0);
    kernelLineTo(1000, 1000);
    kernelEndPicture();
    const auto segments = trace.linesOf("ds");
    ASSERT_GE(segments.size(), 2u);
    EXPECT_EQ(segments[0], "ds 0 0 216 216");
    EXPECT_EQ(segments[1], "ds 432 432 648 648");
}

TEST(KernelDashes, StyleFiveIsSolid) {
    KernelTrace trace(":hd#2:");
    kernelSetLineStyle(5);
    kernelMoveTo(0, 0);
    kernelLineTo(1000, 0);
    kernelEndPicture();
    EXPECT_EQ(trace.linesOf("ds"), std::vector<std::string>{"ds 0 0 1000 0"});
}

}  // namespace
}  // namespace qor::test
