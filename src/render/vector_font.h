// The built-in vector font: 127 glyphs for the character codes 1..127, drawn
// as pen strokes on a cell 6 units wide and 9 units high. It needs no font
// file, so text can always be drawn, whatever the installation holds.
//
// A stroke value v packs an operation o = v >> 12 and two cell points
// (x0, y0) = ((v >> 9) & 7, (v >> 6) & 7) and (x1, y1) = ((v >> 3) & 7, v & 7).
// Operations 0, 4 and 6 move to point 0, the others draw to it; above 4 the
// glyph ends there. Otherwise operation 1 moves to point 1 and the others draw
// to it; above 2 the glyph ends after the stroke.
#pragma once

#include <cstdint>
#include <span>

namespace qor::render {

inline constexpr int kVectorCellWidth = 6;
inline constexpr int kVectorCellHeight = 9;
// The glyphs stand on this row of the cell; row 0 holds the descenders.
inline constexpr int kVectorBaseline = 1;
inline constexpr int kVectorFirstCode = 1;
inline constexpr int kVectorLastCode = 127;

// Index of the first stroke of character code c (1..127) in the stroke array.
int vectorGlyphStart(int code);
// The whole stroke array.
std::span<const std::uint16_t> vectorFontStrokes();

// One pen step of a glyph, in cell units.
struct GlyphStep {
    bool draw;  // false: move
    int x, y;
};

// Calls step(GlyphStep) for every pen step of character code c (1..127);
// other codes give nothing.
template <typename Step>
void forEachGlyphStep(int code, Step &&step) {
    if (code < kVectorFirstCode || code > kVectorLastCode) return;
    std::span<const std::uint16_t> strokes = vectorFontStrokes();
    for (std::size_t i = static_cast<std::size_t>(vectorGlyphStart(code)); i < strokes.size();
         ++i) {
        const int v = strokes[i];
        const int op = v >> 12;
        step(GlyphStep{!(op == 0 || op == 4 || op == 6), (v >> 9) & 7, (v >> 6) & 7});
        if (op > 4) return;
        step(GlyphStep{op != 1, (v >> 3) & 7, v & 7});
        if (op > 2) return;
    }
}

}  // namespace qor::render
