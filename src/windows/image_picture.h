// A picture in memory: a Cairo image surface with its context and drawing
// surface, white to begin with. It is the memory picture of a window, the
// bitmap of an export and the PNG image of the clipboard.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "windows/bitmap_file.h"
#include "windows/cairo_drawing.h"

namespace qor::windows {

// Image sides beyond this are refused (Cairo's own limit).
inline constexpr int kLargestImageSide = 32767;

class ImagePicture {
  public:
    // smooth false draws without antialiasing, so that every pixel has a
    // colour that was drawn.
    ImagePicture(int width, int height, bool smooth);
    ~ImagePicture();
    ImagePicture(const ImagePicture &) = delete;
    ImagePicture &operator=(const ImagePicture &) = delete;

    // Whether the image could be made.
    bool ok() const { return drawing_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    cairo_surface_t *surface() { return surface_; }
    DrawingSurface &drawing() { return *drawing_; }
    PixelRows pixels();
    // The picture as a PNG file, empty when it cannot be encoded.
    std::vector<std::uint8_t> png();

  private:
    int width_, height_;
    cairo_surface_t *surface_ = nullptr;
    cairo_t *context_ = nullptr;
    std::unique_ptr<CairoDrawing> drawing_;
};

}  // namespace qor::windows
