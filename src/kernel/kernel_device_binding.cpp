// Binding of the kernel's device port to the device layer.
#include "kernel/kernel_device_binding.h"

#include <span>

#include "device/capability_set.h"
#include "device/device_dispatcher.h"
#include "device/drawing_state.h"
#include "device/output_channel.h"
#include "kernel/kernel.h"
#include "kernel/kernel_lines.h"
#include "kernel/kernel_polygons.h"
#include "kernel/kernel_state.h"

namespace qor::kernel {

namespace {

// publishState hands both tables to kernelInterpreterValues for filling, so a change of either
// size in the device layer has to stop the build here.
static_assert(device::kAttributeCount == 18 && device::kTextAttributeCount == 8);

void sendThroughDispatcher(void *, device::StrCap::Code capability, const ArgEntry *args,
                           int count) {
    // The span only views the caller's array. count must not be negative: the cast would turn -1
    // into a huge length.
    device::send(capability, std::span<const ArgEntry>(args, static_cast<std::size_t>(count)));
}

void flushOutput(void *) {
    device::outputChannel().flush();
}

// Copies what attr and tattr read into the device layer's drawing state.
void publishState(void *) {
    device::DrawingState &shared = device::drawingState();
    shared.kernelState = static_cast<int>(kernelState().mode);
    kernelInterpreterValues(shared.attributes, shared.textAttributes);
}

}  // namespace

void kernelOpenOnDevice(const ColourSource &colours) {
    // The context is null because the three callbacks reach the device layer through its own
    // accessors.
    kernelOpen(device::capabilities(),
               KernelDevice{nullptr, sendThroughDispatcher, flushOutput, publishState}, colours);
}

void kernelEndOpenPolyline() {
    if (device::drawingState().kernelState == device::KernelState::Polyline) endPolyline();
}

void kernelSetState(int state) {
    device::drawingState().kernelState = state;
    KernelState &s = kernelState();
    // A closed kernel cannot be opened from here; only state 0 gets past this test.
    if (s.mode == KernelMode::Closed && state != 0) return;
    switch (state) {
        case static_cast<int>(KernelMode::Closed):
        case static_cast<int>(KernelMode::Idle):
        case static_cast<int>(KernelMode::Polyline):
            // The group is sent while the mode is still Polyline, and each send publishes that
            // mode again; the setMode below then publishes the requested one.
            if (s.mode == KernelMode::Polyline && state != static_cast<int>(KernelMode::Polyline))
                endPolyline();
            if (s.mode == KernelMode::Polygon) abandonPolygon();
            setMode(s, static_cast<KernelMode>(state));
            return;
        case static_cast<int>(KernelMode::Polygon):
            // Without this return kernelPolygonBegin would abandon the collection already running.
            if (s.mode == KernelMode::Polygon) return;
            kernelEndPolyline();
            kernelPolygonBegin();
            return;
        default:
            return;
    }
}

namespace {

bool knownState(int state) {
    switch (static_cast<KernelMode>(state)) {
        case KernelMode::Closed:
        case KernelMode::Idle:
        case KernelMode::Polyline:
        case KernelMode::Polygon:
            return true;
        default:
            return false;
    }
}

}  // namespace

void kernelRestoreState(int state) {
    if (!knownState(state)) return;
    device::drawingState().kernelState = state;
    KernelState &s = kernelState();
    if (s.mode == KernelMode::Closed && state != 0) return;
    const auto mode = static_cast<KernelMode>(state);
    // Restoring state 4 during a collection takes the other branch and so keeps the vertices
    // gathered so far.
    if (mode == KernelMode::Polygon && s.mode != KernelMode::Polygon)
        startPolygonCollection();
    else
        setMode(s, mode);
}

void kernelMarkPolylineOpen() {
    KernelState &s = kernelState();
    if (s.mode == KernelMode::Polyline) return;
    kernelSetState(static_cast<int>(KernelMode::Polyline));
    // The mode is tested again because a closed kernel refuses the change. A group that is still
    // open keeps its start and its buffered points.
    if (s.mode != KernelMode::Polyline || s.lineGroupOpen) return;
    s.lineGroupOpen = true;
    s.lineSolid = false;
    s.lineStart = s.device;
    s.lineCount = 0;
    s.lineLast = {kUnset, kUnset};
    // With no attributes counted and pw 0, endPolyline sends pe without a pb.
    s.lineAttributesSent = 0;
}

void kernelFitNormalisedPage(int width, int height) {
    if (width == 0) return;
    // The cast comes before the division: 200 by 300 as integers would give 0, not 0.67.
    kernelFitPage(static_cast<double>(height) / width);
}

}  // namespace qor::kernel
