// What the graphics kernel is connected to while a device is open: the
// capability set it reads, the one path through which it sends every device
// operation (the capability dispatcher), and the document colours it takes
// red, green and blue from. The kernel writes no byte itself.
#pragma once

#include <cstdint>

#include "device/capability_codes.h"
#include "device/capability_set.h"
#include "qordriver.h"

namespace qor::kernel {

// A point in device (or virtual) coordinates.
struct DevicePoint {
    std::int32_t x, y;
    bool operator==(const DevicePoint &) const = default;
};

struct Rgb {
    std::int32_t red, green, blue;
};

// The device side: send one string capability with its argument vector, and
// flush the output channel. stateChanged (may be null) is told before every
// send and at every change of the kernel state, so that what the capability
// interpreter reads (attr, tattr) is current.
struct KernelDevice {
    void *context;
    void (*send)(void *context, device::StrCap::Code capability, const ArgEntry *args, int count);
    void (*flush)(void *context);
    void (*stateChanged)(void *context);
};

// The document's colour table: fills rgb and answers true when colour number
// exists.
struct ColourSource {
    const void *context;
    bool (*find)(const void *context, int number, Rgb *rgb);
};

}  // namespace qor::kernel
