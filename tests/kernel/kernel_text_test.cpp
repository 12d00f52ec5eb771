// Device text: attribute pairs, character output through ot or ac, the
// built-in driver's whole text, and the device character sizes.
#include "kernel/kernel_trace.h"

namespace qor::test {
namespace {

using namespace qor::kernel;

// Plays text calls to a kernel on a recording device and checks what is sent, or which character
// size the kernel reports. The table cases compare whole traces; the single tests filter one
// operation with linesOf or read sizes back through kernelTextAttributeValue. A KernelTrace has to
// exist before the first kernel call, because it opens the kernel and closes it when it goes out
// of scope. Font, alignment and size are stored by their setters and show up in the trace with the
// next text.
class TextTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(TextTrace, SendsExactly) {
    const TraceCase &c = GetParam();
    KernelTrace trace(c.entry);
    c.draw();
    EXPECT_EQ(trace.text(), c.expected);
}

const TraceCase kTextCases[] = {
    {"ListedCharactersGoThroughAc", ":ot=o:ac=a:at=AB:",
     [] {
         kernelMoveTo(10, 20);
         kernelSetTextFont("Times", 1, 2);
         // C is not in the at list and goes out as "ot 67"; A and B are listed and go out as "ac
         // 65" and "ac 66".
         kernelText("CAB");
     },
     traceOf({"pu", "ms 10 20", "tf \"Times\" 1 2", "bs 10 20", "ot 67", "ac 65", "ac 66", "tt"})},
    {"WithoutAtEveryCharacterGoesThroughOt", ":ot=o:ac=a:", [] { kernelText("AB"); },
     traceOf({"pu", "ms 0 0", "tf \"\" -1 -1", "bs 0 0", "ot 65", "ot 66", "tt"})},
    {"BuiltInDriverTakesTheWholeText", ":ot=*TX:",
     [] {
         kernelSetTextAlign(2, 3);
         kernelText("Hello");
     },
     traceOf({"pu", "ms 0 0", "tj 2 3", "tf \"\" -1 -1", "bs 0 0", "ot \"Hello\"", "tt"})},
    {"PairsAreSentOnlyWhenTheyChange", ":ot=o:dz#4:",
     [] {
         kernelSetTextAlign(1, 1);
         kernelSetTextSize(100, 200);
         // An empty text still sends the move and the attributes, but no bs, ot or tt. The second
         // one repeats only the move and tf, and the third adds tj for the new alignment without
         // repeating ts.
         kernelText("");
         kernelText("");
         kernelSetTextAlign(1, 2);
         kernelText("");
     },
     // After text the device point is not valid: every text moves first.
     traceOf({"pu", "ms 0 0", "tj 1 1", "ts 100 200", "tf \"\" -1 -1", "ms 0 0", "tf \"\" -1 -1",
              "ms 0 0", "tj 1 2", "tf \"\" -1 -1"})},
    {"TextDuringAPolygonIsDropped", ":ot=o:pl#3:",
     [] {
         kernelPolygonBegin();
         kernelMoveTo(5, 5);
         // No ot appears, yet the position set inside the polygon survives: the next line starts
         // at 5 5.
         kernelText("A");
         kernelLineTo(9, 9);
     },
     // The polygon is abandoned; the line after it is an ordinary line.
     traceOf({"pu", "ms 5 5", "pd", "ds 5 5 9 9"})},
    {"TextAfterALineMovesBackToTheRequestedPoint", ":ot=o:",
     [] {
         kernelMoveTo(0, 0);
         kernelLineTo(5, 0);
         kernelText("A");
         // Text does not advance the kernel's position, so B is placed at 5 0 just like A.
         kernelText("B");
     },
     traceOf({"pu", "ms 0 0", "pd", "ds 0 0 5 0", "pe 5 0", "tf \"\" -1 -1", "bs 5 0", "ot 65",
              "tt", "pu", "ms 5 0", "tf \"\" -1 -1", "bs 5 0", "ot 66", "tt"})},
};

INSTANTIATE_TEST_SUITE_P(Kernel, TextTrace, ::testing::ValuesIn(kTextCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct SizeCase {
    const char *entry;
    int width, height;
    int expectedWidth, expectedHeight;
};

TEST(KernelTextSize, DeviceSizesFromTheLists) {
    // A list size is the last entry not above the request: width 25 in 10/20/30 gives index 1, and
    // height 10, below 15, gives 0. With dz#1 the width picks the index for both, with dz#2 the
    // height does. cs#2 stops at index 1, and cs#32767 yields the entries themselves, 20 and 25.
    // In the wide rows the extent is held at 2147483647, so 100 becomes 100 * 65538 = 6553800.
    const SizeCase cases[] = {
        {":dz#3:cs#3:hx=10/20/30:hy=15/25/35:", 25, 30, 1, 1},
        {":dz#3:cs#3:hx=10/20/30:hy=15/25/35:", 40, 10, 2, 0},
        {":dz#1:cs#3:hx=10/20/30:hy=15/25/35:", 25, 100, 1, 1},
        {":dz#2:cs#3:hx=10/20/30:hy=15/25/35:", 5, 40, 2, 2},
        {":dz#3:cs#2:hx=10/20/30:hy=15/25/35:", 40, 40, 1, 1},
        {":dz#3:cs#32767:hx=10/20/30:hy=15/25/35:", 25, 30, 20, 25},
        {":dz#4:", 123, 456, 123, 456},
        // An extent at the end of the integer range keeps its size.
        {":dz#4:lv#2147483647:rv#-2147483648:", 100, 32767, 6553800, 32767},
        {":dz#4:lv#2147483647:rv#-2147483648:", 32767, 0, 2147483647, 0},
    };
    for (const SizeCase &c : cases) {
        KernelTrace trace(c.entry);
        kernelSetTextSize(c.width, c.height);
        std::int32_t w = 0, h = 0;
        // Attribute 7 reads back the width in use and 8 the height.
        kernelTextAttributeValue(7, &w);
        kernelTextAttributeValue(8, &h);
        EXPECT_EQ(w, c.expectedWidth) << c.entry << " " << c.width;
        EXPECT_EQ(h, c.expectedHeight) << c.entry << " " << c.height;
    }
}

TEST(KernelTextSize, SizeFollowsTheFittedArea) {
    KernelTrace trace(":dz#4:lv#0:rv#999:bv#0:tv#499:");
    // 32767 stands for the full extent, which is the difference of the limits: 999 - 0 and 499 -
    // 0, not 1000 and 500.
    kernelSetTextSize(32767, 32767);
    std::int32_t w = 0, h = 0;
    kernelTextAttributeValue(7, &w);
    kernelTextAttributeValue(8, &h);
    EXPECT_EQ(w, 999);
    EXPECT_EQ(h, 499);
}

TEST(KernelText, BuiltInDriverTakesALongTextWhole) {
    KernelTrace trace(":ot=*TX:");
    const std::string text(1000, 'x');
    kernelText(text);
    // Stops the test before the index below would reach into an empty vector.
    ASSERT_EQ(trace.linesOf("ot").size(), 1u);
    EXPECT_EQ(trace.linesOf("ot")[0], "ot \"" + text + "\"");
}

TEST(KernelText, LongFontNamesAreCut) {
    KernelTrace trace(":ot=o:");
    const std::string name(300, 'f');
    kernelSetTextFont(name, 0, 0);
    // The font is sent along with a text, and an empty one is enough to get the tf line.
    kernelText("");
    ASSERT_EQ(trace.linesOf("tf").size(), 1u);
    EXPECT_EQ(trace.linesOf("tf")[0], "tf \"" + std::string(128, 'f') + "\" 0 0");
}

}  // namespace
}  // namespace qor::test
