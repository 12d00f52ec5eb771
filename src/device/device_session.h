// One draw on the document's device: loading the device when its name
// changed, the page rules, the image rules and configuration items, the
// output destination, the initialisation and termination capabilities around
// the rendering engine, and the end-of-picture step with its pause prompt.
#pragma once

#include <cstdint>

namespace qor::core {
struct Template;
}

namespace qor::device {

// Indexes of the document's image settings (Template::imageConfiguration).
namespace ImageSetting {
enum : int {
    Interlace = 0,
    SortedPalette,
    PixelAspectX,
    PixelAspectY,
    Height,
    Width,
    Transparency
};
inline constexpr std::int32_t NotSet = -1;
}  // namespace ImageSetting

// The page of the draw in thousandths (the longer side 1000) and the
// normalised page of the rendering layer (0..32767).
struct PageSetup {
    int width, height;
    int priority;
    int normalisedWidth, normalisedHeight;
};
const PageSetup &page();

// Priorities of the page rules: the square page of every draw, the device's
// orientation, the picture size of the built-in driver, the document's aspect.
namespace PagePriority {
enum : int { Square = 0, Orientation = 1, Driver = 2, Aspect = 3 };
}

// A page rule: applies when priority is 0 or not below the last rule's; sets
// the page when both values are non-zero.
void applyPageRule(int priority, int width, int height);

// ggDraw after its entry sequence: draws the document; mode > 0 ends the
// picture. Returns the draw's result (0 or a negative code).
int drawOnDevice(core::Template &document, int mode);

// The device layer's part of ggEnd: unbinds the driver library and forgets
// the loaded device, so that the next session reads its entry again.
void endDeviceUse();

}  // namespace qor::device
