// Bitmap files (BMP): a picture of 32-bit pixels written as an uncompressed
// device-independent bitmap of 1, 4, 8 or 24 bits per pixel. The colour
// table of 4 and 8 bits is the document's palette (one entry per colour
// number, undefined numbers left black); 1 bit per pixel is the monochrome
// picture, white where the picture is white and black elsewhere. A pixel
// takes the palette entry of its colour, or the nearest defined one.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "windows/drawing_surface.h"

namespace qor::windows {

inline constexpr int kMaxPaletteColours = 256;

struct PaletteColour {
    Colour colour;
    bool defined;
};

// Pixels as a Cairo image surface of format RGB24 holds them: rows from the
// top, each pixel a native 32-bit word 0x00RRGGBB.
struct PixelRows {
    const std::uint8_t *data;
    int width, height, stride;
};

bool isBitmapDepth(int bitsPerPixel);

// The whole file: the file header, the information header, the colour table
// and the rows from the bottom, each padded to four bytes.
std::vector<std::uint8_t> encodeBitmapFile(const PixelRows &pixels, int bitsPerPixel,
                                           std::span<const PaletteColour> palette);

// The numbered failures of the bitmap routines and their fixed texts; the
// file that cannot be opened or written is the one the export meets.
namespace BitmapError {
enum : int { OpeningFile = 4 };
}
std::string_view bitmapErrorMessage(int number);
// Writes the failure's text as one line on the standard error stream.
void reportBitmapError(int number);

}  // namespace qor::windows
