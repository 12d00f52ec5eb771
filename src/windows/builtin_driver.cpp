#include "windows/builtin_driver.h"

#include <strings.h>

#include "core/template.h"
#include "windows/builtin_commands.h"
#include "windows/command_journal.h"

namespace qor::windows {

namespace {

BuiltinDriverState state{};

constexpr std::string_view kPrinterDevice = "mwprint";
constexpr std::string_view kPrintSelection = "PRINT";
// "IN" is followed by one separating character before "PRINT".
constexpr std::size_t kPrintSelectionOffset = 3;

namespace WindowMode {
enum : int { Library = 0, ApplicationWindow = 1, DeviceContext = 2 };
}

}  // namespace

const BuiltinDriverState &builtinDriverState() {
    return state;
}

void prepareDriverMode(core::Template &document) {
    state.parameter1 = document.windowParam1;
    state.parameter2 = document.windowParam2;
    switch (document.windowMode) {
        case WindowMode::ApplicationWindow:
            state.mode = DriverMode::ApplicationWindow;
            break;
        case WindowMode::DeviceContext:
            state.mode = DriverMode::DeviceContext;
            break;
        default:
            if (::strcasecmp(document.deviceName, kPrinterDevice.data()) == 0) {
                state.mode = DriverMode::Printing;
                document.windowParam2 = 0;
            } else {
                state.mode = DriverMode::Window;
                if (state.parameter2 == 0) state.parameter2 = 1;
            }
            break;
    }
}

void setWindowRectangle(const WindowRectangle &rectangle) {
    state.rectangle = rectangle;
}

void builtinCommand(std::string_view command, std::span<const ArgEntry> arguments) {
    if (command.size() < 2) return;
    const BuiltinCommandInfo *info = findBuiltinCommand(static_cast<std::uint8_t>(command[0]),
                                                        static_cast<std::uint8_t>(command[1]));
    if (info == nullptr) return;
    CommandJournal &journal = commandJournal();
    if (info->command == BuiltinCommand::StartOfPicture) {
        journal.clear();
        if (command.size() > kPrintSelectionOffset &&
            command.substr(kPrintSelectionOffset) == kPrintSelection)
            state.mode = DriverMode::Printing;
        return;
    }
    journal.record(info->sum, arguments);
}

}  // namespace qor::windows
