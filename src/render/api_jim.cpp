// The device-level functions: hot regions around the shapes of a chart
// object, whether the device is an image device, and the kernel's open
// polyline state for applications and drivers. They act on the draw session
// of the calling process (its loaded device stays between draws); without a
// context they do nothing.
#include "core/process_context.h"
#include "device/device_dispatcher.h"
#include "device/device_state.h"
#include "kernel/kernel_device_binding.h"
#include "qor32.h"
#include "render/draw_session.h"

namespace {

using namespace qor::device;
namespace kernel = qor::kernel;

constexpr std::int32_t kEndPolylineFlag = 1;
constexpr std::int32_t kFirstImageType = 2;
constexpr std::int32_t kLastImageType = 4;

// Puts the calling process's session in use; false without a context.
bool useSession() {
    qor::core::ProcessContext *context = qor::core::findProcessContext();
    if (context == nullptr) return false;
    qor::render::drawSessionOf(*context);
    return true;
}

}  // namespace

extern "C" {

QOR_API void JimBeg(const char *url, int n, int) {
    if (!useSession()) return;
    kernel::kernelEndOpenPolyline();
    send(StrCap::MB, {stringArgument(url == nullptr ? "" : url), integerArgument(n)});
}

QOR_API void JimEnd(int flag) {
    if (!useSession()) return;
    if (flag == kEndPolylineFlag) kernel::kernelEndOpenPolyline();
    send(StrCap::ME, {});
}

QOR_API int JIsImage(void) {
    if (!useSession()) return 0;
    std::int32_t type = capabilities().number(NumCap::IT);
    return type >= kFirstImageType && type <= kLastImageType ? 1 : 0;
}

QOR_API void JimFlush(void) {
    if (!useSession() || drawingState().kernelState != KernelState::Polyline) return;
    outputChannel().flush();
    kernel::kernelEndOpenPolyline();
}

QOR_API void JimDraw(void) {
    if (useSession()) kernel::kernelSetState(KernelState::Polyline);
}

QOR_API int JimGetState(void) {
    return useSession() ? drawingState().kernelState : KernelState::Closed;
}

QOR_API int JimRestoreState(int state) {
    if (useSession()) kernel::kernelSetState(state);
    return state;
}

QOR_API void JimInterruptDraw(void) {
    if (!useSession()) return;
    kernel::kernelEndOpenPolyline();
    outputChannel().flush();
}

}  // extern "C"
