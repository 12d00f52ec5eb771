// Bit-field data objects.
#include "data_object.h"

#include <algorithm>

namespace qor::images {

namespace {
constexpr int kBitsPerByte = 8;
constexpr int kValueBits = 32;
constexpr uint32_t kByteMask = 0xFF;
}  // namespace

void ReadWriteObject::writeTo(IOSource &) {}

DataObject::DataObject(int bitLength, Alignment alignment) : alignment_(alignment) {
    setBitLength(bitLength);
}

void DataObject::setBitLength(int bitLength) {
    // A negative length counts as zero, which leaves no bytes and skips the mask, so back() is not
    // called on an empty vector.
    bitLength_ = std::max(0, bitLength);
    // Rounds up to whole bytes: 12 bits need (12 + 7) / 8 = 2. Bytes that remain keep their
    // content and added ones start at zero.
    bytes_.resize(static_cast<std::size_t>((bitLength_ + kBitsPerByte - 1) / kBitsPerByte), 0);
    // Bits beyond the new length are no part of the value.
    if (bitLength_ % kBitsPerByte != 0)
        bytes_.back() &= static_cast<uint8_t>((1u << (bitLength_ % kBitsPerByte)) - 1);
}

uint32_t DataObject::value() const {
    uint32_t v = 0;
    // Objects shorter than four bytes read as if padded with zeros; bytes past the fourth are left
    // out.
    std::size_t count = std::min<std::size_t>(bytes_.size(), kValueBits / kBitsPerByte);
    for (std::size_t i = 0; i < count; ++i)
        v |= static_cast<uint32_t>(bytes_[i]) << (kBitsPerByte * i);
    return v;
}

void DataObject::setValue(uint32_t v) {
    for (std::size_t i = 0; i < bytes_.size(); ++i)
        bytes_[i] = i < kValueBits / kBitsPerByte
                        ? static_cast<uint8_t>((v >> (kBitsPerByte * i)) & kByteMask)
                        : 0;
    // Same length again, called only for its masking: 13 stored in 3 bits is first 0x0D, then 0x0D
    // & 0x07 = 5.
    setBitLength(bitLength_);
}

Bits::Bits(int bitLength, uint32_t value) : DataObject(bitLength, Alignment::Byte) {
    setValue(value);
}

Byte::Byte(uint8_t value) : DataObject(kBits, Alignment::Byte) {
    setValue(value);
}

Word::Word(uint16_t value) : DataObject(kBits, Alignment::Word) {
    setValue(value);
}

}  // namespace qor::images
