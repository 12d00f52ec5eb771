// The document's image settings for the image devices: seven integers, each
// -1 while not configured, handed to the image driver at every device open.
#pragma once

#include <cstdint>

#include "core/template.h"

namespace qor::core {

namespace ImageConfiguration {
enum : int {
    Interlace = 0,
    SortedPalette,
    PixelAspectX,
    PixelAspectY,
    Height,
    Width,
    Transparency,
};
inline constexpr std::int32_t NotConfigured = -1;
}  // namespace ImageConfiguration

static_assert(ImageConfiguration::Transparency + 1 == kImageConfigurationCount);

}  // namespace qor::core
