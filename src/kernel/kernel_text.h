// Device text: the font, justification and character size pairs sent when
// they change, and the text itself one character at a time (or whole, for the
// built-in driver).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qor::kernel {

// Font name (cut to 128 bytes) and its two integers.
void kernelSetTextFont(std::string_view name, std::int32_t first, std::int32_t second);
// Horizontal and vertical justification, 1 to 3 each.
void kernelSetTextAlign(std::int32_t horizontal, std::int32_t vertical);
// Character width and height in virtual units, turned into the device's sizes.
void kernelSetTextSize(std::int32_t width, std::int32_t height);
// Draws the text at the requested point with device text.
void kernelText(std::string_view text);
// Whether the device takes a text whole (its ot is a command of the built-in
// driver) rather than character by character.
bool kernelSendsWholeText();

// The extent of a text in a font of the device's own (by face name; style
// bits 1 italic, 8 bold, 16 underline) at a character height in virtual
// units, in virtual units, as the device measures it: the built-in driver
// measures with the font it draws with. None on a device that does not
// measure texts.
struct TextExtent {
    std::int32_t width, height;
};
std::optional<TextExtent> kernelMeasureDeviceText(std::string_view text, std::string_view face,
                                                  std::int32_t styleBits, std::int32_t height);

}  // namespace qor::kernel
