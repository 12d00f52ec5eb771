// The capability dispatcher: every device operation of the kernel, the
// device setup and the Jim functions passes through send(). A capability
// whose value begins with '*' goes to the built-in driver, one that begins
// with '@' or has an expression program to the interpreter, any other
// capability's bytes (up to the first NUL) to the output channel.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "device/capability_codes.h"
#include "qordriver.h"

namespace qor::device {

void send(int capability, std::span<const ArgEntry> arguments);
void send(int capability, std::initializer_list<ArgEntry> arguments);

// While output is held, send() passes nothing on and a device opened meanwhile
// writes nowhere: no byte reaches an output, no driver function or built-in
// command runs, no file or command is opened and no prompt waits. The page
// and the capabilities are those of a visible draw.
void holdOutput(bool held);
bool outputHeld();

inline ArgEntry integerArgument(std::int32_t value) {
    return ArgEntry{QOR_ARG_INTEGER, value};
}
inline ArgEntry stringArgument(const char *text) {
    return ArgEntry{QOR_ARG_STRING, reinterpret_cast<intptr_t>(text)};
}

}  // namespace qor::device
