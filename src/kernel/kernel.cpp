// Lifecycle of the graphics kernel.
#include "kernel/kernel.h"

#include "kernel/hatch_fill.h"
#include "kernel/kernel_state.h"

namespace qor::kernel {

void kernelOpen(const device::CapabilitySet &caps, const KernelDevice &port,
                const ColourSource &colours) {
    KernelState &s = kernelState();
    s.caps = &caps;
    s.port = port;
    s.colours = colours;
    setMode(s, KernelMode::Idle);
    s.requested = {0, 0};
    s.device = {0, 0};
    s.deviceValid = false;
    s.lastVirtual = {0, 0};
    s.pen = PenState::Unknown;
    for (int k = 0; k <= kAttributeCount; ++k) {
        // With the sent cache at kUnset, the first real value of an attribute is not mistaken for
        // one the device already has.
        s.attributes[k] = kUnset;
        s.sent[k] = kUnset;
    }
    s.lineRgb = s.fillRgb = Rgb{kUnset, kUnset, kUnset};
    s.lineCount = 0;
    s.lineGroupOpen = false;
    s.vertexCount = 0;
    s.dashCode = 0;
    s.dashIndex = 0;
    s.dashRemaining = 1.0;
    s.fontName[0] = '\0';
    s.fontFirst = s.fontSecond = kUnset;
    s.justification.reset();
    s.size.reset();
    // Both calls compute from the new device's capabilities, so they must come after s.caps is
    // set.
    kernelResetFittedArea();
    computeHatchTables();
}

void kernelEndPicture() {
    KernelState &s = kernelState();
    if (s.mode == KernelMode::Polygon) abandonPolygon();
    kernelEndPolyline();
}

void kernelClose() {
    KernelState &s = kernelState();
    // A second close stops here, so the colour table is not downloaded again.
    if (s.mode == KernelMode::Closed) return;
    // Ending the picture comes before the flush and before the mode turns Closed, so that an open
    // polyline is finished while the kernel still counts as open.
    kernelEndPicture();
    flushDevice();
    kernelDownloadColourTable();
    setMode(s, KernelMode::Closed);
}

void kernelFlush() {
    if (kernelIsOpen()) flushDevice();
}

bool kernelIsOpen() {
    return kernelState().mode != KernelMode::Closed;
}

std::int32_t kernelCapability(int code) {
    const KernelState &s = kernelState();
    return s.caps == nullptr ? 0 : cap(s, code);
}

}  // namespace qor::kernel
