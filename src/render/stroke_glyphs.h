// Writing text with the stroke fonts: the text fonts (quality 4) and the
// outline fonts (quality 5) of the draw session's font cache. A text is cut
// into lines at [SPLIT], each aligned by the justification from its own
// measured size; characters are scaled to the current character size,
// slanted for an even slot, turned by the text angle, and the markup moves
// the pen and changes the size, the font and the underline as it goes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kernel/stroke_fonts.h"
#include "render/text_box.h"
#include "render/text_style.h"
#include "render/text_vector.h"

namespace qor::render {

enum class StrokeFamily { TextFonts, OutlineFonts };

// The stroke fonts of a draw session, the settings the text layer gives them
// before it draws, and the working storage of the glyphs being drawn.
struct StrokeTextState {
    kernel::StrokeFontCache fonts;
    kernel::TextFontSettings textSettings;
    kernel::OutlineFontSettings outlineSettings;

    kernel::OutlineContours contours;
    std::array<std::int32_t, kernel::kMaxContourPoints> xs{}, ys{};
};

// Whether the font of font code (a slot of the family) can be drawn; loads
// its file on first use.
bool strokeFontAvailable(StrokeTextState &fonts, StrokeFamily family, int fontCode);

// The size of the first line of text (up to its first [SPLIT]).
TextSize measureStrokeText(StrokeTextState &fonts, StrokeFamily family, std::string_view text,
                           const TextState &state, const VectorMetrics &metrics);

// Draws text anchored at (x, y), metrics in the canvas's units; the pen ends
// back at the anchor.
void drawStrokeText(StrokeTextState &fonts, StrokeFamily family, std::string_view text,
                    const TextState &state, const VectorMetrics &metrics, int x, int y,
                    StrokeCanvas &canvas);

}  // namespace qor::render
