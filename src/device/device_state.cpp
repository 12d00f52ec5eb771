/*
 * Builds and tears down a session's device state and holds the one pointer through which
 * deviceState reaches it.
 */
#include "device/device_state.h"

namespace qor::device {

namespace {

constexpr int kPageSide = 1000;
constexpr int kVirtualFullScale = 32767;

DeviceState *inUse = nullptr;

}  // namespace

DeviceState::DeviceState()
    : page{kPageSide, kPageSide, 0, kVirtualFullScale, kVirtualFullScale} {
    resetCapabilities(capabilities);
    resetConfiguration(configuration);
}

// Closes the channel before the library goes, and withdraws a state in use so that inUse does not
// keep pointing at it.
DeviceState::~DeviceState() {
    channel.close();
    unbindDriverLibrary(driver);
    if (inUse == this) useDeviceState(nullptr);
}

void useDeviceState(DeviceState *state) {
    inUse = state;
    windows::useBuiltinDriver(state == nullptr ? nullptr : &state->builtin);
}

DeviceState *deviceStateInUse() {
    return inUse;
}

DeviceState &deviceState() {
    return *inUse;
}

}  // namespace qor::device
