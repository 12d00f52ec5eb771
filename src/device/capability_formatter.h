// Formatting a capability's format text with the results of its expression
// list. Each conversion is checked against its entry before the C library
// sees it: a conversion with characters other than flags, a width and a
// precision, a missing entry, or an entry of the other kind produces nothing
// and records device error 108. The output keeps NUL bytes (from a NUL in the
// format or a %c of 0) and never grows past its buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "qordriver.h"

namespace qor::device {

inline constexpr std::size_t kFormatBufferSize = 256;

struct FormatResult {
    std::size_t length;  // bytes in the output
    int conversions;     // conversions performed
};

FormatResult formatCapability(std::span<const std::uint8_t> format,
                              std::span<const ArgEntry> results,
                              std::uint8_t (&output)[kFormatBufferSize]);

}  // namespace qor::device
