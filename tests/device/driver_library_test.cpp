// The library-call convention, checked with the test driver: function names
// with and without '_', counts and entries, missing functions, a library
// that is already bound, and exceptions raised by a driver.
#include "device/driver_library.h"

#include <dlfcn.h>

#include <string>

#include "device/device_dispatcher.h"
#include "device/device_state.h"
#include "device/drawing_state.h"
#include "device_test_support.h"
#include "draw_session_support.h"

namespace qor::test {
namespace {

// The call log of a test driver (loaded by the device layer).
std::string takeDriverLog(const char *library = QOR_TEST_DRIVER) {
    void *driver = ::dlopen((std::string(library) + ".so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (driver == nullptr) return "<driver not loaded>";
    auto take = reinterpret_cast<const char *(*)()>(::dlsym(driver, "qorTestDriverTakeLog"));
    std::string log = take();
    ::dlclose(driver);
    return log;
}

const std::string kDriverEntry =
    "drv:fi=@" QOR_TEST_DRIVER
    ":IT#4:CT#1:\\\n"
    "\t:mi=\"@Record%s%s%d%d%d\",config(1),config(2),config(3),config(4),config(5):\\\n"
    "\t:gi=@Plain:sb=\"@Record%d%d%d%d\",a,b,c,d:gt=\"@Plain%d\",a+b+c+d:mt=@Record:\n";

class DriverLibrary : public SessionTest {};

TEST_F(DriverLibrary, CallsByNameWithCountsAndEntries) {
    GrafcapFile file(kDriverEntry);
    ASSERT_EQ(ggDevice("drv", "chart.gif"), 0);
    ASSERT_EQ(ggDraw(1), 0);
    EXPECT_EQ(takeDriverLog(),
              "Record 5 1:drv 1:chart.gif 0:4 0:280 0:400\n"
              "Plain 0\n"
              "Record 4 0:0 0:255 0:255 0:255\n"
              "Plain 1 0:0\n"
              "Record 0\n");
    EXPECT_TRUE(device::driverLibraryBound());
}

TEST_F(DriverLibrary, MissingFunctionIsError116AndTheDrawGoesOn) {
    GrafcapFile file("drv:fi=@" QOR_TEST_DRIVER ":gi=@Nothing:mt=@Record:\n");
    ASSERT_EQ(ggDevice("drv", ""), 0);
    takeDriverLog();
    EXPECT_EQ(ggDraw(0), -8);
    EXPECT_EQ(takeDriverLog(), "");  // the failed initialisation ends the draw
}

TEST_F(DriverLibrary, BareNameIsFoundBesideTheLoadingCode) {
    GrafcapFile file("drv:fi=@qortestdriver:gi=@Record:\n");
    ASSERT_EQ(ggDevice("drv", ""), 0);
    ASSERT_EQ(ggDraw(0), 0);
    EXPECT_EQ(takeDriverLog(), "Record 0\n");
}

// The file of the library bound in the session in use ("" for none). (The
// loader keeps a test driver mapped after its release: the C++ library gives
// it symbols that cannot be unloaded.)
std::string boundLibrary() {
    return device::deviceState().driver.fileName;
}

// Each device draws through the library it names, also when both export the
// same functions; the library stays bound while devices name it and until
// ggEnd.
TEST_F(DriverLibrary, EachDeviceDrawsThroughItsOwnLibrary) {
    GrafcapFile file("one:fi=@" QOR_TEST_DRIVER ":gi=@Record:\ntwo:fi=@" QOR_SECOND_TEST_DRIVER
                     ":gi=@Record:\nbad:fi=@elsewhere:gi=@Record:\n");
    ASSERT_EQ(ggDevice("one", ""), 0);
    ASSERT_EQ(ggDraw(0), 0);
    ASSERT_EQ(ggDraw(0), 0);
    EXPECT_EQ(takeDriverLog(), "Record 0\nRecord 0\n");
    ASSERT_EQ(ggDevice("two", ""), 0);
    ASSERT_EQ(ggDraw(0), 0);
    EXPECT_EQ(takeDriverLog(QOR_SECOND_TEST_DRIVER), "second Record 0\n");
    EXPECT_EQ(takeDriverLog(), "");
    EXPECT_EQ(boundLibrary(), QOR_SECOND_TEST_DRIVER ".so");  // the first was released
    ASSERT_EQ(ggDevice("one", ""), 0);
    ASSERT_EQ(ggDraw(0), 0);
    EXPECT_EQ(takeDriverLog(), "Record 0\n");
    EXPECT_EQ(boundLibrary(), QOR_TEST_DRIVER ".so");
    ASSERT_EQ(ggDevice("bad", ""), 0);
    EXPECT_EQ(ggDraw(0), -7);  // a library that cannot be loaded leaves none bound
    EXPECT_FALSE(device::driverLibraryBound());
    EXPECT_EQ(boundLibrary(), "");
}

TEST_F(DriverLibrary, WithoutLibraryAnAtValueDoesNothing) {
    GrafcapFile file("dev:gi=\"@Record%d\",a:mt=@Plain:\n");
    ASSERT_EQ(ggDevice("dev", "nothing.out"), 0);
    EXPECT_EQ(ggDraw(0), 0);
    EXPECT_FALSE(fileExists("nothing.out"));
}

TEST_F(DriverLibrary, ExceptionOfADriverIsCaught) {
    GrafcapFile file("drv:fi=@" QOR_TEST_DRIVER ":gt=\"@Fail%d\",7:mt=@Record:\n");
    ASSERT_EQ(ggDevice("drv", ""), 0);
    takeDriverLog();
    EXPECT_EQ(ggDraw(0), -6);
    EXPECT_EQ(takeDriverLog(), "Fail 1 0:7\nRecord 0\n");
}

// The shipped image devices with the image driver replaced by the test driver.
std::string imageDevicesWithTestDriver() {
    std::string text = readFile(QOR_SHIPPED_GRAFCAP);
    const std::string bound = "fi=@qorimages";
    std::size_t at = text.find(bound);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) text.replace(at, bound.size(), "fi=@" QOR_TEST_DRIVER);
    return text;
}

int drawTaggedSquare(core::Template &) {
    auto i = device::integerArgument;
    JimBeg("http://example.org/bar", 1, 0);
    device::send(device::StrCap::cf, {i(3), i(255), i(0), i(0)});
    device::send(device::StrCap::gb, {i(3)});
    device::send(device::StrCap::gs, {i(10), i(20)});
    device::send(device::StrCap::gs, {i(30), i(20)});
    device::send(device::StrCap::gs, {i(30), i(40)});
    device::send(device::StrCap::ge, {i(10), i(20)});
    JimEnd(1);
    device::send(device::StrCap::cw, {i(2)});
    device::send(device::StrCap::pb, {i(1), i(2), i(2)});
    device::send(device::StrCap::ps, {i(3), i(4)});
    device::send(device::StrCap::pe, {i(3), i(4)});
    return 0;
}

TEST_F(DriverLibrary, ImageDevicesFitTheEntriesOfTheImageDriver) {
    GrafcapFile file(imageDevicesWithTestDriver());
    ASSERT_EQ(ggDevice("gif89aim", "chart.gif"), 0);
    EXPECT_EQ(drawWith(&drawTaggedSquare), 0);
    EXPECT_EQ(JIsImage(), 1);
    EXPECT_EQ(takeDriverLog(),
              "Init 11 1:gif89aim 1:chart.gif 0:4 0:280 0:400 0:0 0:0 0:0 0:0 0:-1 1:\n"
              "SetBackground 4 0:0 0:255 0:255 0:255\n"
              "BeginMap 2 1:http://example.org/bar 0:1\n"
              "ChangeFillColor 4 0:3 0:255 0:0 0:0\n"
              "BeginPolygon 0\n"
              "MidPolygon 2 0:10 0:20\n"
              "MidPolygon 2 0:30 0:20\n"
              "MidPolygon 2 0:30 0:40\n"
              "EndPolygon 2 0:10 0:20\n"
              "EndMap 0\n"
              "ChangeLinewidth 1 0:4\n"  // width steps of two virtual units
              "BeginPolyline 2 0:1 0:2\n"
              "MidPolyline 2 0:3 0:4\n"
              "EndPolyline 0\n"
              "Terminate 0\n");
}

TEST_F(DriverLibrary, OutputKindOfEachImageDevice) {
    GrafcapFile file(imageDevicesWithTestDriver());
    struct {
        const char *device;
        const char *kind;
    } cases[] = {{"gif87a", "0:0"},   {"gif89a", "0:1"},   {"imagemap", "0:2"},
                 {"gif87aim", "0:3"}, {"gif89aim", "0:4"}, {"imapnat", "0:5"}};
    for (const auto &c : cases) {
        ASSERT_EQ(ggDevice(c.device, "x"), 0);
        EXPECT_EQ(ggDraw(0), 0) << c.device;
        std::string log = takeDriverLog();
        std::string expected = std::string("Init 11 1:") + c.device + " 1:x " + c.kind + " ";
        EXPECT_EQ(log.substr(0, expected.size()), expected) << log;
    }
}

}  // namespace
}  // namespace qor::test
