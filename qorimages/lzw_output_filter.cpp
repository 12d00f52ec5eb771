// LZW compression of the pixel data.
#include "lzw_output_filter.h"

#include <algorithm>

namespace qor::images {

namespace {
constexpr int kBitsPerByte = 8;
constexpr uint32_t kLowByte = 0xFF;
}  // namespace

LZWDictionary::LZWDictionary(int rootBits)
    : rootBits_(std::clamp(rootBits, 2, kMaxCodeBits - 1)),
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

int LZWOutputDictionary::add(int prefix, uint8_t b, uint32_t slot) {
    int code = ++lastCode_;
    // The last code is never looked up: the table is cleared right after.
    if (code < kLastUsableCode)
        table_[slot] = (((static_cast<uint32_t>(prefix) << kByteBits) | b) << kMaxCodeBits) |
                       static_cast<uint32_t>(code);
    return code;
}

void LZWOutputDictionary::reset() {
    LZWDictionary::reset();
    clearStrings();
}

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
    blockCount_ = 0;
    out_.clear();
    if (writeCodeSize_) out_.push_back(static_cast<uint8_t>(dictionary_.rootBits()));
    emit(static_cast<uint32_t>(dictionary_.clearCode()), dictionary_.width());
}

inline void LZWOutputFilter::putByte(uint8_t b) {
    if (subBlocking_) {
        if (blockCount_ == 0) {
            blockLengthPos_ = out_.size();
            out_.push_back(static_cast<uint8_t>(blockSize_));
        }
        if (++blockCount_ == blockSize_) blockCount_ = 0;
    }
    out_.push_back(b);
}

inline void LZWOutputFilter::emit(uint32_t code, int width) {
    bitBuffer_ |= code << bitCount_;
    bitCount_ += width;
    while (bitCount_ >= kBitsPerByte) {
        putByte(static_cast<uint8_t>(bitBuffer_ & kLowByte));
        bitBuffer_ >>= kBitsPerByte;
        bitCount_ -= kBitsPerByte;
    }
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

void LZWOutputFilter::commit() {
    compress(contents());
    int width = dictionary_.width();
    if (current_ >= 0) emit(static_cast<uint32_t>(current_), width);
    emit(static_cast<uint32_t>(dictionary_.endCode()), width);
    if (bitCount_ > 0) putByte(static_cast<uint8_t>(bitBuffer_ & kLowByte));
    bitBuffer_ = 0;
    bitCount_ = 0;
    if (subBlocking_ && blockCount_ != 0) out_[blockLengthPos_] = static_cast<uint8_t>(blockCount_);
    out_.push_back(0);
    target().writeBlock(out_);
    out_.clear();
}

}  // namespace qor::images
