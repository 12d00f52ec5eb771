// The kernel's single state record and its one path to the device.
#include "kernel/kernel_state.h"

namespace qor::kernel {

namespace {

constexpr int kMaxArguments = 4;


// Not owned. It stays null until useKernelState is called, and kernelState must not be used before
// that.
KernelState *inUse = nullptr;

}  // namespace

void useKernelState(KernelState *state) {
    inUse = state;
}

KernelState *kernelStateInUse() {
    return inUse;
}

KernelState &kernelState() {
    return *inUse;
}

void sendEntries(device::StrCap::Code capability, const ArgEntry *args, int count) {
    KernelState &s = kernelState();
    if (s.port.stateChanged != nullptr) s.port.stateChanged(s.port.context);
    // A port without functions is allowed: the send is then skipped.
    if (s.port.send != nullptr) s.port.send(s.port.context, capability, args, count);
}

void sendIntegers(device::StrCap::Code capability, std::initializer_list<std::int32_t> values) {
    ArgEntry args[kMaxArguments];
    int count = 0;
    for (std::int32_t v : values) {
        // Values beyond the fourth are dropped rather than written past the array; thickSegment
        // already uses all four.
        if (count == kMaxArguments) break;
        args[count++] = integerEntry(v);
    }
    sendEntries(capability, args, count);
}

void flushDevice() {
    KernelState &s = kernelState();
    if (s.port.flush != nullptr) s.port.flush(s.port.context);
}

}  // namespace qor::kernel

namespace qor::kernel {

void setMode(KernelState &s, KernelMode mode) {
    // The mode is stored before the callback because publishState reads it from the state record.
    s.mode = mode;
    if (s.port.stateChanged != nullptr) s.port.stateChanged(s.port.context);
}

}  // namespace qor::kernel
