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

namespace qor::core {
struct Template;
}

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

const BuiltinDriverState &builtinDriverState();

// Chooses the mode from the document's window settings before a draw; taking
// the print-setup flag of "mwprint" resets it in the document.
void prepareDriverMode(core::Template &document);
// The window rectangle of ggWinLocation for this draw (given = false: none).
void setWindowRectangle(const WindowRectangle &rectangle);

// command: the value after '*' (two letters, then optional text).
void builtinCommand(std::string_view command, std::span<const ArgEntry> arguments);

}  // namespace qor::windows
