// The capability set of the loaded device: the numeric values, the decoded
// string values with their expression programs, the tables filled from the
// list capabilities and the marks derived when the device is loaded. The
// graphics kernel, the dispatcher and the built-in driver read it; only the
// loader writes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "device/capability_codes.h"

namespace qor::device {

// Fixed sizes of the loaded device.
inline constexpr std::size_t kEntryTextSize = 2500;
inline constexpr std::size_t kPoolSize = 1504;
inline constexpr int kColourMapSize = 256;
inline constexpr int kCharacterSizeListSize = 20;
inline constexpr int kMarkerListSize = 20;
inline constexpr int kPositionListSize = 9;
inline constexpr int kBackgroundListSize = 4;
inline constexpr std::size_t kDefaultTitleSize = 128;
inline constexpr std::size_t kMaxValueLength = 255;

// A decoded string capability. value points at the length byte, followed by
// that many value bytes and a NUL; program is the NUL-terminated postfix
// program, or null. Both are null for an absent capability.
struct StringCapability {
    const std::uint8_t *value;
    const std::uint8_t *program;

    bool present() const { return value != nullptr; }
    std::size_t length() const { return value == nullptr ? 0 : value[0]; }
    const std::uint8_t *bytes() const { return value == nullptr ? nullptr : value + 1; }
    std::string_view text() const { return {reinterpret_cast<const char *>(bytes()), length()}; }
    std::uint8_t first() const { return length() == 0 ? 0 : value[1]; }
    // A command of the built-in driver ('*') or a driver-library function ('@').
    bool isBuiltinCommand() const { return first() == '*'; }
    bool isLibraryCall() const { return first() == '@'; }
};

struct CapabilitySet {
    std::int32_t numbers[kNumericCount];
    StringCapability strings[kStringCount];
    bool numberSeen[kNumericCount];
    bool stringSeen[kStringCount];

    double pixelAspect;
    std::int32_t colourMap[kColourMapSize];
    std::int32_t characterWidths[kCharacterSizeListSize];   // hx
    std::int32_t characterHeights[kCharacterSizeListSize];  // hy
    std::int32_t dx[kCharacterSizeListSize];
    std::int32_t dy[kCharacterSizeListSize];
    std::int32_t markers[kMarkerListSize];  // ma
    std::int32_t xp[kPositionListSize];
    std::int32_t yp[kPositionListSize];
    std::int32_t background[kBackgroundListSize];  // bk: index, red, green, blue
    // IT was 5 in the entry: an image device of type 5 (IT now reads 2).
    bool imageType5;

    // Default values of wh and ih (length byte, text, NUL).
    std::uint8_t windowTitleDefault[kDefaultTitleSize + 2];
    std::uint8_t iconTitleDefault[kDefaultTitleSize + 2];

    // Storage of the decoded values and programs; aligned so that the integer
    // literals of a program sit on 4-byte boundaries of the pool.
    alignas(4) std::uint8_t pool[kPoolSize];
    std::size_t poolUsed;

    std::int32_t number(int code) const { return numbers[code]; }
    const StringCapability &string(int code) const { return strings[code]; }
};

// The capability set of the loaded device of the draw session in use (it
// starts at the defaults, the values of an empty entry).
CapabilitySet &capabilities();

// Resets a set to the defaults: numbers 0 except the listed defaults, strings
// absent, seen flags clear, the tables at their defaults, the pool empty.
void resetCapabilities(CapabilitySet &set);

// Writes title (cut to kDefaultTitleSize - 1 characters) as a default value.
void setDefaultTitle(std::uint8_t (&slot)[kDefaultTitleSize + 2], std::string_view title);

// The product title that wh and ih show by default.
inline constexpr std::string_view kProductTitle = "Plotwise";

}  // namespace qor::device
