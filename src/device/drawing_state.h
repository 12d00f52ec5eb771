// The drawing state that the device layer shares with the graphics kernel:
// the kernel state, the attribute values that the capability functions attr
// and tattr read, and the stages of a draw that the kernel, the rendering
// engine and the feedback layer supply. A stage that is not supplied does
// nothing: without a kernel there is no point buffer to end, without a
// renderer the picture is empty.
#pragma once

#include <cstdint>

namespace qor::core {
struct Template;
}

namespace qor::device {

namespace KernelState {
enum : int { Closed = 0, Idle = 1, Polyline = 2, Polygon = 4 };
}

// attr n (1..18): line colour, attributes 2..10, current x and y, red, green
// and blue of the line colour and of the fill colour.
inline constexpr int kAttributeCount = 18;
namespace Attribute {
enum : int { LineColour = 1, CurrentX = 11, CurrentY = 12, LineRed = 13, FillRed = 16 };
}
// tattr n (1..8): 3 and 4 the alignment, 7 and 8 the device character size.
inline constexpr int kTextAttributeCount = 8;

struct DrawingState {
    int kernelState;
    std::int32_t attributes[kAttributeCount + 1];          // used from index 1
    std::int32_t textAttributes[kTextAttributeCount + 1];  // used from index 1
};

DrawingState &drawingState();

// Sets the state of a device being opened: kernel idle, attributes not set
// (-1), position 0,0, text attributes 0.
void resetDrawingState();

struct DrawStages {
    void (*releaseFeedback)() = nullptr;               // before a draw: the previous pick records
    void (*openKernel)() = nullptr;                    // device open: positions, caches, tables
    void (*endPolyline)() = nullptr;                   // sends the open polyline; the state stays
    void (*fitPage)(int width, int height) = nullptr;  // the normalised page (0..32767 each)
    int (*drawDocument)(core::Template &document) = nullptr;  // draws every chart
    void (*setKernelState)(int state) = nullptr;              // JimDraw, JimRestoreState
};

// The stages of the library: the kernel on the loaded device and the
// rendering engine's document pass (defined with the rendering engine). They
// are in place from the start; setDrawStages replaces them.
DrawStages standardDrawStages();

void setDrawStages(const DrawStages &stages);
const DrawStages &drawStages();

// Ends the open polyline (kernel state 2) without changing the state.
void endOpenPolyline();

// Sets the kernel state for the Jim functions: in the shared record and, when
// a kernel is supplied, in the kernel itself.
void setKernelState(int state);

}  // namespace qor::device
