// The square virtual space 0..32767 mapped onto the part of the device's
// viewport where the page is drawn (the fitted area).
#pragma once

#include <cstdint>

#include "kernel/kernel_port.h"

namespace qor::kernel {

// Fits a page of the given height/width ratio into the viewport, correcting
// by the device's pixel aspect; a ratio or pixel aspect of 0 changes nothing.
void kernelFitPage(double ratio);
// Resets the fitted area to the whole viewport.
void kernelResetFittedArea();

// A coordinate from a wider value: truncated toward zero and limited to the
// 32-bit range (0 for a value that is not a number), so that no input, however
// wild, makes a conversion undefined.
std::int32_t toCoordinate(double value);
std::int32_t toCoordinate(std::int64_t value);

DevicePoint kernelToDevice(std::int32_t x, std::int32_t y);
// Device coordinates back to virtual ones (0 on an axis of zero extent).
DevicePoint kernelFromDevice(std::int32_t xd, std::int32_t yd);

struct FittedArea {
    std::int32_t left, right, bottom, top;
};
FittedArea kernelFittedArea();

}  // namespace qor::kernel
