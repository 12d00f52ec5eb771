// A picture with every kind of primitive, software hatch, software dash,
// marker and device text, drawn through the device layer on a PostScript
// device and rendered by Ghostscript; sample pixels must have the colours
// drawn there.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/template.h"
#include "device/device_open.h"
#include "device/drawing_state.h"
#include "draw_session_support.h"
#include "kernel/kernel.h"
#include "kernel/kernel_device_binding.h"
#include "render/drawing_layer.h"
#include "render/markers.h"
#include "render/view3d.h"
#include "test_support.h"

namespace qor::test {
namespace {

using namespace qor::render;

constexpr int kRed = 1, kGreen = 2, kBlue = 3, kBlack = 4;
constexpr int kSolid = 47;

// The page of the kernelps entry: 842 x 595 points, device units of 0.1 pt;
// the 10:7 page fills the width and leaves 30 units above and below.
constexpr int kPixelsWide = 842, kPixelsHigh = 595;
struct Pixel {
    int x, y;
};
Pixel pixelOf(double x, double y) {
    const double xd = x * 8419.0 / 1000.0;
    const double yd = y / 700.0 * 5894.0 + 30.0;
    return Pixel{static_cast<int>(xd / 10.0), kPixelsHigh - 1 - static_cast<int>(yd / 10.0)};
}

void filledBox(float x0, float y0, float x1, float y1, int colour, int pattern, bool outline) {
    setFill(colour, pattern);
    setFillShown(true);
    setOutlineHidden(!outline);
    setLine(colour, 0, 0);
    rectangleWorld(x0, y0, x1, y1);
}

int drawPicture(core::Template &) {
    const device::PageSetup &page = device::page();
    resetDrawingLayer();
    setPage(page.width, page.height);
    setViewport(0, 32767, 0, 32767);
    setWindow(0, static_cast<float>(page.width), 0, static_cast<float>(page.height));
    setClipping(true);

    filledBox(50, 380, 250, 620, kRed, kSolid, false);
    filledBox(300, 380, 500, 620, kBlue, 2, true);    // horizontal hatch
    filledBox(550, 380, 750, 620, kGreen, 6, true);   // 45 and -45 degrees
    filledBox(800, 500, 950, 620, kBlack, 9, false);  // 45 degrees, closer

    for (int style = 1; style <= 4; ++style) {
        setLine(kBlack, style, 1);
        moveWorld(50, 350 - 20 * style);
        lineWorld(950, 350 - 20 * style);
    }
    setLine(kGreen, 0, 2);
    const float zx[] = {800, 830, 860, 890, 920, 950};
    const float zy[] = {400, 480, 400, 480, 400, 480};
    polylineWorld(zx, zy, 6);

    setMarkerSize(1200);
    for (int kind = 1; kind <= kMarkerKinds; ++kind) {
        setMarker(kind, kBlue, false);
        const float x[] = {static_cast<float>(60 * kind)}, y[] = {150};
        drawMarkers(x, y, 1);
    }

    setLine(kBlack, 0, 0);
    moveWorld(50, 660);
    kernel::kernelSetTextFont("Helvetica", 0, 0);
    kernel::kernelText("Qor kernel");
    return 0;
}

class PostScriptPicture : public ::testing::Test {
  protected:
    // The picture, its raster and Ghostscript's messages stay in a
    // directory of the test's own.
    ScratchDirectory scratch_;

    void SetUp() override {
        ASSERT_EQ(ggBegin(), 0);
        ggColor(kRed, 255, 0, 0, "red");
        ggColor(kGreen, 0, 255, 0, "green");
        ggColor(kBlue, 0, 0, 255, "blue");
        ggColor(kBlack, 0, 0, 0, "black");
    }
    void TearDown() override { ggEnd(); }

    // Renders name.ps with Ghostscript into an RGB raster name.ppm (messages
    // in name.log); false on failure.
    bool render(const std::string &name) {
        const std::string raster = name + ".ppm";
        std::remove(raster.c_str());
        const std::string command =
            "gs -q -dSAFER -dBATCH -dNOPAUSE -r72 -sDEVICE=ppmraw "
            "-sOutputFile=" +
            raster + " " + name + ".ps > " + name + ".log 2>&1";
        if (std::system(command.c_str()) != 0) return false;
        std::ifstream in(raster, std::ios::binary);
        // P6, then width, height and maximum, with comment lines between.
        std::string magic;
        int header[3] = {0, 0, 0};
        in >> magic;
        for (int &value : header) {
            while ((in >> std::ws).peek() == '#') in.ignore(1 << 16, '\n');
            in >> value;
        }
        in.get();
        const int width = header[0], height = header[1];
        if (magic != "P6" || width != kPixelsWide || height != kPixelsHigh) return false;
        pixels_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return pixels_.size() == static_cast<std::size_t>(width * height * 3);
    }

