// The driver library of a draw session, and calls of its functions by name.
// A function is looked up at every call, first as '_' + name, then as name;
// exceptions it raises are caught here and recorded as a device error.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/library_loader.h"
#include "qordriver.h"

namespace qor::device {

// Longest library name (the text after '@' in fi) and function name.
inline constexpr std::size_t kLibraryNameLength = 255;

// The library bound in a session and the file name it was loaded from.
struct DriverBinding {
    platform::LibraryHandle handle = nullptr;
    char fileName[kLibraryNameLength + 4] = {};
};

// Binds name + ".so" in the session in use. The library stays bound while
// devices name it; a device that names another library releases it and
// binds that one. Failure records device error 115 and leaves none bound.
void bindDriverLibrary(std::string_view name);
void unbindDriverLibrary(DriverBinding &binding);
bool driverLibraryBound();

// Calls the function named by a capability value "@name..." (the name runs
// to the first '%'). Nothing happens without a bound library; a function
// found under neither name records device error 116.
void callDriverFunction(std::string_view value, std::int32_t count, const ArgEntry *entries);

}  // namespace qor::device
