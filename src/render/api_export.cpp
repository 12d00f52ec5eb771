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
#include "render/saved_device_settings.h"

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

int exportDocument(ProcessContext &context, int format, const char *output) {
    Template &doc = *context.currentTemplate;
    render::DrawSession &session = render::drawSessionOf(context);
    // A document without a device name draws on the device of the
    // environment: the next draw reads that one again instead of keeping the
    // image device loaded.
    const bool environmentDevice = doc.deviceName[0] == '\0';
    int result = 0;
    {
        const render::SavedDeviceSettings saved(doc);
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
