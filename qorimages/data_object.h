// Bit-field data objects that know how to write themselves: the building
// blocks of the binary records. Values are stored least significant byte
// first, so a Word is always written little-endian.
#pragma once

#include <cstdint>
#include <vector>

#include "ref_counting.h"

namespace qor::images {

class IOSource;

// Everything that can be serialised to a stream; the base writes nothing.
class ReadWriteObject : public RefCountObject {
  public:
    virtual void writeTo(IOSource &out);
};

enum class Alignment : int { Byte = 0, Word = 1, DoubleWord = 2 };

class DataObject : public RefCountObject {
  public:
    int bitLength() const { return bitLength_; }
    Alignment alignment() const { return alignment_; }
    const std::vector<uint8_t> &bytes() const { return bytes_; }
    // The value of the low 32 bits.
    uint32_t value() const;
    // Stores the low bitLength() bits of v.
    void setValue(uint32_t v);

  protected:
    DataObject(int bitLength, Alignment alignment);
    void setBitLength(int bitLength);

  private:
    std::vector<uint8_t> bytes_;
    int bitLength_ = 0;
    Alignment alignment_ = Alignment::Byte;
};

class Bits : public DataObject {
  public:
    Bits(int bitLength, uint32_t value);
    using DataObject::setBitLength;
};

class Byte : public DataObject {
  public:
    static constexpr int kBits = 8;
    explicit Byte(uint8_t value);
};

class Word : public DataObject {
  public:
    static constexpr int kBits = 16;
    explicit Word(uint16_t value);
};

using BitsPtr = SmartPtr<Bits>;
using DataObjectPtr = SmartPtr<DataObject>;
using ReadWriteObjectPtr = SmartPtr<ReadWriteObject>;

}  // namespace qor::images
