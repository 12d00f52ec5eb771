// The interface operations of the exports to a metafile, the clipboard and
// a bitmap file (render/window_exports.h).
#include "core/entry.h"
#include "qor32.h"
#include "render/window_exports.h"

namespace {

using namespace qor::core;
namespace render = qor::render;

}  // namespace

extern "C" {

QOR_API int ggExportToMetafile(const char *fileName, int placeable, int height, int width) {
    return withContext([&](ProcessContext &context) {
        // The export is handed the context rather than the template, so a missing document is
        // caught here, before any argument is examined.
        if (context.currentTemplate == nullptr) return Result::NoTemplate;
        return render::exportMetafile(context, fileName, placeable, height, width);
    });
}

// Height comes before width in all three exports; both are plain ints, so the compiler does not
// notice a swapped pair.
QOR_API int ggExportToClipboard(int height, int width) {
    return withContext([&](ProcessContext &context) {
        if (context.currentTemplate == nullptr) return Result::NoTemplate;
        return render::exportClipboard(context, height, width);
    });
}

QOR_API int ggExportToBitmap(const char *fileName, int height, int width, int bitsPerPixel) {
    return withContext([&](ProcessContext &context) {
        if (context.currentTemplate == nullptr) return Result::NoTemplate;
        // The export's own code is returned from the callback unchanged, next to NoTemplate.
        return render::exportBitmap(context, fileName, height, width, bitsPerPixel);
    });
}

}  // extern "C"
