// Geometry of the box behind a text: margins around the measured text,
// placed by the justification and turned with the text angle.
#pragma once

#include <optional>

#include "render/text_style.h"

namespace qor::render {

struct TextSize {
    int width = 0;
    int height = 0;
};

// The four corners of a box, counter-clockwise from the lower left.
struct Quad {
    int x[4];
    int y[4];
};

// The box of a text of size size anchored at (x, y) with the justification,
// slant and angle of state. chartWidth and chartHeight (thousandths of the
// page) give the chart's aspect for the rotation. The margins are a quarter
// of the character cell: the state's, or for a text in the device's own
// font, the device's (deviceCell, its widest character and its height); a
// slanted text of the stroke fonts gets a quarter cell more on the right.
// The first form asks the device for its cell when the state writes with
// its fonts.
Quad textBoxCorners(const TextState &state, TextSize size, int x, int y, int chartWidth,
                    int chartHeight);
Quad textBoxCorners(const TextState &state, TextSize size, std::optional<TextSize> deviceCell,
                    int x, int y, int chartWidth, int chartHeight);

// Offset of a text's lower-left corner from its anchor by the justification.
int justifyOffsetX(int horizontal, int width);
int justifyOffsetY(int vertical, int height);

}  // namespace qor::render
