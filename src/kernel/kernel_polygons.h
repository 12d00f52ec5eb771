// Polygon collection and the three ways of sending a polygon to a device:
// filled by the device with outlines as polylines (methods 1 and 2, method 2
// also recognising boxes), or every polygon collected and filled by software
// hatching unless the device fills it (method 3).
#pragma once

#include "kernel/kernel_port.h"

namespace qor::kernel {

void kernelPolygonBegin();
void kernelPolygonEnd();

// Enters state 4 with an empty collection, taking the fill and outline
// settings of the moment; sends nothing.
void startPolygonCollection();

// Collection steps, fed by the kernel's moves and lines.
void addPolygonFirstVertex(DevicePoint p);
void addPolygonVertex(DevicePoint p);
// Drops the polygon being collected (text during collection).
void abandonPolygon();

// Whether the five vertices are a closed axis-parallel rectangle.
bool isAxisParallelBox(const std::int32_t *xs, const std::int32_t *ys, int count);

}  // namespace qor::kernel
