/*
 * Copies what the device layer needs from environment variables into fixed buffers, so the views
 * handed out do not depend on later changes to the environment. readDeviceEnvironment must run
 * before environmentDeviceName can reflect GRAF or TERM; the device list instead reads GRAF and
 * GTTY itself on first use and then stays fixed. All of it, with the window title, is process-wide
 * state.
 */
#include "device/device_environment.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qor::device {

namespace {

inline constexpr std::string_view kFallbackDevice = "mw";

// A copy of a text of bounded length.
template <std::size_t N>
struct BoundedText {
    char text[N] = {};
    std::size_t length = 0;

    void assign(std::string_view source) {
        // One place is kept for the NUL, so a name is cut to 240 characters and a title to 127.
        length = std::min(source.size(), N - 1);
        std::copy_n(source.data(), length, text);
        text[length] = '\0';
    }
    std::string_view view() const { return {text, length}; }
};

BoundedText<kDeviceListNameSize> graphicsDevice;  // GRAF up to its first ':'
bool graphicsDeviceGiven = false;                 // GRAF was set and not empty
BoundedText<kDeviceListNameSize> terminal;        // TERM

struct DeviceList {
    bool built = false;
    int length = 0;
    BoundedText<kDeviceListNameSize> names[kDeviceListSize];
    BoundedText<kDeviceListNameSize> outputs[kDeviceListSize];
};
DeviceList deviceList;

BoundedText<kWindowTitleSize> windowTitle;
bool windowTitleGiven = false;

std::string_view environment(const char *name) {
    const char *value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

// Splits value at ':' into at most kDeviceListSize parts; returns the count.
int split(std::string_view value, BoundedText<kDeviceListNameSize> (&parts)[kDeviceListSize]) {
    if (value.empty()) return 0;
    int count = 0;
    // A colon at the end or two in a row give an empty part: "a::b" yields "a", "" and "b". Parts
    // after the fifth are dropped.
    while (count < kDeviceListSize) {
        std::size_t colon = value.find(':');
        parts[count++].assign(value.substr(0, colon));
        if (colon == std::string_view::npos) break;
        value.remove_prefix(colon + 1);
    }
    return count;
}

void buildDeviceList() {
    if (deviceList.built) return;
    int names = split(environment("GRAF"), deviceList.names);
    int outputs = split(environment("GTTY"), deviceList.outputs);
    // The longer of the two lists counts: with GRAF "a:b" and GTTY "x" the length is 2 and the
    // second output is empty.
    deviceList.length = std::max(names, outputs);
    deviceList.built = true;
}

}  // namespace

void readDeviceEnvironment() {
    std::string_view graf = environment("GRAF");
    graphicsDevice.assign(graf.substr(0, graf.find(':')));
    graphicsDeviceGiven = !graf.empty();
    terminal.assign(environment("TERM"));
}

std::string_view environmentDeviceName() {
    // A GRAF such as ":x" counts as given although its first part is empty, so TERM is not
    // consulted and the name is empty.
    if (graphicsDeviceGiven) return graphicsDevice.view();
    if (terminal.length > 0) return terminal.view();
    return kFallbackDevice;
}

int deviceListLength() {
    buildDeviceList();
    return deviceList.length;
}

std::string_view deviceListName(int index) {
    buildDeviceList();
    if (index < 0 || index >= deviceList.length) return {};
    return deviceList.names[index].view();
}

std::string_view deviceListOutput(int index) {
    buildDeviceList();
    if (index < 0 || index >= deviceList.length) return {};
    return deviceList.outputs[index].view();
}

void setProcessWindowTitle(std::string_view title) {
    windowTitle.assign(title);
    // Kept apart from the text, so that an empty title still counts as set.
    windowTitleGiven = true;
}

bool processWindowTitleSet() {
    return windowTitleGiven;
}
std::string_view processWindowTitle() {
    return windowTitle.view();
}

}  // namespace qor::device
