/*
 * Wraps dlopen, dlsym and dlclose, with a second search place for bare names.
 */
#include "platform/library_loader.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

#include "platform/data_directory.h"

namespace qor::platform {

LibraryHandle loadLibrary(const char *fileName) {
    // RTLD_NOW makes unresolved functions fail the load here instead of at a later call;
    // RTLD_LOCAL keeps the library's symbols from resolving references in others.
    constexpr int kMode = RTLD_NOW | RTLD_LOCAL;
    void *handle = ::dlopen(fileName, kMode);
    if (handle != nullptr || std::strchr(fileName, '/') != nullptr) return handle;
    std::string beside = libraryDirectory() + "/" + fileName;
    return ::dlopen(beside.c_str(), kMode);
}

void *findLibraryFunction(LibraryHandle library, const char *name) {
    return ::dlsym(library, name);
}

void unloadLibrary(LibraryHandle library) {
    if (library != nullptr) ::dlclose(library);
}

}  // namespace qor::platform
