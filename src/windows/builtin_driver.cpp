#include "windows/builtin_driver.h"

#include <strings.h>

#include "windows/builtin_commands.h"

namespace qor::windows {

namespace {

BuiltinDriver *active = nullptr;

constexpr std::string_view kPrinterDevice = "mwprint";
constexpr std::string_view kPrintSelection = "PRINT";
// "IN" is followed by one separating character before "PRINT".
constexpr std::size_t kPrintSelectionOffset = 3;

namespace WindowMode {
enum : int { Library = 0, ApplicationWindow = 1, DeviceContext = 2 };
}

}  // namespace

void useBuiltinDriver(BuiltinDriver *driver) {
    active = driver;
}

const BuiltinDriverState &builtinDriverState() {
    return active->state;
}

CommandJournal &commandJournal() {
    return active->journal;
}

bool prepareDriverMode(const WindowRequest &request) {
    BuiltinDriverState &state = active->state;
    state.parameter1 = request.parameter1;
    state.parameter2 = request.parameter2;
    switch (request.windowMode) {
        case WindowMode::ApplicationWindow:
            state.mode = DriverMode::ApplicationWindow;
            break;
        case WindowMode::DeviceContext:
            state.mode = DriverMode::DeviceContext;
            break;
        default:
            if (::strcasecmp(request.deviceName, kPrinterDevice.data()) == 0) {
                state.mode = DriverMode::Printing;
                return true;
            }
            state.mode = DriverMode::Window;
            if (state.parameter2 == 0) state.parameter2 = 1;
            break;
    }
    return false;
}

void setWindowRectangle(const WindowRectangle &rectangle) {
    active->state.rectangle = rectangle;
}

void builtinCommand(std::string_view command, std::span<const ArgEntry> arguments) {
    if (command.size() < 2) return;
    const BuiltinCommandInfo *info = findBuiltinCommand(static_cast<std::uint8_t>(command[0]),
                                                        static_cast<std::uint8_t>(command[1]));
    if (info == nullptr || active == nullptr) return;
    CommandJournal &journal = active->journal;
    if (info->command == BuiltinCommand::StartOfPicture) {
        journal.clear();
        if (command.size() > kPrintSelectionOffset &&
            command.substr(kPrintSelectionOffset) == kPrintSelection)
            active->state.mode = DriverMode::Printing;
        return;
    }
    journal.record(info->sum, arguments);
}

}  // namespace qor::windows
