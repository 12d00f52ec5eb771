/*
 * Works out the scale and offset of each axis from the picture size and the kernel's extents, and
 * converts positions, pen widths and font heights with them. computeMapping comes first; the
 * conversions only read its result. Both directions end in truncated(), so a round trip may not
 * give back the exact starting point.
 */
#include "windows/pixel_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qor::windows {

namespace {

constexpr int kMarginDivisor = 100;
constexpr double kSmallestScale = 1.0;
// Pixels far outside any picture are held at this bound.
constexpr double kFarthestPixel = 1 << 24;

std::int32_t truncated(double v) {
    // Fractions are cut towards zero. The clamp comes before the cast because casting a double
    // that does not fit the integer is undefined.
    return static_cast<std::int32_t>(std::clamp(v, -kFarthestPixel, kFarthestPixel));
}

}  // namespace

PixelPoint PixelMapping::toPixel(std::int32_t x, std::int32_t y) const {
    return {truncated((x - offsetX) / scaleX + origin.x),
            truncated((y - offsetY) / scaleY + origin.y)};
}

DevicePoint PixelMapping::toDevice(PixelPoint pixel) const {
    return {truncated((pixel.x - origin.x) * scaleX + offsetX),
            truncated((pixel.y - origin.y) * scaleY + offsetY)};
}

int PixelMapping::penWidth(std::int32_t deviceWidth) const {
    return std::max(0, truncated(deviceWidth / scaleX));
}

int PixelMapping::fontHeight(std::int32_t deviceHeight) const {
    return std::max(1, truncated(std::abs(static_cast<double>(deviceHeight)) / scaleY));
}

PixelMapping computeMapping(const MappingInput &in) {
    const int margin = in.printing ? (in.pictureWidth + in.pictureHeight) / kMarginDivisor : 0;
    // The 2 is the one pixel on each side. At least 1 is kept so that the divisions below never
    // divide by zero.
    const int usableWidth = std::max(1, in.pictureWidth - 2 * margin - 2);
    const int usableHeight = std::max(1, in.pictureHeight - 2 * margin - 2);
    PixelMapping m;
    m.scaleX = std::max(kSmallestScale, std::abs(static_cast<double>(in.xExtent)) / usableWidth);
    m.scaleY = std::max(kSmallestScale, std::abs(static_cast<double>(in.yExtent)) / usableHeight);
    double extentX = std::abs(static_cast<double>(in.xExtent));
    double extentY = std::abs(static_cast<double>(in.yExtent));
    // For a picture of 800 by 600 and extents 7980 by 2990 the scales are 10 and 5. Both become 10
    // and extentY grows to 598 * 10 = 5980, which puts the spare room equally above and below.
    if (in.documentAspect && m.scaleX != m.scaleY) {
        if (m.scaleX < m.scaleY) {
            m.scaleX = m.scaleY;
            extentX = usableWidth * m.scaleX;
        } else {
            m.scaleY = m.scaleX;
            extentY = usableHeight * m.scaleY;
        }
    }
    m.offsetX = truncated((in.deviceRight - extentX) / 2 - (margin + 1) * m.scaleX);
    m.offsetY = truncated((in.deviceBottom - extentY) / 2 - (margin + 1) * m.scaleY);
    m.origin = in.origin;
    return m;
}

}  // namespace qor::windows
