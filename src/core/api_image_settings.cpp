// Interface operations that configure the picture of the image devices:
// interlacing, a sorted palette, the pixel aspect ratio, the size and the
// transparent colour. They only record the settings; a draw hands them to
// the driver.
#include "core/entry.h"
#include "core/image_configuration.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace IC = ImageConfiguration;

// Without a context or a template these operations answer -1.
constexpr int kNoDocument = -1;
constexpr int kBadValue = -2;

bool flagOrUnset(int value) {
    return value == IC::NotConfigured || value == 0 || value == 1;
}

template <typename Body>
int configure(Body &&body) {
    return withDocument([&](Template &doc) { return body(doc.imageConfiguration); }, kNoDocument);
}

}  // namespace

extern "C" {

QOR_API int ggImageConfigureInterlace(int flag) {
    return configure([&](std::int32_t *image) {
        if (!flagOrUnset(flag)) return kBadValue;
        image[IC::Interlace] = flag;
        return Result::Ok;
    });
}

QOR_API int ggImageConfigureSortedPalette(int flag) {
    return configure([&](std::int32_t *image) {
        if (!flagOrUnset(flag)) return kBadValue;
        image[IC::SortedPalette] = flag;
        return Result::Ok;
    });
}

QOR_API int ggImageConfigurePixelAspectRatio(int x, int y) {
    return configure([&](std::int32_t *image) {
        image[IC::PixelAspectX] = x;
        image[IC::PixelAspectY] = y;
        return Result::Ok;
    });
}

QOR_API int ggImageConfigureSize(int height, int width) {
    return configure([&](std::int32_t *image) {
        image[IC::Height] = height;
        image[IC::Width] = width;
        return Result::Ok;
    });
}

QOR_API int ggImageConfigureTransparency(int colour) {
    return configure([&](std::int32_t *image) {
        if (colour == 0) return kBadValue;
        image[IC::Transparency] = colour;
        return Result::Ok;
    });
}

}  // extern "C"
