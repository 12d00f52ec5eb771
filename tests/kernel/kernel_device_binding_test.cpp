// The kernel on the device layer: a draw through ggDraw sends every kernel
// operation through the capability dispatcher and interpreter, which read the
// kernel's attribute table with attr at the moment of each operation.
#include "kernel/kernel_device_binding.h"

#include <fstream>
#include <sstream>

#include "core/template.h"
#include "device/drawing_state.h"
#include "draw_session_support.h"
#include "kernel/kernel.h"
#include "test_support.h"

namespace qor::test {
namespace {

using namespace qor::kernel;

int drawLineAndPolygon(core::Template &) {
    kernelSetLineColor(1);
    kernelMoveTo(100, 100);
    kernelLineTo(200, 100);
    kernelLineTo(200, 200);
    kernelSetAttribute(Attribute::Outline, 1);
    kernelSetAttribute(Attribute::FillType, 1);
    kernelSetFillColor(2);
    kernelPolygonBegin();
    kernelMoveTo(0, 0);
    kernelLineTo(50, 0);
    kernelLineTo(0, 50);
    kernelLineTo(0, 0);
    kernelPolygonEnd();
    return 0;
}

std::string fileText(const char *path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(KernelOnDevice, DrawSendsThroughTheDispatcherWithAttributeValues) {
    ScratchDirectory scratch;  // the trace file is written here
    ScopedEnv grafcap("GRAFCAP", QOR_TEST_DATA_DIR "/kernel/grafcap");
    ASSERT_EQ(ggBegin(), 0);
    ASSERT_EQ(ggAspect(1, 1), 0);  // a square page: virtual and device units coincide
    ASSERT_EQ(ggDevice("kerneltrace", "binding.trace"), 0);
    EXPECT_EQ(drawWith(&drawLineAndPolygon), 0);
    ggEnd();
    // While cf goes out after ce 1, attr 1 reads the fill colour; pe reads the
    // device position.
    EXPECT_EQ(fileText("binding.trace"),
              "mi\ngi\nsb 0\npu\nms 100 100\ncc 1 attr1 1\npd\npb 100 100 3\nps 200 100\n"
              "ps 200 200\npe 200 200 at 200 200\nl 0\nce 1\nct 1\ncf 2 attr1 2 attr8 2\npu\n"
              "gm 0 0\npd\ngb 3\ngs 0 0\ngs 50 0\ngs 0 50\nge 0 0\net\ngt\nmt\n");
}

// JimFlush sends the open group and keeps state 2: the next line continues
// from the pen without a move. JimRestoreState(1) only sets the state: the
// group it finds stays open, and after JimDraw the next line continues it.
int drawWithJimCalls(core::Template &) {
    kernelMoveTo(0, 0);
    kernelLineTo(10, 0);
    JimFlush();
    EXPECT_EQ(JimGetState(), 2);
    kernelLineTo(20, 0);
    EXPECT_EQ(JimRestoreState(1), 1);
    EXPECT_EQ(JimGetState(), 1);
    JimDraw();  // state 2 again: a line goes on from the pen
    kernelLineTo(20, 20);
    return 0;
}

TEST(KernelOnDevice, JimStateCallsReachTheKernel) {
    ScratchDirectory scratch;  // the trace file is written here
    ScopedEnv grafcap("GRAFCAP", QOR_TEST_DATA_DIR "/kernel/grafcap");
    ASSERT_EQ(ggBegin(), 0);
    ASSERT_EQ(ggAspect(1, 1), 0);
    ASSERT_EQ(ggDevice("kerneltrace", "jim.trace"), 0);
    EXPECT_EQ(drawWith(&drawWithJimCalls), 0);
    ggEnd();
    EXPECT_EQ(fileText("jim.trace"),
              "mi\ngi\nsb 0\npu\nms 0 0\npd\npb 0 0 2\nps 10 0\npe 10 0 at 10 0\n"
              "pb 10 0 3\nps 20 0\nps 20 20\npe 20 20 at 20 20\n"
              "et\ngt\nmt\n");
}

}  // namespace
}  // namespace qor::test
