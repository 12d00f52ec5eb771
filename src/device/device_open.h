// The device layer's part of a draw, in the order the draw runs it: loading
// the device when its name changed, the page rules, opening the device with
// its image rules, configuration items and output destination, the
// initialisation capabilities, and at the end the end-of-picture step with
// its pause prompt and the termination capabilities. The layer that draws
// calls these around the kernel's own open and close steps; each works on
// the draw session in use.
#pragma once

#include <cstdint>
#include <span>

#include "device/device_state.h"

namespace qor::device {

// Indexes of the document's image settings.
namespace ImageSetting {
enum : int {
    Interlace = 0,
    SortedPalette,
    PixelAspectX,
    PixelAspectY,
    Height,
    Width,
    Transparency,
    Count
};
inline constexpr std::int32_t NotSet = -1;
}  // namespace ImageSetting

// What a draw asks of the device: the document's device and output names,
// its image settings (the image rules fill in the default size) and its
// default URL tag.
struct DeviceRequest {
    const char *deviceName;
    const char *outputName;
    std::span<std::int32_t, ImageSetting::Count> imageSettings;
    const char *defaultUrlTag;  // may be null
};

// Priorities of the page rules: the square page of every draw, the device's
// orientation, the picture size of the built-in driver, the document's aspect.
namespace PagePriority {
enum : int { Square = 0, Orientation = 1, Driver = 2, Aspect = 3 };
}

// A page rule: applies when priority is 0 or not below the last rule's; sets
// the page when both values are non-zero.
void applyPageRule(int priority, int width, int height);
// The rule of the loaded device's orientation (portrait 7:10, else 10:7).
void applyOrientationRule();
const PageSetup &page();

// Takes the request's names; reads the device's entry when the name changed
// (an empty name keeps the device loaded before). Returns 0 or the device
// error, which is recorded.
int selectDevice(const DeviceRequest &request);

// Loads the capabilities when the entry is new, applies the image rules and
// the configuration items, binds the driver library or opens the output
// channel, and resets the drawing state. Returns 0 or the device error.
int openDevice(const DeviceRequest &request);

// Sends mi and gi with the device's viewport (the kernel is open by now); a
// picture that the built-in driver starts sets the page at the driver's
// priority.
void sendInitialisation();

// Whether the built-in driver initialises the device (gi or mi is one of its
// commands); such a device takes its page mapping from the driver, which
// scales the kernel's fitted extents to its picture.
bool initialisedByBuiltinDriver();
void sendBuiltinMapping(int xExtent, int yExtent);

// After the kernel has sent its open polyline: flushes, sends et, continues
// on standard output when the device asks for it (cl), and shows the pause
// prompt (pa) and waits for a key.
void endPicture();

// After the kernel's last steps: flushes, sends gt and mt, closes the
// channel and ends the built-in driver's part of the draw.
void closeDevice();

// The draw's result: the mapped device error when there was one, else the
// renderer's result.
int drawResult(int renderResult);

}  // namespace qor::device
