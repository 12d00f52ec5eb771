// The library-call convention, checked with the test driver: function names
// with and without '_', counts and entries, missing functions, a library
// that is already bound, and exceptions raised by a driver.
#include "device/driver_library.h"

#include <dlfcn.h>

#include <string>

#include "device_test_support.h"

namespace qor::test {
namespace {

// The call log of the test driver (loaded by the device layer).
std::string takeDriverLog() {
    void *driver = ::dlopen(QOR_TEST_DRIVER ".so", RTLD_NOW | RTLD_NOLOAD);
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
              "Record 5 1:drv 1:chart.gif 0:4 0:400 0:280\n"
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

TEST_F(DriverLibrary, BoundLibraryStaysUntilTheEnd) {
    GrafcapFile file("one:fi=@" QOR_TEST_DRIVER ":gi=@Record:\ntwo:fi=@elsewhere:gi=@Plain:\n");
    ASSERT_EQ(ggDevice("one", ""), 0);
    ASSERT_EQ(ggDraw(0), 0);
    ASSERT_EQ(ggDevice("two", ""), 0);
    EXPECT_EQ(ggDraw(0), 0);  // "elsewhere" is not loaded: the first library answers
    EXPECT_EQ(takeDriverLog(), "Record 0\nPlain 0\n");
    ggEnd();
    EXPECT_FALSE(device::driverLibraryBound());
    ASSERT_EQ(ggBegin(), 0);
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

}  // namespace
}  // namespace qor::test
