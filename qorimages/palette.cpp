// Palettes and palette entries.
#include "palette.h"

#include <limits>

#include "gif_records.h"
#include "io_source.h"

namespace qor::images {

namespace {

// Collects colours as indexed entries and writes them out as a colour table. findOrAdd first looks
// for an equal colour and otherwise appends through add, which leaves the kind of entry to the
// virtual createEntry; GifPalette stops at its capacity and falls back to nearest. Entries are
// only appended, so an index once handed out stays valid.
constexpr int kComponentBits = 8;
constexpr uint32_t kTargetMax = (1u << kComponentBits) - 1;

// The quotient is cut off, not rounded: 50 of 100 gives 127, and the full source value gives 255.
// The largest product, 65535 * 255, fits 32 bits, and a zero maximum yields 0 instead of a
// division by zero.
uint32_t scaled(uint16_t value, uint16_t sourceMax) {
    return sourceMax == 0 ? 0 : static_cast<uint32_t>(value) * kTargetMax / sourceMax;
}

}  // namespace

TrueColor::TrueColor(const Color &color) : color_(color) {
    // The order matters: GifPaletteColor writes the first three components and leaves out the
    // transparency.
    components_.reserve(MemoryPalette::kComponents);
    components_.emplace_back(kComponentBits, scaled(color.red(), Red(0).max()));
    components_.emplace_back(kComponentBits, scaled(color.green(), Green(0).max()));
    components_.emplace_back(kComponentBits, scaled(color.blue(), Blue(0).max()));
    components_.emplace_back(kComponentBits, scaled(color.transparency(), Transparency().max()));
}

void GifPaletteColor::writeTo(IOSource &out) {
    constexpr std::size_t kWritten = 3;
    for (std::size_t i = 0; i < kWritten; ++i) out.writeObject(components()[i]);
}

int MemoryPalette::find(const Color &color) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->color() == color) return static_cast<int>(i);
    return -1;
}

// Capacity is not checked here; GifPalette::findOrAdd tests it before calling.
int MemoryPalette::add(const Color &color) {
    entries_.push_back(createEntry(color));
    return static_cast<int>(entries_.size()) - 1;
}

int MemoryPalette::findOrAdd(const Color &color) {
    int index = find(color);
    return index >= 0 ? index : add(color);
}

DeviceColorPtr MemoryPalette::entry(int index) const {
    if (index < 0 || index >= entryCount()) return nullptr;
    return entries_[static_cast<std::size_t>(index)];
}

DeviceColorPtr MemoryPalette::createEntry(const Color &color) {
    return DeviceColorPtr(new TrueColor(color));
}

void MemoryPalette::writeTo(IOSource &out) {
    for (auto &e : entries_) e->writeTo(out);
}

DeviceColorPtr GifPalette::createEntry(const Color &color) {
    DeviceColorPtr created(new GifPaletteColor(color));
    if (graphicCtl_ != nullptr && color.isTransparent()) {
        graphicCtl_->setTransparent(true);
        // add calls createEntry before appending, so the count is still the index the new entry
        // will get. A later transparent entry moves the index to itself.
        graphicCtl_->setTransparentIndex(entryCount());
    }
    return created;
}

int GifPalette::nearest(const Color &color) const {
    // Squared distance in red, green and blue; a differing transparency
    // weighs more than any colour difference.
    constexpr int64_t kTransparencyPenalty = int64_t{1} << 20;
    int best = 0;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    for (int i = 0; i < entryCount(); ++i) {
        // The reference outlives the temporary pointer because the palette still holds the entry.
        const Color &c = entry(i)->color();
        int64_t dr = int64_t{c.red()} - color.red();
        int64_t dg = int64_t{c.green()} - color.green();
        int64_t db = int64_t{c.blue()} - color.blue();
        int64_t d = dr * dr + dg * dg + db * db;
        if (c.isTransparent() != color.isTransparent()) d += kTransparencyPenalty;
        // The strict comparison lets the lowest index win a tie. For red 60 against entries of 0
        // and 100, other components equal, the distances are 3600 and 1600, so index 1 is chosen.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

int GifPalette::findOrAdd(const Color &color) {
    int index = find(color);
    if (index >= 0) return index;
    if (entryCount() < capacity()) return add(color);
    return nearest(color);
}

void GifPalette::writeTo(IOSource &out) {
    constexpr std::size_t kEntryBytes = 3;
    MemoryPalette::writeTo(out);
    // Two entries with a capacity of 4 give 6 colour bytes and 6 zero bytes.
    if (entryCount() < capacity())
        out.writeRepeated(0, static_cast<std::size_t>(capacity() - entryCount()) * kEntryBytes);
}

}  // namespace qor::images
