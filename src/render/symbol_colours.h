// Colours of custom symbols: indexed colours select an entry of a 16-entry
// table of document colour numbers; direct colours (red, green, blue) are
// reduced to four levels per component and looked up in a 4 x 4 x 4 table of
// document colour numbers.
#pragma once

#include <array>
#include <cstdint>

namespace qor::render {

inline constexpr int kSymbolColourEntries = 16;
using SymbolColourTable = std::array<int, kSymbolColourEntries>;

// The table every library starts with.
inline constexpr SymbolColourTable kDefaultSymbolColours = {0, 7, 4, 2, 4, 1,  3,  5,
                                                            6, 3, 2, 4, 8, 13, 14, 6};

inline constexpr int kColourLevels = 4;

// The document colour of red level r, green level g and blue level b, at
// [r][g][b].
inline constexpr int kLevelColours[kColourLevels][kColourLevels][kColourLevels] = {
    {{8, 4, 4, 13}, {2, 6, 4, 13}, {2, 6, 6, 15}, {11, 11, 6, 6}},
    {{1, 14, 4, 13}, {3, 17, 4, 13}, {2, 2, 6, 13}, {11, 11, 6, 6}},
    {{1, 10, 14, 14}, {12, 10, 14, 14}, {3, 3, 16, 15}, {11, 11, 6, 13}},
    {{1, 1, 10, 5}, {12, 10, 14, 5}, {3, 7, 10, 14}, {3, 3, 3, 7}},
};

// A direct colour's components reach their top level at maximum. A maximum
// of 0 (no colour value extent seen) counts as the largest component value.
inline constexpr std::uint32_t kLargestComponent = 0xFFFF;

constexpr int colourLevel(std::uint32_t component, std::uint32_t maximum) {
    if (maximum == 0) maximum = kLargestComponent;
    const std::uint64_t level = 4ULL * component / maximum;
    return level > kColourLevels - 1 ? kColourLevels - 1 : static_cast<int>(level);
}

constexpr int directColour(std::uint32_t red, std::uint32_t green, std::uint32_t blue,
                           std::uint32_t maximum) {
    return kLevelColours[colourLevel(red, maximum)][colourLevel(green, maximum)]
                        [colourLevel(blue, maximum)];
}

constexpr int indexedColour(const SymbolColourTable &table, std::uint32_t index) {
    return table[index % kSymbolColourEntries];
}

}  // namespace qor::render
