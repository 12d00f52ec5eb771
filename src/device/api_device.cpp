// Interface operations of device selection, windows and drawing.
#include <algorithm>
#include <cstring>

#include "core/entry.h"
#include "device/device_environment.h"
#include "device/device_session.h"
#include "device/drawing_state.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace device = qor::device;

namespace WindowMode {
// The range check in ggWinDevice uses the first and last values as its bounds, so a new mode has
// to keep the values contiguous.
enum : int { Library = 0, ApplicationWindow = 1, DeviceContext = 2 };
}
constexpr const char *kDefaultWindowDevice = "mwnc";

template <std::size_t N>
void copyField(char (&field)[N], const char *text, std::size_t length) {
    // One place is kept for the terminator: with a field of 8, a text of 10 characters is cut to
    // 7.
    std::size_t n = std::min(length, N - 1);
    std::copy_n(text, n, field);
    field[n] = '\0';
}

template <std::size_t N>
void copyField(char (&field)[N], const char *text) {
    // The scan stops after N - 1 characters, as more would not fit anyway.
    copyField(field, text, strnlen(text, N - 1));
}

int selectDevice(Template &doc, const char *name, const char *output) {
    // Null keeps the stored name, while an empty string clears it.
    if (name != nullptr) copyField(doc.deviceName, name);
    if (output != nullptr) copyField(doc.outputName, output);
    return Result::Ok;
}

}  // namespace

extern "C" {

QOR_API int ggDevice(const char *name, const char *output) {
    return withDocument([&](Template &doc) { return selectDevice(doc, name, output); });
}

QOR_API int ggWinDevice(const char *name, const intptr_t params[3]) {
    return withDocument([&](Template &doc) {
        // Both checks come before the first write, so a rejected call leaves the device settings
        // as they were.
        if (params == nullptr) return -2;
        intptr_t mode = params[0];
        if (mode < WindowMode::Library || mode > WindowMode::DeviceContext) return -2;
        copyField(doc.deviceName, name == nullptr || name[0] == '\0' ? kDefaultWindowDevice : name);
        doc.outputName[0] = '\0';
        doc.windowMode = static_cast<std::int32_t>(mode);
        doc.windowParam1 = params[1];
        // In application window mode the second parameter keeps its earlier value; the 0 passed by
        // ggWinDevUser is not stored.
        if (mode != WindowMode::ApplicationWindow) doc.windowParam2 = params[2];
        return Result::Ok;
    });
}

QOR_API int ggWinDevGraf(const char *name, intptr_t p1, intptr_t p2) {
    const intptr_t params[3] = {WindowMode::Library, p1, p2};
    return ggWinDevice(name, params);
}

QOR_API int ggWinDevUser(const char *name, intptr_t p1) {
    const intptr_t params[3] = {WindowMode::ApplicationWindow, p1, 0};
    return ggWinDevice(name, params);
}

QOR_API int ggWinDevDC(const char *name, intptr_t p1, intptr_t p2) {
    const intptr_t params[3] = {WindowMode::DeviceContext, p1, p2};
    return ggWinDevice(name, params);
}

QOR_API int ggDeviceSelect(int index) {
    return withContext([&](ProcessContext &context) {
        // The index is checked first, so a bad index gives -2 even without a current document.
        if (index < 0 || index >= device::deviceListLength()) return -2;
        if (context.currentTemplate == nullptr) return Result::NoTemplate;
        std::string_view name = device::deviceListName(index);
        std::string_view output = device::deviceListOutput(index);
        Template &doc = *context.currentTemplate;
        // A string view need not end in a NUL, so its length is passed along.
        copyField(doc.deviceName, name.data(), name.size());
        copyField(doc.outputName, output.data(), output.size());
        return Result::Ok;
    });
}

QOR_API int ggAspect(int x, int y) {
    return withDocument([&](Template &doc) {
        if (x < 0 || y < 0) return -2;
        // The two values count only as a pair: 4 and 0 are stored as 0 and 0.
        bool both = x != 0 && y != 0;
        doc.aspectX = both ? x : 0;
        doc.aspectY = both ? y : 0;
        return Result::Ok;
    });
}

QOR_API int ggWinLocation(int top, int left, int bottom, int right) {
    return withDocument([&](Template &doc) {
        // Four zeros withdraw the location; any other rectangle must have bottom > top and right >
        // left, so 0, 0, 100, 0 gives -1 and changes nothing.
        bool any = top != 0 || left != 0 || bottom != 0 || right != 0;
        if (any && (bottom <= top || right <= left)) return -1;
        doc.locTop = top;
        doc.locLeft = left;
        doc.locBottom = bottom;
        doc.locRight = right;
        doc.locationSet = any ? 1 : 0;
        return Result::Ok;
    });
}

QOR_API int ggWinTitle(const char *title) {
    return withContext([&](ProcessContext &context) {
        if (title == nullptr) return -2;
        // A missing document is no error here, since the process title is set either way.
        if (context.currentTemplate != nullptr)
            copyField(context.currentTemplate->windowTitle, title);
        device::setProcessWindowTitle({title, strnlen(title, device::kWindowTitleSize - 1)});
        return Result::Ok;
    });
}

QOR_API int ggDraw(int mode) {
    return withContext([&](ProcessContext &context) {
        // The feedback release runs before the document check, so it also happens when the call
        // ends with NoTemplate. An unset hook is skipped.
        if (auto release = device::drawStages().releaseFeedback) release();
        if (context.currentTemplate == nullptr) return Result::NoTemplate;
        return device::drawOnDevice(*context.currentTemplate, mode);
    });
}

}  // extern "C"
