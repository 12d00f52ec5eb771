// The export end to end through the image driver: the map files of tagged
// documents against golden files, the files of each format, the image
// settings as giflib reads them, long URLs, and the document's device
// settings, which the export leaves as it found them, also when it fails.
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/process_context.h"
#include "export_fixture.h"
#include "qorimages/gif_decoding.h"
#include "symbol_library_fixture.h"

namespace qor::test {
namespace {

using images::test::decodeGifFile;

// ---- Golden maps -------------------------------------------------------------

// A document and the files its export must give, compared byte for byte with
// tests/data/maps/NAME.EXT. With QOR_REGENERATE_MAPS set, the test writes
// the files it got there instead; a reviewer then reads their diff.
struct GoldenCase {
    const char *name;
    int (*build)();
    int format;
    std::vector<const char *> extensions;
};

void PrintTo(const GoldenCase &c, std::ostream *os) {
    *os << c.name;
}

int taggedFreePage() {
    return freePage(true);
}

// Two sets of three bars, every bar tagged with its set, index and value,
// the value axis title with its own URL, the other objects untagged; the
// vector font keeps the text boxes independent of the stroke fonts.
int taggedBarChart() {
    char *data[] = {const_cast<char *>("3 5 2"), const_cast<char *>("4 1 6")};
    int r = ggChartType(1, 1, 1, 0);
    if (r == 0) r = ggTextFont(0, 0, 8);
    if (r == 0) r = ggData(2, data);
    if (r == 0) r = ggAxisLabel(1, "Units", 2);
    if (r == 0) r = ggURLDataItemTag(-1, -1, -1, "http://qor.test/bar?set=%ds&i=%di&v=%dv");
    if (r == 0) r = ggURLAxisTitleTag(-1, 1, "http://qor.test/units");
    return r;
}

// Symbols of the symbol font (one anchored at its corner, one centred and
// turned) and a custom symbol from a library of the scratch directory: each
// is one region, the box of its glyph or of its picture, however many
// strokes and polygons draw it.
int taggedSymbols() {
    using test::element;
    writeFile(
        "marks.qsf",
        test::symbolLibrary(
            {{"flag", test::vdcExtent(0, 0, 100, 60) + test::interior(1) + test::fillColour(5) +
                          element(4, 7, {0, 0, 100, 30, 0, 60}) + element(4, 12, {50, 30, 20})}}));
    int r = ggChartType(5, 0, 1, 0);
    if (r == 0) r = ggSymbol(1, 2, Colour::Blue, Colour::Yellow, 100, 100, 100, 0, 0);
    if (r == 0) r = ggSymbol(2, 61, Colour::Red, Colour::Yellow, 500, 500, 150, 1, 30);
    if (r == 0) r = ggSymbolCustom(3, "marks", "flag", 700, 200, 200, 2);
    if (r == 0) r = ggURLSymbolTag(-1, -1, "http://qor.test/symbol/%sy");
    if (r == 0) r = ggURLSymbolTag(-1, 2, "http://qor.test/turned");
    return r;
}

const GoldenCase kGoldenCases[] = {
    {"FreePage", &taggedFreePage, 5, {".map", ".html"}},
    {"BarChart", &taggedBarChart, 4, {".map"}},
    {"Symbols", &taggedSymbols, 4, {".map"}},
};

class GoldenMaps : public ExportTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenMaps, MatchTheirFiles) {
    const GoldenCase &c = GetParam();
    ASSERT_EQ(c.build(), 0);
    ASSERT_EQ(ggExportGIFImageMap(c.format, "page"), 0);
    for (const char *extension : c.extensions) {
        const std::string got = fileText(std::string("page") + extension);
        const std::string golden = std::string(QOR_MAP_GOLDEN_DIR "/") + c.name + extension;
        if (std::getenv("QOR_REGENERATE_MAPS") != nullptr) {
            writeFile(golden, got);
            continue;
        }
        EXPECT_EQ(got, fileText(golden)) << golden;
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, GoldenMaps, ::testing::ValuesIn(kGoldenCases), CaseName());

// ---- Formats -----------------------------------------------------------------

struct FormatCase {
    const char *name;
    int format;
    const char *gifVersion;  // null: no GIF
    bool map, html;
};

void PrintTo(const FormatCase &c, std::ostream *os) {
    *os << c.name;
}

const FormatCase kFormats[] = {
    {"Gif87a", 0, "87a", false, false},      {"Gif89a", 1, "89a", false, false},
    {"MapOnly", 2, nullptr, true, false},    {"Gif87aAndMap", 3, "87a", true, false},
    {"Gif89aAndMap", 4, "89a", true, false}, {"Gif89aBothMaps", 5, "89a", true, true},
};

class Formats : public ExportTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(Formats, WriteTheFilesOfTheirDevice) {
    const FormatCase &c = GetParam();
    ASSERT_EQ(freePage(true), 0);
    ASSERT_EQ(ggExportGIFImageMap(c.format, "chart.v2.gif"), 0);
    EXPECT_EQ(fileExists("chart.gif"), c.gifVersion != nullptr);
    EXPECT_EQ(fileExists("chart.map"), c.map);
    EXPECT_EQ(fileExists("chart.html"), c.html);
    if (c.gifVersion != nullptr) {
        auto gif = decodeGifFile("chart.gif");
        ASSERT_TRUE(gif);
        EXPECT_EQ(gif->version, c.gifVersion);
    }
    // Every format with a map has the same regions.
    if (c.map) {
        EXPECT_EQ(fileText("chart.map"), fileText(QOR_MAP_GOLDEN_DIR "/FreePage.map"));
    }
}

INSTANTIATE_TEST_SUITE_P(Export, Formats, ::testing::ValuesIn(kFormats), CaseName());

TEST_F(ExportTest, FormatOutsideTheTableIsRefused) {
    EXPECT_EQ(ggExportGIFImageMap(6, "x"), -2);
    EXPECT_EQ(ggExportGIFImageMap(-1, "x"), -2);
    ggEnd();
    EXPECT_EQ(ggExportGIFImageMap(4, "x"), -1);
    ASSERT_EQ(ggBegin(), 0);
}

// ---- Image settings ----------------------------------------------------------

TEST_F(ExportTest, ImageSettingsAreWhatGiflibReads) {
    ASSERT_EQ(freePage(false), 0);
    ASSERT_EQ(ggImageConfigureSize(150, 300), 0);
    ASSERT_EQ(ggImageConfigureInterlace(1), 0);
    ASSERT_EQ(ggImageConfigureSortedPalette(1), 0);
    ASSERT_EQ(ggImageConfigurePixelAspectRatio(2, 1), 0);
    ASSERT_EQ(ggImageConfigureTransparency(Colour::Green), 0);
    ASSERT_EQ(ggExportGIFImageMap(4, "set"), 0);
    auto gif = decodeGifFile("set.gif");
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->width, 300);
    EXPECT_EQ(gif->height, 150);
    EXPECT_TRUE(gif->interlaced);
    EXPECT_TRUE(gif->sortedPalette);
    EXPECT_EQ(gif->aspectByte, 64 * 2 - 15);
    ASSERT_TRUE(gif->hasControl);
    ASSERT_NE(gif->transparentIndex, -1);
    EXPECT_EQ(gif->palette.at(static_cast<std::size_t>(gif->transparentIndex)),
              (images::test::Rgb{0, 255, 0}));
    // The page takes the proportions of the picture (2:1): the filled
    // rectangle's middle (200, 250) lies at column 60, row 149 - 0.15 y.
    EXPECT_EQ(gif->index(60, 149 - 250 * 150 / 1000), gif->transparentIndex);

