// Text fonts: glyphs as pen strokes on a 64 x 64 grid, read from their
// line-oriented decimal format. A header of six numbers (the metrics h1 to
// h4, the number of stroke values, the number of characters), one line per
// character (its first stroke value and its left and right extent, in fields
// of 4, 2 and 2 characters), then the stroke values, twelve to a line after
// a number that is skipped. A stroke value packs an operation (v >> 12) and a
// grid point (x, y) = ((v >> 6) & 63, v & 63): an even operation moves, an
// odd one draws, 2 and 3 end the glyph, 6 and 4 start a region filled in the
// first or second stroke colour.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qor::kernel {

// Counts beyond these are not a font of ours: the file is refused.
inline constexpr int kMaxTextFontCharacters = 4096;
inline constexpr int kMaxTextFontStrokes = 1 << 20;

// Glyph offsets are limited to this far from the pen, whatever the size.
inline constexpr std::int64_t kGlyphExtentLimit = 1 << 24;

struct TextFontCharacter {
    int first;  // 1-based index of its first stroke value
    int left, right;
};

struct TextFont {
    int h1 = 0;
    int unitX = 1;     // h2: grid columns to a character width
    int baseline = 0;  // h3: grid row of the baseline
    int unitY = 1;     // h4: grid rows to a character height
    std::vector<TextFontCharacter> characters;
    std::vector<std::int32_t> strokes;

    int count() const { return static_cast<int>(characters.size()); }
    // Character code 1..count(), or null.
    const TextFontCharacter *character(int code) const {
        return code >= 1 && code <= count() ? &characters[code - 1] : nullptr;
    }
};

// The font in bytes, or nothing when they are not a well-formed text font.
std::optional<TextFont> readTextFont(std::span<const unsigned char> bytes);

enum class StrokeOp : std::uint8_t { Move, Line, FirstRegion, SecondRegion };

struct TextStroke {
    StrokeOp op;
    std::int32_t dx, dy;  // from the pen, in the units of the character size
};

// How a glyph is placed: the character size, the slant of a slanted slot
// (x grows by 2y/5) and a shift along the baseline (centring in fixed pitch).
struct TextGlyphPlacement {
    std::int32_t width, height;
    bool slanted;
    std::int32_t shift;
};

// The glyph's extent (right - left) at character width w.
std::int32_t textCharacterExtent(const TextFont &font, const TextFontCharacter &c,
                                 std::int32_t width);
// The advance: w in fixed pitch, 95 per cent of the extent otherwise.
std::int32_t textCharacterAdvance(const TextFont &font, const TextFontCharacter &c,
                                  std::int32_t width, bool fixedPitch);

// Stroke value i of the font placed at p; true when the glyph goes on after it.
bool textStrokeAt(const TextFont &font, const TextFontCharacter &c, const TextGlyphPlacement &p,
                  std::size_t i, TextStroke &stroke);

// Calls out(TextStroke) for each stroke of character c.
template <typename Out>
void forEachTextStroke(const TextFont &font, const TextFontCharacter &c,
                       const TextGlyphPlacement &p, Out &&out) {
    if (c.first < 1) return;
    TextStroke stroke;
    for (std::size_t i = static_cast<std::size_t>(c.first) - 1; i < font.strokes.size(); ++i) {
        const bool more = textStrokeAt(font, c, p, i, stroke);
        out(stroke);
        if (!more) return;
    }
}

}  // namespace qor::kernel
