// Reads the entry "f" from fuzzed grafcap text (the input up to its first NUL
// byte), loads it, and sends every string capability with arguments made
// from the rest of the input, in three shapes: four integers, a string with an
// integer, and none. The output goes nowhere and no driver library is bound,
// so that no input can start a command or load a library.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "device/capability_loader.h"
#include "device/capability_set.h"
#include "device/configuration_table.h"
#include "device/device_dispatcher.h"
#include "device/device_errors.h"
#include "device/drawing_state.h"
#include "device/grafcap_reader.h"
#include "device/output_channel.h"
#include "kernel/kernel_attributes.h"
#include "kernel/kernel_device_binding.h"
#include "render/draw_session.h"
#include "windows/builtin_driver.h"

namespace {

using namespace qor::device;

constexpr std::size_t kIntegerArguments = 4;
constexpr std::size_t kMaxText = 64;

const std::string &grafcapPath() {
    static const std::string path = "/tmp/qor_fuzz_grafcap_" + std::to_string(::getpid());
    return path;
}

// The kernel finds no colour of a document.
bool noColour(const void *, int, qor::kernel::Rgb *) {
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const auto *nul = static_cast<const std::uint8_t *>(std::memchr(data, 0, size));
    std::size_t fileSize = nul == nullptr ? size : static_cast<std::size_t>(nul - data);
    const std::uint8_t *rest = nul == nullptr ? data + size : nul + 1;
    std::size_t restSize = static_cast<std::size_t>(data + size - rest);

    std::FILE *file = std::fopen(grafcapPath().c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, fileSize, file);
    std::fclose(file);

    // One draw session for the whole run, as a process has for its draws.
    static std::unique_ptr<qor::render::DrawSession> session = [] {
        auto made = std::make_unique<qor::render::DrawSession>();
        made->use();
        return made;
    }();
    static EntryText entry;
    clearDeviceError();
    if (findEntryInFile(grafcapPath(), "f", entry) != 0) return 0;
    loadCapabilities({entry.text, entry.length}, capabilities());

    ArgEntry integers[kIntegerArguments];
    for (std::size_t i = 0; i < kIntegerArguments; ++i) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < sizeof v; ++k) {
            std::size_t at = i * sizeof v + k;
            v |= static_cast<std::uint32_t>(at < restSize ? rest[at] : 0) << (8 * k);
        }
        integers[i] = integerArgument(static_cast<std::int32_t>(v));
    }
    std::size_t textStart = std::min(restSize, kIntegerArguments * sizeof(std::uint32_t));
    std::string text(reinterpret_cast<const char *>(rest + textStart),
                     std::min(restSize - textStart, kMaxText));
    text = text.c_str();  // cut at a NUL byte
    const ArgEntry mixed[] = {stringArgument(text.c_str()), integers[0]};

    setConfigurationText(ConfigItem::DeviceName, "f");
    setConfigurationText(ConfigItem::OutputName, text);
    setConfigurationText(ConfigItem::DefaultUrlTag, text);
    for (int item = ConfigItem::ImageType; item < ConfigItem::DefaultUrlTag; ++item)
        setConfigurationInteger(item, static_cast<std::int32_t>(integers[item % 4].value));
    resetDrawingState();
    for (int a = 1; a <= kAttributeCount; ++a)
        drawingState().attributes[a] = static_cast<std::int32_t>(integers[a % 4].value);

    // Commands of the built-in driver draw into a device context that is
    // not there, so they run without ever reaching a display.
    qor::windows::prepareDriverMode({2, 0, 0, "f", "", false});
    outputChannel().open("!");
    qor::kernel::kernelOpenOnDevice(qor::kernel::ColourSource{nullptr, &noColour});
    qor::kernel::kernelDownloadColourTable();
    for (int code = 0; code < kStringCount; ++code) {
        send(code, integers);
        send(code, mixed);
        send(code, {});
    }
    outputChannel().close();
    return 0;
}
