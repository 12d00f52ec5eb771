#include "render/draw_sequence.h"

#include "core/palette.h"
#include "device/device_errors.h"
#include "device/device_open.h"
#include "kernel/kernel.h"
#include "kernel/kernel_device_binding.h"
#include "render/render_driver.h"

namespace qor::render {

namespace {

static_assert(sizeof(core::Template::deviceName) == device::kDeviceNameSize);
static_assert(sizeof(core::Template::outputName) == device::kOutputNameSize);
static_assert(core::kImageConfigurationCount == device::ImageSetting::Count);

// The kernel takes red, green and blue of a colour number from the document.
bool documentColour(const void *context, int number, kernel::Rgb *rgb) {
    const auto *doc = static_cast<const core::Template *>(context);
    if (!core::colourExists(*doc, number)) return false;
    const core::ChartObject *colour = core::colourAt(*doc, number);
    if (colour == nullptr) return false;
    *rgb = kernel::Rgb{colour->integer(core::PaletteColorField::Red),
                       colour->integer(core::PaletteColorField::Green),
                       colour->integer(core::PaletteColorField::Blue)};
    return true;
}

device::DeviceRequest requestOf(core::Template &doc) {
    return device::DeviceRequest{doc.deviceName, doc.outputName,
                                 std::span<std::int32_t, device::ImageSetting::Count>(
                                     doc.imageConfiguration, device::ImageSetting::Count),
                                 doc.defaultUrlTag};
}

// The background through the kernel, which also keeps it as the cached fill
// colour on devices with one colour register.
void sendBackground() {
    const device::ConfigurationTable &config = device::configuration();
    auto item = [&](int n) {
        return static_cast<std::int32_t>(
            config.items[device::ConfigItem::BackgroundIndex + n].value);
    };
    kernel::kernelSetBackground(item(0), kernel::Rgb{item(1), item(2), item(3)});
}

int openDevice(core::Template &doc) {
    if (int error = device::openDevice(requestOf(doc)); error != 0) return error;
    kernel::kernelOpenOnDevice(kernel::ColourSource{&doc, documentColour});
    device::sendInitialisation();
    kernel::kernelDownloadColourTable();
    sendBackground();
    device::outputChannel().flush();
    return device::deviceError();
}

// The kernel leaves its open polyline and goes idle before the device sends
// its end or termination capabilities.
void settleKernel() {
    kernel::kernelEndOpenPolyline();
    kernel::kernelSetState(device::KernelState::Idle);
    device::outputChannel().flush();
}

void endPicture() {
    settleKernel();
    device::endPicture();
}

void closeDevice() {
    settleKernel();
    kernel::kernelDownloadColourTable();
    device::closeDevice();
}

// The sequence between opening and closing the device.
int render(core::Template &doc, int mode, DocumentPass pass) {
    device::applyOrientationRule();
    device::applyPageRule(device::PagePriority::Aspect, doc.aspectX, doc.aspectY);
    const device::PageSetup &page = device::page();
    kernel::kernelFitNormalisedPage(page.normalisedWidth, page.normalisedHeight);
    if (device::initialisedByBuiltinDriver()) device::sendBuiltinMapping();
    const int result = pass(doc);
    if (mode > 0) endPicture();
    return result;
}

}  // namespace

int drawEveryChart(core::Template &document) {
    drawDocument(document);
    return 0;
}

int drawOnDevice(core::Template &doc, int mode, DocumentPass pass) {
    const windows::WindowRequest window{doc.windowMode, doc.windowParam1, doc.windowParam2,
                                        doc.deviceName};
    if (windows::prepareDriverMode(window)) doc.windowParam2 = 0;

    device::clearDeviceError();
    const device::DeviceRequest request = requestOf(doc);
    if (int error = device::selectDevice(request); error != 0)
        return device::drawResultFor(error);
    device::applyPageRule(device::PagePriority::Square, 1, 1);
    windows::setWindowRectangle(
        {doc.locationSet != 0, doc.locTop, doc.locLeft, doc.locBottom, doc.locRight});
    if (int error = openDevice(doc); error != 0) {
        device::outputChannel().close();
        return device::drawResultFor(error);
    }
    int result = 0;
    try {
        result = render(doc, mode, pass);
        closeDevice();
    } catch (...) {
        device::outputChannel().close();
        throw;
    }
    return device::drawResult(result);
}

}  // namespace qor::render
