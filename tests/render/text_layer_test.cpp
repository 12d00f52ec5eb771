// The text layer on a kernel that records its device operations: what a
// style sends to the kernel, measuring by quality, and the box behind a text
// flat and in the 3-D view. The page is 1000 x 1000, so virtual and chart-world
// units differ only by the factor 32767 / 1000.
#include "render/text_layer.h"

#include <gtest/gtest.h>

#include "kernel/kernel_trace.h"
#include "render/drawing_layer.h"
#include "render/render_state.h"
#include "render/view3d.h"

namespace qor::render {
namespace {

class TextLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetDrawingLayer();
        setPage(1000, 1000);
        setWindow(0.0F, 1000.0F, 0.0F, 1000.0F);
        setViewport(0, 32767, 0, 32767);
        RenderState &r = renderState();
        r.page = {1000, 1000};
        r.chartWidth = r.chartHeight = 1000;
        r.text = TextState{};
        r.text.charWidth = 16;
        r.text.charHeight = 20;
        trace_.clear();
    }
    test::KernelTrace trace_{":CT#1:pw#1:mp#100:ot=x:"};
};

TEST_F(TextLayerTest, MeasuresByQuality) {
    TextState &s = renderState().text;
    s.quality = Quality::DeviceText;
    EXPECT_EQ(measureText("a[BSUB]b").width, 8 * 16);  // markup is text on the device
    s.quality = Quality::VectorFont;
    EXPECT_EQ(measureText("a[BSUB]b").width, 16 + 8);
    s.quality = Quality::OutlineFonts;
    s.fontCode = 21;  // a slot of no outline file: the vector font stands in
    EXPECT_EQ(measureText("ab").width, 32);
    s.path = 2;
    EXPECT_EQ(measureText("ab").height, 40);
}

TEST_F(TextLayerTest, DeviceTextSendsSizeJustificationFontAndCharacters) {
    TextState &s = renderState().text;
    s.quality = Quality::DeviceText;
    s.colour = 2;
    s.horizontal = Justify::Left;
    applyTextStyle();
    drawText("ab", 100, 200);
    EXPECT_EQ(trace_.linesOf("tj"), std::vector<std::string>{"tj 1 2"});
    EXPECT_EQ(trace_.linesOf("tf").size(), 2u);
    EXPECT_EQ(trace_.linesOf("bs"), (std::vector<std::string>{"bs 3276 6553", "bs 3800 6553"}));
    EXPECT_EQ(trace_.linesOf("cc").front(), "cc 2 0 255 0");

    // Stacked: the last character at the anchor of a bottom-justified text,
    // the one before it a character height (20, 655 virtual units) higher.
    s.path = 2;
    s.vertical = Justify::Bottom;
    trace_.clear();
    drawText("ab", 100, 200);
    EXPECT_EQ(trace_.linesOf("bs"), (std::vector<std::string>{"bs 3276 6553", "bs 3276 7208"}));
    EXPECT_EQ(trace_.linesOf("ot"), (std::vector<std::string>{"ot 98", "ot 97"}));
}

TEST_F(TextLayerTest, BoxIsDrawnOnlyWithABoxColourAndProjectedAtItsDepth) {
    TextState &s = renderState().text;
    s.quality = Quality::VectorFont;
    drawTextBox("abcdefg", 500, 300, DrawnObject{});
    EXPECT_EQ(trace_.text(), "");

    s.boxFill = 3;
    drawTextBox("abcdefg", 500, 300, DrawnObject{});  // 112 x 20, centred: (440, 285)..(560, 315)
    ASSERT_EQ(trace_.linesOf("gs").size(), 4u);
    EXPECT_EQ(trace_.linesOf("gs")[0], "gs 14417 9338");
    EXPECT_EQ(trace_.linesOf("gs")[2], "gs 18349 10321");

    set3DView(30, 70, 500, 300, 0, 32767, 1000);
    trace_.clear();
    drawTextBox3D("abcdefg", 500, 300, 100, DrawnObject{});
    ASSERT_EQ(trace_.linesOf("gs").size(), 4u);
    EXPECT_NE(trace_.linesOf("gs")[0], "gs 14417 9338");  // moved by the depth
    set3DView(0, 90, 0, 0, 0, 0, 0);
}

}  // namespace
}  // namespace qor::render
