// Custom symbols: the element stream of a symbol from a symbol library drawn
// into a box of the chart world. The symbol's extent (its VDC extent
// element) is mapped onto a box that keeps the symbol's aspect ratio and
// whose longer side is the symbol's size; the box becomes the viewport, so
// the symbol is clipped to it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "render/symbol_colours.h"

namespace qor::render {

// What the elements of a library set, kept from one symbol to the next.
// Widths are in the symbol's own units, types are dash patterns (0 solid),
// colours document colour numbers.
namespace Interior {
inline constexpr int Hollow = 0, Solid = 1, Pattern = 2, Hatch = 3, Empty = 4;
}  // namespace Interior

struct SymbolInterpretation {
    int lineWidth = 0;
    int edgeWidth = 0;
    int lineType = 0;
    int edgeType = 0;
    int lineColour = 0;
    int edgeColour = 0;
    int fillColour = 0;
    int interior = Interior::Hollow;
    bool edgeVisible = true;
    bool directColours = false;
    std::uint32_t colourMaximum = 0;
    SymbolColourTable table = kDefaultSymbolColours;
};

// A box of the chart world by its corners.
struct WorldBox {
    int x0, y0, x1, y1;
};

// Draws the symbol data with its lower-left corner at (x, y) of the chart
// world, width and height in thousandths of the page. The chart's window and
// viewport are given back afterwards. Returns the box of the last extent the
// data set, or nothing when the data gave no usable extent (and so drew
// nothing).
std::optional<WorldBox> drawSymbolData(std::span<const std::uint8_t> data,
                                       SymbolInterpretation &state, int x, int y, int width,
                                       int height);

}  // namespace qor::render
