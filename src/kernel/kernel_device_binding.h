// The kernel on the device layer: its operations go through the capability
// dispatcher, its flushes to the output channel, its attribute table into the
// drawing state that the capability interpreter reads, and its colours come
// from the current document. These functions have the shapes of the device
// layer's draw stages (openKernel, endPolyline, fitPage).
#pragma once

namespace qor::kernel {

// Opens the kernel on the loaded capability set (draw stage openKernel).
void kernelOpenOnDevice();
// Fits the normalised page (width and height in 0..32767) into the device's
// viewport (draw stage fitPage).
void kernelFitNormalisedPage(int width, int height);
// Draw stage endPolyline: kernelEndPolyline (kernel/kernel_lines.h).

}  // namespace qor::kernel
