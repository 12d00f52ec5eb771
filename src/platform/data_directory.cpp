/*
 * Finds the installation directory from KVT, or else from the path of the loaded image.
 */
#include "platform/data_directory.h"

#include <dlfcn.h>

#include <cstdlib>

namespace qor::platform {

namespace {

// Purely textual: "/usr/lib" gives "/usr", "/lib" gives "/" and a name without a slash gives ".".
std::string parentOf(const std::string &path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

std::string libraryDirectory() {
    Dl_info info{};
    // The address of this very function tells dladdr which image to report.
    if (::dladdr(reinterpret_cast<void *>(&libraryDirectory), &info) == 0 ||
        info.dli_fname == nullptr || info.dli_fname[0] == '\0')
        return ".";
    return parentOf(info.dli_fname);
}

std::string libraryDataDirectory() {
    return parentOf(libraryDirectory()) + "/share/qor";
}

std::string installationDirectory() {
    const char *kvt = std::getenv("KVT");
    if (kvt != nullptr && kvt[0] != '\0') return kvt;
    return libraryDataDirectory();
}

}  // namespace qor::platform
