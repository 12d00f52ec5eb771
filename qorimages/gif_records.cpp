// GIF records.
#include "gif_records.h"

#include <algorithm>
#include <cmath>

namespace qor::images {

namespace {

// Lays out the blocks of a GIF file and writes them field by field. A record reserves its segment
// in begin(), and most hold their bytes back until finish(), so values may still change in
// between. Pixel data is the exception: its encoder writes into the segment through the pixel
// store, and finish() just closes the two. The palette size sets both the header's size code and
// the encoder's code size.
constexpr int kBitsPerByte = 8;
constexpr int kMinimumCodeSize = 3;
constexpr uint16_t kLow16 = 0xFFFF;

constexpr char kSignature[] = "GIF";
constexpr char kVersion87a[] = "87a";
constexpr char kVersion89a[] = "89a";
constexpr std::size_t kTagLength = 3;

// Logical screen descriptor flags.
constexpr uint8_t kGlobalTablePresent = 0x80;
constexpr int kColorResolutionShift = 4;
constexpr uint8_t kHeaderSorted = 0x08;

constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kGraphicControlLabel = 0xF9;
constexpr uint8_t kGraphicControlBlockSize = 4;
constexpr uint8_t kTransparentFlag = 0x01;

constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kDescInterlaced = 0x40;
constexpr uint8_t kDescSorted = 0x20;

constexpr uint8_t kTrailer = 0x3B;

// The aspect byte a stands for the pixel aspect (a + 15) / 64.
constexpr double kAspectSteps = 64.0;
constexpr double kAspectOffset = 15.0;
constexpr int kMaxAspectByte = 255;
constexpr int kPaletteEntryBytes = 3;

void writeTag(IOSource &out, const char *tag) {
    out.writeBlock({reinterpret_cast<const uint8_t *>(tag), kTagLength});
}

// Keeps the low 16 bits only: 65535 is written whole, but 65536 would become 0, so sizes must be
// clamped beforehand.
void writeWord(IOSource &out, int v) {
    out.writeObject(Word(static_cast<uint16_t>(v)));
}
void writeByte(IOSource &out, int v) {
    out.writeObject(Byte(static_cast<uint8_t>(v)));
}

}  // namespace

// Counts the shifts that empty the value, starting from -1: 255 takes eight, giving 7.
int highestBit(int n) {
    auto v = static_cast<uint16_t>(static_cast<unsigned>(n) & kLow16);
    int bit = -1;
    while (v != 0) {
        ++bit;
        v >>= 1;
    }
    return bit;
}

// Code n stands for a table of 2^(n+1) entries, hence the highest bit of size - 1: 2 entries give
// 0, 128 give 6, and 129 to 256 give 7. One entry yields -1, which is held at 0. The size must be
// at least 1.
int gifSizeCode(int paletteSize) {
    return std::max(0, highestBit(paletteSize - 1));
}

// The bits needed for the largest index: 256 entries need 8 and 16 need 4, while palettes of up to
// 8 entries get 3.
int gifCodeSize(int paletteSize) {
    return std::max(kMinimumCodeSize, highestBit(paletteSize - 1) + 1);
}

void GifRecord::begin(SubSetManager &manager, const SubSetFilter *after) {
    // The length is passed in bits: the 13 bytes of a header become 104.
    segment_ = manager.createSegment(after, reservedBytes() * kBitsPerByte, 0);
    open_ = 1;
}

void GifRecord::finish() {
    // A record that was not begun has no segment and nothing to write to.
    if (!segment_) return;
    // The flag starts at 1, so a record whose setters were not called is still written once.
    if (modified_ != 0) {
        // Emptying and rewinding the segment makes the record start at its first byte.
        segment_->resize(0);
        segment_->seek(0, Unit::Bytes);
        writeTo(*segment_);
        modified_ = 0;
    }
    closeSegment();
}

void GifRecord::closeSegment() {
    open_ = 0;
    if (segment_) segment_->close();
}

GifHeader::GifHeader(GifVersion version, int columns, int rows, bool sorted, int paletteSize,
                     uint8_t pixelAspect)
    : version_(version),
      columns_(columns),
      rows_(rows),
      sorted_(sorted),
      paletteSize_(paletteSize),
      pixelAspect_(version == GifVersion::Gif89a ? pixelAspect : 0) {}

uint8_t gifAspectByte(int x, int y) {
    if (x <= 0 || y <= 0) return 0;
    // Adding 0.5 before the floor rounds to the nearest step. Square pixels give 64 - 15 = 49, and
    // 2 to 1 gives 113; 5 to 1 gives 305, held at 255. The lower bound is 1 because 0 means that
    // no aspect is given.
    const double byte = std::floor(kAspectSteps * x / y - kAspectOffset + 0.5);
    return static_cast<uint8_t>(std::clamp(byte, 1.0, static_cast<double>(kMaxAspectByte)));
}

void GifHeader::writeTo(IOSource &out) {
    writeTag(out, kSignature);
    writeTag(out, version_ == GifVersion::Gif89a ? kVersion89a : kVersion87a);
    writeWord(out, columns_);
    writeWord(out, rows_);
    int code = gifSizeCode(paletteSize_);
    // The code fills two fields, colour resolution from bit 4 and table size from bit 0. An
    // unsorted table of 256 entries gives 0x80 | 0x70 | 0x07 = 0xF7.
    uint8_t flags = kGlobalTablePresent | static_cast<uint8_t>(code << kColorResolutionShift) |
                    static_cast<uint8_t>(code);
    if (sorted_) flags |= kHeaderSorted;
    writeByte(out, flags);
    writeByte(out, 0);  // background colour index
    writeByte(out, pixelAspect_);
}

GifPaletteRec::GifPaletteRec(int paletteSize)
    : paletteSize_(paletteSize), palette_(makeCounted<GifPalette>(paletteSize)) {}

int64_t GifPaletteRec::reservedBytes() const {
    // Three bytes an entry, so 256 entries reserve 768.
    return static_cast<int64_t>(paletteSize_) * kPaletteEntryBytes;
}

void GifPaletteRec::writeTo(IOSource &out) {
    palette_->writeTo(out);
}

void GifGraphicCtl::setTransparent(bool on) {
    transparent_ = on;
    markModified();
}

void GifGraphicCtl::setTransparentIndex(int index) {
    transparentIndex_ = static_cast<uint8_t>(index);
    markModified();
}

void GifGraphicCtl::writeTo(IOSource &out) {
    writeByte(out, kExtensionIntroducer);
    writeByte(out, kGraphicControlLabel);
    // The block size counts the flags, the two delay bytes and the index, but not the terminator.
    writeByte(out, kGraphicControlBlockSize);
    writeByte(out, transparent_ ? kTransparentFlag : 0);
    writeWord(out, 0);  // delay
    writeByte(out, transparentIndex_);
    writeByte(out, 0);  // block terminator
}

GifImageDesc::GifImageDesc(int columns, int rows, bool interlaced, bool sorted)
    : columns_(columns), rows_(rows), interlaced_(interlaced), sorted_(sorted) {}

void GifImageDesc::writeTo(IOSource &out) {
    writeByte(out, kImageSeparator);
    writeWord(out, 0);  // left
    writeWord(out, 0);  // top
    writeWord(out, columns_);
    writeWord(out, rows_);
    // The local colour table bit stays clear, so the image uses the global table.
    uint8_t flags = 0;
    if (interlaced_) flags |= kDescInterlaced;
    if (sorted_) flags |= kDescSorted;
    writeByte(out, flags);
}

GifImageRecord::GifImageRecord(int rows, int columns, int paletteSize, bool interlaced,
                               DevicePalettePtr palette, const Color &background)
    : rows_(rows),
      columns_(columns),
      paletteSize_(paletteSize),
      interlaced_(interlaced),
      palette_(std::move(palette)),
      background_(background) {}

int64_t GifImageRecord::reservedBytes() const {
    // The code-size byte and the terminator; the data makes the segment grow.
    constexpr int64_t kFramingBytes = 2;
    return kFramingBytes;
}

void GifImageRecord::begin(SubSetManager &manager, const SubSetFilter *after) {
    // This must come first, as the encoder below is built on the segment it creates.
    GifRecord::begin(manager, after);
    auto output = makeCounted<LZWOutputFilter>(SmartPtr<IOSource>(&segmentSource()),
                                               gifCodeSize(paletteSize_),
                                               LZWOutputFilter::kBlockSize, true, true);
    if (interlaced_)
        data_ = PixelImageDataPtr(
            new InterlacedImageData(palette_, output, rows_, columns_, background_));
    else
        data_ = makeCounted<PixelImageData>(palette_, output, rows_, columns_, background_);
    data_->open();
}

void GifImageRecord::finish() {
    // The encoder writes straight into the segment; nothing else to write.
    if (data_) data_->close();
    // Closed after the store, whose encoder needs the segment for whatever it still has to write.
    closeSegment();
}

void GifTrailer::writeTo(IOSource &out) {
    writeByte(out, kTrailer);
}

}  // namespace qor::images
