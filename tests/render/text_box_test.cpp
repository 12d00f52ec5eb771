// The box behind a text: margins, justification, slant and angle; a device
// font's margins from its own character cell.
#include "render/text_box.h"

#include <gtest/gtest.h>

namespace qor::render {
namespace {

TEST(TextBox, CentredTextGetsItsMarginsAroundTheMeasuredSize) {
    TextState s;
    s.charWidth = 16;
    s.charHeight = 20;
    const Quad q = textBoxCorners(s, {100, 20}, 500, 300, 1000, 1000);
    EXPECT_EQ(q.x[0], 446);
    EXPECT_EQ(q.y[0], 285);
    EXPECT_EQ(q.x[2], 554);
    EXPECT_EQ(q.y[2], 315);
}

TEST(TextBox, JustificationSlantAndAngle) {
    TextState s;
    s.charWidth = 16;
    s.charHeight = 20;
    s.horizontal = Justify::Right;
    s.vertical = Justify::Top;
    s.fontCode = 2;  // slanted: a quarter cell more on the right
    Quad q = textBoxCorners(s, {100, 20}, 500, 300, 1000, 1000);
    EXPECT_EQ(q.x[0], 396);
    EXPECT_EQ(q.y[0], 275);
    EXPECT_EQ(q.x[2], 508);
    EXPECT_EQ(q.y[2], 305);

    s.fontCode = 1;
    s.horizontal = Justify::Left;
    s.vertical = Justify::Bottom;
    s.angle = 90;
    q = textBoxCorners(s, {100, 20}, 500, 300, 500, 1000);
    // Turned a quarter: x' = x - dy (1000/500), y' = y + dx (500/1000).
    EXPECT_EQ(q.x[0], 500 + 10);  // dy = -5
    EXPECT_EQ(q.y[0], 300 - 2);   // dx = -4
    EXPECT_EQ(q.x[2], 500 - 50);  // dy = 25
    EXPECT_EQ(q.y[2], 300 + 52);  // dx = 104
}

TEST(TextBox, DeviceFontMarginsComeFromTheDevicesCellWithoutTheSlantsRoom) {
    TextState s;
    s.charWidth = 16;
    s.charHeight = 20;
    s.fontCode = 2;  // slanted
    s.horizontal = Justify::Left;
    s.vertical = Justify::Bottom;
    // A cell of a widest character of 40 and a height of 24.
    const Quad q = textBoxCorners(s, {100, 20}, TextSize{40, 24}, 500, 300, 1000, 1000);
    EXPECT_EQ(q.x[0], 500 - 10);
    EXPECT_EQ(q.y[0], 300 - 6);
    EXPECT_EQ(q.x[2], 500 + 100 + 10);
    EXPECT_EQ(q.y[2], 300 + 20 + 6);
}

}  // namespace
}  // namespace qor::render
