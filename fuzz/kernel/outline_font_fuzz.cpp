// Input: the bytes of an outline-font file. A font the reader accepts has the
// character of every code built into contours at two sizes and both levels of
// detail (with and without arcs), upright and slanted, and every pair of
// neighbouring codes kerned; contours must stay within their capacity and
// every point within the promised bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "kernel/outline_font.h"

namespace {

using namespace qor::kernel;

constexpr OutlinePlacement kPlacements[] = {
    {1000, 1000, false},
    {1 << 24, 1 << 24, true},
};
constexpr int kDetails[] = {4000, 22000};

void check(const OutlineContours &c) {
    if (c.count < 0 || c.count > kMaxOutlineContours) std::abort();
    for (int k = 0; k < c.count; ++k) {
        if (c.length[k] < 0 || c.length[k] > kMaxContourPoints) std::abort();
        for (int i = 0; i < c.length[k]; ++i)
            if (std::abs(c.points[k][i].dx) > kGlyphExtentLimit ||
                std::abs(c.points[k][i].dy) > kGlyphExtentLimit)
                std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::optional<OutlineFont> font = OutlineFont::read(std::span(data, size));
    if (!font) return 0;
    if (font->widthUnit() == 0 || font->verticalUnit() == 0) std::abort();
    const auto contours = std::make_unique<OutlineContours>();
    for (int code = 0; code <= kOutlineCodes + 1; ++code) {
        const OutlineCharacter c = outlineCharacter(*font, code);
        font->kerning(code, code + 1);
        if (c.glyph == nullptr) continue;
        for (const OutlinePlacement &p : kPlacements)
            for (int detail : kDetails) {
                outlineContours(*font, *c.glyph, outlineDetail(detail), p, *contours);
                check(*contours);
            }
    }
    return 0;
}
