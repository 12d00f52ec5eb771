// Constant tables of the kernel: dash patterns, hatch angles and the default
// colour table of devices that download one.
#pragma once

#include <array>
#include <cstdint>

namespace qor::kernel {

// Dashes: element lengths in units of kDashUnit virtual units, by dash type.
inline constexpr int kDashUnit = 96;
inline constexpr int kDashElements = 4;
inline constexpr std::array<std::array<int, kDashElements>, 4> kDashTypes = {{
    {0, 0, 0, 0},  // type 0 is never selected
    {1, 1, 1, 1},
    {3, 1, 3, 1},
    {3, 1, 1, 1},
}};
// Software line styles 1 to 4 by dash code; style 0 (and 5) is solid.
inline constexpr int kDashStyleCount = 5;
inline constexpr std::array<int, kDashStyleCount> kDashCodes = {0, 137, 129, 138, 135};
// Codes above this value keep their phase from one segment to the next; all
// four do, so the phase of a dashed line always runs on.
inline constexpr int kContinuousDashCode = 127;
inline constexpr int kDashScaleBias = 31;

constexpr int dashType(int code) {
    return code % 4;
}
constexpr int dashScale(int code) {
    return code / 4 - kDashScaleBias;
}
static_assert(kDashCodes[1] > kContinuousDashCode && kDashCodes[2] > kContinuousDashCode &&
              kDashCodes[3] > kContinuousDashCode && kDashCodes[4] > kContinuousDashCode);

// Hatch angles (degrees) of angle indexes 1 to 6, and the second angle of the
// cross-hatching indexes 5 and 6 (kNoSecondAngle for the others).
inline constexpr int kHatchAngleCount = 6;
inline constexpr int kNoSecondAngle = 1000;
struct HatchAngle {
    int first;
    int second;
};
inline constexpr std::array<HatchAngle, kHatchAngleCount + 1> kHatchAngles = {{
    {0, kNoSecondAngle},  // unused index 0
    {90, kNoSecondAngle},
    {0, kNoSecondAngle},
    {45, kNoSecondAngle},
    {-45, kNoSecondAngle},
    {0, 90},
    {45, -45},
}};
// Hatch spacings 1 to 8 and the patterns: 1 to 46 hatches, 47 solid.
inline constexpr int kHatchSpacingCount = 8;
inline constexpr int kSpacingDivisor = 25;
inline constexpr int kSolidPattern = 47;
inline constexpr int kPatternsPerSpacing = 6;

// Default colour table (hue in degrees; saturation and lightness of 32767).
inline constexpr int kDefaultColourCount = 8;
inline constexpr std::int32_t kFullScale = 32767;
inline constexpr std::int32_t kHalfLightness = 16384;
struct HlsEntry {
    std::int32_t hue, saturation, lightness;
};
inline constexpr std::array<HlsEntry, kDefaultColourCount> kDefaultColourTable = {{
    {0, 0, kFullScale},  // white
    {120, kFullScale, kHalfLightness},
    {240, kFullScale, kHalfLightness},
    {180, kFullScale, kHalfLightness},
    {0, kFullScale, kHalfLightness},
    {60, kFullScale, kHalfLightness},
    {300, kFullScale, kHalfLightness},
    {0, kFullScale, 0},  // black
}};
// Entries beyond the table: hue 0 at full saturation and half lightness.
inline constexpr HlsEntry kDefaultColourBeyondTable = {0, kFullScale, kHalfLightness};

}  // namespace qor::kernel
