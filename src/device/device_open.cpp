/*
 * Takes a device through a draw, from its choice to its closing. The steps share the device state
 * and build on each other: selectDevice finds the entry and marks a reload, openDevice loads that
 * entry and fixes the image settings, and sendInitialisation sends mi and gi and adapts the page
 * to the picture the built-in driver started. endPicture and closeDevice then end the output, and
 * drawResult turns a recorded error into the draw's result. While output is held the same path
 * runs, with a discarding destination and no prompt.
 */
#include "device/device_open.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "device/capability_loader.h"
#include "device/device_dispatcher.h"
#include "device/device_errors.h"
#include "windows/builtin_commands.h"
#include "windows/builtin_driver.h"

namespace qor::device {

namespace {

constexpr int kPageSide = 1000;
// The destination that discards what it gets.
constexpr std::string_view kNoDestination = "!";
constexpr int kVirtualFullScale = 32767;
// The default picture is landscape, in the proportions of the 10:7 page.
constexpr std::int32_t kDefaultImageHeight = 280;
constexpr std::int32_t kDefaultImageWidth = 400;
constexpr std::int32_t kNoImageType = -1;
constexpr std::int32_t kNotGiven = -1;
constexpr std::int32_t kWhite = 255;
constexpr std::int32_t kPortrait = 1;

void copyName(char *target, std::size_t size, const char *source) {
    std::size_t n = strnlen(source, size - 1);
    std::copy_n(source, n, target);
    target[n] = '\0';
}

// Reads the entry of the loaded device (only when its name changed).
int findLoadedEntry(LoadedDevice &loaded) {
    std::string_view name = loaded.name;
    if (name.empty()) name = environmentDeviceName();
    // lookupName keeps the name actually searched for, which can differ from an empty requested
    // one; the configuration table reports it as the device name.
    copyName(loaded.lookupName, sizeof loaded.lookupName, std::string(name).c_str());
    return findEntry(name, loaded.entry);
}

std::int32_t documentOr(std::int32_t value, std::int32_t fallback) {
    return value != ImageSetting::NotSet ? value : fallback;
}

// The image rules and the configuration table, at every device open.
void applyImageRules(const DeviceRequest &request) {
    const LoadedDevice &loaded = deviceState().loaded;
    CapabilitySet &set = capabilities();
    std::span<std::int32_t, ImageSetting::Count> image = request.imageSettings;
    std::int32_t type = set.number(NumCap::IT);
    // A missing height replaces both dimensions, so a width given alone is overwritten. The
    // settings are a span, so these values are written into the caller's array.
    if (image[ImageSetting::Height] == ImageSetting::NotSet && type != kNoImageType) {
        image[ImageSetting::Height] = kDefaultImageHeight;
        image[ImageSetting::Width] = kDefaultImageWidth;
    }
    // Widened to 64 bits because 32767 times a dimension above 65538 no longer fits 32 bits.
    std::int64_t h = image[ImageSetting::Height];
    std::int64_t w = image[ImageSetting::Width];
    bool heightSet = h != ImageSetting::NotSet;
    bool widthSet = w != ImageSetting::NotSet;
    bool library = set.string(StrCap::fi).isLibraryCall();
    // The larger image dimension spans the full virtual range.
    if (type != kNoImageType && heightSet && widthSet && h > w && h != 0) {
        // The smaller side is scaled and rounded down: a height of 400 with a width of 200 gives
        // rv 32767 * 200 / 400 = 16383.
        set.numbers[NumCap::rv] = static_cast<std::int32_t>(kVirtualFullScale * w / h);
        set.numbers[NumCap::bv] = kVirtualFullScale;
    } else if (type != kNoImageType && heightSet && widthSet && w != 0) {
        // The default picture, 280 by 400, gives bv 32767 * 280 / 400 = 22936. Equal sides come
        // here too and give 32767 for both.
        set.numbers[NumCap::bv] = static_cast<std::int32_t>(kVirtualFullScale * h / w);
        set.numbers[NumCap::rv] = kVirtualFullScale;
    }

    setConfigurationText(ConfigItem::DeviceName, loaded.lookupName);
    setConfigurationText(ConfigItem::OutputName, loaded.outputName);
    setConfigurationInteger(ConfigItem::ImageType, type);
    // Document sizes count only for a driver library; otherwise the table shows bc and rc.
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
    if (set.background[0] != kNotGiven) {
        std::copy(std::begin(set.background), std::end(set.background), background);
    } else {
        std::int32_t index = set.number(NumCap::bg) != kNotGiven ? set.number(NumCap::bg) : 0;
        const std::int32_t white[kBackgroundListSize] = {index, kWhite, kWhite, kWhite};
        std::copy(std::begin(white), std::end(white), background);
    }
    // Relies on the index, red, green and blue items having consecutive numbers, 11 to 14.
    for (int i = 0; i < kBackgroundListSize; ++i)
        setConfigurationInteger(ConfigItem::BackgroundIndex + i, background[i]);
    setConfigurationText(ConfigItem::DefaultUrlTag,
                         request.defaultUrlTag == nullptr ? "" : request.defaultUrlTag);
}

// Binds a driver library when fi names one, and opens the output channel
// (standard output when the destination is empty).
int establishDestination() {
    if (outputHeld()) return outputChannel().open(kNoDestination);
    const CapabilitySet &set = capabilities();
    const StringCapability &fi = set.string(StrCap::fi);
    bool builtin = initialisedByBuiltinDriver();
    std::string_view fiText = fi.text().substr(0, fi.text().find('\0'));
    // A '*' in gi or mi takes precedence, so fi binds a library only for devices the built-in
    // driver does not initialise. The outcome of the binding is read from the recorded device
    // error.
    if (!builtin && fi.isLibraryCall()) {
        bindDriverLibrary(fiText.substr(1));
        if (deviceError() != 0) return deviceError();
        return outputChannel().open({});
    }
    return outputChannel().open(
        chooseDestination(fiText, deviceState().loaded.outputName, builtin));
}

// What the built-in driver reads of the loaded device.
windows::DeviceSettings builtinSettings(const CapabilitySet &set) {
    std::string_view title = set.string(StrCap::wh).text();
    title = title.substr(0, title.find('\0'));
    return windows::DeviceSettings{.title = std::string(title),
                                   .icon = set.number(NumCap::ic) != 0,
                                   .left = set.number(NumCap::lc),
                                   .top = set.number(NumCap::tc),
                                   .width = set.number(NumCap::rc),
                                   .height = set.number(NumCap::bc),
                                   .deviceRight = set.number(NumCap::rd),
                                   .deviceBottom = set.number(NumCap::bd),
                                   .imageType = set.number(NumCap::IT)};
}

// Writes the pause prompt (%% stands for %) and waits for one byte.
void pause(const StringCapability &prompt) {
    std::string_view text = prompt.text();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') break;
        std::fputc(text[i], stdout);
        // Of a pair only the first sign is written and the second skipped, so "50%%" prints as
        // "50%"; a single % prints as it is.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    // Without the flush a prompt lacking a newline could stay in the buffer while the program
    // already waits.
    std::fflush(stdout);
    std::fgetc(stdin);
}

}  // namespace

const PageSetup &page() {
    return deviceState().page;
}

void applyPageRule(int priority, int width, int height) {
    PageSetup &currentPage = deviceState().page;
    // A rule of lower priority than the one in force is ignored and an equal one replaces it;
    // priority 0 always applies.
    if (priority != 0 && priority < currentPage.priority) return;
    currentPage.priority = priority;
    // A zero side would mean a division by zero or a page without area. The priority has been
    // recorded by then, but the dimensions stay.
    if (width == 0 || height == 0) return;
    int longer = std::max(width, height);
    int shorter = std::min(width, height);
    // Half the longer side is added to round to the nearest: 10 by 7 gives (7000 + 5) / 10 = 700,
    // and 3 by 2 gives 2001 / 3 = 667.
    int side =
        static_cast<int>((static_cast<std::int64_t>(kPageSide) * shorter + longer / 2) / longer);
    currentPage.width = width >= height ? kPageSide : side;
    currentPage.height = width >= height ? side : kPageSide;
    currentPage.normalisedWidth = currentPage.width * kVirtualFullScale / kPageSide;
    currentPage.normalisedHeight = currentPage.height * kVirtualFullScale / kPageSide;
    // A square counts as landscape. This overwrites the entry's own value, which
    // loaded.orientation keeps.
    capabilities().numbers[NumCap::or_] = width >= height ? 0 : 1;
}

void applyOrientationRule() {
    if (deviceState().loaded.orientation == kPortrait)
        applyPageRule(PagePriority::Orientation, 7, 10);
    else
        applyPageRule(PagePriority::Orientation, 10, 7);
}

int selectDevice(const DeviceRequest &request) {
    LoadedDevice &loaded = deviceState().loaded;
    // The comparison must precede the copy below, which overwrites the old name. An empty request
    // alone asks for no reload, so the device already loaded stays in use.
    if (request.deviceName[0] != '\0' && std::strcmp(request.deviceName, loaded.name) != 0)
        loaded.reload = true;
    copyName(loaded.name, sizeof loaded.name, request.deviceName);
    copyName(loaded.outputName, sizeof loaded.outputName, request.outputName);
    // reload is cleared only by openDevice, so until that has loaded the entry each call looks it
    // up again.
    if (!loaded.reload) return DeviceError::None;
    int error = findLoadedEntry(loaded);
    if (error != DeviceError::None) recordDeviceError(error);
    return error;
}

int openDevice(const DeviceRequest &request) {
    outputChannel().flush();
    CapabilitySet &set = capabilities();
    LoadedDevice &loaded = deviceState().loaded;
    if (loaded.reload) {
        loadCapabilities({loaded.entry.text, loaded.entry.length}, set);
        // Saved because a draw may change them in the set: applyPageRule writes or_, and
        // sendInitialisation can set lv and tv to 0. An open without a reload restores lv and tv
        // from here.
        loaded.orientation = set.number(NumCap::or_);
        loaded.viewportLeft = set.number(NumCap::lv);
        loaded.viewportTop = set.number(NumCap::tv);
        loaded.reload = false;
    }
    set.numbers[NumCap::lv] = loaded.viewportLeft;
    set.numbers[NumCap::tv] = loaded.viewportTop;
    applyImageRules(request);
    if (initialisedByBuiltinDriver()) windows::setDeviceSettings(builtinSettings(set));
    // With tr absent, send() passes nothing on for it, whatever the entry gave.
    set.strings[StrCap::tr] = StringCapability{nullptr, nullptr};
    if (int error = establishDestination(); error != 0) {
        recordDeviceError(error);
        return error;
    }
    resetDrawingState();
    return DeviceError::None;
}

void sendInitialisation() {
    const CapabilitySet &set = capabilities();
    const ArgEntry viewport[] = {
        integerArgument(set.number(NumCap::lv)), integerArgument(set.number(NumCap::bv)),
        integerArgument(set.number(NumCap::rv)), integerArgument(set.number(NumCap::tv))};
    send(StrCap::mi, viewport);
    send(StrCap::gi, viewport);
    // An invisible draw sends the built-in driver nothing, but lays out on
    // the page of the picture the driver would start, as a visible draw does.
    if (outputHeld() && initialisedByBuiltinDriver()) {
        const StringCapability &gi = set.string(StrCap::gi);
        // The condition above ensures that one of the two begins with '*'; gi is preferred, and
        // the '*' is cut off below.
        const StringCapability &start = gi.isBuiltinCommand() ? gi : set.string(StrCap::mi);
        windows::previewPicture(start.text().substr(1));
    }
    // The picture the built-in driver started gives the page its proportions.
    const windows::PictureReport picture = windows::takePictureReport();
    if (!picture.started) return;
    applyPageRule(PagePriority::Driver, picture.width, picture.height);
    if (picture.imageType5) capabilities().imageType5 = true;
    if (picture.viewportAtOrigin) {
        capabilities().numbers[NumCap::lv] = 0;
        capabilities().numbers[NumCap::tv] = 0;
    }
}

bool initialisedByBuiltinDriver() {
    const CapabilitySet &set = capabilities();
    return set.string(StrCap::gi).isBuiltinCommand() || set.string(StrCap::mi).isBuiltinCommand();
}

// Also while output is held: the picture of an invisible draw has its
// mapping too, for the metrics of its texts.
void sendBuiltinMapping(int xExtent, int yExtent) {
    // The extents go first because the mapping command gets no arguments. The driver is called
    // directly since send() would drop the command while output is held.
    windows::setMappingExtents({xExtent, yExtent});
    if (int error = windows::builtinCommand(windows::kMappingCommand, {}); error != 0)
        recordDeviceError(error);
}

void endPicture() {
    // Bytes waiting in the channel go out before et, which may act outside the channel through a
    // library or the built-in driver.
    outputChannel().flush();
    send(StrCap::et, {});
    const CapabilitySet &set = capabilities();
    // Done after et, so that et still goes to the picture's own destination.
    if (set.number(NumCap::cl) != 0) outputChannel().switchToStandardOutput();
    const StringCapability &prompt = set.string(StrCap::pa);
    if (prompt.present() && prompt.length() > 0 && !outputHeld()) {
        // The picture's last bytes reach standard output before the prompt.
        outputChannel().flush();
        pause(prompt);
    }
}

void closeDevice() {
    send(StrCap::gt, {});
    send(StrCap::mt, {});
    // gt and mt may still write, so the channel closes after them; the built-in driver is told of
    // the end last.
    outputChannel().close();
    if (int error = windows::endOfDraw(); error != 0) recordDeviceError(error);
}

int drawResult(int renderResult) {
    // A recorded device error takes precedence over the renderer's result.
    if (deviceError() != DeviceError::None) return drawResultFor(deviceError());
    return renderResult;
}

}  // namespace qor::device
