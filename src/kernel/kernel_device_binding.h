// The kernel on the device layer: its operations go through the capability
// dispatcher, its flushes to the output channel, its attribute table into the
// drawing state that the capability interpreter reads, and its colours come
// from the current document. These functions have the shapes of the device
// layer's draw stages:
//   openKernel      kernelOpenOnDevice
//   endPolyline     kernelSendOpenPolyline
//   fitPage         kernelFitNormalisedPage
//   setKernelState  kernelSetState
#pragma once

namespace qor::kernel {

// Opens the kernel on the loaded capability set (draw stage openKernel).
void kernelOpenOnDevice();
// Fits the normalised page (width and height in 0..32767) into the device's
// viewport (draw stage fitPage).
void kernelFitNormalisedPage(int width, int height);
// Sends the open polyline group (pb/ps/pe) and empties the point buffer; the
// kernel state stays as it is (the device layer sets it where it should
// change).
void kernelSendOpenPolyline();
// Sets the kernel state from outside (1 idle, 2 polyline, 4 polygon
// collection, 0 closed; other values change nothing). Leaving state 2 first
// sends the open group, so that no buffered point is lost; entering state 4
// starts an empty collection.
void kernelSetState(int state);

}  // namespace qor::kernel
