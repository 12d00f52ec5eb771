// The configuration items that the capability function config reads: the
// device and output names, the image settings and the background colour,
// filled at every device open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "qordriver.h"

namespace qor::device {

inline constexpr int kConfigurationCount = 15;
inline constexpr std::size_t kConfigurationTextSize = 512;

namespace ConfigItem {
enum : int {
    DeviceName = 1,
    OutputName,
    ImageType,
    ImageHeight,
    ImageWidth,
    SortedPalette,
    PixelAspectX,
    PixelAspectY,
    Interlace,
    TransparentColour,
    BackgroundIndex,
    BackgroundRed,
    BackgroundGreen,
    BackgroundBlue,
    DefaultUrlTag
};
}

struct ConfigurationTable {
    ArgEntry items[kConfigurationCount + 1];  // used from index 1
    char deviceName[kConfigurationTextSize];
    char outputName[kConfigurationTextSize];
    char defaultUrlTag[kConfigurationTextSize];
};

// The table of the draw session in use.
ConfigurationTable &configuration();
// All items integers 0, the texts empty.
void resetConfiguration(ConfigurationTable &table);

// Stores an integer item, or a text item (copied, cut to the table's size).
void setConfigurationInteger(int item, std::int32_t value);
void setConfigurationText(int item, std::string_view text);

}  // namespace qor::device
