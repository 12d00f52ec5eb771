/*
 * Runs a whole draw on a device: select it, open it, fit the page, run the document pass, close it
 * and turn errors into a draw result. The kernel sits between the pass and the device, so it is
 * bound after the device opens and settled before the device ends a picture or closes. Observers
 * for hot regions and picks are registered just for the time between opening and the end of
 * closing. Failures while opening and exceptions from the pass both close the output channel and
 * end the Windows side of the draw.
 */
#include "render/draw_sequence.h"

#include <utility>

#include "core/image_configuration.h"
#include "core/palette.h"
#include "device/device_errors.h"
#include "device/device_open.h"
#include "kernel/kernel.h"
#include "kernel/kernel_device_binding.h"
#include "render/render_driver.h"
#include "render/render_state.h"

namespace qor::render {

namespace {

// The document's name and settings arrays are handed to the device layer as they are, so a size
// changed on one side has to stop the build.
static_assert(sizeof(core::Template::deviceName) == device::kDeviceNameSize);
static_assert(sizeof(core::Template::outputName) == device::kOutputNameSize);
static_assert(core::kImageConfigurationCount == device::ImageSetting::Count);
// The document's image settings are read by the device layer's indexes.
constexpr std::pair<int, int> kSameImageSettings[] = {
    {core::ImageConfiguration::Interlace, device::ImageSetting::Interlace},
    {core::ImageConfiguration::SortedPalette, device::ImageSetting::SortedPalette},
    {core::ImageConfiguration::PixelAspectX, device::ImageSetting::PixelAspectX},
    {core::ImageConfiguration::PixelAspectY, device::ImageSetting::PixelAspectY},
    {core::ImageConfiguration::Height, device::ImageSetting::Height},
    {core::ImageConfiguration::Width, device::ImageSetting::Width},
    {core::ImageConfiguration::Transparency, device::ImageSetting::Transparency},
};
// Compares the paired indexes at compile time; a setting moved in one enumeration alone fails the
// assertion below.
constexpr bool imageSettingsAgree() {
    for (const auto &[document, device] : kSameImageSettings)
        if (document != device) return false;
    return true;
}
static_assert(imageSettingsAgree());

// The kernel takes red, green and blue of a colour number from the document.
bool documentColour(const void *context, int number, kernel::Rgb *rgb) {
    // The context is the document that openDevice passes in ColourSource, so it must outlive the
    // kernel's use of it. When the colour is not found, rgb is left untouched.
    const auto *doc = static_cast<const core::Template *>(context);
    if (!core::colourExists(*doc, number)) return false;
    const core::ChartObject *colour = core::colourAt(*doc, number);
    if (colour == nullptr) return false;
    *rgb = kernel::Rgb{colour->integer(core::PaletteColorField::Red),
                       colour->integer(core::PaletteColorField::Green),
                       colour->integer(core::PaletteColorField::Blue)};
    return true;
}

// The settings span refers to the document's own array, not a copy, so a write through it changes
// the document.
device::DeviceRequest requestOf(core::Template &doc) {
    return device::DeviceRequest{doc.deviceName, doc.outputName,
                                 std::span<std::int32_t, device::ImageSetting::Count>(
                                     doc.imageConfiguration, device::ImageSetting::Count),
                                 renderState().hotRegions.defaultUrl(doc)};
}

// The hot regions observe every object of a draw, from a fresh start, and
// so do the pick records, which take what is drawn while recording is on.
class ObjectsObserving {
  public:
    // The reset comes before registration, so regions of an earlier draw do not carry over.
    ObjectsObserving() {
        renderState().hotRegions.reset();
        addObjectObserver(&renderState().hotRegions);
        addObjectObserver(&renderState().picks);
    }
    ~ObjectsObserving() {
        removeObjectObserver(&renderState().picks);
        removeObjectObserver(&renderState().hotRegions);
    }
    // A copy would unregister the same observers a second time when destroyed.
    ObjectsObserving(const ObjectsObserving &) = delete;
    ObjectsObserving &operator=(const ObjectsObserving &) = delete;
};

// The background through the kernel, which also keeps it as the cached fill
// colour on devices with one colour register.
void sendBackground() {
    const device::ConfigurationTable &config = device::configuration();
    // Four consecutive configuration items are read: the background's colour index, then red,
    // green and blue.
    auto item = [&](int n) {
        return static_cast<std::int32_t>(
            config.items[device::ConfigItem::BackgroundIndex + n].value);
    };
    kernel::kernelSetBackground(item(0), kernel::Rgb{item(1), item(2), item(3)});
}

int openDevice(core::Template &doc) {
    // On failure the kernel is not bound to the device and nothing is initialised. Otherwise
    // initialisation goes out before the colour table and background, and the error is read after
    // the flush so that one recorded on the way is returned too.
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
    // The polyline has to end first, as its pending points must precede the closing capabilities;
    // the flush then sends out what is waiting.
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
    // The order matters: both page rules come before the page is read, and the kernel is fitted to
    // that page before its fitted area is used for the built-in mapping.
    device::applyOrientationRule();
    device::applyPageRule(device::PagePriority::Aspect, doc.aspectX, doc.aspectY);
    const device::PageSetup &page = device::page();
    kernel::kernelFitNormalisedPage(page.normalisedWidth, page.normalisedHeight);
    if (device::initialisedByBuiltinDriver()) {
        const kernel::FittedArea area = kernel::kernelFittedArea();
        device::sendBuiltinMapping(area.right - area.left, area.top - area.bottom);
    }
    const int result = pass(doc);
    // Only a positive mode ends the picture here; the device is closed by the caller whatever the
    // mode.
    if (mode > 0) endPicture();
    return result;
}

}  // namespace

// Gives drawDocument the form of a DocumentPass, with 0 as its result.
int drawEveryChart(core::Template &document) {
    drawDocument(document);
    return 0;
}

int drawOnDevice(core::Template &doc, int mode, DocumentPass pass) {
    const windows::WindowRequest window{doc.windowMode,   doc.windowParam1,
                                        doc.windowParam2, doc.deviceName,
                                        doc.outputName,   doc.aspectX != 0 || doc.aspectY != 0};
    // This changes the caller's document: the second window parameter stays cleared after the
    // draw.
    if (windows::prepareDriverMode(window)) doc.windowParam2 = 0;

    // Clears an error left by an earlier draw, so it is not taken for one of this draw.
    device::clearDeviceError();
    const device::DeviceRequest request = requestOf(doc);
    if (int error = device::selectDevice(request); error != 0) return device::drawResultFor(error);
    // A square page is set before opening; render() applies the document's own aspect once the
    // device is open.
    device::applyPageRule(device::PagePriority::Square, 1, 1);
    windows::setWindowRectangle(
        {doc.locationSet != 0, doc.locTop, doc.locLeft, doc.locBottom, doc.locRight});
    if (int error = openDevice(doc); error != 0) {
        device::outputChannel().close();
        windows::endOfDraw();
        return device::drawResultFor(error);
    }
    int result = 0;
    try {
        // Declared inside the try block, so the observers are removed before the handler runs as
        // well as after a normal close.
        const ObjectsObserving observing;
        result = render(doc, mode, pass);
        closeDevice();
    } catch (...) {
        // The channel is closed directly, without the device's ending capabilities, and the
        // exception goes on to the caller.
        device::outputChannel().close();
        windows::endOfDraw();
        throw;
    }
    return device::drawResult(result);
}

}  // namespace qor::render
