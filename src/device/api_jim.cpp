// The device-level functions: hot regions around the shapes of a chart
// object, whether the device is an image device, and the kernel's open
// polyline state for applications and drivers.
#include "device/capability_set.h"
#include "device/device_dispatcher.h"
#include "device/drawing_state.h"
#include "device/output_channel.h"
#include "qor32.h"

namespace {

using namespace qor::device;

constexpr std::int32_t kEndPolylineFlag = 1;
constexpr std::int32_t kFirstImageType = 2;
constexpr std::int32_t kLastImageType = 4;

}  // namespace

extern "C" {

QOR_API void JimBeg(const char *url, int n, int) {
    endOpenPolyline();
    send(StrCap::MB, {stringArgument(url == nullptr ? "" : url), integerArgument(n)});
}

QOR_API void JimEnd(int flag) {
    if (flag == kEndPolylineFlag) endOpenPolyline();
    send(StrCap::ME, {});
}

QOR_API int JIsImage(void) {
    std::int32_t type = capabilities().number(NumCap::IT);
    return type >= kFirstImageType && type <= kLastImageType ? 1 : 0;
}

QOR_API void JimFlush(void) {
    if (drawingState().kernelState != KernelState::Polyline) return;
    outputChannel().flush();
    endOpenPolyline();
}

QOR_API void JimDraw(void) {
    setKernelState(KernelState::Polyline);
}

QOR_API int JimGetState(void) {
    return drawingState().kernelState;
}

QOR_API int JimRestoreState(int state) {
    setKernelState(state);
    return state;
}

QOR_API void JimInterruptDraw(void) {
    endOpenPolyline();
    outputChannel().flush();
}

}  // extern "C"
