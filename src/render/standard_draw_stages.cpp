// The draw stages of the library: what ggDraw runs between opening and
// closing the device. The kernel opens on the device, fits the page and keeps
// its state for the Jim functions; the rendering engine draws the document.
#include "device/drawing_state.h"
#include "kernel/kernel_device_binding.h"
#include "render/render_driver.h"

namespace qor::device {

namespace {

int drawEveryChart(core::Template &document) {
    render::drawDocument(document);
    return 0;
}

}  // namespace

DrawStages standardDrawStages() {
    DrawStages stages;
    stages.openKernel = &kernel::kernelOpenOnDevice;
    stages.endPolyline = &kernel::kernelSendOpenPolyline;
    stages.fitPage = &kernel::kernelFitNormalisedPage;
    stages.drawDocument = &drawEveryChart;
    stages.setKernelState = &kernel::kernelSetState;
    return stages;
}

}  // namespace qor::device
