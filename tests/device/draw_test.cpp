// Drawing through the interface: the open and close sequence on the trace
// device, the reload rule, page and image rules, the error mapping of ggDraw
// and the device-setting functions.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/process_context.h"
#include "core/template.h"
#include "device/capability_set.h"
#include "device/device_open.h"
#include "device_test_support.h"

namespace qor::test {
namespace {

namespace NumCap = device::NumCap;

// The fields of an entry printing the initialisation, background, colour
// table and termination, one line each.
const std::string kTraceFields =
    "ld#0:rd#32767:bd#0:td#32767:CT#1:\\\n"
    "\t:mi=\"mi %d %d %d %d\\n\",a,b,c,d:gi=\"gi %d %d %d %d\\n\",a,b,c,d:\\\n"
    "\t:sb=\"sb %d %d %d %d\\n\",a,b,c,d:et=et\\n:gt=gt\\n:mt=mt\\n:\\\n"
    "\t:db=db\\n:dc=\"dc %d %d %d %d\\n\",a,b,c,d:de=de\\n:";

// An entry with the trace fields and further fields (on a line of their own).
std::string traceEntry(const std::string &name, const std::string &more = "") {
    // Further fields come after the trace fields, and the first occurrence of a code wins, so they
    // can add codes but cannot replace a traced one. A backslash at the line end continues the
    // entry on the next line.
    return name + ":\\\n\t:" + kTraceFields + (more.empty() ? "" : "\\\n\t:" + more) + "\n";
}

// Valid only while a session is open, as it reaches through the process context to its current
// template.
core::Template &document() {
    return *core::findProcessContext()->currentTemplate;
}

class Draw : public SessionTest {};

TEST_F(Draw, EmptyDocumentOnTheTraceDevice) {
    GrafcapFile file(traceEntry("trace"));
    ASSERT_EQ(ggDevice("trace", "trace.out"), 0);
    ASSERT_EQ(ggDraw(1), 0);
    // With 1 the end of the picture, et, is written; with 0 it is left out, while gt and mt still
    // close the device. The second draw starts the file afresh, so the earlier lines are gone.
    EXPECT_EQ(readFile("trace.out"),
              "mi 0 0 32767 32767\ngi 0 0 32767 32767\nsb 0 255 255 255\net\ngt\nmt\n");
    ASSERT_EQ(ggDraw(0), 0);
    EXPECT_EQ(readFile("trace.out"),
              "mi 0 0 32767 32767\ngi 0 0 32767 32767\nsb 0 255 255 255\ngt\nmt\n");
}

TEST_F(Draw, ShippedTraceDevice) {
    ScopedEnv grafcap("GRAFCAP", QOR_SHIPPED_GRAFCAP);
    ASSERT_EQ(ggDevice("trace", "shipped.out"), 0);
    ASSERT_EQ(ggDraw(1), 0);
    EXPECT_EQ(readFile("shipped.out"),
              "mi 0 0 32767 32767\ngi 0 0 32767 32767\nsb 0 255 255 255\net\ngt\nmt\n");
}

// Runs body with standard output going to a file and standard input empty;
// returns what was written to standard output.
template <typename Body>
std::string withStandardStreams(Body body) {
    std::fflush(stdout);
    int saved = ::dup(STDOUT_FILENO);
    int file = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(file, STDOUT_FILENO);
    ::close(file);
    // A pause prompt then meets the end of the input at once instead of waiting. Standard input
    // stays on /dev/null after the return.
    EXPECT_NE(std::freopen("/dev/null", "r", stdin), nullptr);
    body();
    // Must come before the descriptor is put back, or buffered text would go to the real standard
    // output and be missing from the result.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    return readFile("stdout.txt");
}

TEST_F(Draw, CloseAtEndOfPictureAndPausePrompt) {
    GrafcapFile file(traceEntry("dev", "cl#1:pa=Press 100%% to go on:"));
    ASSERT_EQ(ggDevice("dev", "picture.out"), 0);
    std::string out = withStandardStreams([] { EXPECT_EQ(ggDraw(1), 0); });
    EXPECT_EQ(readFile("picture.out"),
              "mi 0 0 32767 32767\ngi 0 0 32767 32767\nsb 0 255 255 255\net\n");
    // With cl#1 the output file ends after et, so the prompt and then gt and mt go to standard
    // output. The prompt is a format, so %% prints as one sign, and no line end is added to it.
    EXPECT_EQ(out, "Press 100% to go ongt\nmt\n");
    out = withStandardStreams([] { EXPECT_EQ(ggDraw(0), 0); });
    EXPECT_EQ(out, "");  // no end of picture: no prompt
}

TEST_F(Draw, EmptyDestinationIsStandardOutput) {
    GrafcapFile file(traceEntry("dev"));
    ASSERT_EQ(ggDevice("dev", ""), 0);
    std::string out = withStandardStreams([] { EXPECT_EQ(ggDraw(0), 0); });
    EXPECT_EQ(out, "mi 0 0 32767 32767\ngi 0 0 32767 32767\nsb 0 255 255 255\ngt\nmt\n");
}

TEST_F(Draw, PausePromptFollowsTheEndOfPictureOnStandardOutput) {
    GrafcapFile file(traceEntry("dev", "pa=Go:"));
    ASSERT_EQ(ggDevice("dev", ""), 0);
    std::string out = withStandardStreams([] { EXPECT_EQ(ggDraw(1), 0); });
    EXPECT_EQ(out, "mi 0 0 32767 32767\ngi 0 0 32767 32767\nsb 0 255 255 255\net\nGogt\nmt\n");
}

TEST_F(Draw, ColourTableAndBackgroundList) {
    // This sb stands before the trace fields because the first occurrence wins; the sb among them
    // is then ignored. With co#9 the table has entries 0 to 8, and it goes out both before and
    // after the background.
    GrafcapFile file(
        "dev:\\\n\t:dl#1:co#9:bk=5/1/2/3:zs=/8192:sb=\"sb %d\\n\",a:\\\n\t:" + kTraceFields + "\n");
    ASSERT_EQ(ggDevice("dev", "table.out"), 0);
    ASSERT_EQ(ggDraw(0), 0);
    // Components run from 0 to 1000. Entry 1, at half lightness and a saturation of 8192 / 32768 =
    // 0.25, moves 125 to either side of 500: 625 and 375. Hue 0 is blue, as entry 8 shows.
    std::string table =
        "db\ndc 0 1000 1000 1000\ndc 1 625 375 375\ndc 2 0 1000 0\ndc 3 1000 1000 0\n"
        "dc 4 0 0 1000\ndc 5 1000 0 1000\ndc 6 0 1000 1000\ndc 7 0 0 0\ndc 8 0 0 1000\n"
        "de\n";
    // Entry 1 has a quarter of the saturation; entry 8, beyond the defaults of
    // entries 0 to 7, has hue 0 at full saturation and half lightness.
    EXPECT_EQ(readFile("table.out"),
              "mi 0 0 32767 32767\ngi 0 0 32767 32767\n" + table + "sb 5\n" + table + "gt\nmt\n");
    EXPECT_EQ(device::capabilities().number(NumCap::CT), 0);
}

TEST_F(Draw, GrafcapIsReadOnlyWhenTheDeviceNameChanges) {
    GrafcapFile file(traceEntry("one") + "two:gt=two\\n:\n");
    ASSERT_EQ(ggDevice("one", "first.out"), 0);
    ASSERT_EQ(ggDraw(0), 0);
    // The file changes while its device stays loaded: the next two draws must still print gt and
    // not "changed". The null output names below keep first.out as the destination, so that the
    // last draw, on the new device, overwrites it.
    writeFile(file.path(), "one:gt=changed\\n:\ntwo:gt=two\\n:\n");
    ASSERT_EQ(ggDraw(0), 0);
    EXPECT_NE(readFile("first.out").find("gt\nmt\n"), std::string::npos);
    ASSERT_EQ(ggDevice("", nullptr), 0);  // an empty name keeps the loaded device
    ASSERT_EQ(ggDraw(0), 0);
    EXPECT_NE(readFile("first.out").find("gt\nmt\n"), std::string::npos);
    ASSERT_EQ(ggDevice("two", nullptr), 0);
    ASSERT_EQ(ggDraw(0), 0);
    EXPECT_EQ(readFile("first.out"), "two\n");
}

TEST_F(Draw, PageRules) {
    GrafcapFile file(traceEntry("land") + traceEntry("port", "or#1:"));
    ASSERT_EQ(ggDevice("land", "!"), 0);
    ASSERT_EQ(ggDraw(0), 0);
    EXPECT_EQ(device::page().width, 1000);
    EXPECT_EQ(device::page().height, 700);
    EXPECT_EQ(device::page().normalisedHeight, 700 * 32767 / 1000);
    // A zero aspect lifts the 10 to 7 used so far, so that the page shape follows the orientation
    // of the entry: or#1 gives 700 by 1000.
    ASSERT_EQ(ggAspect(0, 0), 0);
    ASSERT_EQ(ggDevice("port", nullptr), 0);
    for (int draw = 0; draw < 2; ++draw) {  // the second draw keeps the orientation
        ASSERT_EQ(ggDraw(0), 0);
        EXPECT_EQ(device::page().width, 700);
        EXPECT_EQ(device::page().height, 1000);
        EXPECT_EQ(device::capabilities().number(NumCap::or_), 1);
    }
    ASSERT_EQ(ggAspect(3, 4), 0);
    ASSERT_EQ(ggDraw(0), 0);
    // The longer side is 1000, so 3 to 4 gives a width of 1000 * 3 / 4 = 750.
    EXPECT_EQ(device::page().width, 750);
    EXPECT_EQ(device::page().height, 1000);
}

TEST_F(Draw, ImageRulesFitTheViewportAndSetTheDefaultSize) {
    GrafcapFile file(traceEntry("img", "IT#3:"));
    ASSERT_EQ(ggDevice("img", "image.out"), 0);
    ASSERT_EQ(ggDraw(0), 0);
    // The default picture is landscape: 280 high, 400 wide, the height
    // spanning 32767 * 280 / 400.
    EXPECT_EQ(document().imageConfiguration[device::ImageSetting::Height], 280);
    EXPECT_EQ(document().imageConfiguration[device::ImageSetting::Width], 400);
    // The second number is 32767 * 280 / 400 = 22936.9, cut to 22936. The 38 characters cover the
    // first line and the start of the next, enough to see that gi gets the same height as mi.
    EXPECT_EQ(readFile("image.out").substr(0, 38), "mi 0 22936 32767 32767\ngi 0 22936 3276");
    // A portrait picture: the width spans 32767 * 100 / 400.
    document().imageConfiguration[device::ImageSetting::Height] = 400;
    document().imageConfiguration[device::ImageSetting::Width] = 100;
    ASSERT_EQ(ggDraw(0), 0);
    EXPECT_EQ(readFile("image.out").substr(0, 22), "mi 0 32767 8191 32767\n");
}

struct ErrorCase {
    const char *what;
    std::string grafcap;
    const char *output;
    int result;
    friend void PrintTo(const ErrorCase &c, std::ostream *os) { *os << c.what; }
};

// A value starting with @ names code in place of text: a library in fi, a function of it in mi or
// gt. The failures meet the draw at different moments, from finding the entry to the closing gt,
// where 1/0 still yields -4 after the initialisation went through.
const ErrorCase kErrorCases[] = {
    {"no entry", "other:co#1:\n", "", -3},
    {"end of file in a continuation", "dev:co#1:\\\n", "", -4},
    {"expression syntax", "dev:mi=\"%d\",a$:\n", "!", -4},
    {"index out of range", "dev:mi=\"%d\",attr(40):\n", "!", -4},
    {"output file", "dev:co#1:\n", "no/such/dir/out", -5},
    {"driver library missing", "dev:fi=@no-such-library:\n", "", -7},
    {"driver function missing", "dev:fi=@" QOR_TEST_DRIVER ":mi=@Missing:\n", "", -8},
    {"driver raises", "dev:fi=@" QOR_TEST_DRIVER ":gt=@Fail:\n", "", -6},
    {"error after the initialisation", "dev:gt=\"%d\",1/0:\n", "!", -4},
};

class DrawError : public SessionTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(DrawError, MapsTheDeviceError) {
    const ErrorCase &c = GetParam();
    GrafcapFile file(c.grafcap);
    // Setting the device succeeds even for a missing entry or an output that cannot be opened; the
    // error appears at the draw.
    ASSERT_EQ(ggDevice("dev", c.output), 0);
    EXPECT_EQ(ggDraw(1), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawError, ::testing::ValuesIn(kErrorCases));

TEST_F(Draw, NoGrafcapFile) {
    ::mkdir("emptykvt", 0755);
    // GRAFCAP is taken away and KVT names an empty directory, so that no grafcap is found. That
    // gives -2, while a file without the entry gives -3.
    ScopedEnv grafcap("GRAFCAP", nullptr);
    ScopedEnv kvt("KVT", "emptykvt");
    ASSERT_EQ(ggDevice("dev", ""), 0);
    EXPECT_EQ(ggDraw(0), -2);
}

TEST(DrawWithoutSession, NeedsAContext) {
    // A plain TEST has no session fixture, and these calls report the missing context as -1 before
    // anything else.
    EXPECT_EQ(ggDraw(0), -1);
    EXPECT_EQ(ggDevice("a", "b"), -1);
    EXPECT_EQ(ggAspect(1, 1), -1);
    EXPECT_EQ(ggWinTitle("t"), -1);
    EXPECT_EQ(ggDeviceSelect(0), -1);
}

class DeviceSettings : public SessionTest {};

TEST_F(DeviceSettings, DeviceAndOutputNames) {
    EXPECT_EQ(ggDevice("ps", "chart.ps"), 0);
    EXPECT_STREQ(document().deviceName, "ps");
    EXPECT_STREQ(document().outputName, "chart.ps");
    EXPECT_EQ(ggDevice(nullptr, "other.ps"), 0);
    EXPECT_STREQ(document().deviceName, "ps");
    std::string longName(300, 'n');
    EXPECT_EQ(ggDevice(longName.c_str(), longName.c_str()), 0);
    EXPECT_EQ(std::string(document().deviceName), longName.substr(0, 39));
    EXPECT_EQ(std::string(document().outputName), longName.substr(0, 200));
}

TEST_F(DeviceSettings, WindowDevices) {
    document().windowParam2 = 99;
    // The array holds the mode and two parameters. Mode 1 takes just the first of them, so the 7
    // is not stored and windowParam2 keeps 99. A null name selects mwnc, and the output name
    // becomes empty.
    const intptr_t user[3] = {1, 42, 7};
    EXPECT_EQ(ggWinDevice(nullptr, user), 0);
    EXPECT_STREQ(document().deviceName, "mwnc");
    EXPECT_STREQ(document().outputName, "");
    EXPECT_EQ(document().windowMode, 1);
    EXPECT_EQ(document().windowParam1, 42);
    EXPECT_EQ(document().windowParam2, 99);
    EXPECT_EQ(ggWinDevDC("mw", 5, 6), 0);
    EXPECT_EQ(document().windowMode, 2);
    EXPECT_EQ(document().windowParam2, 6);
    const intptr_t bad[3] = {3, 0, 0};
    EXPECT_EQ(ggWinDevice("mw", bad), -2);
    EXPECT_EQ(ggWinDevice("mw", nullptr), -2);
    EXPECT_EQ(ggWinDevUser("", 8), 0);
    EXPECT_EQ(document().windowParam1, 8);
    EXPECT_EQ(ggWinDevGraf("mwprint", 1, 2), 0);
    EXPECT_EQ(document().windowMode, 0);
}

TEST_F(DeviceSettings, AspectAndLocation) {
    EXPECT_EQ(document().aspectX, 10);
    EXPECT_EQ(ggAspect(0, 5), 0);
    EXPECT_EQ(document().aspectX, 0);
    EXPECT_EQ(document().aspectY, 0);
    EXPECT_EQ(ggAspect(-1, 5), -2);
    EXPECT_EQ(ggAspect(4, 3), 0);
    EXPECT_EQ(document().aspectX, 4);

    EXPECT_EQ(ggWinLocation(1, 2, 30, 40), 0);
    EXPECT_EQ(document().locationSet, 1);
    // The third number, the bottom, is less than the first, so the call is refused, and the 30
    // stored before must stay.
    EXPECT_EQ(ggWinLocation(10, 10, 5, 20), -1);
    EXPECT_EQ(document().locBottom, 30);
    EXPECT_EQ(ggWinLocation(0, 0, 0, 0), 0);
    EXPECT_EQ(document().locationSet, 0);
}

TEST_F(DeviceSettings, WindowTitleBecomesTheDefaultOfWh) {
    GrafcapFile file("dev:wh=own title:co#1:\n");
    EXPECT_EQ(ggWinTitle(nullptr), -2);
    EXPECT_EQ(ggWinTitle("My chart"), 0);
    EXPECT_STREQ(document().windowTitle, "My chart");
    ASSERT_EQ(ggDevice("dev", "!"), 0);
    ASSERT_EQ(ggDraw(0), 0);
    // The entry has a wh of its own, yet the title set through ggWinTitle is what both wh and ih
    // hold after the draw.
    EXPECT_EQ(device::capabilities().string(device::StrCap::wh).text(), "My chart");
    EXPECT_EQ(device::capabilities().string(device::StrCap::ih).text(), "My chart");
}

TEST_F(DeviceSettings, DeviceList) {
    // The list is built once per process; this is the only test that reads it.
    ScopedEnv graf("GRAF", "a:b:c:d:e:f");
    ScopedEnv gtty("GTTY", "out.a:|cmd");
    // An index picks the name at that place in GRAF and the output at the same place in GTTY. Five
    // devices are kept, so the sixth name, index 5, is refused; index 4 has no counterpart in GTTY
    // and gets an empty output.
    EXPECT_EQ(ggDeviceSelect(5), -2);
    EXPECT_EQ(ggDeviceSelect(-1), -2);
    EXPECT_EQ(ggDeviceSelect(1), 0);
    EXPECT_STREQ(document().deviceName, "b");
    EXPECT_STREQ(document().outputName, "|cmd");
    EXPECT_EQ(ggDeviceSelect(4), 0);
    EXPECT_STREQ(document().deviceName, "e");
    EXPECT_STREQ(document().outputName, "");
}

}  // namespace
}  // namespace qor::test
