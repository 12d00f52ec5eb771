// The stroke fonts: the font files by number, the font slots that select
// them, the settings the renderer gives them, and the fonts a draw session
// has loaded. Text-font slots 1 to 22 select text-font file (slot + 1) / 2,
// slot 23 file 12 (the symbol font) and slot 24 file 13; outline-font slots
// select outline file (slot + 1) / 2. An even slot is the slanted variant of
// its file's upright font.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "kernel/outline_font.h"
#include "kernel/text_font.h"

namespace qor::kernel {

inline constexpr std::string_view kTextFontFiles[] = {
    "simplex.fnt", "duplex.fnt",  "complex.fnt", "triplex.fnt", "greek.fnt",
    "script.fnt",  "gotheng.fnt", "cyrillic",    "gothger",     "gothita",
    "swedish",     "symbols1",    "symbols2",
};
inline constexpr std::string_view kOutlineFontFiles[] = {
    "swiss.fnt",  "swissl.fnt", "swissb.fnt", "humanb.fnt", "aldine.fnt",
    "aldini.fnt", "centry.fnt", "ocr.fnt",    "geomtr.fnt", "stncil.fnt",
};
inline constexpr int kTextFontFileCount = std::size(kTextFontFiles);
inline constexpr int kOutlineFontFileCount = std::size(kOutlineFontFiles);
inline constexpr int kSymbolSlot = 23;

// The file (1-based) of a slot, 0 when the slot selects none.
int textFontFile(int slot);
int outlineFontFile(int slot);
// Whether a slot draws its font slanted: even text-font slots below the
// symbol slot, every even outline-font slot.
bool textSlotSlanted(int slot);
bool outlineSlotSlanted(int slot);

// Settings of the text fonts: the colours of regions started by op 6 and by
// op 4 (0 leaves a region unfilled), and fixed pitch.
struct TextFontSettings {
    int firstColour = 0;
    int secondColour = 0;
    bool fixedPitch = false;
};

// Settings of the outline fonts: whether glyphs are filled and in which
// colour (their outline is drawn in the line colour), the detail value and
// fixed pitch.
inline constexpr int kFineOutlineDetail = 22000;
struct OutlineFontSettings {
    bool fill = false;
    int fillColour = 0;
    int detail = kFineOutlineDetail;
    bool fixedPitch = false;
};

// The fonts of a draw session. A font file is read when a slot of it is
// first asked for, and kept, like a file that could not be loaded, until the
// session ends.
class StrokeFontCache {
  public:
    // The font of file 1..13 (text) or 1..10 (outline), null when it cannot
    // be loaded.
    const TextFont *textFont(int file);
    const OutlineFont *outlineFont(int file);

    // A font file once tried: the font, or nothing when it could not be
    // loaded.
    template <typename Font>
    struct Entry {
        bool tried = false;
        std::optional<Font> font;
    };

  private:
    std::array<Entry<TextFont>, kTextFontFileCount> text_;
    std::array<Entry<OutlineFont>, kOutlineFontFileCount> outline_;
};

}  // namespace qor::kernel
