// The bitmap export: BMP files of 1, 4, 8 and 24 bits per pixel decoded by
// Python's PIL with the palette and the pixels they must have, a depth the
// format does not have, and files that cannot be written.
#include "windows/bitmap_file.h"
#include "windows/builtin_driver.h"
#include "windows_test_support.h"

namespace qor::test {
namespace {

// Height stands first, as in the arguments of ggExportToBitmap; swapping the two would still
// compile.
constexpr int kHeight = 280, kWidth = 400;

// What PIL reads: the mode, the size, the colour table (empty without one)
// and the colours of the sample pixels, one per line.
constexpr const char *kReader = R"(
import sys
from PIL import Image
image = Image.open(sys.argv[1])
print(image.format, image.mode, image.size[0], image.size[1])
palette = image.getpalette() or []
print(" ".join(str(v) for v in palette))
rgb = image.convert("RGB")
for point in sys.argv[2:]:
    x, y = (int(v) for v in point.split(","))
    print(" ".join(str(v) for v in rgb.getpixel((x, y))))
)";

// The reader's output in parsed form. The palette is a flat list of red, green and blue values,
// and the samples stand in the order of kSamples, which lets the test compare them by index.
struct Decoded {
    std::string format, mode;
    int width = 0, height = 0;
    std::vector<int> palette;
    std::vector<Rgb> samples;
};

// Page points of the example page and their pixels in a 400 x 280 picture
// (the page fills it less a pixel on each side).
struct Sample {
    const char *what;
    // Page units on a page of 1000 by 700, with y growing upwards; a negative x marks the margin,
    // which pixelOf handles apart.
    int x, y;
    Rgb colour;
};
const Sample kSamples[] = {
    {"margin", -2, -2, kWhite},          {"chart background", 570, 280, kLightCyan},
    {"solid rectangle", 170, 420, kRed}, {"triangle", 700, 364, kMagenta},
    {"disc", 660, 210, kYellow},
};
// Scales the page to the 398 by 278 pixels inside the margin, truncating, and turns y over because
// image rows count from the top. For the solid rectangle, x = 1 + 170 * 398 / 1000 = 68 and y =
// 279 - 420 * 278 / 700 = 113, giving "68,113".
std::string pixelOf(const Sample &s) {
    if (s.x < 0) return "0,0";
    return std::to_string(1 + s.x * 398 / 1000) + "," + std::to_string(1 + 278 - s.y * 278 / 700);
}

// Runs the reader script with the path and one "x,y" argument per sample, then takes its output
// apart by line position: description, palette, samples. Any change to the order of the script's
// prints has to be matched here.
Decoded decodeWithPil(const std::string &path) {
    std::vector<std::string> arguments{"/usr/bin/python3", "-c", kReader, path};
    for (const Sample &s : kSamples) arguments.push_back(pixelOf(s));
    const ToolRun run = runTool(arguments);
    Decoded d;
    // The empty result returned here has no samples, so the caller's check of the sample count
    // stops the test before it indexes them.
    if (run.status != 0) {
        ADD_FAILURE() << "PIL cannot read " << path;
        return d;
    }
    std::istringstream lines(run.output);
    std::string line;
    std::getline(lines, line);
    std::istringstream(line) >> d.format >> d.mode >> d.width >> d.height;
    // An image without a palette prints a blank line here; it must still be consumed, or the
    // samples would be read one line off.
    std::getline(lines, line);
    std::istringstream values(line);
    for (int v; values >> v;) d.palette.push_back(v);
    while (std::getline(lines, line)) {
        Rgb c{};
        std::istringstream(line) >> c.red >> c.green >> c.blue;
        d.samples.push_back(c);
    }
    return d;
}

// The first colours of the built-in palette, as a colour table lists them.
std::vector<int> builtInTable(int entries) {
    const int palette[][3] = {{0, 0, 0},       {255, 0, 0},    {0, 255, 0},     {255, 255, 0},
                              {0, 0, 255},     {255, 0, 255},  {0, 255, 255},   {255, 255, 255},
                              {0, 0, 0},       {0, 0, 0},      {255, 0, 128},   {128, 255, 128},
                              {128, 64, 0},    {0, 128, 255},  {255, 128, 255}, {128, 255, 255},
                              {191, 191, 191}, {127, 127, 127}};
    // Three numbers per entry: 16 entries give 48 numbers and end before the two greys, while 256
    // entries give 768, with black for those past the 18 colours listed.
    std::vector<int> table;
    for (int i = 0; i < entries; ++i)
        for (int k = 0; k < 3; ++k)
            table.push_back(i < static_cast<int>(std::size(palette)) ? palette[i][k] : 0);
    return table;
}

// One colour depth and what PIL should report for it. An empty table means that the palette is not
// compared, and monochrome means that colours other than white are expected as black.
struct DepthCase {
    const char *name;
    int bits;
    const char *mode;
    std::vector<int> table;
    bool monochrome;
};

// GoogleTest finds this through the namespace of DepthCase, so the two have to stay in the same
// one.
void PrintTo(const DepthCase &c, std::ostream *os) {
    *os << c.name;
}

class BitmapDepth : public DriverTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(BitmapDepth, PilReadsThePaletteAndThePixels) {
    const DepthCase &c = GetParam();
    ASSERT_EQ(build_example_document(), 0);
    ASSERT_EQ(ggExportToBitmap("page.bmp", kHeight, kWidth, c.bits), 0);
    const Decoded d = decodeWithPil("page.bmp");
    EXPECT_EQ(d.format, "BMP");
    EXPECT_EQ(d.mode, c.mode);
    EXPECT_EQ(d.width, kWidth);
    EXPECT_EQ(d.height, kHeight);
    if (!c.table.empty()) {
        // Guards the iterator arithmetic below, and allows PIL to report more entries than the
        // table lists.
        ASSERT_GE(d.palette.size(), c.table.size());
        EXPECT_EQ(std::vector<int>(d.palette.begin(), d.palette.begin() + c.table.size()), c.table);
    }
    ASSERT_EQ(d.samples.size(), std::size(kSamples));
    for (std::size_t i = 0; i < std::size(kSamples); ++i) {
        // With one bit per pixel even the light cyan chart background is expected black; only the
        // white margin stays as it is.
        const Rgb expected =
            c.monochrome && kSamples[i].colour != kWhite ? kBlack : kSamples[i].colour;
        EXPECT_EQ(d.samples[i], expected) << kSamples[i].what;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, BitmapDepth,
                         ::testing::Values(DepthCase{"bits1", 1, "1", {}, true},
                                           DepthCase{"bits4", 4, "P", builtInTable(16), false},
                                           DepthCase{"bits8", 8, "P", builtInTable(256), false},
                                           DepthCase{"bits24", 24, "RGB", {}, false}),
                         CaseName());

TEST(BitmapMessages, NumbersHaveTheirFixedTexts) {
    struct {
        int number;
        const char *text;
    } cases[] = {{0, "Not a Windows DIB file!"},
                 {4, "Error opening file!"},
                 {21, "General Error on call to DIB function"},
                 {22, "Undefined Error!"},
                 {-1, "Undefined Error!"}};
    // Numbers without a text of their own, such as -1, share the text of 22.
    for (const auto &c : cases) EXPECT_EQ(windows::bitmapErrorMessage(c.number), c.text);
}

class BitmapExport : public DriverTest {};

// Unsupported depths are refused with -2 before drawing starts: neither a file nor a journal may
// exist afterwards.
TEST_F(BitmapExport, ADepthOfAnotherKindDrawsNothing) {
    ASSERT_EQ(build_example_document(), 0);
    for (int bits : {0, 2, 16, 32}) {
        EXPECT_EQ(ggExportToBitmap("page.bmp", kHeight, kWidth, bits), -2) << bits;
        EXPECT_FALSE(fileExists("page.bmp"));
    }
    EXPECT_EQ(windows::currentJournal(), nullptr) << "no picture was begun";
}

TEST_F(BitmapExport, AFileThatCannotBeWrittenIsNamedAndNotLeft) {
    ASSERT_EQ(build_example_document(), 0);
    ::testing::internal::CaptureStderr();
    // The directory does not exist, so opening the file fails. The message is the text of number 4
    // in the test above.
    EXPECT_EQ(ggExportToBitmap("missing/page.bmp", kHeight, kWidth, 24), -24);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error opening file!\n");
    EXPECT_FALSE(fileExists("missing/page.bmp"));
    EXPECT_EQ(ggExportToBitmap("page.bmp", 0, kWidth, 24), -3);
    // At 3 bytes per pixel this picture needs 40000 * 40000 * 3 = 4,800,000,000 bytes, more than
    // the 32-bit size field of a BMP file can hold. It is refused with the same code as a height
    // of 0.
    EXPECT_EQ(ggExportToBitmap("page.bmp", 40000, 40000, 24), -3);
    // A file that is there is replaced whole.
    writeFile("page.bmp", "old");
    EXPECT_EQ(ggExportToBitmap("page.bmp", kHeight, kWidth, 8), 0);
    // "BM" is the signature that opens a BMP file, so nothing of "old" is left at its start.
    EXPECT_EQ(readFile("page.bmp").substr(0, 2), "BM");
}

}  // namespace
}  // namespace qor::test