    // A GIF87a has no aspect field, and nothing is configured by default.
    ASSERT_EQ(ggExportGIFImageMap(3, "old"), 0);
    auto old = decodeGifFile("old.gif");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->aspectByte, 0);
    ASSERT_EQ(ggNewTemplate(nullptr), 0);
    ASSERT_EQ(freePage(false), 0);
    ASSERT_EQ(ggExportGIFImageMap(4, "plain"), 0);
    auto plain = decodeGifFile("plain.gif");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width, 400);
    EXPECT_EQ(plain->height, 280);
    EXPECT_FALSE(plain->interlaced);
    EXPECT_FALSE(plain->sortedPalette);
    EXPECT_EQ(plain->aspectByte, 0);
    EXPECT_EQ(plain->transparentIndex, -1);
}

// ---- URLs --------------------------------------------------------------------

// The expansion has room for 499 characters: such a URL reaches the map
// whole, through the device layer's capability buffers of 256; a longer one
// gets no region at all rather than a cut link.
TEST_F(ExportTest, AUrlThatFitsArrivesWholeAndALongerOneGetsNoRegion) {
    ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    int xs[] = {100, 300, -1}, ys[] = {100, 400};
    ASSERT_EQ(ggPrimitive(1, Primitive::Rectangle, Colour::Green, Colour::Red, 47, 1, 0, 1, xs, ys),
              0);
    ASSERT_EQ(ggPrimitive(2, Primitive::Rectangle, Colour::Red, Colour::Red, 47, 1, 0, 1, xs, ys),
              0);
    const std::string fits = "http://qor.test/" + std::string(499 - 17, 'a') + "1";
    const std::string longer = "http://qor.test/" + std::string(500 - 17, 'b') + "%pr";
    ASSERT_EQ(fits.size(), 499u);
    ASSERT_EQ(ggURLPrimitiveTag(1, 1, (fits.substr(0, 498) + "%pr").c_str()), 0);
    ASSERT_EQ(ggURLPrimitiveTag(1, 2, longer.c_str()), 0);
    ASSERT_EQ(ggExportGIFImageMap(2, "long"), 0);
    EXPECT_EQ(fileText("long.map"), "rect " + fits + " 40,168 120,252\r\n");
}

