// The text layer: every text of a chart is written through it. It loads a
// text style into the current text state, sends the state to the kernel,
// measures texts for the layout, draws the box behind a text and writes the
// text with device text, the built-in vector font or the stroke fonts.
// Positions are in the chart world (page thousandths).
#pragma once

#include <string_view>

#include "kernel/stroke_fonts.h"
#include "render/drawn_object.h"
#include "render/text_box.h"

namespace qor::render {

// Makes style id the current text state.
void loadTextStyle(int id);
// Sends the current state to the kernel: character size, justification,
// font, line colour = text colour, solid lines of width 0; gives the stroke
// fonts their settings for the state's quality.
void applyTextStyle();
// The stroke-font settings, to change after applyTextStyle (a symbol gives
// the text fonts its two colours).
void setTextFontSettings(const kernel::TextFontSettings &settings);
void setOutlineFontSettings(const kernel::OutlineFontSettings &settings);
// Width and height of the text (its first line) in the current state.
TextSize measureText(std::string_view text);
// Writes the text anchored at (x, y) with the current justification; the
// second form anchors it at the projection of (x, y, z) in the 3-D view.
void drawText(std::string_view text, int x, int y);
void drawText3D(std::string_view text, int x, int y, int z);
// The box behind a text anchored at (x, y) as the drawn object given: drawn
// when the state has a box colour, otherwise emitted for the image map only
// when a region of the object was begun; at depth z of the 3-D view for the
// second form.
void drawTextBox(std::string_view text, int x, int y, DrawnObject object);
void drawTextBox3D(std::string_view text, int x, int y, int z, DrawnObject object);

}  // namespace qor::render
