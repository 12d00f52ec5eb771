// Interface operations that start and end the library's use, draw, show a
// window's picture again, and choose a device from the environment's device
// list.
#include <cstring>
#include <string_view>

#include "core/document_fields.h"
#include "core/entry.h"
#include "core/process_use.h"
#include "device/device_environment.h"
#include "qor32.h"
#include "render/draw_sequence.h"
#include "render/draw_session.h"
#include "render/pick_records.h"
#include "windows/builtin_driver.h"

namespace {

using namespace qor::core;
namespace device = qor::device;
namespace render = qor::render;

int begin() {
    const int result = beginProcessUse();
    // The environment is read only once the process use has begun; a failure is passed on with the
    // device settings untouched.
    if (result == Result::Ok) device::readDeviceEnvironment();
    return result;
}

}  // namespace

extern "C" {

QOR_API int ggBegin(void) {
    return begin();
}

QOR_API int ggWBegin(void) {
    return begin();
}

QOR_API int ggEnd(void) {
    return endProcessUse();
}

QOR_API int ggDraw(int mode) {
    return withContext([&](ProcessContext &context) {
        if (context.currentTemplate == nullptr) return Result::NoTemplate;
        // Called for its effect: it puts this context's session in use, which the recorder reached
        // below without a context argument depends on.
        render::drawSessionOf(context);
        // A draw without recording releases the pick records of the draw
        // before it.
        render::pickRecorder().store().release();
        return render::drawOnDevice(*context.currentTemplate, mode);
    });
}

QOR_API int ggDeviceSelect(int index) {
    return withContext([&](ProcessContext &context) {
        // The index is checked before the template, so a bad index gives -2 even when no document
        // is current.
        if (index < 0 || index >= device::deviceListLength()) return -2;
        if (context.currentTemplate == nullptr) return Result::NoTemplate;
        std::string_view name = device::deviceListName(index);
        std::string_view output = device::deviceListOutput(index);
        Template &doc = *context.currentTemplate;
        // The names are views with a length, so the size goes along instead of relying on a
        // terminating zero.
        copyField(doc.deviceName, name.data(), name.size());
        copyField(doc.outputName, output.data(), output.size());
        return Result::Ok;
    });
}

QOR_API int ggExpose(intptr_t window) {
    return withContext([&](ProcessContext &context) {
        render::drawSessionOf(context);
        return qor::windows::exposeWindow(window) ? Result::Ok : -2;
    });
}

QOR_API int ggWinTitle(const char *title) {
    return withContext([&](ProcessContext &context) {
        if (title == nullptr) return -2;
        // The title goes to the document only when there is one; the process-wide title is set
        // either way.
        if (context.currentTemplate != nullptr)
            copyField(context.currentTemplate->windowTitle, title);
        // The scan stops at kWindowTitleSize - 1 characters, so a longer title is cut there in the
        // process-wide copy.
        device::setProcessWindowTitle({title, strnlen(title, device::kWindowTitleSize - 1)});
        return Result::Ok;
    });
}

}  // extern "C"
