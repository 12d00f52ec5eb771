// The records of a single-image GIF file, each written into its own segment
// of the output file: header, global colour table, graphic control extension
// (GIF89a only), image descriptor, image data and trailer. A record writes
// itself at the end only when it was modified; setters mark it modified.
#pragma once

#include <cstdint>

#include "color.h"
#include "data_object.h"
#include "image_data.h"
#include "lzw_output_filter.h"
#include "palette.h"
#include "subset_manager.h"

namespace qor::images {

// Index of the highest set bit of the low 16 bits of n; -1 for 0.
int highestBit(int n);
// The table-size code of a palette of n entries.
int gifSizeCode(int paletteSize);
// The LZW minimum code size of a palette of n entries.
int gifCodeSize(int paletteSize);

enum class GifVersion : int { Gif87a = 0, Gif89a = 1 };

class ImageRecord : public ReadWriteObject {
  public:
    // Takes a segment placed after `after` (null: at the front).
    virtual void begin(SubSetManager &manager, const SubSetFilter *after) = 0;
    // Writes the record when modified and closes its segment.
    virtual void finish() = 0;
};

class GifRecord : public ImageRecord {
  public:
    void begin(SubSetManager &manager, const SubSetFilter *after) override;
    void finish() override;
    const SubSetFilter *segment() const { return segment_.get(); }

  protected:
    // The length the segment reserves.
    virtual int64_t reservedBytes() const = 0;
    void markModified() { modified_ = 1; }
    void closeSegment();
    SubSetFilter &segmentSource() { return *segment_; }

  private:
    SubSetFilterPtr segment_;
    int modified_ = 1;
    int open_ = 0;
};

class GifHeader : public GifRecord {
  public:
    static constexpr int64_t kBytes = 13;
    // pixelAspect: the GIF89a aspect byte, (aspect + 15) / 64 of a pixel's
    // width to its height, 0 for none; a GIF87a has no such field and
    // always writes 0.
    GifHeader(GifVersion version, int columns, int rows, bool sorted, int paletteSize,
              uint8_t pixelAspect = 0);
    void writeTo(IOSource &out) override;

  protected:
    int64_t reservedBytes() const override { return kBytes; }

  private:
    GifVersion version_;
    int columns_;
    int rows_;
    bool sorted_;
    int paletteSize_;
    uint8_t pixelAspect_;
};

// The aspect byte of a GIF89a for pixels x wide to y high: 64 x / y - 15,
// rounded and held at 1..255; 0 (no aspect given) when either is not
// positive.
uint8_t gifAspectByte(int x, int y);

// The global colour table; it owns the image's palette.
class GifPaletteRec : public GifRecord {
  public:
    explicit GifPaletteRec(int paletteSize);
    void writeTo(IOSource &out) override;
    const GifPalettePtr &palette() const { return palette_; }

  protected:
    int64_t reservedBytes() const override;

  private:
    int paletteSize_;
    GifPalettePtr palette_;
};

class GifGraphicCtl : public GifRecord {
  public:
    static constexpr int64_t kBytes = 8;
    void setTransparent(bool on);
    void setTransparentIndex(int index);
    bool transparent() const { return transparent_; }
    int transparentIndex() const { return transparentIndex_; }
    void writeTo(IOSource &out) override;

  protected:
    int64_t reservedBytes() const override { return kBytes; }

  private:
    bool transparent_ = false;
    uint8_t transparentIndex_ = 0;
};

class GifImageDesc : public GifRecord {
  public:
    static constexpr int64_t kBytes = 10;
    GifImageDesc(int columns, int rows, bool interlaced, bool sorted);
    void writeTo(IOSource &out) override;

  protected:
    int64_t reservedBytes() const override { return kBytes; }

  private:
    int columns_;
    int rows_;
    bool interlaced_;
    bool sorted_;
};

// The compressed pixel data; creates the encoder and the pixel store.
class GifImageRecord : public GifRecord {
  public:
    GifImageRecord(int rows, int columns, int paletteSize, bool interlaced,
                   DevicePalettePtr palette, const Color &background);
    void begin(SubSetManager &manager, const SubSetFilter *after) override;
    void finish() override;
    const PixelImageDataPtr &imageData() const { return data_; }

  protected:
    int64_t reservedBytes() const override;

  private:
    int rows_;
    int columns_;
    int paletteSize_;
    bool interlaced_;
    DevicePalettePtr palette_;
    Color background_;
    PixelImageDataPtr data_;
};

class GifTrailer : public GifRecord {
  public:
    void writeTo(IOSource &out) override;

  protected:
    int64_t reservedBytes() const override { return 1; }
};

using ImageRecordPtr = SmartPtr<ImageRecord>;

}  // namespace qor::images
