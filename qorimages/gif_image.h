// The raster image the raster device paints into, and the writer of its GIF
// file. Beginning lays the file out as a fixed sequence of records in
// segments and fills the pixel store with the background colour (always
// palette index 0); finishing writes every record, compresses the pixels and
// closes the file.
#pragma once

#include <memory>
#include <vector>

#include "gif_records.h"
#include "io_file.h"
#include "raster_image.h"
#include "subset_manager.h"
#include "text_string.h"

namespace qor::images {

class RasterFileImage : public RasterImage {
  public:
    explicit RasterFileImage(String fileName) : fileName_(std::move(fileName)) {}

    const String &fileName() const { return fileName_; }
    bool isOpen() const { return open_ != 0; }

  protected:
    // Deletes any file of the name and opens a new one through a segment
    // manager; raises the file-open error.
    void openFile();
    // Places the segments, cuts and closes the file.
    void closeFile();

    DeviceImageDataPtr imageData_;
    int dirty_ = 0;
    int open_ = 0;
    String fileName_;
    std::vector<ImageRecordPtr> records_;
    std::unique_ptr<SubSetManager> manager_;
};

class GifImage : public RasterFileImage {
  public:
    GifImage(String fileName, GifVersion version, bool sorted, int transparentIndex,
             bool interlaced, int rows, int columns, const Color &background, int paletteSize);
    ~GifImage() override;
    GifImage(const GifImage &) = delete;
    GifImage &operator=(const GifImage &) = delete;

    void moveTo(const Point &pixel) override;
    void writeRun(const Color &c, int n) override;
    void begin() override;
    void finish() override;
    const Color &background() const override { return background_; }
    void setBackground(const Color &c) override { background_ = c; }
    int rows() const override { return static_cast<int>(size_.x); }
    int columns() const override { return static_cast<int>(size_.y); }

    const GifPalettePtr &palette() const { return palette_; }
    // The pixel-aspect byte of the header (gifAspectByte); set before begin.
    void setPixelAspect(uint8_t aspect) { pixelAspect_ = aspect; }

  private:
    GifPalettePtr palette_;
    GifVersion version_;
    bool sorted_;
    int16_t transparentIndex_;
    bool interlaced_;
    Point size_;  // x = rows, y = columns
    Color background_;
    int16_t paletteSize_;
    uint8_t pixelAspect_ = 0;
};

}  // namespace qor::images
