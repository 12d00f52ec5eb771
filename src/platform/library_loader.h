// Loading driver libraries at run time and finding their functions by name.
#pragma once

#include <string_view>

namespace qor::platform {

using LibraryHandle = void *;

// Loads the library file. A name without '/' is tried through the normal
// loader search first, then in the directory of libqor32 itself. Null when
// it cannot be loaded.
LibraryHandle loadLibrary(const char *fileName);
// The address of an exported function, or null.
void *findLibraryFunction(LibraryHandle library, const char *name);
void unloadLibrary(LibraryHandle library);

}  // namespace qor::platform
