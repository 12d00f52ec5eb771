// What the device layer takes from the environment: the names of the graphics
// device and the terminal (read when the library is started), the device list
// of GRAF and GTTY (built on first use), and the process-wide window title.
#pragma once

#include <cstddef>
#include <string_view>

namespace qor::device {

inline constexpr int kDeviceListSize = 5;
inline constexpr std::size_t kDeviceListNameSize = 241;  // 240 characters and a NUL
inline constexpr std::size_t kWindowTitleSize = 128;

// Reads GRAF and TERM; called by ggBegin.
void readDeviceEnvironment();

// The device name used when none is requested: GRAF up to its first ':',
// else TERM, else "mw".
std::string_view environmentDeviceName();

// The device list: entries of GRAF and GTTY split at ':'.
int deviceListLength();
std::string_view deviceListName(int index);
std::string_view deviceListOutput(int index);

// The window title of ggWinTitle, kept for the whole process.
void setProcessWindowTitle(std::string_view title);
bool processWindowTitleSet();
std::string_view processWindowTitle();

}  // namespace qor::device
