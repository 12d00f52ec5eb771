// The example page drawn for real: as a GIF image through the image driver
// (decoded with giflib) and as PostScript (rendered with Ghostscript). Sample
// pixels must have the colours of the shapes, the frame and the title.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "example_document.h"
#include "picture_support.h"
#include "render_trace.h"

namespace qor::render {
namespace {

using test::Picture;
using test::readPpm;
using test::Rgb;

Picture decodeGif(const std::string &path) {
    Picture p;
    int error = 0;
    GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        ADD_FAILURE() << "giflib cannot open " << path << ": " << GifErrorString(error);
        return p;
    }
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
        ADD_FAILURE() << "giflib cannot decode " << path << ": " << GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return p;
    }
    const SavedImage &image = gif->SavedImages[0];
    const ColorMapObject *map =
        image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
    p.width = image.ImageDesc.Width;
    p.height = image.ImageDesc.Height;
    for (int i = 0; i < p.width * p.height; ++i) {
        const GifColorType &c = map->Colors[image.RasterBits[i]];
        p.pixels.push_back({c.Red, c.Green, c.Blue});
    }
    DGifCloseFile(gif, &error);
    return p;
}

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kLightCyan{128, 255, 255};

class ExampleOutput : public test::RenderTraceTest {
  protected:
    void SetUp() override {
        RenderTraceTest::SetUp();
        // The shipped grafcap, with the image driver named by its path in the
        // build tree (the test program is not libqor32, beside which the
        // library would otherwise find it).
        std::ifstream in(QOR_TEST_DATA_DIR "/../../data/grafcap");
        std::stringstream text;
        text << in.rdbuf();
        std::string grafcap = text.str();
        const std::string bare = "fi=@qorimages:";
        const std::size_t at = grafcap.find(bare);
        ASSERT_NE(at, std::string::npos);
        grafcap.replace(at, bare.size(), "fi=@" QOR_BUILD_DIR "/lib/qorimages:");
        test::writeFile("grafcap", grafcap);
        ASSERT_EQ(::setenv("GRAFCAP", "grafcap", 1), 0);
        ASSERT_EQ(build_example_document(), 0);
    }
};

TEST_F(ExampleOutput, GifImageHasTheShapesFrameAndTitleWhereTheyBelong) {
    ASSERT_EQ(ggDevice("gif89a", "example"), 0);
    ASSERT_EQ(ggDraw(1), 0);
    const Picture gif = decodeGif("example.gif");
    ASSERT_EQ(gif.width, 400);
    ASSERT_EQ(gif.height, 280);
    // The 10:7 page fills the 400 x 280 image; a page point (x, y) in
    // thousandths lies near column 0.4 x and row 279 - 0.28 y.
    auto column = [](int x) { return x * 4 / 10; };
    auto row = [](int y) { return 279 - y * 28 / 100; };
    EXPECT_EQ(gif.at(column(570), row(400)), kLightCyan) << "chart background";
    EXPECT_EQ(gif.at(column(170), row(600)), kRed) << "solid rectangle";
    EXPECT_EQ(gif.at(column(700), row(520)), kMagenta) << "triangle";
    EXPECT_EQ(gif.at(column(660), row(300)), kYellow) << "disc";
    EXPECT_TRUE(gif.holds(kBlue, 0, 399, 0, 1)) << "frame, top edge";
    EXPECT_TRUE(gif.holds(kBlue, column(300), column(700), row(950), row(890))) << "title strokes";
    EXPECT_FALSE(gif.holds(kBlue, column(300), column(700), row(870), row(820)))
        << "the title stays above the subtitle";
}

TEST_F(ExampleOutput, PostScriptRendersInGhostscriptWithTheShapesInPlace) {
    ASSERT_EQ(ggDevice("ps", "example.ps"), 0);
    ASSERT_EQ(ggDraw(1), 0);
    const int status = std::system(
        "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 -sOutputFile=example.ppm "
        "example.ps > gs.log 2>&1");
    std::ifstream log("gs.log");
    std::stringstream messages;
    messages << log.rdbuf();
    ASSERT_EQ(status, 0) << messages.str();
    EXPECT_EQ(messages.str(), "");
    const Picture page = readPpm("example.ppm");
    ASSERT_EQ(page.width, 842);
    ASSERT_EQ(page.height, 595);
    // The page fills the A4 width; it spans rows 3..592 from the top. A page
    // point (x, y) lies near column 0.842 x and row 592 - 0.589 y.
    auto column = [](int x) { return x * 842 / 1000; };
    auto row = [](int y) { return 592 - y * 589 / 1000; };
    EXPECT_EQ(page.at(column(570), row(400)), kLightCyan) << "chart background";
    EXPECT_EQ(page.at(column(170), row(600)), kRed) << "solid rectangle";
    EXPECT_EQ(page.at(column(700), row(520)), kMagenta) << "triangle";
    EXPECT_EQ(page.at(column(660), row(300)), kYellow) << "disc";
    EXPECT_TRUE(page.holds(kBlue, column(300), column(700), row(950), row(890))) << "title strokes";
}

}  // namespace
}  // namespace qor::render
