// The drawing state that the device layer shares with the graphics kernel:
// the kernel state and the attribute values that the capability functions
// attr and tattr read. The kernel publishes them through its device port
// before every operation it sends.
#pragma once

#include <cstdint>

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

// The drawing state of the draw session in use.
DrawingState &drawingState();

// Sets the state of a device being opened: kernel idle, attributes not set
// (-1), position 0,0, text attributes 0.
void resetDrawingState();

}  // namespace qor::device
