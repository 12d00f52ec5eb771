#include "device/driver_library.h"

#include <algorithm>
#include <cstring>

#include "device/device_errors.h"
#include "platform/library_loader.h"

namespace qor::device {

namespace {

platform::LibraryHandle bound = nullptr;

constexpr std::string_view kLibrarySuffix = ".so";

}  // namespace

void bindDriverLibrary(std::string_view name) {
    if (bound != nullptr) return;
    char file[kLibraryNameLength + kLibrarySuffix.size() + 1];
    std::size_t n = std::min(name.size(), kLibraryNameLength);
    n = std::min(n, name.find('\0'));
    std::copy_n(name.data(), n, file);
    std::copy_n(kLibrarySuffix.data(), kLibrarySuffix.size(), file + n);
    file[n + kLibrarySuffix.size()] = '\0';
    bound = platform::loadLibrary(file);
    if (bound == nullptr) recordDeviceError(DeviceError::LibraryLoad);
}

void unbindDriverLibrary() {
    platform::unloadLibrary(bound);
    bound = nullptr;
}

bool driverLibraryBound() {
    return bound != nullptr;
}

void callDriverFunction(std::string_view value, std::int32_t count, const ArgEntry *entries) {
    if (bound == nullptr) return;
    // "_" + the characters after '@' up to the first '%'.
    char name[kLibraryNameLength + 2];
    name[0] = '_';
    std::string_view rest = value.substr(1);
    rest = rest.substr(0, std::min(rest.find('%'), rest.find('\0')));
    std::size_t n = std::min(rest.size(), kLibraryNameLength);
    std::copy_n(rest.data(), n, name + 1);
    name[n + 1] = '\0';

    void *function = platform::findLibraryFunction(bound, name);
    if (function == nullptr) function = platform::findLibraryFunction(bound, name + 1);
    if (function == nullptr) {
        recordDeviceError(DeviceError::LibraryFunction);
        return;
    }
    auto call = reinterpret_cast<QorDriverFunction>(function);
    try {
        call(count, entries);
    } catch (...) {
        recordDeviceError(DeviceError::DriverFault);
    }
}

}  // namespace qor::device
