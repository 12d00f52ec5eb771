/*
 * Keeps one device error number in the device state and turns such a number into the result of a
 * draw by looking it up in a table of ranges.
 */
#include "device/device_errors.h"

#include "device/device_state.h"

namespace qor::device {

namespace {

struct ErrorResult {
    int first, last;
    int result;
};

// Device errors outside these ranges give -6.
constexpr ErrorResult kErrorResults[] = {
    {DeviceError::None, DeviceError::None, 0},
    {DeviceError::NoGrafcap, DeviceError::NoGrafcap, -2},
    {DeviceError::NoEntry, DeviceError::NoEntry, -3},
    {DeviceError::NoWindowSystem, DeviceError::NoWindowSystem, -5},
    {DeviceError::UnexpectedEnd, DeviceError::StackOverflow, -4},
    {DeviceError::OutputFile, DeviceError::OutputCommand, -5},
    {DeviceError::LibraryLoad, DeviceError::LibraryLoad, -7},
    {DeviceError::LibraryFunction, DeviceError::LibraryFunction, -8},
};
constexpr int kOtherErrorResult = -6;

}  // namespace

// A later error replaces an earlier one.
void recordDeviceError(int error) {
    deviceState().error = error;
}
void clearDeviceError() {
    deviceState().error = DeviceError::None;
}
int deviceError() {
    return deviceState().error;
}

int drawResultFor(int error) {
    // Both ends of a range count, and the ranges do not overlap, so row order does not matter: 109
    // lies in 106 to 111 and gives -4, while 117 matches no row and gives -6.
    for (const ErrorResult &row : kErrorResults)
        if (error >= row.first && error <= row.last) return row.result;
    return kOtherErrorResult;
}

}  // namespace qor::device
