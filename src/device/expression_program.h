// The tokens of an expression program: the postfix form of a capability's
// expression list, one byte per token. An integer literal is a '#' byte,
// further '#' bytes up to the next 4-byte boundary of the pool and the 32-bit
// little-endian value.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qor::device::Token {

inline constexpr std::uint8_t Literal = '#';
inline constexpr std::uint8_t Separator = ',';
inline constexpr std::uint8_t Attr = 'A';
inline constexpr std::uint8_t Delay = 'D';
inline constexpr std::uint8_t TextAttr = 'T';
inline constexpr std::uint8_t Config = 'C';
inline constexpr std::uint8_t End = 0;

inline constexpr std::size_t kLiteralAlignment = 4;
inline constexpr std::size_t kLiteralValueBytes = 4;

// The integer variables a to d bind the first four operation arguments; w binds
// the last string argument; x, y and z are syntax only.
inline constexpr bool isIntegerVariable(std::uint8_t c) {
    return c >= 'a' && c <= 'd';
}
inline constexpr bool isStringVariable(std::uint8_t c) {
    return c >= 'w' && c <= 'z';
}

}  // namespace qor::device::Token
