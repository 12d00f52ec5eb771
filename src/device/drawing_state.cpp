#include "device/drawing_state.h"

#include <algorithm>
#include <iterator>

namespace qor::device {

namespace {

DrawingState state{};
DrawStages stages = standardDrawStages();

constexpr std::int32_t kNotSet = -1;

}  // namespace

DrawingState &drawingState() {
    return state;
}

void resetDrawingState() {
    state.kernelState = KernelState::Idle;
    std::fill(std::begin(state.attributes), std::end(state.attributes), kNotSet);
    state.attributes[Attribute::CurrentX] = 0;
    state.attributes[Attribute::CurrentY] = 0;
    std::fill(std::begin(state.textAttributes), std::end(state.textAttributes), 0);
}

void setDrawStages(const DrawStages &supplied) {
    stages = supplied;
}
const DrawStages &drawStages() {
    return stages;
}

void endOpenPolyline() {
    if (state.kernelState == KernelState::Polyline && stages.endPolyline != nullptr)
        stages.endPolyline();
}

void setKernelState(int kernelState) {
    state.kernelState = kernelState;
    if (stages.setKernelState != nullptr) stages.setKernelState(kernelState);
}

}  // namespace qor::device
