// Moves and lines of the kernel: the requested point and the device pen, the
// batching of polylines into groups of at most mp points, thick lines drawn as
// polygons, and software dashes whose phase runs on from segment to segment.
#pragma once

#include <cstdint>

#include "kernel/kernel_port.h"

namespace qor::kernel {

// Renderer side, virtual coordinates.
void kernelMoveTo(std::int32_t x, std::int32_t y);
void kernelLineTo(std::int32_t x, std::int32_t y);

// Device-coordinate primitives (also used by the device-level calls).
void kernelEndPolyline();
void kernelDeviceMove(std::int32_t x, std::int32_t y);
void kernelDeviceLine(std::int32_t x, std::int32_t y);

// Polyline batching in device coordinates. solidStyle sends the line style as
// 0 (outlines of filled polygons).
void beginPolyline(bool solidStyle);
void addPolylinePoint(DevicePoint p);
void endPolyline();

// Pen control (sent only on a change).
void penUp();
void penDown();

}  // namespace qor::kernel
