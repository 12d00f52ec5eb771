// Outline fonts: glyph outlines read from their binary record format (records
// of 240 bytes, little-endian). Record 1 holds ten header words (1 the number
// of glyph records, 2 of kerning entries, 6 the height unit, 8 the signed
// descent, 9 the width unit) and the first 36 kerning entries; further
// records hold 40 kerning entries each, then come the glyph records (8 to a
// record, 15 words: code, contours, advance, first kerning entry, items, the
// position of the first item, the items of each contour), then the items (20
// to a record: code, x, y as 32-bit integers; code / 10 is the detail level,
// code mod 10 the type: 9 a pen lift, 0 an arc about (x, y), else a point).
//
// A font is checked whole when it is read: every table and every glyph's
// items must lie inside the file. The items are decoded at once, so the file
// is not needed afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "kernel/text_font.h"

namespace qor::kernel {

inline constexpr int kMaxOutlineContours = 5;
inline constexpr int kMaxContourPoints = 600;
inline constexpr int kOutlineCodes = 256;

struct OutlineItem {
    std::int32_t code, x, y;
};

struct OutlineGlyph {
    int code = 0;
    int contours = 0;  // at most kMaxOutlineContours
    int advance = 0;
    int kerningIndex = 0;  // 1-based, 0 for none
    std::array<int, kMaxOutlineContours> contourItems{};
    std::size_t firstItem = 0;  // index into the font's items
};

struct OutlineKerning {
    int first, second, amount;
};

class OutlineFont {
  public:
    // The font in bytes, or nothing when they are not a well-formed outline
    // font.
    static std::optional<OutlineFont> read(std::span<const unsigned char> bytes);

    int widthUnit() const { return widthUnit_; }
    int heightUnit() const { return heightUnit_; }
    int descent() const { return descent_; }
    // 2 |descent| + height unit: the vertical scale's divisor.
    int verticalUnit() const { return verticalUnit_; }

    // The glyph record of character code 1..256, or null.
    const OutlineGlyph *glyph(int code) const;
    // The kerning amount of the pair (previous, code), 0 when there is none.
    int kerning(int previous, int code) const;
    std::span<const OutlineItem> items(const OutlineGlyph &glyph, int contour) const;

  private:
    int widthUnit_ = 1, heightUnit_ = 0, descent_ = 0, verticalUnit_ = 1;
    std::vector<OutlineKerning> kerning_;
    std::vector<OutlineGlyph> glyphs_;
    std::array<std::int16_t, kOutlineCodes> byCode_{};  // glyph index + 1, 0 for none
    std::vector<OutlineItem> items_;
};

// What a character code draws: its glyph; for a space without a glyph,
// nothing and the advance of "s"; for any other code without one, the glyph
// of "?". Null and advance 0 when the font has none of these.
struct OutlineCharacter {
    const OutlineGlyph *glyph;
    int advance;  // in font units
};
OutlineCharacter outlineCharacter(const OutlineFont &font, int code);

// Detail from the renderer's detail value D: items above level min(7, D/2000)
// are left out, arcs become points at every degree when D >= 16000.
struct OutlineDetail {
    int level;
    bool arcs;
};
OutlineDetail outlineDetail(int detailValue);

struct ContourPoint {
    std::int32_t dx, dy;  // from the pen, in the units of the character size
    bool lift;            // starts a new line
};

struct OutlineContours {
    int count = 0;
    std::array<int, kMaxOutlineContours> length{};
    std::array<std::array<ContourPoint, kMaxContourPoints>, kMaxOutlineContours> points;
};

// How a glyph is placed: the character size (the width unit is w, the
// vertical unit h) and the slant of a slanted slot (x grows by 0.213 y).
struct OutlinePlacement {
    std::int32_t width, height;
    bool slanted;
};

// The contours of glyph at the detail and placement given, each of at most
// kMaxContourPoints points.
void outlineContours(const OutlineFont &font, const OutlineGlyph &glyph, OutlineDetail detail,
                     const OutlinePlacement &placement, OutlineContours &out);

// A length in font units at the character width w.
std::int32_t outlineWidth(const OutlineFont &font, std::int64_t units, std::int32_t width);

}  // namespace qor::kernel
