// Device text (quality 2): the text written with the device's own characters,
// one character at a time at positions the text layer computes, or as one
// string on a device that writes whole strings. A text in a font of the
// device (face mode 1 on a device with fonts of its own) is cut into lines
// at each [SPLIT], written one below the other and aligned as a block.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "render/text_box.h"
#include "render/text_style.h"
#include "render/text_vector.h"

namespace qor::render {

// Where device text goes: a move of the requested point and a text written
// there (virtual units). A device font's line height (virtual units) and
// the turn of an offset by the text angle come from the device and the
// page unless a sink knows them otherwise.
class DeviceTextSink {
  public:
    virtual ~DeviceTextSink() = default;
    virtual void moveTo(int x, int y) = 0;
    virtual void text(std::string_view characters) = 0;
    virtual int lineHeight(const TextState &state);
    virtual Offset turn(Offset offset, int degrees);
};

// The line break of texts in a device font.
inline constexpr std::string_view kDeviceLineBreak = "[SPLIT]";

// The lines of a text in a device font: cut at each [SPLIT], nothing else
// interpreted.
std::vector<std::string_view> deviceFontLines(std::string_view text);

// The face a state names on a device with fonts of its own (empty for the
// device's default face) and the style bits of the device's font command.
std::string_view deviceFace(const TextState &state);
int deviceStyle(const TextState &state);

// Whether the state writes with the device's own fonts: device text or a
// face of the device (face mode 1), on a device with fonts of its own.
bool writesWithDeviceFont(const TextState &state);

// The character cell of the device's font of the state: its widest
// character and its height, in the chart world. None when the state does
// not write with the device's fonts.
std::optional<TextSize> deviceCharacterCell(const TextState &state);

// Writes text anchored at (x, y). advance is the step from one character to
// the next (the character spacing turned by the text angle: across for
// horizontal text, up for a stack). Horizontal text is written in order,
// other paths in reverse order, so a stack reads from the top. Each
// character is justified by the device; its position is chosen so that the
// row of characters as a whole keeps the horizontal justification, and a
// stack the vertical one. In a font of the device on a device that writes
// whole strings, each line of the text goes whole, one line height below the
// one before (turned by the text angle), the block placed by the
// justification: horizontal text moves up by its lines below the first
// (bottom justification) or half of them (middle), each line being aligned
// by the device; other paths move the block left by half of (centre) or all
// of (right) the lines after the first. The requested point returns to the
// anchor.
void drawDeviceText(std::string_view text, const TextState &state, int x, int y, Offset advance,
                    bool wholeStrings, DeviceTextSink &sink);

}  // namespace qor::render
