/*
 * Encodes 32-bit pixels as a complete BMP file in memory and holds the texts of the bitmap
 * failures. The encoder looks up the depth in kDepths, builds a colour table of the size given
 * there, and appends headers, table and rows to one byte vector in file order. A pixel becomes
 * three colour bytes or a packed index in a padded row buffer. For 4 and 8 bits ColourIndex
 * searches the same table that was written, so the indices match it.
 */
#include "windows/bitmap_file.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <unordered_map>

namespace qor::windows {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kTableEntrySize = 4;
constexpr std::uint16_t kPlanes = 1;
constexpr std::uint32_t kUncompressed = 0;
// 96 pixels per inch, in pixels per metre.
constexpr std::int32_t kPixelsPerMetre = 3780;
constexpr int kRowAlignment = 4;
constexpr int kByteBits = 8;
constexpr int kTrueColourBits = 24;
constexpr std::uint32_t kRgbMask = 0xFFFFFF;
constexpr int kRedShift = 16, kGreenShift = 8;
constexpr std::uint32_t kChannelMask = 0xFF;

// The position in the list is the failure's number, so the order is fixed:
// BitmapError::OpeningFile, 4, is "Error opening file!".
constexpr std::string_view kMessages[] = {
    "Not a Windows DIB file!",
    "Couldn't allocate memory!",
    "Error reading file!",
    "Error locking memory!",
    "Error opening file!",
    "Error creating palette!",
    "Error getting a DC!",
    "Error creating Device Dependent Bitmap",
    "StretchBlt() failed!",
    "StretchDIBits() failed!",
    "SetDIBitsToDevice() failed!",
    "Printer: StartDoc failed!",
    "Printing: GetModuleHandle() couldn't find GDI!",
    "Printer: SetAbortProc failed!",
    "Printer: StartPage failed!",
    "Printer: NEWFRAME failed!",
    "Printer: EndPage failed!",
    "Printer: EndDoc failed!",
    "SetDIBits() failed!",
    "File Not Found!",
    "Invalid Handle",
    "General Error on call to DIB function",
};
constexpr std::string_view kUndefinedMessage = "Undefined Error!";

struct Depth {
    int bits;
    int tableEntries;  // colour table entries written
};
constexpr Depth kDepths[] = {{1, 2}, {4, 16}, {8, 256}, {24, 0}};

// Writes the low byte first whatever the host's byte order, as the format demands; put32 builds on
// it with the low half first.
void put16(std::vector<std::uint8_t> &out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> kByteBits));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> (2 * kByteBits)));
}

Colour colourOf(std::uint32_t pixel) {
    return {static_cast<std::uint8_t>((pixel >> kRedShift) & kChannelMask),
            static_cast<std::uint8_t>((pixel >> kGreenShift) & kChannelMask),
            static_cast<std::uint8_t>(pixel & kChannelMask)};
}

// The table index of each pixel colour: its own entry, else the nearest
// defined one (the first of equals); a table without defined entries gives 0.
class ColourIndex {
  public:
    // The span is a view, so the table must outlive this object and stay unchanged, or remembered
    // indices would no longer fit.
    explicit ColourIndex(std::span<const PaletteColour> table) : table_(table) {}
    int operator()(std::uint32_t pixel) {
        const std::uint32_t rgb = pixel & kRgbMask;
        // Answers are remembered by colour, so the table is scanned once for each distinct colour
        // of the picture.
        if (auto found = known_.find(rgb); found != known_.end()) return found->second;
        const Colour c = colourOf(rgb);
        int best = 0;
        // -1 means that no defined entry has been met yet, so the first one is taken whatever its
        // distance.
        long bestDistance = -1;
        for (std::size_t i = 0; i < table_.size(); ++i) {
            if (!table_[i].defined) continue;
            const Colour e = table_[i].colour;
            const long dr = e.red - c.red, dg = e.green - c.green, db = e.blue - c.blue;
            // The squared distance ranks entries as the true one would: for 250,0,0 an entry
            // 255,0,0 scores 25 and black 62500.
            const long distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = distance;
            }
        }
        known_.emplace(rgb, best);
        return best;
    }

  private:
    std::span<const PaletteColour> table_;
    std::unordered_map<std::uint32_t, int> known_;
};

std::uint32_t pixelAt(const PixelRows &p, int column, int row) {
    std::uint32_t v = 0;
    // memcpy reads the word without needing aligned data, and the row is widened before the
    // product with the stride so that a large picture does not overflow int.
    std::memcpy(&v, p.data + static_cast<std::ptrdiff_t>(row) * p.stride + column * 4, sizeof v);
    return v;
}

}  // namespace

