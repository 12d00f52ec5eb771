// Opening the graphics kernel around a draw. The device layer's open and
// close sequence calls, in this order:
//   kernelOpen                 before mi and gi are sent (on the device layer:
//                              kernelOpenOnDevice, kernel/kernel_device_binding.h)
//   kernelDownloadColourTable  after gi (does nothing unless the device has dl)
//   kernelSetBackground        then the background colour (sb)
//   kernelFitPage              once the page extent is known
//   ... drawing ...
//   kernelSendOpenPolyline and kernelSetState(1) before et, and again before
//   kernelDownloadColourTable, gt and mt at the close
// A kernel driven on its own (tests, benchmarks, fuzzing) ends with
// kernelClose, which does the same steps and then closes the kernel.
#pragma once

#include "device/capability_set.h"
#include "kernel/kernel_attributes.h"
#include "kernel/kernel_coordinates.h"
#include "kernel/kernel_lines.h"
#include "kernel/kernel_polygons.h"
#include "kernel/kernel_port.h"
#include "kernel/kernel_text.h"

namespace qor::kernel {

// State 1 at (0,0) with the device point not valid, the attribute table and
// the sent caches at -1, the fitted area the whole viewport, the hatch tables
// computed for this device. The set and the port must outlive the draw.
void kernelOpen(const device::CapabilitySet &caps, const KernelDevice &port,
                const ColourSource &colours);
// Ends an open polyline (back to state 1).
void kernelEndPicture();
// Ends an open polyline, downloads the colour table when the device asks for
// it, and leaves the kernel closed: later drawing calls do nothing.
void kernelClose();
// Flushes the output channel.
void kernelFlush();
bool kernelIsOpen();
// A numeric capability of the open device (0 while closed).
std::int32_t kernelCapability(int code);

}  // namespace qor::kernel
