// LZW compression of the GIF pixel data. The pixel store writes palette
// indices into this filter at random positions as if it were a file; on close
// the whole buffer is compressed in storage order with variable-length codes
// and written to the target as data sub-blocks.
//
// The string table is keyed by (prefix code, next byte) in an open-addressing
// hash table; it assigns and emits exactly the codes of a tree of strings
// with ordered child maps, at a fraction of the cost.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "io_source.h"

namespace qor::images {

class LZWDictionary {
  public:
    static constexpr int kMaxCodeBits = 12;
    // Once this code has been assigned the table is cleared.
    static constexpr int kLastUsableCode = (1 << kMaxCodeBits) - 1;

    explicit LZWDictionary(int rootBits);

    // Back to the single-byte strings: lastCode = endCode, width = rootBits + 1.
    void reset();
    // While lastCode has reached widthLimit the width grows.
    void grow();

    int rootBits() const { return rootBits_; }
    int width() const { return width_; }
    int clearCode() const { return clearCode_; }
    int endCode() const { return endCode_; }
    int lastCode() const { return lastCode_; }

  protected:
    int rootBits_;
    int width_ = 0;
    int widthLimit_ = 0;
    int clearCode_;
    int endCode_;
    int lastCode_ = 0;
};

class LZWOutputDictionary : public LZWDictionary {
  public:
    explicit LZWOutputDictionary(int rootBits) : LZWDictionary(rootBits) { clearStrings(); }

    // The code of prefix followed by b, or -1 with slot set to where it goes.
    // The first child of every string sits in a table indexed by the
    // prefix, so runs of one byte and strings without children need no
    // hashing; further children live in the hash table.
    int find(int prefix, uint8_t b, uint32_t &slot) const {
        uint32_t first = firstChild_[static_cast<std::size_t>(prefix)];
        if (first == kEmpty) {
            slot = kNoSlot;
            return -1;
        }
        if ((first >> kChildByteShift) == b) return static_cast<int>(first & kCodeMask);
        uint32_t key = (static_cast<uint32_t>(prefix) << kByteBits) | b;
        slot = (key * kHashMultiplier) >> (kKeyBits - kTableBits);
        for (;;) {
            uint32_t e = table_[slot];
            if (e == kEmpty) return -1;
            if ((e >> kMaxCodeBits) == key) return static_cast<int>(e & kCodeMask);
            slot = (slot + 1) & (kTableSize - 1);
        }
    }
    // Assigns the next code to prefix followed by b at the slot find gave.
    int add(int prefix, uint8_t b, uint32_t slot);
    void reset();

  private:
    static constexpr int kByteBits = 8;
    static constexpr int kKeyBits = 32;
    static constexpr int kTableBits = 13;
    static constexpr uint32_t kTableSize = 1u << kTableBits;
    static constexpr uint32_t kHashMultiplier = 0x9E3779B1u;
    static constexpr uint32_t kCodeMask = (1u << kMaxCodeBits) - 1;
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    static constexpr uint32_t kNoSlot = kTableSize;
    static constexpr int kChildByteShift = 16;

    void clearStrings() {
        table_.fill(kEmpty);
        firstChild_.fill(kEmpty);
    }

    std::array<uint32_t, kTableSize> table_{};
    std::array<uint32_t, 1u << kMaxCodeBits> firstChild_{};
};

class LZWOutputFilter : public IOFilter {
  public:
    static constexpr int kBlockSize = 254;

    LZWOutputFilter(SmartPtr<IOSource> target, int rootBits, int blockSize, bool writeCodeSize,
                    bool subBlocking);

    // Starts the code stream: the code-size byte when asked for, then the
    // clear code.
    void open(Capabilities mode) override;
    // Compression happens once, when the filter closes.
    void flush() override {}

  protected:
    // Compresses the whole buffer and writes the result to the target.
    void commit() override;

  private:
    // Codes are packed least significant bit first into whole bytes; the
    // sub-block length bytes are put in when the stream is complete, which
    // gives the same bytes as writing them on the way.
    void emit(uint32_t code, int width);
    void flushBits();
    void compress(std::span<const uint8_t> data);
    // The code-size byte, the packed bytes in counted sub-blocks, and the
    // zero-length block.
    void writeBlocks(IOSource &out) const;

    LZWOutputDictionary dictionary_;
    int current_ = -1;
    uint64_t bitBuffer_ = 0;
    int bitCount_ = 0;
    int blockSize_;
    bool writeCodeSize_;
    bool subBlocking_;
    std::vector<uint8_t> packed_;
    std::size_t packedLength_ = 0;
};

using LZWOutputFilterPtr = SmartPtr<LZWOutputFilter>;

}  // namespace qor::images
