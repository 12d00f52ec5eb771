/*
 * Binds one driver library per device state and calls its functions by name. Failures are recorded
 * as device errors instead of being returned, and calls do nothing while no library is bound.
 */
#include "device/driver_library.h"

#include <algorithm>
#include <cstring>

#include "device/device_errors.h"
#include "device/device_state.h"

namespace qor::device {

namespace {


constexpr std::string_view kLibrarySuffix = ".so";

DriverBinding &binding() {
    return deviceState().driver;
}

}  // namespace

void bindDriverLibrary(std::string_view name) {
    static_assert(sizeof(DriverBinding::fileName) >= kLibraryNameLength + kLibrarySuffix.size() + 1);
    char file[sizeof(DriverBinding::fileName)];
    // Longer names are cut to kLibraryNameLength; without a NUL, find yields npos and leaves n
    // alone.
    std::size_t n = std::min(name.size(), kLibraryNameLength);
    n = std::min(n, name.find('\0'));
    std::copy_n(name.data(), n, file);
    std::copy_n(kLibrarySuffix.data(), kLibrarySuffix.size(), file + n);
    file[n + kLibrarySuffix.size()] = '\0';
    DriverBinding &bound = binding();
    // A library that is already bound under this file name stays loaded. Otherwise the old one
    // goes first, so a failed load leaves nothing bound.
    if (bound.handle != nullptr && std::strcmp(bound.fileName, file) == 0) return;
    unbindDriverLibrary(bound);
    bound.handle = platform::loadLibrary(file);
    if (bound.handle == nullptr) {
        recordDeviceError(DeviceError::LibraryLoad);
        return;
    }
    std::copy_n(file, sizeof file, bound.fileName);
}

void unbindDriverLibrary(DriverBinding &bound) {
    if (bound.handle != nullptr) platform::unloadLibrary(bound.handle);
    bound = DriverBinding{};
}

bool driverLibraryBound() {
    return binding().handle != nullptr;
}

void callDriverFunction(std::string_view value, std::int32_t count, const ArgEntry *entries) {
    platform::LibraryHandle bound = binding().handle;
    if (bound == nullptr) return;
    // "_" + the characters after '@' up to the first '%'.
    char name[kLibraryNameLength + 2];
    name[0] = '_';
    // The value needs at least its leading character. "@draw%1" gives "_draw", and if that is not
    // found, "draw" is tried by skipping the underscore.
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
    // A C++ exception from the driver stops here and becomes a device error, so it does not unwind
    // through the draw.
    try {
        call(count, entries);
    } catch (...) {
        recordDeviceError(DeviceError::DriverFault);
    }
}

}  // namespace qor::device
