// Input: the bytes of a text-font file. A font the reader accepts has every
// glyph walked at a small and at a very large character size, upright and
// slanted; every offset must stay within the promised bound and every glyph
// must end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "kernel/text_font.h"

namespace {

using namespace qor::kernel;

constexpr TextGlyphPlacement kPlacements[] = {
    {22, 32, false, 0},
    {1 << 24, 1 << 24, true, -(1 << 24)},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::optional<TextFont> font = readTextFont(std::span(data, size));
    if (!font) return 0;
    if (font->unitX == 0 || font->unitY == 0) std::abort();
    for (int code = 1; code <= font->count(); ++code) {
        const TextFontCharacter *c = font->character(code);
        if (c == nullptr) std::abort();
        for (const TextGlyphPlacement &p : kPlacements) {
            std::size_t strokes = 0;
            forEachTextStroke(*font, *c, p, [&](const TextStroke &s) {
                if (std::abs(s.dx) > kGlyphExtentLimit || std::abs(s.dy) > kGlyphExtentLimit)
                    std::abort();
                ++strokes;
            });
            if (strokes > font->strokes.size()) std::abort();
            const std::int32_t advance = textCharacterAdvance(*font, *c, p.width, false);
            if (std::abs(advance) > kGlyphExtentLimit) std::abort();
        }
    }
    return 0;
}
