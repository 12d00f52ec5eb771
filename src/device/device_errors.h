// Numbered device errors and their mapping to the result of a draw. The
// device layer records the last error of a draw in the draw session in use;
// recording never stops the draw by itself.
#pragma once

namespace qor::device {

namespace DeviceError {
enum : int {
    None = 0,
    NoGrafcap = 102,        // no grafcap file, or it could not be reopened
    NoEntry = 103,          // no entry for the device
    NoWindowSystem = 104,   // no display, or no such window, for the built-in driver
    UnexpectedEnd = 106,    // end of file where a continuation was expected; entry too long
    Expression = 108,       // capability syntax or type error
    DivisionByZero = 109,   // division or remainder by zero in an expression
    IndexRange = 110,       // attr, tattr or config with an index out of range
    StackOverflow = 111,    // evaluation stack overflow
    OutputFile = 113,       // the output file could not be opened
    OutputCommand = 114,    // the output command could not be started
    LibraryLoad = 115,      // the driver library could not be loaded
    LibraryFunction = 116,  // a driver-library function was not found
    DriverFault = 117,      // a driver-library function raised an exception
};
}  // namespace DeviceError

void recordDeviceError(int error);
void clearDeviceError();
int deviceError();

// The result of ggDraw for a device error (0 for none).
int drawResultFor(int error);

}  // namespace qor::device
