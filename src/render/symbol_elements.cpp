/*
 * Walks a symbol's data from front to back: next() takes each header, and any long length, through
 * word(), and both advance the shared position_.
 */
#include "render/symbol_elements.h"

namespace qor::render {

namespace {

constexpr int kClassShift = 12;
constexpr int kIdShift = 5;
constexpr std::uint16_t kIdMask = 0x3F;
constexpr std::uint16_t kShortLengthMask = 0x1F;
constexpr std::uint16_t kLongLengthMark = 31;
constexpr std::uint16_t kLongLengthMask = 0x7FFF;

}  // namespace

std::optional<std::uint16_t> SymbolElementReader::word() {
    // The size test comes first because the unsigned subtraction would wrap below two bytes.
    // position_ can stand one past the end when the last pad byte is absent.
    if (data_.size() < 2 || position_ > data_.size() - 2) return std::nullopt;
    const auto value = static_cast<std::uint16_t>(data_[position_] << 8 | data_[position_ + 1]);
    position_ += 2;
    return value;
}

std::optional<SymbolElement> SymbolElementReader::next() {
    const std::optional<std::uint16_t> header = word();
    if (!header) return std::nullopt;
    std::size_t length = *header & kShortLengthMask;
    if (length == kLongLengthMark) {
        const std::optional<std::uint16_t> longLength = word();
        if (!longLength) return std::nullopt;
        length = *longLength & kLongLengthMask;
    }
    if (length > data_.size() - position_) {
        // Moving to the end makes later calls return nothing too.
        position_ = data_.size();
        return std::nullopt;
    }
    // A header of 0x4085 gives class 4, id 4 and length 5, after which position_ moves on by 6.
    const SymbolElement element{*header >> kClassShift, (*header >> kIdShift) & kIdMask,
                                data_.subspan(position_, length)};
    // Parameters of odd length are followed by a pad byte, so the next
    // header starts at an even offset again.
    position_ += length + (length & 1U);
    return element;
}

}  // namespace qor::render
