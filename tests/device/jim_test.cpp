// The Jim functions during a draw on the trace device: hot regions, the image
// device test and the open-polyline state.
#include <string>

#include "device/device_dispatcher.h"
#include "device/drawing_state.h"
#include "device_test_support.h"
#include "kernel/kernel.h"
#include "kernel/kernel_state.h"

namespace qor::test {
namespace {

namespace StrCap = device::StrCap;

const char *const kHotRegionDevice =
    "dev:MB=\"MB %s %d\\n\",w,b:ME=ME\\n:pe=\"pe %d %d\\n\",a,b:IT#2:\n"
    "seven:IT#5:\nplain:co#1:\nzero:IT#0:\nfour:IT#4:\n";

int (*scene)() = nullptr;
int drawScene(core::Template &) {
    return scene == nullptr ? 0 : scene();
}

// A line from (0, 0) to (x, 0) that the kernel keeps open in state 2 (its
// device points are those of the device's fitted page).
void openLine(int x) {
    kernel::kernelMoveTo(0, 0);
    kernel::kernelLineTo(x, 0);
}

int kernelMode() {
    return static_cast<int>(kernel::kernelState().mode);
}

class Jim : public SessionTest {
  protected:
    std::string draw(int (*body)()) {
        scene = body;
        EXPECT_EQ(ggDevice("dev", "jim.out"), 0);
        EXPECT_EQ(drawWith(&drawScene, 0), 0);
        return readFile("jim.out");
    }
};

TEST_F(Jim, BeginEndsTheOpenPolylineBeforeTheRegion) {
    GrafcapFile file(kHotRegionDevice);
    EXPECT_EQ(draw([] {
                  openLine(100);
                  JimBeg("http://example.org/a", 1, 0);
                  JimEnd(0);
                  openLine(200);
                  return 0;
              }),
              "pe 101 22936\nMB http://example.org/a 1\nME\npe 201 22936\n");  // the close ends it
}

TEST_F(Jim, EndWithFlagOneEndsThePolylineFirst) {
    GrafcapFile file(kHotRegionDevice);
    EXPECT_EQ(draw([] {
                  JimBeg(nullptr, 0, 0);
                  openLine(100);
                  JimEnd(1);
                  openLine(200);
                  JimEnd(0);
                  return 0;
              }),
              "MB  0\npe 101 22936\nME\nME\npe 201 22936\n");  // the close sends the last one
}

TEST_F(Jim, StateFunctionsReachTheKernel) {
    GrafcapFile file(kHotRegionDevice);
    EXPECT_EQ(draw([] {
                  EXPECT_EQ(JimGetState(), 1);
                  JimFlush();  // nothing open
                  EXPECT_EQ(JimRestoreState(4), 4);
                  EXPECT_EQ(kernelMode(), 4);
                  EXPECT_EQ(JimRestoreState(3), 3);  // no such state: nothing changes
                  EXPECT_EQ(JimGetState(), 4);
                  EXPECT_EQ(JimRestoreState(1), 1);
                  JimInterruptDraw();  // not a polyline: nothing to end
                  return 0;
              }),
              "");
}

// Restoring a state sends nothing: the polyline left open is still there
// when state 2 comes back, and JimFlush then sends it (after the MB that
// went out in between).
TEST_F(Jim, RestoreStateOnlySetsTheState) {
    GrafcapFile file(kHotRegionDevice);
    EXPECT_EQ(draw([] {
                  openLine(100);
                  EXPECT_EQ(JimRestoreState(1), 1);
                  EXPECT_EQ(kernelMode(), 1);
                  JimBeg("mark", 0, 0);
                  EXPECT_EQ(JimRestoreState(JimGetState()), 1);
                  EXPECT_EQ(JimRestoreState(2), 2);
                  JimFlush();
                  EXPECT_EQ(JimGetState(), 2);  // ending does not change the state
                  return 0;
              }),
              "MB mark 0\npe 101 22936\n");
}

// JimDraw opens a polyline at the device point; JimFlush ends it with that
// point.
TEST_F(Jim, FlushAfterDrawEndsThePolylineDrawOpened) {
    GrafcapFile file(kHotRegionDevice);
    EXPECT_EQ(draw([] {
                  JimDraw();
                  EXPECT_EQ(JimGetState(), 2);
                  EXPECT_EQ(kernelMode(), 2);
                  JimFlush();
                  return 0;
              }),
              "pe 0 0\n");
}

TEST_F(Jim, ImageDevices) {
    GrafcapFile file(kHotRegionDevice);
    struct {
        const char *device;
        int image;
    } cases[] = {{"plain", 0}, {"zero", 0}, {"dev", 1}, {"four", 1}, {"seven", 1}};
    for (const auto &c : cases) {
        ASSERT_EQ(ggDevice(c.device, "!"), 0);
        ASSERT_EQ(ggDraw(0), 0);
        EXPECT_EQ(JIsImage(), c.image) << c.device;
    }
}

}  // namespace
}  // namespace qor::test
