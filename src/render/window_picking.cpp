/*
 * Takes a pixel of the last picture back through the driver's and the kernel's mappings and scales
 * the result to thousandths of the page.
 */
#include "render/window_picking.h"

#include "kernel/kernel_coordinates.h"
#include "kernel/kernel_state.h"
#include "windows/builtin_driver.h"

namespace qor::render {

namespace {

constexpr int kPageSide = 1000;

}  // namespace

std::optional<PagePoint> windowPixelToPage(int x, int y) {
    const std::optional<windows::DevicePoint> device = windows::pictureToDevice({x, y});
    if (!device) return std::nullopt;
    const kernel::DevicePoint v = kernel::kernelFromDevice(device->x, device->y);
    // Widening to long long keeps the product from overflowing int; the division truncates toward
    // zero.
    return PagePoint{
        static_cast<int>(static_cast<long long>(v.x) * kPageSide / kernel::kVirtualMax),
        static_cast<int>(static_cast<long long>(v.y) * kPageSide / kernel::kVirtualMax)};
}

}  // namespace qor::render
