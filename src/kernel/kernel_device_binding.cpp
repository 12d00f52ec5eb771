// Binding of the kernel's device port to the device layer.
#include "kernel/kernel_device_binding.h"

#include <span>

#include "core/palette.h"
#include "core/process_context.h"
#include "device/capability_set.h"
#include "device/device_dispatcher.h"
#include "device/drawing_state.h"
#include "device/output_channel.h"
#include "kernel/kernel.h"
#include "kernel/kernel_state.h"

namespace qor::kernel {

namespace {

static_assert(device::kAttributeCount == 18 && device::kTextAttributeCount == 8);

void sendThroughDispatcher(void *, device::StrCap::Code capability, const ArgEntry *args,
                           int count) {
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

bool documentColour(const void *context, int number, Rgb *rgb) {
    const auto *doc = static_cast<const core::Template *>(context);
    if (doc == nullptr || !core::colourExists(*doc, number)) return false;
    const core::ChartObject *colour = core::colourAt(*doc, number);
    if (colour == nullptr) return false;
    *rgb = Rgb{colour->integer(core::PaletteColorField::Red),
               colour->integer(core::PaletteColorField::Green),
               colour->integer(core::PaletteColorField::Blue)};
    return true;
}

}  // namespace

void kernelOpenOnDevice() {
    const core::ProcessContext *context = core::findProcessContext();
    const core::Template *doc = context == nullptr ? nullptr : context->currentTemplate;
    kernelOpen(device::capabilities(),
               KernelDevice{nullptr, sendThroughDispatcher, flushOutput, publishState},
               ColourSource{doc, documentColour});
}

void kernelSendOpenPolyline() {
    endPolyline();
}

void kernelSetState(int state) {
    KernelState &s = kernelState();
    if (s.mode == KernelMode::Closed && state != 0) return;
    switch (state) {
        case static_cast<int>(KernelMode::Closed):
        case static_cast<int>(KernelMode::Idle):
        case static_cast<int>(KernelMode::Polyline):
            if (s.mode == KernelMode::Polyline && state != static_cast<int>(KernelMode::Polyline))
                endPolyline();
            if (s.mode == KernelMode::Polygon) abandonPolygon();
            setMode(s, static_cast<KernelMode>(state));
            return;
        case static_cast<int>(KernelMode::Polygon):
            if (s.mode == KernelMode::Polygon) return;
            kernelEndPolyline();
            kernelPolygonBegin();
            return;
        default:
            return;
    }
}

void kernelFitNormalisedPage(int width, int height) {
    if (width == 0) return;
    kernelFitPage(static_cast<double>(height) / width);
}

}  // namespace qor::kernel
