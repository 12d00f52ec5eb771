/*
 * Carries one draw from the document to the device and back. drawOnDevice takes over the names,
 * looks up the entry if a reload is due, then runs openDevice, render and closeDevice in that
 * order; render depends on openDevice, which fetches the orientation from the loaded entry. The
 * loaded device and the page sit in file-level variables that outlive a draw, so two draws must
 * not overlap. Failures below are mostly collected as the recorded device error, which is cleared
 * at the start of a draw and outranks the renderer's result at its end.
 */
#include "device/device_session.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "core/template.h"
#include "device/capability_loader.h"
#include "device/capability_set.h"
#include "device/configuration_table.h"
#include "device/device_dispatcher.h"
#include "device/device_environment.h"
#include "device/device_errors.h"
#include "device/drawing_state.h"
#include "device/driver_library.h"
#include "device/grafcap_reader.h"
#include "device/output_channel.h"
#include "kernel/kernel_attributes.h"
#include "windows/builtin_commands.h"
#include "windows/builtin_driver.h"

namespace qor::device {

namespace {

constexpr std::size_t kNameSize = sizeof(core::Template::deviceName);
constexpr std::size_t kOutputSize = sizeof(core::Template::outputName);

constexpr int kPageSide = 1000;
constexpr int kVirtualFullScale = 32767;
constexpr std::int32_t kDefaultImageHeight = 400;
constexpr std::int32_t kDefaultImageWidth = 280;
constexpr std::int32_t kNoImageType = -1;
constexpr std::int32_t kNotGiven = -1;
constexpr std::int32_t kWhite = 255;

struct LoadedDevice {
    char name[kNameSize] = {};
    char outputName[kOutputSize] = {};
    char lookupName[kDeviceListNameSize] = {};
    // Stays true until openDevice has loaded the capabilities, so a draw that fails at the entry
    // lookup makes the next one look again.
    bool reload = true;
    // Kept apart from the capability set because applyPageRule overwrites or there.
    std::int32_t orientation = 0;  // or as the entry gave it
    EntryText entry = {};
};

LoadedDevice loaded;
PageSetup currentPage{kPageSide, kPageSide, 0, kVirtualFullScale, kVirtualFullScale};

// Cuts the source to size - 1 characters and terminates the copy; source must not be null.
void copyName(char *target, std::size_t size, const char *source) {
    std::size_t n = strnlen(source, size - 1);
    std::copy_n(source, n, target);
    target[n] = '\0';
}

// Reads the entry of the loaded device (only when its name changed).
int findLoadedEntry() {
    std::string_view name = loaded.name;
    if (name.empty()) name = environmentDeviceName();
    // The view need not end in a NUL, so a temporary string supplies one; it lives until the call
    // returns.
    copyName(loaded.lookupName, sizeof loaded.lookupName, std::string(name).c_str());
    return findEntry(name, loaded.entry);
}

// Only -1 falls back to the device: a document's 0 for Interlace wins over an IL of 1.
std::int32_t documentOr(std::int32_t value, std::int32_t fallback) {
    return value != ImageSetting::NotSet ? value : fallback;
}

// The image rules and the configuration table, at every device open.
void applyImageRules(core::Template &doc) {
    CapabilitySet &set = capabilities();
    std::int32_t *image = doc.imageConfiguration;
    std::int32_t type = set.number(NumCap::IT);
    // The height alone decides whether both defaults are used. They are written into the document
    // itself, so a later draw of it finds them set.
    if (image[ImageSetting::Height] == ImageSetting::NotSet && type != kNoImageType) {
        image[ImageSetting::Height] = kDefaultImageHeight;
        image[ImageSetting::Width] = kDefaultImageWidth;
    }
    std::int64_t h = image[ImageSetting::Height];
    std::int64_t w = image[ImageSetting::Width];
    bool heightSet = h != ImageSetting::NotSet;
    bool widthSet = w != ImageSetting::NotSet;
    bool library = set.string(StrCap::fi).isLibraryCall();
    // The larger image dimension spans the full virtual range.
    if (type != kNoImageType && heightSet && widthSet && h > w && h != 0) {
        set.numbers[NumCap::rv] = static_cast<std::int32_t>(kVirtualFullScale * w / h);
        set.numbers[NumCap::bv] = kVirtualFullScale;
    } else if (type != kNoImageType && heightSet && widthSet && w != 0) {
        set.numbers[NumCap::bv] = static_cast<std::int32_t>(kVirtualFullScale * h / w);
        set.numbers[NumCap::rv] = kVirtualFullScale;
    }

    setConfigurationText(ConfigItem::DeviceName, loaded.lookupName);
    setConfigurationText(ConfigItem::OutputName, loaded.outputName);
    setConfigurationInteger(ConfigItem::ImageType, type);
    // The document's size counts only for a driver library; other devices report their own bc and
    // rc.
    setConfigurationInteger(ConfigItem::ImageHeight, heightSet && library
                                                         ? image[ImageSetting::Height]
                                                         : set.number(NumCap::bc));
    setConfigurationInteger(ConfigItem::ImageWidth, widthSet && library ? image[ImageSetting::Width]
                                                                        : set.number(NumCap::rc));
    setConfigurationInteger(ConfigItem::SortedPalette,
                            documentOr(image[ImageSetting::SortedPalette], set.number(NumCap::SP)));
    setConfigurationInteger(ConfigItem::PixelAspectX,
                            documentOr(image[ImageSetting::PixelAspectX], set.number(NumCap::PX)));
    setConfigurationInteger(ConfigItem::PixelAspectY,
                            documentOr(image[ImageSetting::PixelAspectY], set.number(NumCap::PY)));
    setConfigurationInteger(ConfigItem::Interlace,
                            documentOr(image[ImageSetting::Interlace], set.number(NumCap::IL)));
    setConfigurationInteger(ConfigItem::TransparentColour,
                            documentOr(image[ImageSetting::Transparency], set.number(NumCap::TC)));

    std::int32_t background[kBackgroundListSize];
    // A first element of -1 means that the entry gave no background list. White then stands in at
    // index bg, or at index 0 when bg is -1 too: 0, 255, 255, 255.
    if (set.background[0] != kNotGiven) {
        std::copy(std::begin(set.background), std::end(set.background), background);
    } else {
        std::int32_t index = set.number(NumCap::bg) != kNotGiven ? set.number(NumCap::bg) : 0;
        const std::int32_t white[kBackgroundListSize] = {index, kWhite, kWhite, kWhite};
        std::copy(std::begin(white), std::end(white), background);
    }
    // Relies on the background items following each other in the table; sendBackground reads them
    // back the same way.
    for (int i = 0; i < kBackgroundListSize; ++i)
        setConfigurationInteger(ConfigItem::BackgroundIndex + i, background[i]);
    setConfigurationText(ConfigItem::DefaultUrlTag,
                         doc.defaultUrlTag == nullptr ? "" : doc.defaultUrlTag);
}

bool initialisedByBuiltinDriver() {
    const CapabilitySet &set = capabilities();
    return set.string(StrCap::gi).isBuiltinCommand() || set.string(StrCap::mi).isBuiltinCommand();
}

// Binds a driver library when fi names one, and opens the output channel
// (standard output when the destination is empty).
int establishDestination() {
    const CapabilitySet &set = capabilities();
    const StringCapability &fi = set.string(StrCap::fi);
    bool builtin = initialisedByBuiltinDriver();
    // Without a NUL, find returns npos and substr keeps the whole text.
    std::string_view fiText = fi.text().substr(0, fi.text().find('\0'));
    // A built-in driver takes precedence over a library named by fi. bindDriverLibrary returns
    // nothing, so its failure is read from deviceError, which drawOnDevice cleared beforehand.
    if (!builtin && fi.isLibraryCall()) {
        bindDriverLibrary(fiText.substr(1));
        if (deviceError() != 0) return deviceError();
        return outputChannel().open({});
    }
    return outputChannel().open(chooseDestination(fiText, loaded.outputName, builtin));
}

// The background through the kernel, which also keeps it as the cached fill
// colour on devices with one colour register.
void sendBackground() {
    const ConfigurationTable &config = configuration();
    auto item = [&](int n) {
        return static_cast<std::int32_t>(config.items[ConfigItem::BackgroundIndex + n].value);
    };
    kernel::kernelSetBackground(item(0), kernel::Rgb{item(1), item(2), item(3)});
}

int openDevice(core::Template &doc) {
    // Bytes still buffered go out before the channel is opened anew.
    outputChannel().flush();
    CapabilitySet &set = capabilities();
    if (loaded.reload) {
        loadCapabilities({loaded.entry.text, loaded.entry.length}, set);
        loaded.orientation = set.number(NumCap::or_);
        loaded.reload = false;
    }
    // Needs the loaded capabilities and has to precede the viewport below, since it may change rv
    // and bv.
    applyImageRules(doc);
    set.strings[StrCap::tr] = StringCapability{nullptr, nullptr};
    if (int error = establishDestination(); error != 0) {
        recordDeviceError(error);
        return error;
    }
    // Reset before mi and gi go out, so that attr and tattr do not read values left by the
    // previous draw.
    resetDrawingState();
    if (drawStages().openKernel != nullptr) drawStages().openKernel();
    const ArgEntry viewport[] = {
        integerArgument(set.number(NumCap::lv)), integerArgument(set.number(NumCap::bv)),
        integerArgument(set.number(NumCap::rv)), integerArgument(set.number(NumCap::tv))};
    send(StrCap::mi, viewport);
    send(StrCap::gi, viewport);
    kernel::kernelDownloadColourTable();
    sendBackground();
    outputChannel().flush();
    // Picks up an error recorded during the sends above, whose outcome is not checked one by one.
    return deviceError();
}

// Writes the pause prompt (%% stands for %) and waits for one byte.
void pause(const StringCapability &prompt) {
    std::string_view text = prompt.text();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') break;
        std::fputc(text[i], stdout);
        // The first % is already written, so only its twin is skipped: "50%% done" shows as "50%
        // done", while a single % is shown as it is.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    // Without the flush the prompt could stay in the buffer while the program waits. At end of
    // input fgetc returns at once.
    std::fflush(stdout);
    std::fgetc(stdin);
}

void endPicture() {
    endOpenPolyline();
    setKernelState(KernelState::Idle);
    outputChannel().flush();
    send(StrCap::et, {});
    const CapabilitySet &set = capabilities();
    // Switching comes after et, which still belongs to the picture's own destination, and before
    // the prompt.
    if (set.number(NumCap::cl) != 0) outputChannel().switchToStandardOutput();
    const StringCapability &prompt = set.string(StrCap::pa);
    if (prompt.present() && prompt.length() > 0) {
        // The picture's last bytes reach standard output before the prompt.
        outputChannel().flush();
        pause(prompt);
    }
}

void closeDevice() {
    // With mode 0 or less endPicture has not run, so an open polyline has to be ended here.
    endOpenPolyline();
    setKernelState(KernelState::Idle);
    outputChannel().flush();
    kernel::kernelDownloadColourTable();
    // Termination mirrors the opening: mi then gi there, gt then mt here.
    send(StrCap::gt, {});
    send(StrCap::mt, {});
    outputChannel().close();
}

// The sequence between opening and closing the device.
int render(core::Template &doc, int mode) {
    // A page already set at Driver priority while the device was opened outranks this rule.
    // Otherwise portrait gives 700 by 1000.
    if (loaded.orientation == 1)
        applyPageRule(PagePriority::Orientation, 7, 10);
    else
        applyPageRule(PagePriority::Orientation, 10, 7);
    applyPageRule(PagePriority::Aspect, doc.aspectX, doc.aspectY);
    if (drawStages().fitPage != nullptr)
        drawStages().fitPage(currentPage.normalisedWidth, currentPage.normalisedHeight);
    if (initialisedByBuiltinDriver()) windows::builtinCommand(windows::kMappingCommand, {});
    int result = 0;
    if (drawStages().drawDocument != nullptr) result = drawStages().drawDocument(doc);
    if (mode > 0) endPicture();
    return result;
}

}  // namespace

const PageSetup &page() {
    return currentPage;
}

void applyPageRule(int priority, int width, int height) {
    // After a rule of priority 3, one of priority 2 is ignored. Priority 0 gets through regardless
    // and restarts the ranking, which is why each draw begins with the square page.
    if (priority != 0 && priority < currentPage.priority) return;
    // Taken over even when a size is zero: the page then stays, but lower rules are shut out from
    // here on.
    currentPage.priority = priority;
    if (width == 0 || height == 0) return;
    int longer = std::max(width, height);
    int shorter = std::min(width, height);
    // Adding half the divisor rounds to nearest: 2:3 gives (2000 + 1) / 3 = 667. The normalised
    // value below is truncated instead, 667 * 32767 / 1000 = 21855.
    int side =
        static_cast<int>((static_cast<std::int64_t>(kPageSide) * shorter + longer / 2) / longer);
    currentPage.width = width >= height ? kPageSide : side;
    currentPage.height = width >= height ? side : kPageSide;
    currentPage.normalisedWidth = currentPage.width * kVirtualFullScale / kPageSide;
    currentPage.normalisedHeight = currentPage.height * kVirtualFullScale / kPageSide;
    capabilities().numbers[NumCap::or_] = width >= height ? 0 : 1;
}

int drawOnDevice(core::Template &doc, int mode) {
    windows::prepareDriverMode(doc);

    // Must compare before the name is copied. An empty name asks for no reload, so the device
    // loaded before stays; as loaded.name is then empty, the next draw that names a device reads
    // its entry again.
    if (doc.deviceName[0] != '\0' && std::strcmp(doc.deviceName, loaded.name) != 0)
        loaded.reload = true;
    copyName(loaded.name, sizeof loaded.name, doc.deviceName);
    copyName(loaded.outputName, sizeof loaded.outputName, doc.outputName);

    clearDeviceError();
    if (loaded.reload) {
        if (int error = findLoadedEntry(); error != 0) {
            recordDeviceError(error);
            return drawResultFor(error);
        }
    }
    applyPageRule(PagePriority::Square, 1, 1);
    // Set before openDevice, because mi or gi may already be commands of the built-in driver.
    windows::setWindowRectangle(
        {doc.locationSet != 0, doc.locTop, doc.locLeft, doc.locBottom, doc.locRight});
    if (int error = openDevice(doc); error != 0) {
        outputChannel().close();
        return drawResultFor(error);
    }
    int result = 0;
    try {
        result = render(doc, mode);
        closeDevice();
    } catch (...) {
        // After an exception only the channel is closed; gt and mt are not sent, and the exception
        // goes on to the caller.
        outputChannel().close();
        throw;
    }
    if (deviceError() != 0) return drawResultFor(deviceError());
    return result;
}

void endDeviceUse() {
    unbindDriverLibrary();
    loaded.reload = true;
    loaded.name[0] = '\0';
}

}  // namespace qor::device
