// The export of a document as a GIF image with image maps: the document is
// drawn on the image device of the format, with the page in the proportions
// of the configured image size, and its device settings are put back
// afterwards, whatever the draw gave.
#include <array>
#include <cstring>

#include "core/document_fields.h"
#include "core/entry.h"
#include "core/image_configuration.h"
#include "device/device_state.h"
#include "qor32.h"
#include "render/draw_sequence.h"
#include "render/draw_session.h"

namespace {

using namespace qor::core;
namespace render = qor::render;
namespace IC = ImageConfiguration;

// Without a context or a template the export answers -1.
constexpr int kNoDocument = -1;
constexpr int kBadFormat = -2;

// The device of each format: GIF87a, GIF89a, the map alone, GIF87a with the
// map, GIF89a with the map, and GIF89a with the map and an HTML page.
constexpr std::array<const char *, 6> kFormatDevices = {"gif87a",   "gif89a",   "imagemap",
                                                        "gif87aim", "gif89aim", "imapnat"};

// The device settings of a document, taken before the export and put back
// when it ends.
class SavedDeviceSettings {
  public:
    explicit SavedDeviceSettings(Template &doc) : doc_(doc), saved_(copyOf(doc)) {}
    ~SavedDeviceSettings() {
        std::memcpy(doc_.deviceName, saved_.deviceName, sizeof saved_.deviceName);
        std::memcpy(doc_.outputName, saved_.outputName, sizeof saved_.outputName);
        doc_.aspectX = saved_.aspectX;
        doc_.aspectY = saved_.aspectY;
        doc_.locationSet = saved_.locationSet;
        doc_.locTop = saved_.locTop;
        doc_.locLeft = saved_.locLeft;
        doc_.locBottom = saved_.locBottom;
        doc_.locRight = saved_.locRight;
        std::memcpy(doc_.imageConfiguration, saved_.imageConfiguration,
                    sizeof saved_.imageConfiguration);
        doc_.windowMode = saved_.windowMode;
        doc_.windowParam1 = saved_.windowParam1;
        doc_.windowParam2 = saved_.windowParam2;
    }
    SavedDeviceSettings(const SavedDeviceSettings &) = delete;
    SavedDeviceSettings &operator=(const SavedDeviceSettings &) = delete;

  private:
    struct Settings {
        char deviceName[sizeof(Template::deviceName)];
        char outputName[sizeof(Template::outputName)];
        std::int32_t aspectX, aspectY;
        std::int32_t locationSet, locTop, locLeft, locBottom, locRight;
        std::int32_t imageConfiguration[kImageConfigurationCount];
        std::int32_t windowMode;
        intptr_t windowParam1, windowParam2;
    };
    static Settings copyOf(const Template &doc) {
        Settings s{};
        std::memcpy(s.deviceName, doc.deviceName, sizeof s.deviceName);
        std::memcpy(s.outputName, doc.outputName, sizeof s.outputName);
        s.aspectX = doc.aspectX;
        s.aspectY = doc.aspectY;
        s.locationSet = doc.locationSet;
        s.locTop = doc.locTop;
        s.locLeft = doc.locLeft;
        s.locBottom = doc.locBottom;
        s.locRight = doc.locRight;
        std::memcpy(s.imageConfiguration, doc.imageConfiguration, sizeof s.imageConfiguration);
        s.windowMode = doc.windowMode;
        s.windowParam1 = doc.windowParam1;
        s.windowParam2 = doc.windowParam2;
        return s;
    }

    Template &doc_;
    Settings saved_;
};

int exportDocument(ProcessContext &context, int format, const char *output) {
    Template &doc = *context.currentTemplate;
    render::DrawSession &session = render::drawSessionOf(context);
    // A document without a device name draws on the device of the
    // environment: the next draw reads that one again instead of keeping the
    // image device loaded.
    const bool environmentDevice = doc.deviceName[0] == '\0';
    int result = 0;
    {
        const SavedDeviceSettings saved(doc);
        copyField(doc.deviceName, kFormatDevices[static_cast<std::size_t>(format)]);
        if (output != nullptr) copyField(doc.outputName, output);
        const std::int32_t height = doc.imageConfiguration[IC::Height];
        const std::int32_t width = doc.imageConfiguration[IC::Width];
        if (height > 0 && width > 0) {
            doc.aspectX = width;
            doc.aspectY = height;
        }
        result = render::drawOnDevice(doc, 0);
    }
    if (environmentDevice) session.device.loaded.reload = true;
    return result == 0 ? 0 : result - 1;
}

}  // namespace

extern "C" {

QOR_API int ggExportGIFImageMap(int format, const char *output) {
    return withContext([&](ProcessContext &context) {
        if (context.currentTemplate == nullptr) return kNoDocument;
        if (format < 0 || format >= static_cast<int>(kFormatDevices.size())) return kBadFormat;
        return exportDocument(context, format, output);
    });
}

}  // extern "C"
