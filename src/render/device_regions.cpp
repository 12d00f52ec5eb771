/*
 * Tells from the IT capability whether the loaded device makes image maps, and brackets a hot
 * region by sending MB and ME through the device dispatcher.
 */
#include "render/device_regions.h"

#include "device/device_dispatcher.h"
#include "device/device_state.h"
#include "kernel/kernel_device_binding.h"

namespace qor::render {

namespace {

constexpr std::int32_t kFirstImageType = 2;
constexpr std::int32_t kLastImageType = 4;

}  // namespace

bool imageDevice() {
    const std::int32_t type = device::capabilities().number(device::NumCap::IT);
    return type >= kFirstImageType && type <= kLastImageType;
}

void beginDeviceRegion(const char *url, int mode) {
    kernel::kernelEndOpenPolyline();
    // A null URL is sent as an empty string, so MB carries both arguments either way.
    device::send(device::StrCap::MB, {device::stringArgument(url == nullptr ? "" : url),
                                      device::integerArgument(mode)});
}

void endDeviceRegion(bool endPolyline) {
    if (endPolyline) kernel::kernelEndOpenPolyline();
    device::send(device::StrCap::ME, {});
}

}  // namespace qor::render
