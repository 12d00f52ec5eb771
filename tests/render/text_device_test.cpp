// Device text: characters one by one in order and in reverse, the row kept
// justified, whole strings on devices that write them, and texts in a font
// of the device cut into lines at [SPLIT] and placed as a block.
#include "render/text_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace qor::render {
namespace {

class RecordingSink : public DeviceTextSink {
  public:
    void moveTo(int x, int y) override {
        out += "M" + std::to_string(x) + "," + std::to_string(y) + " ";
    }
    void text(std::string_view c) override { out += "T" + std::string(c) + " "; }
    // A device font of lines 20 units apart; a quarter turn to the left.
    int lineHeight(const TextState &) override { return 20; }
    Offset turn(Offset o, int degrees) override { return degrees == 90 ? Offset{-o.dy, o.dx} : o; }
    std::string out;
};

TextState withJustification(int horizontal, int path = kHorizontalPath,
                            int vertical = Justify::Middle) {
    TextState s;
    s.horizontal = horizontal;
    s.vertical = vertical;
    s.path = path;
    return s;
}

TEST(DeviceText, CharactersInOrderAndInReverse) {
    const struct {
        int horizontal, vertical, path;
        Offset advance;
        const char *expected;
    } cases[] = {
        {Justify::Left, Justify::Middle, 1, {10, 0}, "M100,50 Ta M110,50 Tb M120,50 Tc M100,50 "},
        {Justify::Centre, Justify::Middle, 1, {10, 0}, "M90,50 Ta M100,50 Tb M110,50 Tc M100,50 "},
        {Justify::Right, Justify::Middle, 1, {10, 0}, "M80,50 Ta M90,50 Tb M100,50 Tc M100,50 "},
        {Justify::Left, Justify::Middle, 1, {0, 10}, "M100,50 Ta M100,60 Tb M100,70 Tc M100,50 "},
        // A stack goes up from its last character, so that it reads from the
        // top; the vertical justification places the stack as a whole.
        {Justify::Left, Justify::Bottom, 2, {0, 10}, "M100,50 Tc M100,60 Tb M100,70 Ta M100,50 "},
        {Justify::Right, Justify::Middle, 2, {0, 10}, "M100,40 Tc M100,50 Tb M100,60 Ta M100,50 "},
        {Justify::Left, Justify::Top, 2, {0, 10}, "M100,30 Tc M100,40 Tb M100,50 Ta M100,50 "},
    };
    for (const auto &c : cases) {
        RecordingSink sink;
        drawDeviceText("abc", withJustification(c.horizontal, c.path, c.vertical), 100, 50,
                       c.advance, false, sink);
        EXPECT_EQ(sink.out, c.expected) << c.horizontal << " " << c.vertical << " " << c.path;
    }
}

TEST(DeviceText, WholeStringsGoOnceAtTheAnchor) {
    RecordingSink sink;
    drawDeviceText("abc", withJustification(Justify::Centre), 100, 50, {10, 0}, true, sink);
    EXPECT_EQ(sink.out, "M100,50 Tabc ");
    RecordingSink empty;
    drawDeviceText("", withJustification(Justify::Left), 100, 50, {10, 0}, false, empty);
    EXPECT_EQ(empty.out, "");
}

TEST(DeviceText, DeviceFontLinesAreCutAtSplitOnlyAndPlacedAsABlock) {
    EXPECT_EQ(deviceFontLines("a[SPLIT]bc[SPLIT]"), (std::vector<std::string_view>{"a", "bc", ""}));
    EXPECT_EQ(deviceFontLines("a[BSUB]b[split]"),
              (std::vector<std::string_view>{"a[BSUB]b[split]"}));
    const struct {
        int horizontal, vertical, path, angle;
        const char *expected;
    } cases[] = {
        // Lines go down; bottom raises the block by its lines after the first,
        // middle by half of them, top not at all.
        {Justify::Left, Justify::Bottom, 1, 0, "M100,90 Ta M100,70 Tb M100,50 Tc M100,50 "},
        {Justify::Left, Justify::Middle, 1, 0, "M100,70 Ta M100,50 Tb M100,30 Tc M100,50 "},
        {Justify::Left, Justify::Top, 1, 0, "M100,50 Ta M100,30 Tb M100,10 Tc M100,50 "},
        // Turned a quarter, "down" is to the right.
        {Justify::Left, Justify::Top, 1, 90, "M100,50 Ta M120,50 Tb M140,50 Tc M100,50 "},
        // A stack is moved left by half its lines (centre) or all (right).
        {Justify::Centre, Justify::Top, 2, 0, "M80,50 Ta M80,30 Tb M80,10 Tc M100,50 "},
        {Justify::Right, Justify::Top, 2, 0, "M60,50 Ta M60,30 Tb M60,10 Tc M100,50 "},
    };
    for (const auto &c : cases) {
        TextState s = withJustification(c.horizontal, c.path, c.vertical);
        s.faceMode = 1;
        s.angle = c.angle;
        RecordingSink sink;
        drawDeviceText("a[SPLIT]b[SPLIT]c", s, 100, 50, {10, 0}, true, sink);
        EXPECT_EQ(sink.out, c.expected) << c.horizontal << " " << c.vertical << " " << c.path;
    }
}

TEST(DeviceText, PositionsOfAVeryLongTextStayBounded) {
    class FarthestSink : public DeviceTextSink {
      public:
        void moveTo(int x, int) override { farthest = std::max(farthest, std::abs(x)); }
        void text(std::string_view) override {}
        int farthest = 0;
    } sink;
    const std::string text(70000, 'x');
    drawDeviceText(text, withJustification(Justify::Right), 0, 0, {32767, 0}, false, sink);
    EXPECT_EQ(sink.farthest, 1 << 24);
}

}  // namespace
}  // namespace qor::render
