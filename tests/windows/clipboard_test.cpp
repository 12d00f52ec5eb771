// The clipboard export under an X server of the test's own: the picture is
// on the CLIPBOARD selection as a placeable metafile and a PNG image (read
// back with xclip), held by the library's helper after the call returns;
// the metafile is drawn in twentieths of a pixel and says so in its bounds,
// units per inch and window extent, which libwmf honours; data larger than
// a request goes in pieces (INCR); without a display the export fails with
// -2.
#include <cstdint>
#include <random>

#include "render/window_exports.h"
#include "windows_test_support.h"

namespace qor::test {
namespace {

class Clipboard : public DisplayTest<Clipboard> {
  protected:
    static ToolRun paste(const char *type) {
        return runTool({"xclip", "-selection", "clipboard", "-o", "-t", type});
    }
};

TEST_F(Clipboard, PictureIsOfferedAsMetafileAndPng) {
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggExportToClipboard(280, 400), 0);
    const ToolRun targets = paste("TARGETS");
    ASSERT_EQ(targets.status, 0);
    EXPECT_NE(targets.output.find("image/x-wmf"), std::string::npos) << targets.output;
    EXPECT_NE(targets.output.find("image/png"), std::string::npos) << targets.output;

    const ToolRun wmf = paste("image/x-wmf");
    ASSERT_EQ(wmf.status, 0);
    ASSERT_GT(wmf.output.size(), 40u);
    EXPECT_EQ(wmf.output.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4)) << "placeable key";

    const ToolRun png = paste("image/png");
    ASSERT_EQ(png.status, 0);
    writeFile("pasted.png", png.output);
    const Picture p = decodeWithImageMagick("pasted.png");
    ASSERT_EQ(p.width, 400);
    ASSERT_EQ(p.height, 280);
    EXPECT_EQ(p.at(1 + 170 * 398 / 1000, 1 + 278 - 420 * 278 / 700), kRed) << "solid rectangle";

    // Copying something else ends the helper's hold; a new export takes it
    // again.
    // xclip holds the selection from the background, keeping no stream of
    // the test's.
    const ToolRun other =
        runTool({"sh", "-c", "printf other | xclip -selection clipboard -i >/dev/null 2>&1"});
    ASSERT_EQ(other.status, 0);
    EXPECT_EQ(paste("UTF8_STRING").output, "other");
    ASSERT_EQ(ggExportToClipboard(100, 100), 0);
    EXPECT_EQ(paste("image/x-wmf").status, 0);
}

std::uint16_t word(const std::string &bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t doubleWord(const std::string &bytes, std::size_t at) {
    return word(bytes, at) | static_cast<std::uint32_t>(word(bytes, at + 2)) << 16;
}

// The number of records of a placeable metafile when the records' sizes add
// up to the size in its header and the last one ends the file; 0 otherwise.
std::size_t wholeRecords(const std::string &wmf) {
    constexpr std::size_t kPlaceable = 22, kHeaders = 22 + 18;
    if (wmf.size() < kHeaders || doubleWord(wmf, kPlaceable + 6) * 2 != wmf.size() - kPlaceable)
        return 0;
    std::size_t at = kHeaders, records = 0;
    std::uint16_t function = 0xFFFF;
    while (at + 6 <= wmf.size()) {
        const std::uint32_t size = doubleWord(wmf, at);
        if (size < 3) return 0;
        function = word(wmf, at + 4);
        at += std::size_t{size} * 2;
        ++records;
    }
    return at == wmf.size() && function == 0 ? records : 0;
}

TEST_F(Clipboard, MetafileIsInTwentiethsOfAPixelAndLibwmfShowsItAtThePicturesSize) {
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggExportToClipboard(280, 400), 0);
    const ToolRun wmf = paste("image/x-wmf");
    ASSERT_EQ(wmf.status, 0);
    ASSERT_GT(wholeRecords(wmf.output), 10u);
    // Placeable header: bounds 0, 0, 400 x 20, 280 x 20, and 96 x 20 units
    // per inch, so that the picture is as large as its image; the checksum.
    const std::uint16_t header[] = {0xCDD7, 0x9AC6, 0, 0, 0, 8000, 5600, 1920, 0, 0};
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < std::size(header); ++i) {
        EXPECT_EQ(word(wmf.output, 2 * i), header[i]) << "word " << i;
        checksum ^= header[i];
    }
    EXPECT_EQ(word(wmf.output, 20), checksum);
    // The first records: the anisotropic mapping mode, the window's origin
    // and its extent (height, then width) in those units.
    const std::uint16_t records[] = {4, 0, 0x0103, 8, 5, 0, 0x020B, 0, 0, 5, 0, 0x020C, 5600, 8000};
    for (std::size_t i = 0; i < std::size(records); ++i)
        EXPECT_EQ(word(wmf.output, 22 + 18 + 2 * i), records[i]) << "record word " << i;

    // ImageMagick (through libwmf) sizes the picture from the bounds and the
    // units per inch: at its 72 pixels per inch, 400 pixels of 96 per inch
    // are 300, as for the metafile file of 400 units at 96 per inch. At 96
    // per inch it draws the page over all of it, as the PNG of the same draw
    // shows it.
    writeFile("pasted.wmf", wmf.output);
    EXPECT_EQ(runTool({"identify", "-format", "%w %h", "pasted.wmf"}).output, "300 210");
    ASSERT_EQ(ggExportToMetafile("file.wmf", 1, 280, 400), 0);
    EXPECT_EQ(runTool({"identify", "-format", "%w %h", "file.wmf"}).output, "300 210");
    ASSERT_EQ(runTool({"convert", "-density", "96", "pasted.wmf", "-depth", "8", "pasted_wmf.png"})
                  .status,
              0);
    const ToolRun png = paste("image/png");
    ASSERT_EQ(png.status, 0);
    writeFile("pasted.png", png.output);
    const Picture shown = decodeWithImageMagick("pasted_wmf.png");
    const Picture image = decodeWithImageMagick("pasted.png");
    ASSERT_EQ(shown.width, 400);
    ASSERT_EQ(shown.height, 280);
    ASSERT_EQ(image.width, 400);
    ASSERT_EQ(image.height, 280);
    expectExamplePageColours(shown, image, "image");
}

