// LZW compression of the pixel data.
#include "lzw_output_filter.h"

#include <algorithm>

namespace qor::images {

namespace {
// Packs the buffered bytes into a stream of LZW codes and hands it to the target. open resets the
// string table and bit state and emits the clear code; commit then runs compress over the whole
// buffer, adds the end code and lets writeBlocks frame the result. The encoder mirrors what a
// decoder will do, so the order of adding a string, emitting a code and widening the codes is part
// of the format.
constexpr int kBitsPerByte = 8;
constexpr uint64_t kLowByte = 0xFF;
// Whole bytes are moved out once this many bits are pending; a code of at
// most 12 bits then still fits the 64-bit buffer.
constexpr int kFlushBits = 48;
constexpr std::size_t kFlushBytes = 8;
// GIF decoders accept minimum code sizes from 2 on.
constexpr int kMinRootBits = 2;
}  // namespace

// Single bytes take the codes below clearCode. With rootBits 8 the clear code is 256, the end code
// 257, and the first string gets 258 at width 9. The upper clamp keeps both special codes within
// 12 bits.
LZWDictionary::LZWDictionary(int rootBits)
    : rootBits_(std::clamp(rootBits, kMinRootBits, kMaxCodeBits - 1)),
      clearCode_(1 << rootBits_),
      endCode_(clearCode_ + 1) {
    reset();
}

void LZWDictionary::reset() {
    lastCode_ = endCode_;
    width_ = rootBits_ + 1;
    widthLimit_ = 1 << width_;
}

void LZWDictionary::grow() {
    while (lastCode_ >= widthLimit_ && width_ < kMaxCodeBits) {
        ++width_;
        widthLimit_ = 1 << width_;
    }
}

// slot must come from a find for the same prefix and byte, with no add or reset in between. Code
// 4095 is never stored, so no entry can equal kEmpty, and fewer than 4096 entries in 8192 slots
// leave find an empty slot to stop at.
int LZWOutputDictionary::add(int prefix, uint8_t b, uint32_t slot) {
    int code = ++lastCode_;
    // The last code is never looked up: the table is cleared right after.
    if (code >= kLastUsableCode) return code;
    if (slot == kNoSlot)
        firstChild_[static_cast<std::size_t>(prefix)] =
            (static_cast<uint32_t>(b) << kChildByteShift) | static_cast<uint32_t>(code);
    else
        table_[slot] = (((static_cast<uint32_t>(prefix) << kByteBits) | b) << kMaxCodeBits) |
                       static_cast<uint32_t>(code);
    return code;
}

void LZWOutputDictionary::reset() {
    // This hides the base reset rather than overriding it, so it must be called on the derived
    // type; stale strings would otherwise be found after a clear code.
    LZWDictionary::reset();
    clearStrings();
}

// The block size is held to 1 to 255 because each count is a single byte and a count of zero ends
// the stream.
LZWOutputFilter::LZWOutputFilter(SmartPtr<IOSource> target, int rootBits, int blockSize,
                                 bool writeCodeSize, bool subBlocking)
    : IOFilter(std::move(target)),
      dictionary_(rootBits),
      blockSize_(std::clamp(blockSize, 1, kBlockSize + 1)),
      writeCodeSize_(writeCodeSize),
      subBlocking_(subBlocking) {}

void LZWOutputFilter::open(Capabilities mode) {
    BufferedIOSource::open(mode);
    dictionary_.reset();
    current_ = -1;
    bitBuffer_ = 0;
    bitCount_ = 0;
    packed_.clear();
    packedLength_ = 0;
    emit(static_cast<uint32_t>(dictionary_.clearCode()), dictionary_.width());
}

inline void LZWOutputFilter::emit(uint32_t code, int width) {
    // Fewer than 48 bits are pending here, so a 12-bit code brings them to at most 59. Codes 256
    // and 65 at width 9 give 0x8300, stored as 00 83 and two more zero bits.
    bitBuffer_ |= static_cast<uint64_t>(code) << bitCount_;
    bitCount_ += width;
    if (bitCount_ >= kFlushBits) flushBits();
}

inline void LZWOutputFilter::flushBits() {
    // The vector's size is only the room available; packedLength_ counts the bytes in use. The
    // pointer is taken after the resize, which may move the storage.
    if (packed_.size() < packedLength_ + kFlushBytes)
        packed_.resize(2 * packed_.size() + kFlushBytes);
    uint8_t *out = packed_.data() + packedLength_;
    while (bitCount_ >= kBitsPerByte) {
        *out++ = static_cast<uint8_t>(bitBuffer_ & kLowByte);
        bitBuffer_ >>= kBitsPerByte;
        bitCount_ -= kBitsPerByte;
    }
    packedLength_ = static_cast<std::size_t>(out - packed_.data());
}

void LZWOutputFilter::compress(std::span<const uint8_t> data) {
    auto &d = dictionary_;
    int current = current_;
    std::size_t i = 0;
    // The empty string has no code: the first byte only becomes current.
    if (current < 0 && !data.empty()) current = data[i++];
    for (; i < data.size(); ++i) {
        uint8_t b = data[i];
        uint32_t slot;
        int found = d.find(current, b, slot);
        if (found >= 0) {
            current = found;
            continue;
        }
        // The code goes out at the width in force before the new string counts; grow affects the
        // next code. For 65, 65, 65 the loop emits 65, assigns 258 and ends with 258 as current,
        // which commit emits.
        int width = d.width();
        int assigned = d.add(current, b, slot);
        emit(static_cast<uint32_t>(current), width);
        d.grow();
        if (assigned >= LZWDictionary::kLastUsableCode) {
            emit(static_cast<uint32_t>(d.clearCode()), width);
            d.reset();
        }
        current = b;
    }
    current_ = current;
}

void LZWOutputFilter::writeBlocks(IOSource &out) const {
    if (writeCodeSize_) out.writeByte(static_cast<uint8_t>(dictionary_.rootBits()));
    const uint8_t *data = packed_.data();
    if (!subBlocking_) {
        out.writeBlock({data, packedLength_});
    } else {
        // With 600 packed bytes and a block size of 254 the counts are 254, 254 and 92.
        for (std::size_t at = 0; at < packedLength_; at += static_cast<std::size_t>(blockSize_)) {
            std::size_t n = std::min(packedLength_ - at, static_cast<std::size_t>(blockSize_));
            out.writeByte(static_cast<uint8_t>(n));
            out.writeBlock({data + at, n});
        }
    }
    out.writeByte(0);
}

void LZWOutputFilter::commit() {
    compress(contents());
    int width = dictionary_.width();
    if (current_ >= 0) emit(static_cast<uint32_t>(current_), width);
    emit(static_cast<uint32_t>(dictionary_.endCode()), width);
    // The last partial byte is padded with zero bits.
    bitCount_ += (kBitsPerByte - bitCount_ % kBitsPerByte) % kBitsPerByte;
    flushBits();
    writeBlocks(target());
    packed_.clear();
    packedLength_ = 0;
}

}  // namespace qor::images
