// The library's counted 8-bit string: capacity and length with plain value
// semantics, which is exactly what the standard string offers.
#pragma once

#include <string>

namespace qor::images {

using String = std::string;

}  // namespace qor::images