    int colourAt(Pixel p) const {
        const std::size_t i = (static_cast<std::size_t>(p.y) * kPixelsWide + p.x) * 3;
        const auto r = static_cast<unsigned char>(pixels_[i]);
        const auto g = static_cast<unsigned char>(pixels_[i + 1]);
        const auto b = static_cast<unsigned char>(pixels_[i + 2]);
        return r << 16 | g << 8 | b;
    }

    // Pixels of one colour on the vertical line x from y0 to y1 (world).
    int countOnColumn(double x, double y0, double y1, int colour) const {
        int count = 0;
        for (int py = pixelOf(x, y1).y; py <= pixelOf(x, y0).y; ++py)
            if (colourAt(Pixel{pixelOf(x, 0).x, py}) == colour) ++count;
        return count;
    }

    std::string pixels_;
};

constexpr int kWhitePixel = 0xffffff, kRedPixel = 0xff0000, kBluePixel = 0x0000ff;
constexpr int kGreenPixel = 0x00ff00, kBlackPixel = 0x000000;

TEST_F(PostScriptPicture, RendersWithTheColoursDrawn) {
    ScopedEnv grafcap("GRAFCAP", QOR_TEST_DATA_DIR "/kernel/grafcap");
    ASSERT_EQ(ggDevice("kernelps", "picture.ps"), 0);
    ASSERT_EQ(drawWith(&drawPicture), 0);
    ASSERT_TRUE(render("picture")) << "Ghostscript failed; see picture.log";

    EXPECT_EQ(colourAt(pixelOf(150, 500)), kRedPixel);        // solid fill by the device
    EXPECT_EQ(colourAt(pixelOf(150, 700 - 5)), kWhitePixel);  // background
    EXPECT_EQ(colourAt(pixelOf(300, 500)), kBluePixel);       // outline of the hatched box
    // Hatch lines 33.7 points apart cross the column; white between them.
    const int blue = countOnColumn(400, 385, 615, kBluePixel);
    EXPECT_GE(blue, 6);
    EXPECT_GE(countOnColumn(400, 385, 615, kWhitePixel), 150);
    // Cross-hatching: both directions cross the column; the 45-degree hatch
    // of pattern 9 crosses it once per line.
    EXPECT_GE(countOnColumn(650, 385, 615, kGreenPixel), 6);
    EXPECT_GE(countOnColumn(875, 505, 615, kBlackPixel), 3);
    // Dashes: along the first dashed line black and white alternate.
    int changes = 0;
    const int row = pixelOf(0, 330).y;
    for (int px = pixelOf(60, 0).x; px < pixelOf(940, 0).x; ++px)
        if ((colourAt({px, row}) == kBlackPixel) != (colourAt({px + 1, row}) == kBlackPixel))
            ++changes;
    EXPECT_GE(changes, 20);
    // Filled markers are blue at their centres, outlined ones are not.
    EXPECT_EQ(colourAt(pixelOf(60, 150)), kBluePixel);    // 1: filled square
    EXPECT_EQ(colourAt(pixelOf(360, 150)), kWhitePixel);  // 6: outlined square
    EXPECT_EQ(colourAt(pixelOf(780, 150)), kBluePixel);   // 13: filled circle
    EXPECT_EQ(colourAt(pixelOf(120, 150)), kBluePixel);   // 2: centre of the plus
}

TEST_F(PostScriptPicture, ThickLinesRenderAsPolygons) {
    ScopedEnv grafcap("GRAFCAP", QOR_TEST_DATA_DIR "/kernel/grafcap");
    ASSERT_EQ(ggDevice("kernelthick", "thick.ps"), 0);
    ASSERT_EQ(drawWith(&drawPicture), 0);
    ASSERT_TRUE(render("thick")) << "Ghostscript failed; see thick.log";
    // The dashed lines are drawn thick: a dash is 2.4 points wide.
    EXPECT_GE(countOnColumn(55, 320, 340, kBlackPixel), 2);
    EXPECT_EQ(colourAt(pixelOf(150, 500)), kRedPixel);
}

}  // namespace
}  // namespace qor::test
