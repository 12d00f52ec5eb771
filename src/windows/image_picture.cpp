/*
 * Makes and owns an in-memory Cairo image with a drawing surface over it, and gives its content
 * out as raw pixel rows or as PNG bytes. Construction stops at the first step that fails, which
 * leaves drawing_ null. pixels() and png() do not test for this, so a caller asks ok() first.
 */
#include "windows/image_picture.h"

namespace qor::windows {

namespace {

cairo_status_t appendBytes(void *closure, const unsigned char *data, unsigned int length) {
    auto *bytes = static_cast<std::vector<std::uint8_t> *>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

ImagePicture::ImagePicture(int width, int height, bool smooth) : width_(width), height_(height) {
    if (width <= 0 || height <= 0 || width > kLargestImageSide || height > kLargestImageSide)
        return;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return;
    context_ = cairo_create(surface_);
    if (cairo_status(context_) != CAIRO_STATUS_SUCCESS) return;
    if (!smooth) cairo_set_antialias(context_, CAIRO_ANTIALIAS_NONE);
    drawing_ = std::make_unique<CairoDrawing>(context_);
    drawing_->clear({0, 0}, width, height, kWhite);
}

ImagePicture::~ImagePicture() {
    // Taken down in the reverse order of creation, since the drawing uses the context. Either
    // pointer may still be null after a construction that stopped early.
    drawing_.reset();
    if (context_ != nullptr) cairo_destroy(context_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

PixelRows ImagePicture::pixels() {
    cairo_surface_flush(surface_);
    return {cairo_image_surface_get_data(surface_), width_, height_,
            cairo_image_surface_get_stride(surface_)};
}

std::vector<std::uint8_t> ImagePicture::png() {
    std::vector<std::uint8_t> bytes;
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png_stream(surface_, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
        bytes.clear();
    return bytes;
}

}  // namespace qor::windows
