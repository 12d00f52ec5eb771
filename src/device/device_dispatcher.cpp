/*
 * Routes a capability to the place that carries it out: built-in driver, interpreter or output
 * channel. While output is held, or for an absent capability, nothing happens at all. Errors of
 * the built-in driver are recorded in the device state and not returned, so callers of send() see
 * them through deviceError().
 */
#include "device/device_dispatcher.h"

#include <cstring>

#include "device/capability_interpreter.h"
#include "device/capability_set.h"
#include "device/device_errors.h"
#include "device/device_state.h"
#include "device/output_channel.h"
#include "windows/builtin_driver.h"
#include "windows/driver_errors.h"

namespace qor::device {

// The built-in driver reports the device layer's numbers.
static_assert(int{windows::DriverError::NoWindowSystem} == int{DeviceError::NoWindowSystem});
static_assert(int{windows::DriverError::OutputFile} == int{DeviceError::OutputFile});
static_assert(int{windows::DriverError::OutputCommand} == int{DeviceError::OutputCommand});

void holdOutput(bool held) {
    deviceState().outputHeld = held;
}

bool outputHeld() {
    return deviceState().outputHeld;
}

void send(int capability, std::span<const ArgEntry> arguments) {
    if (outputHeld()) return;
    const StringCapability &value = capabilities().string(capability);
    if (!value.present()) return;
    // This test comes first, so a '*' value reaches the built-in driver even when it also has a
    // program; the '*' itself is cut off.
    if (value.isBuiltinCommand()) {
        if (int error = windows::builtinCommand(value.text().substr(1), arguments); error != 0)
            recordDeviceError(error);
        return;
    }
    if (value.isLibraryCall() || value.program != nullptr) {
        interpretCapability(value, arguments);
        return;
    }
    // The search for a NUL stays within the counted length: of five bytes with a NUL in third
    // place, two are written.
    const void *bytes = value.bytes();
    std::size_t length = value.length();
    if (const void *nul = std::memchr(bytes, 0, length))
        length = static_cast<std::size_t>(static_cast<const std::uint8_t *>(nul) - value.bytes());
    outputChannel().write(bytes, length);
}

void send(int capability, std::initializer_list<ArgEntry> arguments) {
    send(capability, std::span<const ArgEntry>(arguments.begin(), arguments.size()));
}

}  // namespace qor::device
