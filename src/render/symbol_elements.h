// The element stream of a custom symbol: elements of the binary encoding of
// the Computer Graphics Metafile, each a 16-bit big-endian header word (class
// in bits 15..12, element id in bits 10..5, parameter length in bits 4..0,
// where 31 means that the next word holds the length in its low 15 bits)
// followed by its parameters and, after an odd length, one pad byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace qor::render {

struct SymbolElement {
    int elementClass;
    int id;
    std::span<const std::uint8_t> parameters;
};

// The parameters of an element as 16-bit big-endian words; a word that would
// run past the parameters reads as 0 and is not counted.
class ElementWords {
  public:
    explicit ElementWords(std::span<const std::uint8_t> parameters) : bytes_(parameters) {}
    std::size_t count() const { return bytes_.size() / 2; }
    std::int16_t signedAt(std::size_t i) const { return static_cast<std::int16_t>(at(i)); }
    std::uint16_t at(std::size_t i) const {
        if (i >= count()) return 0;
        return static_cast<std::uint16_t>(bytes_[2 * i] << 8 | bytes_[2 * i + 1]);
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

// Reads the elements of a symbol's data one by one. Every header is read at
// an even offset from the start of the data; an element whose parameters
// run past the end of the data ends the stream, so nothing is read beyond it.
class SymbolElementReader {
  public:
    explicit SymbolElementReader(std::span<const std::uint8_t> data) : data_(data) {}
    std::optional<SymbolElement> next();

  private:
    std::optional<std::uint16_t> word();

    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
};

}  // namespace qor::render
