// The pixel store of an image: one 8-bit palette index per pixel, kept in the
// LZW filter's buffer in storage order, which for an interlaced GIF is the
// four-pass row order.
#pragma once

#include <cstdint>

#include "color.h"
#include "data_object.h"
#include "geometry.h"
#include "lzw_output_filter.h"
#include "palette.h"

namespace qor::images {

class DeviceImageData : public ReadWriteObject {
  public:
    // Opens the buffer and fills every pixel with the background colour.
    virtual void open() = 0;
    // Pushes the buffer through the encoder.
    virtual void close() = 0;
    virtual void moveTo(const Point &pixel) = 0;
    virtual void writeRun(const Color &c, int n) = 0;
};

class PixelImageData : public DeviceImageData {
  public:
    static constexpr int kBitsPerPixel = 8;

    PixelImageData(DevicePalettePtr palette, LZWOutputFilterPtr output, int rows, int columns,
                   const Color &background);

    void open() override;
    void close() override;
    // Positions outside the image make the following run a no-op.
    void moveTo(const Point &pixel) override;
    // Writes at most up to the end of the current row.
    void writeRun(const Color &c, int n) override;

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // The storage row of image row y.
    virtual int storageRow(int y) const { return y; }

  private:
    int paletteIndex(const Color &c);

    DevicePalettePtr palette_;
    LZWOutputFilterPtr output_;
    int rows_;
    int columns_;
    Color background_;
    int64_t base_ = 0;
    int64_t current_ = 0;
    int64_t end_ = 0;
    int column_ = -1;
    bool open_ = false;
    // The last colour looked up: runs of one polygon share it.
    Color lastColor_;
    int lastIndex_ = -1;
};

// Rows stored in the order 0, 8, 16 ...; 4, 12 ...; 2, 6 ...; 1, 3 ...
class InterlacedImageData : public PixelImageData {
  public:
    InterlacedImageData(DevicePalettePtr palette, LZWOutputFilterPtr output, int rows, int columns,
                        const Color &background);
    int storageRow(int y) const override;

  private:
    int pass1_;
    int pass2_;
    int pass3_;
};

using DeviceImageDataPtr = SmartPtr<DeviceImageData>;
using PixelImageDataPtr = SmartPtr<PixelImageData>;

}  // namespace qor::images
