// Everything the device layer keeps for one draw session: the loaded device
// and its capability set, the configuration items, the output channel, the
// bound driver library, the page of the draw, the drawing state that the
// capability interpreter reads, the last device error and the built-in
// driver. The layer that draws owns one per process context and puts it in
// use for the length of each interface call that reaches the device.
#pragma once

#include <cstddef>
#include <cstdint>

#include "device/capability_set.h"
#include "device/configuration_table.h"
#include "device/device_environment.h"
#include "device/drawing_state.h"
#include "device/driver_library.h"
#include "device/grafcap_reader.h"
#include "device/output_channel.h"
#include "windows/builtin_driver.h"

namespace qor::device {

// Longest device and output names of a document (with their NUL).
inline constexpr std::size_t kDeviceNameSize = 40;
inline constexpr std::size_t kOutputNameSize = 201;

// The device whose entry is loaded, and what the next draw must read again.
struct LoadedDevice {
    char name[kDeviceNameSize] = {};
    char outputName[kOutputNameSize] = {};
    char lookupName[kDeviceListNameSize] = {};
    bool reload = true;
    std::int32_t orientation = 0;  // or as the entry gave it
    // The viewport's left and top (lv, tv) as the entry gave them: a draw may
    // move them (the built-in driver's window at the device's position).
    std::int32_t viewportLeft = 0, viewportTop = 0;
    EntryText entry = {};
};

// The page of the draw in thousandths (the longer side 1000) and the
// normalised page of the rendering layer (0..32767).
struct PageSetup {
    int width, height;
    int priority;
    int normalisedWidth, normalisedHeight;
};

struct DeviceState {
    DeviceState();
    // Unbinds the driver library and closes the channel.
    ~DeviceState();
    DeviceState(const DeviceState &) = delete;
    DeviceState &operator=(const DeviceState &) = delete;

    CapabilitySet capabilities;
    ConfigurationTable configuration;
    OutputChannel channel;
    DriverBinding driver;
    DrawingState drawing{};
    int error = 0;
    // Held while a draw only records what it draws (an invisible draw with
    // picking feedback): nothing is sent to the device.
    bool outputHeld = false;
    LoadedDevice loaded;
    PageSetup page;
    windows::BuiltinDriver builtin;
};

// Puts a state in use (null: none); the built-in driver follows it.
void useDeviceState(DeviceState *state);
DeviceState *deviceStateInUse();
// The state in use; a session must be in use.
DeviceState &deviceState();

}  // namespace qor::device
