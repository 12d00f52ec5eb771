// The kernel's attribute table: what the renderer wants (line and fill colour,
// style, width, outline, fill type and pattern, device-specific values), sent
// to the device lazily through the cache of the values last sent, and the
// colour rules of the device (true colour, colour map, shared colour register,
// downloaded colour table, background).
#pragma once

#include <cstdint>

#include "kernel/kernel_port.h"

namespace qor::kernel {

// The attributes of the table, 1 to 11.
namespace Attribute {
enum : int {
    LineColour = 1,
    Device2 = 2,
    LineStyle = 3,
    LineWidth = 4,
    Device5 = 5,
    Outline = 6,
    FillType = 7,
    FillColour = 8,
    FillPattern = 9,
    Device10 = 10,
    Device11 = 11,
};
}

// Renderer side.
void kernelSetLineColor(int colour);
void kernelSetFillColor(int colour);
// Attributes 2 to 7 and 9 to 11; others are refused (colours have their own
// setters).
void kernelSetAttribute(int attribute, std::int32_t value);
// Line style 0 (solid) to 9: software dashes on a device with one hardware
// style when it dashes in software, else a hardware style.
void kernelSetLineStyle(int style);
// Line width in virtual units, turned into device width steps.
void kernelSetLineWidth(std::int32_t width);

// Device colour number of chart colour n.
std::int32_t deviceColour(int colour);

// Sends attribute k with the table value when it differs from the value last
// sent. The second form sends an explicit value (not for the colours 1 and 8).
// Both answer whether an operation went to the device.
bool sendAttribute(int attribute);
bool sendAttributeValue(int attribute, std::int32_t value);
// Sends the fill colour register with the line colour last sent (the fill of
// an emulated thick line).
void sendFillAsLineColour();

// Device open and close: the colour table download (only when the device asks
// for it) and the background colour.
void kernelDownloadColourTable();
void kernelSetBackground(std::int32_t colour, Rgb rgb);

// Values read by the capability interpreter: attr 1..18 and tattr 1..8.
// Out-of-range numbers give false.
bool kernelAttributeValue(int n, std::int32_t *value);
bool kernelTextAttributeValue(int n, std::int32_t *value);
// All of them at once (attributes[1..18], text[1..8]), for the device layer
// to copy before each operation.
void kernelInterpreterValues(std::int32_t (&attributes)[19], std::int32_t (&text)[9]);

// HLS (hue in degrees, lightness and saturation 0..32767) to red, green,
// blue in thousandths.
Rgb hlsToRgb(std::int32_t hue, std::int32_t lightness, std::int32_t saturation);

}  // namespace qor::kernel
