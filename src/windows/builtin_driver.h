// The entry point of the built-in driver: the device layer hands it every
// capability whose value begins with '*' (the two command letters and any text
// after them) with the operation's arguments. It decodes the command by the sum
// of the letters and records it in the journal; drawing surfaces execute the
// journal's commands.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "qordriver.h"
#include "windows/command_journal.h"

namespace qor::windows {

// The target the driver draws into for one draw.
enum class DriverMode : std::uint8_t {
    Window = 0,             // a window the driver creates
    Printing = 1,           // a printer page
    DeviceContext = 2,      // a drawing context of the application
    ApplicationWindow = 3,  // a window of the application
};

struct WindowRectangle {
    bool given;
    std::int32_t top, left, bottom, right;
};

struct BuiltinDriverState {
    DriverMode mode;
    intptr_t parameter1;
    intptr_t parameter2;
    WindowRectangle rectangle;
};

// The built-in driver of one draw session: its mode and target, and the
// journal of the commands of the current picture.
struct BuiltinDriver {
    BuiltinDriverState state{};
    CommandJournal journal;
};

// The driver the commands go to: the one of the draw session in use (set by
// the device layer when it takes up a session; null between sessions).
void useBuiltinDriver(BuiltinDriver *driver);
const BuiltinDriverState &builtinDriverState();

// A document's window settings as a draw hands them to the driver.
struct WindowRequest {
    std::int32_t windowMode;  // 0 library window, 1 application window, 2 device context
    intptr_t parameter1;
    intptr_t parameter2;
    const char *deviceName;
};

// Chooses the mode from the document's window settings before a draw.
// Returns true when the print-setup flag of "mwprint" was taken, which the
// caller then resets in the document.
bool prepareDriverMode(const WindowRequest &request);
// The window rectangle of ggWinLocation for this draw (given = false: none).
void setWindowRectangle(const WindowRectangle &rectangle);

// command: the value after '*' (two letters, then optional text).
void builtinCommand(std::string_view command, std::span<const ArgEntry> arguments);

}  // namespace qor::windows
