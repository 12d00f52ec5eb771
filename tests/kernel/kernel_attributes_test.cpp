// The attribute caches, the colour rules of the device, the colour table
// download, the background and the values the capability interpreter reads.
#include "kernel/kernel_trace.h"

namespace qor::test {
namespace {

using namespace qor::kernel;

// Line attributes are sent when a line needs them, so a test draws a stroke after each change to
// make it visible in the trace. Ending the picture closes the stroke before the next attribute is
// set.
void stroke(int x) {
    kernelMoveTo(x, 0);
    kernelLineTo(x, 10);
    kernelEndPicture();
}

class AttributeTrace : public ::testing::TestWithParam<TraceCase> {};

// Opens the kernel with the capabilities of the case, runs its drawing and compares the attribute
// operations, in order, with the expected ones.
TEST_P(AttributeTrace, SendsExactly) {
    const TraceCase &c = GetParam();
    KernelTrace trace(c.entry);
    c.draw();
    kernelEndPicture();
    // Only attribute and colour operations: the strokes are the same every time.
    std::string attributes;
    for (const std::string &line : trace.lines()) {
        // The operation code is the text before the first blank; a line without a blank, such as
        // "db", is taken whole.
        const std::string code = line.substr(0, line.find(' '));
        if (code == "cc" || code == "cf" || code == "cw" || code == "cp" || code == "sb" ||
            code[0] == 'l' || code == "db" || code == "dc" || code == "de")
            attributes += line + "\n";
    }
    EXPECT_EQ(attributes, c.expected);
}

// Each case holds its name, the capability entry, the drawing and the expected operations. An
// empty expected text means that no attribute or colour operation may be sent.
const TraceCase kAttributeCases[] = {
    {"UnchangedColourIsSentOnce", "",
     [] {
         // The repeated colour 1 must not be sent again: three strokes give only two cc
         // operations.
         kernelSetLineColor(1);
         stroke(0);
         kernelSetLineColor(1);
         stroke(5);
         kernelSetLineColor(2);
         stroke(9);
     },
     traceOf({"cc 1", "cc 2"})},
    {"ColourMapGivesDeviceColours", "",
     [] {
         // co 8: chart colours modulo 10 through the map 7,1,2,3,4,5,6,7,0.
         kernelSetLineColor(0);
         stroke(0);
         kernelSetLineColor(8);
         stroke(5);
         // 13 modulo 10 is 3, and entry 3 of the map is 3; colour 8 picks the last entry, 0.
         kernelSetLineColor(13);
         stroke(9);
     },
     traceOf({"cc 7", "cc 0", "cc 3"})},
    {"ColourCountAtTheIntegerLimitUsesTheWholeMap", ":co#2147483647:",
     [] {
         // Colours 3 and 259 are 256 apart and both give device colour 3. The second stroke sends
         // nothing, because what counts is whether the device colour changes, not the chart
         // colour.
         kernelSetLineColor(3);
         stroke(0);
         kernelSetLineColor(259);
         stroke(5);
     },
     traceOf({"cc 3"})},
    {"TrueColourSendsComponents", ":CT#1:",
     [] {
         // With true colour the chart colour number goes out unmapped, followed by its red, green
         // and blue: 9 stays 9 although its components are those of colour 0.
         kernelSetLineColor(1);
         stroke(0);
         kernelSetLineColor(9);  // not in the document: colour 0
         stroke(5);
     },
     traceOf({"cc 1 255 0 0", "cc 9 255 255 255"})},
    {"SharedRegisterResendsTheLineColour", ":sc#1:pl#1:",
     [] {
         // Line and fill colour share one register on this device, so cf 2 overwrites the line
         // colour. The stroke after the polygon must send cc 1 again even though the line colour
         // was never changed.
         kernelSetLineColor(1);
         stroke(0);
         kernelSetAttribute(Attribute::FillType, 1);
         kernelSetFillColor(2);
         kernelPolygonBegin();
         kernelMoveTo(0, 0);
         kernelLineTo(5, 0);
         kernelLineTo(0, 5);
         kernelPolygonEnd();
         stroke(5);
     },
     traceOf({"cc 1", "l0 0", "cf 2", "cc 1"})},
    {"PenNumberBlocksLineColourChanges", ":pn#1:",
     [] {
         // While the pen number is not 0, colour 1 is held back and only cp 1 goes out. Once it is
         // 0 again, the new line colour is sent, ahead of cp 0.
         kernelSetAttribute(Attribute::Device5, 1);
         kernelSetLineColor(1);
         stroke(0);
         kernelSetAttribute(Attribute::Device5, 0);
         kernelSetLineColor(2);
         stroke(5);
     },
     traceOf({"cp 1", "cc 2", "cp 0"})},
    {"WidthInDeviceSteps", ":lw#10:",
     [] {
         // With ten widths, 3277 * 3 = 9831 is about three tenths of the full 32767 and gives step
         // 3. The full width gives 9, one below the count, and setting it a second time sends
         // nothing.
         kernelSetLineWidth(3277 * 3);
         stroke(0);
         kernelSetLineWidth(32767);
         stroke(5);
         kernelSetLineWidth(32767);
         stroke(9);
     },
     traceOf({"cw 3", "cw 9"})},
    {"SingleWidthDeviceKeepsTheWidth", "",
     [] {
         // Without lw the device has no widths to choose from, so even the full width sends no cw.
         kernelSetLineWidth(32767);
         stroke(0);
     },
     ""},
    {"BackgroundWithTrueColour", ":CT#1:",
     [] {
         // The components sent are the ones passed in, here 1 2 3, and not those of colour 4 in
         // the document.
         kernelSetBackground(4, Rgb{1, 2, 3});
     },
     traceOf({"sb 4 1 2 3"})},
    {"DefaultColourTable", ":dl#1:", [] { kernelDownloadColourTable(); },
     traceOf({"db", "dc 0 1000 1000 1000", "dc 1 1000 0 0", "dc 2 0 1000 0", "dc 3 1000 1000 0",
              "dc 4 0 0 1000", "dc 5 1000 0 1000", "dc 6 0 1000 1000", "dc 7 0 0 0", "de"})},
    {"ColourTableFromHueLists",
     ":dl#1:co#3:zh=/240:zl=//8192:", [] { kernelDownloadColourTable(); },
     // Entry 2: hue 240 at a quarter lightness is a dark green.
     traceOf({"db", "dc 0 1000 1000 1000", "dc 1 0 1000 0", "dc 2 0 500 0", "de"})},
    {"ColourTableAsHueLightnessSaturation", ":dl#1:hs#1:co#2:", [] { kernelDownloadColourTable(); },
     traceOf({"db", "dc 0 0 32767 0", "dc 1 120 16384 32767", "de"})},
    {"NoDownloadWithoutDl", "", [] { kernelDownloadColourTable(); }, ""},
};

// The case name becomes part of the test name, so it must be unique and hold only characters gtest
// allows there, which rules out blanks.
INSTANTIATE_TEST_SUITE_P(Kernel, AttributeTrace, ::testing::ValuesIn(kAttributeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The kernel draws the dashes itself here, so the interpreter must read style 0 and not the 3 that
// was set. Starting from -1 shows that the call really stored a value.
TEST(KernelAttributes, SoftwareDashesSetStyleZeroOnASingleStyleDevice) {
    KernelTrace trace(":ls#1:");
    kernelSetLineStyle(3);
    std::int32_t style = -1;
    ASSERT_TRUE(kernelAttributeValue(Attribute::LineStyle, &style));
    EXPECT_EQ(style, 0);
}

// While cf is sent after an outline-free polygon, attr 1 reads the fill colour.
TEST(KernelAttributes, InterpreterSeesTheFillColourAsLineColourDuringCf) {
    KernelTrace trace(":pl#1:");
    // The callback is a plain function pointer and its lambda can capture nothing, so the results
    // are kept in statics.
    static std::int32_t seen = 0;
    static bool sawCf = false;
    // Opens the kernel again with the same capabilities, but with a device that looks at the
    // attribute in the middle of the cf operation instead of recording a trace.
    kernelOpen(trace.caps(),
               KernelDevice{nullptr,
                            [](void *, device::StrCap::Code code, const ArgEntry *, int) {
                                if (code == device::StrCap::cf) {
                                    kernelAttributeValue(Attribute::LineColour, &seen);
                                    sawCf = true;
                                }
                            },
                            nullptr, nullptr},
               ColourSource{nullptr, &traceColour});
    kernelSetLineColor(1);
    kernelSetAttribute(Attribute::Outline, 1);
    kernelSetAttribute(Attribute::FillType, 1);
    kernelPolygonBegin();  // sends ce 1, then cf for colour -1: nothing
    kernelPolygonEnd();
    // Only this second polygon has a fill colour to send, so the callback sees cf once the value
    // is 3.
    kernelSetFillColor(3);
    kernelPolygonBegin();
    kernelPolygonEnd();
    ASSERT_TRUE(sawCf);
    EXPECT_EQ(seen, 3);
    // The substitution lasts only for the cf operation; afterwards the attribute reads as line
    // colour 1 again.
    std::int32_t after = 0;
    kernelAttributeValue(Attribute::LineColour, &after);
    EXPECT_EQ(after, 1);
}

// 0 and 19 lie outside the attribute table and 9 outside the text attribute table. The lookup
// reports this by returning false.
TEST(KernelAttributes, InterpreterTablesRefuseNumbersOutOfRange) {
    KernelTrace trace("");
    std::int32_t v = 0;
    EXPECT_FALSE(kernelAttributeValue(0, &v));
    EXPECT_FALSE(kernelAttributeValue(19, &v));
    EXPECT_FALSE(kernelTextAttributeValue(9, &v));
    kernelSetFillColor(2);
    ASSERT_TRUE(kernelAttributeValue(17, &v));
    EXPECT_EQ(v, 255);  // green of the fill colour
}

// Hue 0 is blue, 120 red and 240 green, with the mixed colours halfway between. Half lightness
// (16384) at full saturation (32767) gives the pure colour in thousandths. Negative hues wrap
// round, so -60 equals 300.
TEST(KernelAttributes, HlsConversionOfTheDefaultHues) {
    const struct {
        int hue;
        Rgb rgb;
    } cases[] = {{120, {1000, 0, 0}},   {240, {0, 1000, 0}},   {180, {1000, 1000, 0}},
                 {0, {0, 0, 1000}},     {60, {1000, 0, 1000}}, {300, {0, 1000, 1000}},
                 {-60, {0, 1000, 1000}}};
    for (const auto &c : cases) {
        const Rgb rgb = hlsToRgb(c.hue, 16384, 32767);
        EXPECT_EQ(rgb.red, c.rgb.red) << c.hue;
        EXPECT_EQ(rgb.green, c.rgb.green) << c.hue;
        EXPECT_EQ(rgb.blue, c.rgb.blue) << c.hue;
    }
}

}  // namespace
}  // namespace qor::test
