// Turning an entry text into the capability set: defaults, the fields with the
// first-occurrence rule and '@' cancelling, the decoding of string values and
// their expression lists into the pool, and the settings derived afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "device/capability_set.h"

namespace qor::device {

// Depth of the operator stack of the expression translation.
inline constexpr std::size_t kOperatorStackSize = 80;

// Resets the set, applies the fields of entry and computes the derived
// settings that depend on the entry alone (pixel aspect, list tables, dl, the
// m and l defaults, dz, the viewport, IT 5, the window title). Problems of a
// field are recorded as device errors (108) and the load goes on; a value
// that does not fit the pool leaves its capability absent.
void loadCapabilities(std::string_view entry, CapabilitySet &set);

// Reads a list of decimal integers separated by '/' into table; an empty
// entry keeps its previous value.
void readIntegerList(std::string_view text, std::int32_t *table, int size);

// Decimal reading: leading white space, optional sign, digits; limited to the
// 32-bit range.
std::int32_t readDecimal(std::string_view text);

}  // namespace qor::device
