// The pixel store.
#include "image_data.h"

#include <algorithm>

namespace qor::images {

// Stores an image as palette indexes, one byte per pixel, in the output filter's buffer. open()
// must come first: it fills the image with the background, after which moveTo() picks a pixel and
// writeRun() overwrites from there, until close() closes the filter. A column_ of -1 marks that
// there is no valid position, and runs are then dropped. InterlacedImageData changes only the
// mapping from image row to stored row.
PixelImageData::PixelImageData(DevicePalettePtr palette, LZWOutputFilterPtr output, int rows,
                               int columns, const Color &background)
    : palette_(std::move(palette)),
      output_(std::move(output)),
      rows_(rows),
      columns_(columns),
      background_(background) {}

int PixelImageData::paletteIndex(const Color &c) {
    if (lastIndex_ < 0 || !(c == lastColor_)) {
        lastIndex_ = palette_->findOrAdd(c);
        lastColor_ = c;
    }
    return lastIndex_;
}

void PixelImageData::open() {
    auto pixels = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_);
    output_->reserve(pixels);
    output_->open(IOSource::Capabilities(IOSource::Capabilities::Write));
    // Pixel positions count from here, so this is read after the filter is opened and before the
    // fill moves the position.
    base_ = output_->tell(Unit::Bits);
    end_ = base_ + static_cast<int64_t>(pixels) * kBitsPerPixel;
    current_ = base_;
    output_->writeRepeated(static_cast<uint8_t>(paletteIndex(background_)), pixels);
    output_->seek(base_, Unit::Bits);
    column_ = 0;
    open_ = true;
}

void PixelImageData::close() {
    if (!open_) return;
    // Cleared first, so a second close() does nothing even if the filter's close throws.
    open_ = false;
    output_->close();
}

void PixelImageData::moveTo(const Point &pixel) {
    column_ = -1;
    // Written as a negated range test so that a NaN coordinate is rejected too.
    if (!(pixel.x >= 0 && pixel.x < columns_ && pixel.y >= 0 && pixel.y < rows_)) return;
    column_ = static_cast<int>(pixel.x);
    int row = storageRow(static_cast<int>(pixel.y));
    // With 100 columns, pixel (5, 2) stored in row 2 lies (200 + 5) * 8 = 1640 bits after base_.
    current_ = base_ + (static_cast<int64_t>(row) * columns_ + column_) * kBitsPerPixel;
    output_->seek(current_, Unit::Bits);
}

void PixelImageData::writeRun(const Color &c, int n) {
    if (!open_ || column_ < 0 || n <= 0) return;
    // At column 95 of 100, a run of 10 is cut to 5.
    int count = std::min(n, columns_ - column_);
    output_->writeRepeated(static_cast<uint8_t>(paletteIndex(c)), static_cast<std::size_t>(count));
    column_ += count;
    current_ += static_cast<int64_t>(count) * kBitsPerPixel;
    // A full row leaves no room for a further run.
    if (column_ >= columns_) column_ = -1;
}

namespace {
constexpr int kPass1Step = 8;
constexpr int kPass2Start = 4;
constexpr int kPass3Start = 2;
constexpr int kPass3Step = 4;
constexpr int kPass4Step = 2;

int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}
}  // namespace

InterlacedImageData::InterlacedImageData(DevicePalettePtr palette, LZWOutputFilterPtr output,
                                         int rows, int columns, const Color &background)
    : PixelImageData(std::move(palette), std::move(output), rows, columns, background),
      pass1_(ceilDiv(rows, kPass1Step)),
      pass2_(rows > kPass2Start ? ceilDiv(rows - kPass2Start, kPass1Step) : 0),
      pass3_(rows > kPass3Start ? ceilDiv(rows - kPass3Start, kPass3Step) : 0) {}

int InterlacedImageData::storageRow(int y) const {
    if (y % kPass1Step == 0) return y / kPass1Step;
    if (y % kPass1Step == kPass2Start) return pass1_ + (y - kPass2Start) / kPass1Step;
    if (y % kPass3Step == kPass3Start) return pass1_ + pass2_ + (y - kPass3Start) / kPass3Step;
    // Only odd rows get here; of ten rows, row 9 is stored at 2 + 1 + 2 + 4 = 9.
    return pass1_ + pass2_ + pass3_ + (y - 1) / kPass4Step;
}

}  // namespace qor::images
