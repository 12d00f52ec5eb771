// Interface operations that choose a document's device, output, window and
// page aspect. They only record the choice; a draw acts on it.
#include <algorithm>
#include <cstring>

#include "core/document_fields.h"
#include "core/entry.h"
#include "qor32.h"

namespace {

using namespace qor::core;

// Records in the document which device, output file, window, aspect and location to use. The three
// short window calls pack their arguments into the array that ggWinDevice takes, so its checks and
// field rules hold for them as well. Each call overwrites the earlier choice it covers.
constexpr const char *kDefaultWindowDevice = "mwnc";

int selectDevice(Template &doc, const char *name, const char *output) {
    // Null means keep: a caller can change the output alone by passing no device name.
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
        if (params == nullptr) return -2;
        intptr_t mode = params[0];
        // Relies on the modes being consecutive, with Library the lowest and DeviceContext the
        // highest.
        if (mode < WindowMode::Library || mode > WindowMode::DeviceContext) return -2;
        copyField(doc.deviceName, name == nullptr || name[0] == '\0' ? kDefaultWindowDevice : name);
        // Choosing a window drops an output name set earlier through ggDevice.
        doc.outputName[0] = '\0';
        doc.windowMode = static_cast<std::int32_t>(mode);
        doc.windowParam1 = params[1];
        // An application window has no second parameter; the stored one stays, and the 0 that
        // ggWinDevUser passes is ignored.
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

QOR_API int ggAspect(int x, int y) {
    return withDocument([&](Template &doc) {
        if (x < 0 || y < 0) return -2;
        // An aspect needs both numbers: (4, 3) is kept, while (4, 0) is stored as (0, 0).
        bool both = x != 0 && y != 0;
        doc.aspectX = both ? x : 0;
        doc.aspectY = both ? y : 0;
        return Result::Ok;
    });
}

QOR_API int ggWinLocation(int top, int left, int bottom, int right) {
    return withDocument([&](Template &doc) {
        // Four zeros withdraw the location. Otherwise bottom must exceed top and right must exceed
        // left, so an empty rectangle is refused.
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

}  // extern "C"
