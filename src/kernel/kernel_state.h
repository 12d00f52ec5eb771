// The state of the graphics kernel, shared by its units: the
// connection to the open device, the fitted area, the drawing state and
// positions, the attribute table with its sent cache, the text attribute
// pairs, and the fixed point buffers. Nothing in it is allocated.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "device/capability_codes.h"
#include "device/capability_set.h"
#include "kernel/kernel_attributes.h"
#include "kernel/kernel_port.h"
#include "kernel/kernel_tables.h"

namespace qor::kernel {

inline constexpr std::int32_t kVirtualMax = 32767;  // full scale D
inline constexpr int kAttributeCount = 11;
inline constexpr int kMaxPoints = 600;
inline constexpr int kPointBufferSize = kMaxPoints + 1;  // used from index 1
inline constexpr int kFontNameSize = 129;
inline constexpr int kUnset = -1;

enum class KernelMode : int { Closed = 0, Idle = 1, Polyline = 2, Polygon = 4 };
enum class PenState : int { Unknown, Up, Down };

// A pair of text attributes with the pair last sent.
struct TextPair {
    std::int32_t first, second;
    std::int32_t sentFirst, sentSecond;
    void reset() { first = second = sentFirst = sentSecond = kUnset; }
    bool changed() const { return first != sentFirst || second != sentSecond; }
    void markSent() {
        sentFirst = first;
        sentSecond = second;
    }
};

struct KernelState {
    const device::CapabilitySet *caps = nullptr;
    KernelDevice port{};
    ColourSource colours{};
    KernelMode mode = KernelMode::Closed;

    // Fitted area in device coordinates and its signed extents.
    std::int32_t left = 0, right = 0, bottom = 0, top = 0;
    std::int32_t xExt = 0, yExt = 0;

    DevicePoint requested{0, 0};
    DevicePoint device{0, 0};
    bool deviceValid = false;
    DevicePoint lastVirtual{0, 0};
    PenState pen = PenState::Unknown;

    // Attribute table (index 1..11), colour components, sent cache.
    std::int32_t attributes[kAttributeCount + 1];
    Rgb lineRgb, fillRgb;
    std::int32_t sent[kAttributeCount + 1];

    // Polyline batching.
    bool lineGroupOpen = false;  // a pb..pe group has begun and not ended
    bool lineSolid = false;      // the polyline is an outline drawn solid
    int lineCount = 0;           // buffered points
    DevicePoint lineStart{0, 0};
    DevicePoint lineLast{kUnset, kUnset};
    int lineAttributesSent = 0;
    std::int32_t lineXs[kPointBufferSize];
    std::int32_t lineYs[kPointBufferSize];

    // Polygon collection.
    int vertexCount = 0;
    bool filled = false;
    bool noOutline = false;
    bool firstVertexPending = false;
    std::int32_t polygonXs[kPointBufferSize];
    std::int32_t polygonYs[kPointBufferSize];

    // Software dashes: the active code (0 none), the element and the part of it
    // still to walk.
    int dashCode = 0;
    int dashIndex = 0;
    double dashRemaining = 1.0;

    // Hatch spacings (index 1..8) and the solid spacing.
    std::int32_t spacings[kHatchSpacingCount + 1];
    std::int32_t solidSpacing = 1;

    // Text attributes.
    char fontName[kFontNameSize];
    std::int32_t fontFirst = kUnset, fontSecond = kUnset;
    TextPair justification, size;
};

// The kernel state of the draw session in use (the layer that draws owns
// one per session and puts it in use; a kernel driven on its own does the
// same with a state of its own).
void useKernelState(KernelState *state);
KernelState *kernelStateInUse();
KernelState &kernelState();

// Numeric capability of the open device.
inline std::int32_t cap(const KernelState &s, int code) {
    return s.caps->number(code);
}
inline const device::StringCapability &stringCap(const KernelState &s, int code) {
    return s.caps->string(code);
}

// Sends a capability with integer arguments through the device port.
void sendIntegers(device::StrCap::Code capability, std::initializer_list<std::int32_t> values);
void sendEntries(device::StrCap::Code capability, const ArgEntry *args, int count);
void flushDevice();
// Changes the kernel state and tells the device side.
void setMode(KernelState &s, KernelMode mode);

inline ArgEntry integerEntry(std::int32_t value) {
    return ArgEntry{QOR_ARG_INTEGER, value};
}
inline ArgEntry stringEntry(const char *text) {
    return ArgEntry{QOR_ARG_STRING, reinterpret_cast<std::intptr_t>(text)};
}

}  // namespace qor::kernel
