// The metafile export: the placeable header and the metafile's own header
// as the format fixes them, records that add up, the picture as libwmf
// (wmf2svg, then rsvg-convert) shows it beside the bitmap of the same
// draw, the units per inch, and files that cannot be written.
#include <cstdint>

#include "windows/wmf_recorder.h"
#include "windows_test_support.h"

namespace qor::test {
namespace {

std::uint16_t word(const std::string &bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t doubleWord(const std::string &bytes, std::size_t at) {
    return word(bytes, at) | static_cast<std::uint32_t>(word(bytes, at + 2)) << 16;
}

class MetafileExport : public DriverTest {};

TEST_F(MetafileExport, PlaceableHeaderAndRecordsAreTheFormats) {
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggExportToMetafile("page.wmf", 1, 300, 400), 0);
    const std::string wmf = readFile("page.wmf");
    ASSERT_GT(wmf.size(), 22u + 18u);
    // Key, handle, bounds 0, 0, 400 (width), 300 (height), 96 per inch.
    const std::uint16_t header[] = {0xCDD7, 0x9AC6, 0, 0, 0, 400, 300, 96, 0, 0};
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < std::size(header); ++i) {
        EXPECT_EQ(word(wmf, 2 * i), header[i]) << "word " << i;
        checksum ^= header[i];
    }
    EXPECT_EQ(word(wmf, 20), checksum);

    // The metafile header: memory metafile, 9 words, version 3, its size in
    // words, and the records to the end-of-file record.
    const std::string meta = wmf.substr(22);
    EXPECT_EQ(word(meta, 0), 1);
    EXPECT_EQ(word(meta, 2), 9);
    EXPECT_EQ(word(meta, 4), 0x0300);
    EXPECT_EQ(doubleWord(meta, 6) * 2, meta.size());
    const std::uint32_t largest = doubleWord(meta, 12);
    std::size_t at = 18;
    std::uint16_t function = 0xFFFF;
    while (at + 6 <= meta.size()) {
        const std::uint32_t size = doubleWord(meta, at);
        function = word(meta, at + 4);
        ASSERT_GE(size, 3u);
        EXPECT_LE(size, largest);
        at += size * 2;
    }
    EXPECT_EQ(at, meta.size());
    EXPECT_EQ(function, 0x0000) << "the last record ends the file";
}

TEST_F(MetafileExport, PlainMetafileHasNoPlaceableHeader) {
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggExportToMetafile("plain.wmf", 0, 300, 400), 0);
    const std::string wmf = readFile("plain.wmf");
    ASSERT_GE(wmf.size(), 18u);
    EXPECT_EQ(word(wmf, 0), 1);
    EXPECT_EQ(word(wmf, 2), 9);
    EXPECT_EQ(doubleWord(wmf, 6) * 2, wmf.size());
}

// libwmf shows the part of a metafile that is drawn on: the example page,
// whose background covers the whole page, fills the picture as it does in
// the bitmap of the same size.
TEST_F(MetafileExport, LibwmfShowsThePictureOfTheBitmap) {
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggExportToMetafile("page.wmf", 1, 280, 400), 0);
    ASSERT_EQ(ggExportToBitmap("page.bmp", 280, 400, 24), 0);
    ASSERT_EQ(
        runTool({"wmf2svg", "--maxwidth=400", "--maxheight=280", "-o", "page.svg", "page.wmf"})
            .status,
        0);
    // libwmf writes a polyline's style without "fill:none", so that SVG's
    // default fill would close and fill every line; the line as the
    // metafile draws it is unfilled.
    std::string svg = readFile("page.svg");
    for (std::size_t at = 0; (at = svg.find("style=\"stroke-width", at)) != std::string::npos;)
        at = svg.insert(at + 7, "fill:none; ").find('"', at + 7);
    writeFile("lines.svg", svg);
    ASSERT_EQ(runTool({"rsvg-convert", "-b", "white", "-o", "page.png", "lines.svg"}).status, 0);
    const Picture shown = decodeWithImageMagick("page.png");
    const Picture bitmap = decodeWithImageMagick("page.bmp");
    ASSERT_GT(shown.width, 390);
    ASSERT_GT(shown.height, 270);
    expectExamplePageColours(shown, bitmap, "bitmap");
}

TEST(MetafileUnits, AverageOfTheResolutionsAndTheLimit) {
    EXPECT_EQ(windows::metafileUnitsPerInch(96, 96), 96);
    EXPECT_EQ(windows::metafileUnitsPerInch(100, 120), 110);
    EXPECT_EQ(windows::metafileUnitsPerInch(1439, 1439), 1439);
    EXPECT_EQ(windows::metafileUnitsPerInch(1440, 1440), 1339);
}

TEST_F(MetafileExport, NothingIsLeftWhereTheExportFails) {
    ASSERT_EQ(build_example_document(), 0);
    EXPECT_EQ(ggExportToMetafile("missing/page.wmf", 1, 300, 400), -3);
    EXPECT_FALSE(fileExists("missing/page.wmf"));
    EXPECT_EQ(ggExportToMetafile(nullptr, 1, 300, 400), -3);
    EXPECT_EQ(ggExportToMetafile("page.wmf", 1, 0, 400), -3);
    EXPECT_EQ(ggExportToMetafile("page.wmf", 1, 300, 40000), -3);
    // A grafcap without the built-in devices: the draw finds no entry (-3),
    // the export gives it less 2, and writes nothing.
    writeFile("other.grafcap", "other|another device:co#2:\n");
    const ScopedEnv grafcap("GRAFCAP", "other.grafcap");
    EXPECT_EQ(ggExportToMetafile("page.wmf", 1, 300, 400), -5);
    EXPECT_FALSE(fileExists("page.wmf"));
}

}  // namespace
}  // namespace qor::test
