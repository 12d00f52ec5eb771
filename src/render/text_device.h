// Device text (quality 2): the text written with the device's own characters,
// one character at a time at positions the text layer computes, or as one
// string on a device that writes whole strings.
#pragma once

#include <string_view>

#include "render/text_style.h"
#include "render/text_vector.h"

namespace qor::render {

// Where device text goes: a move of the requested point and a text written
// there (virtual units).
class DeviceTextSink {
  public:
    virtual ~DeviceTextSink() = default;
    virtual void moveTo(int x, int y) = 0;
    virtual void text(std::string_view characters) = 0;
};

// Writes text anchored at (x, y). advance is the step from one character to
// the next (the character spacing turned by the text angle: across for
// horizontal text, up for a stack). Horizontal text is written in order,
// other paths in reverse order, so a stack reads from the top. Each
// character is justified by the device; its position is chosen so that the
// row of characters as a whole keeps the horizontal justification, and a
// stack the vertical one. The requested point returns to the anchor.
void drawDeviceText(std::string_view text, const TextState &state, int x, int y, Offset advance,
                    bool wholeStrings, DeviceTextSink &sink);

}  // namespace qor::render
