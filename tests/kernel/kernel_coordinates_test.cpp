// Page fitting and the mapping between virtual and device coordinates.
#include "kernel/kernel_trace.h"

namespace qor::test {
namespace {

using namespace qor::kernel;

struct FitCase {
    const char *entry;
    double ratio;
    FittedArea expected;
};

TEST(KernelFitPage, FitsThePageIntoTheViewport) {
    const FitCase cases[] = {
        // Square viewport, landscape page: the height shrinks, centred.
        {":vs#1:lv#0:rv#999:bv#0:tv#999:", 0.7, {0, 999, 150, 850}},
        // Wide viewport, square page: the width shrinks.
        {":vs#1:lv#0:rv#1999:bv#0:tv#999:", 1.0, {500, 1500, 0, 999}},
        // y grows downwards: bv is the larger value and stays the bottom.
        {":vs#1:lv#0:rv#639:bv#479:tv#0:", 0.7, {0, 639, 464, 16}},
        // Pixel aspect 2: the page looks twice as tall.
        {":vs#1:ra=2:lv#0:rv#999:bv#0:tv#999:", 1.4, {0, 999, 150, 850}},
        // Without vs the width follows the height.
        {":vs#0:lv#10:rv#999:bv#0:tv#700:", 0.7, {10, 1010, 0, 700}},
    };
    for (const FitCase &c : cases) {
        KernelTrace trace(c.entry);
        kernelFitPage(c.ratio);
        const FittedArea a = kernelFittedArea();
        EXPECT_EQ(a.left, c.expected.left) << c.entry;
        EXPECT_EQ(a.right, c.expected.right) << c.entry;
        EXPECT_EQ(a.bottom, c.expected.bottom) << c.entry;
        EXPECT_EQ(a.top, c.expected.top) << c.entry;
    }
}

TEST(KernelFitPage, ZeroRatioChangesNothing) {
    KernelTrace trace(":vs#1:lv#0:rv#999:bv#0:tv#999:");
    kernelFitPage(0.0);
    const FittedArea a = kernelFittedArea();
    EXPECT_EQ(a.bottom, 0);
    EXPECT_EQ(a.top, 999);
}

TEST(KernelMapping, ToDeviceAndBack) {
    KernelTrace trace(":vs#1:lv#0:rv#999:bv#0:tv#999:");
    kernelFitPage(0.7);
    EXPECT_EQ(kernelToDevice(0, 0), (DevicePoint{0, 150}));
    EXPECT_EQ(kernelToDevice(32767, 32767), (DevicePoint{999, 850}));
    EXPECT_EQ(kernelToDevice(16384, 16384), (DevicePoint{500, 500}));
    EXPECT_EQ(kernelFromDevice(999, 850), (DevicePoint{32767, 32767}));
    EXPECT_EQ(kernelFromDevice(500, 500), (DevicePoint{16399, 16383}));
}

TEST(KernelMapping, DownwardDeviceFlipsY) {
    KernelTrace trace(":lv#0:rv#639:bv#479:tv#0:");
    EXPECT_EQ(kernelToDevice(0, 0), (DevicePoint{0, 479}));
    // The half-unit rounding term has the sign of D, so the top edge lands
    // one unit inside on a downward axis.
    EXPECT_EQ(kernelToDevice(32767, 32767), (DevicePoint{639, 1}));
    EXPECT_EQ(kernelFromDevice(0, 479), (DevicePoint{0, 0}));
}

TEST(KernelMapping, LargeResultsAreLimited) {
    KernelTrace trace(":lv#0:rv#99999:bv#0:tv#99999:");
    EXPECT_EQ(kernelToDevice(32767, 100), (DevicePoint{32767, 305}));
    EXPECT_EQ(kernelFromDevice(99999, 0).x, 32767);
}

TEST(KernelMapping, ZeroExtentGivesZero) {
    KernelTrace trace(":lv#5:rv#5:bv#5:tv#5:");
    EXPECT_EQ(kernelFromDevice(7, 7), (DevicePoint{0, 0}));
}

TEST(KernelLifecycle, ClosedKernelSendsNothing) {
    KernelTrace trace(":pw#1:");
    kernelMoveTo(0, 0);
    kernelLineTo(5, 5);
    kernelClose();
    const std::size_t sent = trace.lines().size();
    kernelMoveTo(1, 1);
    kernelLineTo(9, 9);
    kernelPolygonBegin();
    kernelText("A");
    EXPECT_EQ(trace.lines().size(), sent);
    EXPECT_FALSE(kernelIsOpen());
}

TEST(KernelLifecycle, CloseEndsThePolylineAndDownloadsTheTable) {
    KernelTrace trace(":pw#1:dl#1:co#1:");
    kernelMoveTo(0, 0);
    kernelLineTo(5, 5);
    kernelClose();
    EXPECT_EQ(trace.text(), traceOf({"pu", "ms 0 0", "pd", "pb 0 0 2", "ps 5 5", "pe 5 5", "db",
                                     "dc 0 1000 1000 1000", "de"}));
}

}  // namespace
}  // namespace qor::test