bool isBitmapDepth(int bitsPerPixel) {
    for (const Depth &d : kDepths)
        if (d.bits == bitsPerPixel) return true;
    return false;
}

std::vector<std::uint8_t> encodeBitmapFile(const PixelRows &pixels, int bitsPerPixel,
                                           std::span<const PaletteColour> palette) {
    const Depth *depth = std::begin(kDepths);
    while (depth != std::end(kDepths) && depth->bits != bitsPerPixel) ++depth;
    // An unsupported depth gives an empty vector, which a caller can tell from a file, as that has
    // at least its headers.
    if (depth == std::end(kDepths)) return {};

    std::vector<PaletteColour> table(static_cast<std::size_t>(depth->tableEntries),
                                     PaletteColour{kBlack, false});
    if (bitsPerPixel == 1) {
        table[0] = {kBlack, true};
        table[1] = {kWhite, true};
    } else {
        // Palette entries past the table are dropped: at 4 bits, colour 16 and above are matched
        // to the nearest of the first 16. Missing or undefined entries are written as black, but
        // the search passes over them.
        for (std::size_t i = 0; i < table.size() && i < palette.size(); ++i)
            if (palette[i].defined) table[i] = palette[i];
    }

    const std::size_t rowBits = static_cast<std::size_t>(pixels.width) * bitsPerPixel;
    // Rounds up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words,
    // so 12 bytes with 3 of padding.
    const std::size_t rowBytes =
        (rowBits + kRowAlignment * kByteBits - 1) / (kRowAlignment * kByteBits) * kRowAlignment;
    const std::size_t imageSize = rowBytes * static_cast<std::size_t>(pixels.height);
    const std::size_t tableSize = table.size() * kTableEntrySize;
    // The pixel data starts here: 14 + 40 + 256 * 4 = 1078 for 8 bits, and 54 for 24 bits, which
    // have no table.
    const auto offset = static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + tableSize);

    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, static_cast<std::uint32_t>(offset + imageSize));
    put16(out, 0);
    put16(out, 0);
    put32(out, offset);
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(pixels.width));
    put32(out, static_cast<std::uint32_t>(pixels.height));  // positive: rows from the bottom
    put16(out, kPlanes);
    put16(out, static_cast<std::uint16_t>(bitsPerPixel));
    put32(out, kUncompressed);
    put32(out, static_cast<std::uint32_t>(imageSize));
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    put32(out, static_cast<std::uint32_t>(table.size()));
    put32(out, 0);  // every colour is important
    for (const PaletteColour &entry : table) {
        // Table entries are stored blue, green, red and a reserved zero byte.
        out.push_back(entry.colour.blue);
        out.push_back(entry.colour.green);
        out.push_back(entry.colour.red);
        out.push_back(0);
    }

    ColourIndex indexOf(table);
    std::vector<std::uint8_t> row(rowBytes);
    for (int r = pixels.height - 1; r >= 0; --r) {
        // Indices are OR-ed into the row, so bits left from the row before would corrupt them;
        // clearing also keeps the padding zero.
        std::fill(row.begin(), row.end(), 0);
        for (int c = 0; c < pixels.width; ++c) {
            const std::uint32_t pixel = pixelAt(pixels, c, r);
            const auto k = static_cast<std::size_t>(c);
            if (bitsPerPixel == kTrueColourBits) {
                const Colour colour = colourOf(pixel);
                row[3 * k] = colour.blue;
                row[3 * k + 1] = colour.green;
                row[3 * k + 2] = colour.red;
                continue;
            }
            // At 1 bit the table is not searched: pure white gives 1, and even 0xFEFFFF gives 0.
            const int index =
                bitsPerPixel == 1 ? ((pixel & kRgbMask) == kRgbMask ? 1 : 0) : indexOf(pixel);
            const std::size_t bit = k * static_cast<std::size_t>(bitsPerPixel);
            // The leftmost pixel takes the highest bits of a byte. At 4 bits, pixel 2 starts at
            // bit 8, so byte 1 with shift 4; pixel 3 starts at bit 12, the same byte with shift 0.
            const int shift = kByteBits - bitsPerPixel - static_cast<int>(bit % kByteBits);
            row[bit / kByteBits] |= static_cast<std::uint8_t>(index << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::string_view bitmapErrorMessage(int number) {
    if (number < 0 || number >= static_cast<int>(std::size(kMessages))) return kUndefinedMessage;
    return kMessages[number];
}

void reportBitmapError(int number) {
    const std::string_view text = bitmapErrorMessage(number);
    // A string_view carries no promise of a terminator, so the length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace qor::windows
