// The device-level functions: hot regions around the shapes of a chart
// object, whether the device is an image device, and the kernel's open
// polyline state for applications and drivers. They act on the draw session
// of the calling process (its loaded device stays between draws); without a
// context they do nothing.
#include "core/process_context.h"
#include "device/drawing_state.h"
#include "device/output_channel.h"
#include "kernel/kernel_device_binding.h"
#include "qor32.h"
#include "render/device_regions.h"
#include "render/draw_session.h"

namespace {

using namespace qor::device;
namespace kernel = qor::kernel;
namespace render = qor::render;

constexpr std::int32_t kEndPolylineFlag = 1;

// Puts the calling process's session in use; false without a context.
bool useSession() {
    qor::core::ProcessContext *context = qor::core::findProcessContext();
    if (context == nullptr) return false;
    render::drawSessionOf(*context);
    return true;
}

}  // namespace

extern "C" {

QOR_API void JimBeg(const char *url, int n, int) {
    if (useSession()) render::beginDeviceRegion(url, n);
}

QOR_API void JimEnd(int flag) {
    if (useSession()) render::endDeviceRegion(flag == kEndPolylineFlag);
}

QOR_API int JIsImage(void) {
    return useSession() && render::imageDevice() ? 1 : 0;
}

QOR_API void JimFlush(void) {
    if (!useSession() || drawingState().kernelState != KernelState::Polyline) return;
    outputChannel().flush();
    kernel::kernelEndOpenPolyline();
}

QOR_API void JimDraw(void) {
    if (useSession()) kernel::kernelMarkPolylineOpen();
}

QOR_API int JimGetState(void) {
    return useSession() ? drawingState().kernelState : KernelState::Closed;
}

QOR_API int JimRestoreState(int state) {
    if (useSession()) kernel::kernelRestoreState(state);
    return state;
}

QOR_API void JimInterruptDraw(void) {
    if (!useSession()) return;
    kernel::kernelEndOpenPolyline();
    outputChannel().flush();
}

}  // extern "C"
