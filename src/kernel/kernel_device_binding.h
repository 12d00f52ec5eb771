// The kernel on the device layer: its operations go through the capability
// dispatcher, its flushes to the output channel and its attribute table into
// the drawing state that the capability interpreter reads. The colours come
// from the document being drawn, through the colour source the caller gives.
#pragma once

#include "kernel/kernel_port.h"

namespace qor::kernel {

// Opens the kernel on the loaded capability set of the draw session in use.
// The colour source must outlive the draw.
void kernelOpenOnDevice(const ColourSource &colours);

// Fits the normalised page (width and height in 0..32767) into the device's
// viewport.
void kernelFitNormalisedPage(int width, int height);

// In kernel state 2, sends the open polyline group (pb/ps/pe) and empties the
// point buffer; the state stays as it is (the caller sets it where it should
// change).
void kernelEndOpenPolyline();

// Sets the kernel state from outside (1 idle, 2 polyline, 4 polygon
// collection, 0 closed; other values change nothing). Leaving state 2 first
// sends the open group, so that no buffered point is lost; entering state 4
// starts an empty collection. The device layer's drawing state records the
// value even while the kernel is closed.
void kernelSetState(int state);

// Sets the kernel state and sends nothing (0, 1, 2 or 4; other values change
// nothing): points of a polyline left open stay buffered and go out when the
// next polyline begins or ends; entering state 4 starts an empty collection.
void kernelRestoreState(int state);

// Enters state 2 as if a polyline had begun at the device point and sends
// nothing; ending it then sends the polyline's end with that point. A kernel
// already in state 2 stays as it is.
void kernelMarkPolylineOpen();

}  // namespace qor::kernel
