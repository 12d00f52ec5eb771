// Where the library's own data files live: the share/qor directory beside the
// lib directory that libqor32 was loaded from. It stands in for KVT when that
// variable is not set.
#pragma once

#include <string>

namespace qor::platform {

// Directory of the loaded library image holding this code (no trailing '/').
std::string libraryDirectory();

// libraryDirectory()/../share/qor.
std::string libraryDataDirectory();

// The installation directory: $KVT when set and not empty, otherwise the
// library's data directory.
std::string installationDirectory();

}  // namespace qor::platform
