// The exports of a document to a metafile, the clipboard and a bitmap file.
// Each draws the document with the built-in driver in its device-context
// mode into a picture of the library's own (a metafile recording, an image,
// or both at once), then writes or offers it; the document's device
// settings, the output name included, are the same afterwards whatever the
// draw gave, and a file is written whole or not at all.
#include "render/window_exports.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/document_fields.h"
#include "core/kinds.h"
#include "core/palette.h"
#include "platform/whole_file.h"
#include "render/draw_sequence.h"
#include "render/draw_session.h"
#include "render/saved_device_settings.h"
#include "windows/bitmap_file.h"
#include "windows/builtin_driver.h"
#include "windows/clipboard_offer.h"
#include "windows/image_picture.h"
#include "windows/scaled_drawing.h"
#include "windows/surface_pair.h"
#include "windows/wmf_recorder.h"

namespace qor::render {

namespace {

using core::ProcessContext;
using core::Template;

constexpr int kBadDepth = -2;
constexpr int kNoDisplay = -2;
constexpr int kPlatformFailure = -3;
// A failed draw's result is moved below the export's own codes.
constexpr int kMetafileDrawShift = 2;
constexpr int kBitmapDrawShift = 4;
constexpr int kFileErrorBase = 20;
constexpr const char *kMetafileDevice = "mw";
constexpr const char *kBitmapDevice = "mwnc";
// The logical resolution of the pictures (pixels per inch, both ways).
constexpr int kLogicalPixelsPerInch = 96;
// Pictures larger than this many pixels are refused.
constexpr long long kLargestArea = 1LL << 26;
constexpr int kTrueColourBits = 24;
// The clipboard's metafile is drawn in units of a twentieth of a pixel, so
// that a program that enlarges the pasted picture finds detail finer than
// the pixels of its size.
constexpr int kClipboardUnitsPerPixel = 20;
constexpr int kLargestMetafileCoordinate = 32767;

bool validSize(int height, int width) {
    return height > 0 && width > 0 && height <= windows::kLargestImageSide &&
           width <= windows::kLargestImageSide &&
           static_cast<long long>(height) * width <= kLargestArea;
}

// The rectangle and aspect an export sets for its draw (none: the
// document's aspect, and no rectangle).
struct ExportFrame {
    bool given;
    int top, left, bottom, right;
};

// Draws the document on device in device-context mode into surface.
int drawInto(ProcessContext &context, const char *device, windows::DrawingSurface &surface,
             int width, int height, bool metafile, const ExportFrame &frame) {
    Template &doc = *context.currentTemplate;
    DrawSession &session = drawSessionOf(context);
    // A document without a device name draws on the device of the
    // environment: the next draw reads that one again instead of keeping the
    // export's device loaded.
    const bool environmentDevice = doc.deviceName[0] == '\0';
    int result = 0;
    {
        const SavedDeviceSettings saved(doc);
        core::copyField(doc.deviceName, device);
        doc.outputName[0] = '\0';
        doc.windowMode = core::WindowMode::DeviceContext;
        doc.windowParam1 = 0;
        doc.windowParam2 = 0;
        doc.locationSet = frame.given ? 1 : 0;
        if (frame.given) {
            doc.locTop = frame.top;
            doc.locLeft = frame.left;
            doc.locBottom = frame.bottom;
            doc.locRight = frame.right;
            doc.aspectX = width;
            doc.aspectY = height;
        }
        const windows::AttachedSurface attached(surface, width, height, metafile);
        result = drawOnDevice(doc, 0);
    }
    if (environmentDevice) session.device.loaded.reload = true;
    return result;
}

std::vector<std::uint8_t> placeableMetafile(const windows::WmfRecorder &recorder, int width,
                                            int height, int unitsPerInch) {
    const auto header = windows::placeableHeader(width, height, unitsPerInch);
    std::vector<std::uint8_t> bytes(header.begin(), header.end());
    const std::vector<std::uint8_t> records = recorder.metafile();
    bytes.insert(bytes.end(), records.begin(), records.end());
    return bytes;
}

}  // namespace

int exportMetafile(ProcessContext &context, const char *fileName, int placeable, int height,
                   int width) {
    if (!validSize(height, width)) return kPlatformFailure;
    windows::WmfRecorder recorder(width, height);
    // A plain metafile keeps a unit of margin on every side; a placeable one
    // fills its bounds.
    const ExportFrame frame = placeable != 0 ? ExportFrame{true, 0, 0, height, width}
                                             : ExportFrame{true, 1, 1, height - 1, width - 1};
    if (int r = drawInto(context, kMetafileDevice, recorder, width, height, true, frame); r != 0)
        return r - kMetafileDrawShift;
    const std::vector<std::uint8_t> bytes =
        placeable != 0 ? placeableMetafile(recorder, width, height,
                                           windows::metafileUnitsPerInch(kLogicalPixelsPerInch,
                                                                         kLogicalPixelsPerInch))
                       : recorder.metafile();
    if (fileName == nullptr ||
        platform::writeWholeFile(fileName, bytes) != platform::WholeFileResult::Written) {
        std::fprintf(stderr, "qor: cannot write the metafile %s\n",
                     fileName == nullptr ? "(no name)" : fileName);
        return kPlatformFailure;
    }
    return 0;
}

int clipboardUnitsPerPixel(int height, int width) {
    const int longer = std::max(height, width);
    return std::clamp(kLargestMetafileCoordinate / longer, 1, kClipboardUnitsPerPixel);
}

int exportClipboard(ProcessContext &context, int height, int width) {
    if (!validSize(height, width)) return kPlatformFailure;
    windows::ImagePicture image(width, height, true);
    if (!image.ok()) return kPlatformFailure;
    // One draw in the metafile's units: the metafile records it as it is, the
    // image takes it at pixel size. The picture's window is the metafile's
    // extents less one pixel.
    const int units = clipboardUnitsPerPixel(height, width);
    const int metafileWidth = width * units, metafileHeight = height * units;
    windows::WmfRecorder recorder(metafileWidth, metafileHeight);
    windows::ScaledDrawing pixels(image.drawing(), units);
    windows::SurfacePair both(recorder, pixels);
    const ExportFrame frame{true, 0, 0, metafileHeight - units, metafileWidth - units};
    if (int r =
            drawInto(context, kMetafileDevice, both, metafileWidth, metafileHeight, true, frame);
        r != 0)
        return r - kMetafileDrawShift;
    // The bounds are the extents; per inch go as many units as make the
    // picture as large as its image at the exports' resolution.
    const std::vector<std::uint8_t> metafile =
        placeableMetafile(recorder, metafileWidth, metafileHeight, kLogicalPixelsPerInch * units);
    switch (windows::offerToClipboard(metafile, image.png())) {
        case windows::ClipboardResult::Offered:
            return 0;
        case windows::ClipboardResult::NoDisplay:
            return kNoDisplay;
        case windows::ClipboardResult::HelperFailed:
            break;
    }
    return kPlatformFailure;
}

namespace {

std::vector<windows::PaletteColour> documentPalette(const Template &doc) {
    std::vector<windows::PaletteColour> palette(windows::kMaxPaletteColours,
                                                windows::PaletteColour{windows::kBlack, false});
    for (int n = 0; n < windows::kMaxPaletteColours; ++n) {
        if (!core::colourExists(doc, n)) continue;
        const core::ChartObject *c = core::colourAt(doc, n);
        auto channel = [c](int field) { return static_cast<std::uint8_t>(c->integer(field)); };
        palette[static_cast<std::size_t>(n)] = {
            {channel(core::PaletteColorField::Red), channel(core::PaletteColorField::Green),
             channel(core::PaletteColorField::Blue)},
            true};
    }
    return palette;
}

int bitmapFailure(int number) {
    windows::reportBitmapError(number);
    return -number - kFileErrorBase;
}

}  // namespace

int exportBitmap(ProcessContext &context, const char *fileName, int height, int width, int bits) {
    if (!windows::isBitmapDepth(bits)) return kBadDepth;
    if (!validSize(height, width)) return kPlatformFailure;
    const std::vector<windows::PaletteColour> palette = documentPalette(*context.currentTemplate);
    // Indexed pictures are drawn without antialiasing, so that every pixel
    // keeps a colour of the palette.
    windows::ImagePicture image(width, height, bits == kTrueColourBits);
    if (!image.ok()) return kPlatformFailure;
    // The bitmap is a picture of its own: the window rectangle of the
    // document does not cut it.
    const ExportFrame frame{false, 0, 0, 0, 0};
    if (int r = drawInto(context, kBitmapDevice, image.drawing(), width, height, false, frame);
        r != 0)
        return r - kBitmapDrawShift;
    const std::vector<std::uint8_t> bytes =
        windows::encodeBitmapFile(image.pixels(), bits, palette);
    if (fileName == nullptr ||
        platform::writeWholeFile(fileName, bytes) != platform::WholeFileResult::Written)
        return bitmapFailure(windows::BitmapError::OpeningFile);
    return 0;
}

}  // namespace qor::render
