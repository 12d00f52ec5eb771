/*
 * Reaches the drawing state through the session in use, which must therefore exist before either
 * function is called.
 */
#include "device/drawing_state.h"

#include <algorithm>
#include <iterator>

#include "device/device_state.h"

namespace qor::device {

namespace {

constexpr std::int32_t kNotSet = -1;

}  // namespace

DrawingState &drawingState() {
    return deviceState().drawing;
}

void resetDrawingState() {
    DrawingState &state = drawingState();
    state.kernelState = KernelState::Idle;
    std::fill(std::begin(state.attributes), std::end(state.attributes), kNotSet);
    // The position starts at 0 rather than -1, so these assignments must follow the fill.
    state.attributes[Attribute::CurrentX] = 0;
    state.attributes[Attribute::CurrentY] = 0;
    std::fill(std::begin(state.textAttributes), std::end(state.textAttributes), 0);
}

}  // namespace qor::device