// ---- Device settings and failures --------------------------------------------

struct DeviceSettings {
    std::string device, output;
    int aspectX, aspectY;
    std::vector<std::int32_t> image;
    int windowMode;
    bool operator==(const DeviceSettings &) const = default;
};

DeviceSettings settingsOf(const core::Template &doc) {
    return {doc.deviceName,
            doc.outputName,
            doc.aspectX,
            doc.aspectY,
            {std::begin(doc.imageConfiguration), std::end(doc.imageConfiguration)},
            doc.windowMode};
}

core::Template &current() {
    return *core::findProcessContext()->currentTemplate;
}

TEST_F(ExportTest, TheDocumentKeepsItsDeviceSettings) {
    ASSERT_EQ(freePage(true), 0);
    ASSERT_EQ(ggDevice("ps", "chart.ps"), 0);
    ASSERT_EQ(ggAspect(3, 2), 0);
    const DeviceSettings before = settingsOf(current());
    ASSERT_EQ(ggExportGIFImageMap(5, "chart"), 0);
    EXPECT_EQ(settingsOf(current()), before);
    // The next draw goes to the document's own device and output.
    const std::string gif = fileText("chart.gif");
    ASSERT_EQ(ggDraw(1), 0);
    EXPECT_EQ(fileText("chart.ps").substr(0, 4), "%!PS");
    EXPECT_EQ(fileText("chart.gif"), gif);
}

// An output directory that does not exist, and a map file that cannot be
// written after the GIF was: the export fails, the document is as before,
// and no file of the picture is left.
TEST_F(ExportTest, AFailedExportLeavesNoFileAndTheSettingsAsTheyWere) {
    ASSERT_EQ(freePage(true), 0);
    ASSERT_EQ(ggDevice("ps", "chart.ps"), 0);
    const DeviceSettings before = settingsOf(current());

    EXPECT_LT(ggExportGIFImageMap(5, "missing/chart"), 0);
    EXPECT_EQ(settingsOf(current()), before);
    EXPECT_FALSE(fileExists("missing"));

    ASSERT_EQ(::mkdir("chart.map", 0755), 0);
    EXPECT_LT(ggExportGIFImageMap(5, "chart"), 0);
    EXPECT_EQ(settingsOf(current()), before);
    EXPECT_FALSE(fileExists("chart.gif"));
    EXPECT_FALSE(fileExists("chart.html"));

    // With the way clear the same export succeeds.
    ASSERT_EQ(::rmdir("chart.map"), 0);
    EXPECT_EQ(ggExportGIFImageMap(5, "chart"), 0);
    EXPECT_TRUE(fileExists("chart.gif") && fileExists("chart.map") && fileExists("chart.html"));
}

// A document without a device of its own draws on the environment's device;
// after an export it does so again instead of drawing on the image device.
TEST_F(ExportTest, ADocumentWithoutADeviceGoesBackToTheEnvironmentsDevice) {
    ggEnd();  // the device environment is read when the library begins
    const ScopedEnv graf("GRAF", "trace");
    ASSERT_EQ(ggBegin(), 0);
    ASSERT_EQ(freePage(false), 0);
    ASSERT_EQ(ggDevice("", "after.trace"), 0);
    ASSERT_EQ(ggExportGIFImageMap(4, "chart"), 0);
    ASSERT_EQ(ggDraw(1), 0);
    EXPECT_EQ(fileText("after.trace").substr(0, 3), "mi ");
    EXPECT_EQ(JIsImage(), 0);
}

}  // namespace
}  // namespace qor::test
