// The driver's mapping between the kernel's device coordinates and pixels of
// the picture: a scale and an offset per axis, and the origin of the picture
// within its target. Device coordinates of the built-in devices grow to the
// right and downwards, as pixels do.
#pragma once

#include <cstdint>

#include "windows/drawing_surface.h"

namespace qor::windows {

struct DevicePoint {
    std::int32_t x, y;
    bool operator==(const DevicePoint &) const = default;
};

// What the mapping is computed from.
struct MappingInput {
    int pictureWidth, pictureHeight;  // pixels
    bool printing;                    // a printed page keeps a margin
    int xExtent, yExtent;             // the kernel's fitted extents (signed)
    bool documentAspect;              // the document asks for an aspect
    int deviceRight, deviceBottom;    // the device limits rd and bd
    PixelPoint origin;                // where the picture begins in its target
};

struct PixelMapping {
    double scaleX = 1.0, scaleY = 1.0;  // device units per pixel
    std::int32_t offsetX = 0, offsetY = 0;
    PixelPoint origin{0, 0};

    PixelPoint toPixel(std::int32_t x, std::int32_t y) const;
    // The inverse: a pixel of the target back to device coordinates.
    DevicePoint toDevice(PixelPoint pixel) const;
    // A pen width and a font height in device units, in pixels.
    int penWidth(std::int32_t deviceWidth) const;
    int fontHeight(std::int32_t deviceHeight) const;
};

// The usable picture is the picture less a margin of (W + H) / 100 on each
// side when printing, and one pixel. Each scale makes its extent fill the
// usable size (and is at least 1); when the document has an aspect, both
// become the larger, so the page keeps its proportions, and the picture is
// centred along the axis that the larger scale leaves room on.
PixelMapping computeMapping(const MappingInput &input);

}  // namespace qor::windows
