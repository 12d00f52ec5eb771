// The one driver library that may be bound, and calls of its functions by
// name. A function is looked up at every call, first as '_' + name, then as
// name; exceptions it raises are caught here and recorded as a device error.
#pragma once

#include <cstdint>
#include <string_view>

#include "qordriver.h"

namespace qor::device {

// Longest library name (the text after '@' in fi) and function name.
inline constexpr std::size_t kLibraryNameLength = 255;

// Loads name + ".so" unless a library is bound already (then nothing
// happens, whatever the name). Failure records device error 115.
void bindDriverLibrary(std::string_view name);
void unbindDriverLibrary();
bool driverLibraryBound();

// Calls the function named by a capability value "@name..." (the name runs
// to the first '%'). Nothing happens without a bound library; a function
// found under neither name records device error 116.
void callDriverFunction(std::string_view value, std::int32_t count, const ArgEntry *entries);

}  // namespace qor::device
