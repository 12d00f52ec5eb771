// Decodes GIF files and byte arrays with giflib, the independent judge of
// everything the image driver writes.
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace qor::images::test {

// Turns GIF bytes into a plain value the tests can compare. A file is read whole into memory,
// giflib pulls those bytes through a read callback, and the decoded image is copied into a
// DecodedGif before giflib's handle is closed. The result therefore owns its palette and pixels,
// and a colour lookup goes from position to palette index to Rgb. Input giflib cannot decode ends
// as an empty optional.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

struct DecodedGif {
    std::string version;  // "87a" or "89a"
    int width = 0;
    int height = 0;
    bool interlaced = false;
    std::vector<Rgb> palette;
    // Pixel indices in image row order (giflib undoes the interlacing).
    std::vector<uint8_t> pixels;
    bool hasControl = false;
    int transparentIndex = -1;
    int aspectByte = 0;          // the screen descriptor's pixel aspect byte
    bool sortedPalette = false;  // the global colour table's sort flag

    // The caller keeps column below width, since at() checks only the combined offset: in an image
    // 4 wide, (4, 0) gives the same pixel as (0, 1).
    uint8_t index(int column, int row) const {
        return pixels.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(column));
    }
    // An impossible colour for pixels outside the image.
    Rgb color(int column, int row) const {
        if (column < 0 || row < 0 || column >= width || row >= height) return {-1, -1, -1};
        return palette.at(index(column, row));
    }
};

// A file that cannot be opened gives an empty vector, which decodeGif turns into an empty result.
inline std::vector<uint8_t> readFileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace detail {
struct MemoryReader {
    const std::vector<uint8_t> *bytes;
    std::size_t position = 0;
};

inline int readMemory(GifFileType *gif, GifByteType *out, int n) {
    auto *reader = static_cast<MemoryReader *>(gif->UserData);
    // Cannot wrap below zero, because position grows only by counts limited to what is left. At
    // the end of the data the callback returns less than giflib asked for, which giflib takes as a
    // read error.
    std::size_t left = reader->bytes->size() - reader->position;
    std::size_t count = std::min(left, static_cast<std::size_t>(n));
    std::copy_n(reader->bytes->data() + reader->position, count, out);
    reader->position += count;
    return static_cast<int>(count);
}
}  // namespace detail

// The decoded single-image GIF, or nothing when giflib rejects the bytes.
inline std::optional<DecodedGif> decodeGif(const std::vector<uint8_t> &bytes) {
    constexpr std::size_t kSignatureLength = 6;
    constexpr std::size_t kVersionOffset = 3;
    if (bytes.size() < kSignatureLength) return std::nullopt;
    detail::MemoryReader reader{&bytes};
    int error = 0;
    GifFileType *gif = DGifOpen(&reader, detail::readMemory, &error);
    if (gif == nullptr) return std::nullopt;
    std::optional<DecodedGif> result;
    // Also refuses a file with several images or without a global colour table, as the fields
    // below describe exactly one image and that table.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1 && gif->SColorMap != nullptr) {
        DecodedGif d;
        d.version.assign(bytes.begin() + kVersionOffset, bytes.begin() + kSignatureLength);
        const SavedImage &image = gif->SavedImages[0];
        d.width = image.ImageDesc.Width;
        d.height = image.ImageDesc.Height;
        d.interlaced = image.ImageDesc.Interlace;
        d.aspectByte = gif->AspectByte;
        d.sortedPalette = gif->SColorMap->SortFlag;
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType &c = gif->SColorMap->Colors[i];
            d.palette.push_back({c.Red, c.Green, c.Blue});
        }
        d.pixels.assign(image.RasterBits,
                        image.RasterBits +
                            static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height));
        GraphicsControlBlock control;
        // Fails when the image has no graphic control block; hasControl and transparentIndex then
        // keep false and -1.
        if (DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK) {
            d.hasControl = true;
            d.transparentIndex = control.TransparentColor;
        }
        result = std::move(d);
    }
    // Frees the raster and colour map, so it comes after the copying.
    DGifCloseFile(gif, &error);
    return result;
}

inline std::optional<DecodedGif> decodeGifFile(const std::string &path) {
    return decodeGif(readFileBytes(path));
}

}  // namespace qor::images::test