TEST(ClipboardUnits, TwentyPerPixelWhereTheMetafilesCoordinatesReach) {
    const struct {
        int height, width, units;
    } cases[] = {
        {280, 400, 20}, {1638, 1638, 20}, {100, 1639, 19}, {3000, 2000, 10}, {1, 32767, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(render::clipboardUnitsPerPixel(c.height, c.width), c.units)
            << c.height << " x " << c.width;
}

// A line chart of many noisy series: its metafile is larger than the
// largest property the helper writes at once.
void writeNoisySeries(const char *path) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(0, 1000);
    std::string data = "noise\n\n";
    for (int row = 0; row < 30; ++row) {
        data += "s" + std::to_string(row);
        for (int column = 0; column < 3000; ++column) data += "\t" + std::to_string(value(random));
        data += "\n";
    }
    writeFile(path, data);
}

TEST_F(Clipboard, LargeDataGoesInPiecesAndArrivesWhole) {
    enum { LineChart = 3, Rows = 0 };
    writeNoisySeries("noise.txt");
    ASSERT_EQ(ggChartType(LineChart, 0, 1, 0), 0);
    ASSERT_EQ(ggFile("noise.txt", Rows, 0), 0);
    ASSERT_EQ(ggExportToClipboard(1200, 1600), 0);
    X11Client client;
    ASSERT_TRUE(client.connected());
    // Transfers given up by their requestor do not keep the helper from
    // serving the next requests.
    EXPECT_EQ(client.clipboardAnswerType("image/x-wmf"), "INCR");
    EXPECT_EQ(client.clipboardAnswerType("TARGETS"), "ATOM");
    // The image of noisy lines compresses below the size of a piece.
    EXPECT_EQ(client.clipboardAnswerType("image/png"), "image/png");

    const ToolRun wmf = paste("image/x-wmf");
    ASSERT_EQ(wmf.status, 0);
    EXPECT_GT(wmf.output.size(), 600000u);
    EXPECT_GT(wholeRecords(wmf.output), 1000u);
    EXPECT_EQ(word(wmf.output, 10), 1600 * 20);

    const ToolRun png = paste("image/png");
    ASSERT_EQ(png.status, 0);
    writeFile("large.png", png.output);
    const Picture p = decodeWithImageMagick("large.png");
    EXPECT_EQ(p.width, 1600);
    EXPECT_EQ(p.height, 1200);
}

class ClipboardWithoutDisplay : public DriverTest {};

TEST_F(ClipboardWithoutDisplay, ExportIsRefused) {
    const ScopedEnv display("DISPLAY", nullptr);
    ASSERT_EQ(build_example_document(), 0);
    EXPECT_EQ(ggExportToClipboard(280, 400), -2);
    EXPECT_EQ(ggExportToClipboard(0, 400), -3);
}

}  // namespace
}  // namespace qor::test
