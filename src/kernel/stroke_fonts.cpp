/*
 * Maps font slots to file numbers and loads each font on first request. The slot functions yield a
 * 1-based file number, which StrokeFontCache turns into a font pointer or null.
 */
#include "kernel/stroke_fonts.h"

#include "kernel/font_files.h"

namespace qor::kernel {

namespace {

constexpr int kLastPairedTextSlot = 22;
constexpr int kSymbolFile = 12;
constexpr int kSecondSymbolSlot = 24, kSecondSymbolFile = 13;

// The font of an entry, read from the file of name on first use.
template <typename Font, typename Read>
const Font *loaded(StrokeFontCache::Entry<Font> &entry, std::string_view name, Read &&read) {
    if (!entry.tried) {
        // Set before reading, so a file that fails is not tried again.
        entry.tried = true;
        findFontFile(name, [&](FontBytes &bytes) {
            entry.font = read(bytes);
            return entry.font.has_value();
        });
    }
    // The pointer refers into the cache entry, so it must not outlive the cache.
    return entry.font ? &*entry.font : nullptr;
}

}  // namespace

int textFontFile(int slot) {
    // Slots 1 and 2 give file 1, slots 21 and 22 file 11.
    if (slot >= 1 && slot <= kLastPairedTextSlot) return (slot + 1) / 2;
    if (slot == kSymbolSlot) return kSymbolFile;
    if (slot == kSecondSymbolSlot) return kSecondSymbolFile;
    return 0;
}

int outlineFontFile(int slot) {
    if (slot >= 1 && slot <= 2 * kOutlineFontFileCount) return (slot + 1) / 2;
    return 0;
}

bool textSlotSlanted(int slot) {
    // Slot 24 is even but stays upright.
    return slot > 0 && slot % 2 == 0 && slot < kSymbolSlot;
}

bool outlineSlotSlanted(int slot) {
    return slot > 0 && slot % 2 == 0;
}

const TextFont *StrokeFontCache::textFont(int file) {
    // File 0, the answer for an unused slot, ends here as null.
    if (file < 1 || file > kTextFontFileCount) return nullptr;
    return loaded(text_[file - 1], kTextFontFiles[file - 1],
                  [](const FontBytes &bytes) { return readTextFont(bytes); });
}

const OutlineFont *StrokeFontCache::outlineFont(int file) {
    if (file < 1 || file > kOutlineFontFileCount) return nullptr;
    return loaded(outline_[file - 1], kOutlineFontFiles[file - 1],
                  [](const FontBytes &bytes) { return OutlineFont::read(bytes); });
}

}  // namespace qor::kernel
