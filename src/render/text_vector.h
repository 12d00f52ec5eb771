// Writing text with the built-in vector font: lines split at [SPLIT], each
// aligned by the justification from its own measured size, characters drawn
// from the glyph table at the current character size, slanted and turned by
// the text angle, with the baseline, size and return-point elements of the
// markup.
#pragma once

#include <cstdint>
#include <string_view>

#include "render/text_box.h"
#include "render/text_style.h"

namespace qor::render {

struct Offset {
    int dx, dy;
};

// Where stroke text goes: moves and lines, polygons filled solid without an
// outline (the regions and glyphs of the stroke fonts), and the turn of an
// offset by the text angle in the proportions of the page.
class StrokeCanvas {
  public:
    virtual ~StrokeCanvas() = default;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    virtual void fill(const std::int32_t *xs, const std::int32_t *ys, int count, int colour) = 0;
    virtual Offset turn(Offset offset, int degrees) const = 0;
};

// The character cell and the size rule of [SIZE=n] in some units.
struct VectorMetrics {
    int charWidth, charHeight;  // the text's own size
    // Units per chart-world unit, horizontally and vertically, and the
    // chart world's height (a [SIZE=n] is n chart-world units scaled by
    // min(H, 700) / 700).
    double scaleX = 1.0, scaleY = 1.0;
    int worldHeight = 0;
};

// The size of the first line of text (up to its first [SPLIT]).
TextSize measureVectorText(std::string_view text, const TextState &state,
                           const VectorMetrics &metrics);

// Draws text anchored at (x, y); metrics in the canvas's units. The pen ends
// back at the anchor.
void drawVectorText(std::string_view text, const TextState &state, const VectorMetrics &metrics,
                    int x, int y, StrokeCanvas &canvas);

}  // namespace qor::render
