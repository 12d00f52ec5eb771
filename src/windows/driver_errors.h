// The device errors the built-in driver reports; the numbers are the device
// layer's, which records them for the draw.
#pragma once

namespace qor::windows {

namespace DriverError {
enum : int {
    None = 0,
    NoWindowSystem = 104,  // no display, or the target window does not exist
    OutputFile = 113,      // the printed page could not be written
    OutputCommand = 114,   // the print spooler could not be started or refused the job
};
}  // namespace DriverError

}  // namespace qor::windows
