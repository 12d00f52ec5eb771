// The built-in driver drawing into an application's Cairo context (device
// context mode): the example page and the gallery's bar chart on an image
// surface, compared with what they should show and with the GIF picture of
// the image driver; contexts that cannot be drawn into.
#include <cairo.h>
#include <gif_lib.h>

#include "device/device_errors.h"
#include "windows_test_support.h"

namespace qor::test {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 280;

// An image surface of the test with its context, drawn through mode 2.
class ContextPicture {
  public:
    ContextPicture(int width = kWidth, int height = kHeight, bool smooth = true)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
          cr_(cairo_create(surface_)) {
        if (!smooth) cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
        // A colour the driver must paint over.
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_paint(cr_);
    }
    ~ContextPicture() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    cairo_t *context() { return cr_; }
    Picture pixels() {
        cairo_surface_flush(surface_);
        Picture p;
        p.width = cairo_image_surface_get_width(surface_);
        p.height = cairo_image_surface_get_height(surface_);
        const unsigned char *data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        for (int r = 0; r < p.height; ++r)
            for (int c = 0; c < p.width; ++c) {
                std::uint32_t v = 0;
                std::memcpy(&v, data + r * stride + c * 4, 4);
                p.pixels.push_back({static_cast<int>((v >> 16) & 0xFF),
                                    static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)});
            }
        return p;
    }
    int draw() {
        const intptr_t cr = reinterpret_cast<intptr_t>(cr_);
        if (int r = ggWinDevDC("mwnc", cr, cr); r != 0) return r;
        return ggDraw(1);
    }

  private:
    cairo_surface_t *surface_;
    cairo_t *cr_;
};

Picture decodeGif(const std::string &path) {
    Picture p;
    int error = 0;
    GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) {
        ADD_FAILURE() << "giflib cannot decode " << path;
        if (gif != nullptr) DGifCloseFile(gif, &error);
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

// The 10:7 page fills the 400 x 280 picture less a pixel on every side: a
// page point (x, y) in thousandths lies near column 1 + 0.398 x and row
// 1 + 278 - 0.278 y.
int column(int x) {
    return 1 + x * 398 / 1000;
}
int row(int y) {
    return 1 + 278 - y * 278 / 700;
}

class DeviceContext : public DriverTest {};

TEST_F(DeviceContext, ExamplePageHasItsShapesWhereTheyBelong) {
    ASSERT_EQ(build_example_document(), 0);
    ContextPicture picture;
    ASSERT_EQ(picture.draw(), 0);
    const Picture p = picture.pixels();
    struct {
        const char *what;
        int x, y;
        Rgb colour;
    } samples[] = {
        {"chart background", 570, 400 * 7 / 10, kLightCyan},
        {"solid rectangle", 170, 600 * 7 / 10, kRed},
        {"triangle", 700, 520 * 7 / 10, kMagenta},
        {"disc", 660, 300 * 7 / 10, kYellow},
    };
    for (const auto &s : samples) EXPECT_EQ(p.at(column(s.x), row(s.y)), s.colour) << s.what;
    // The picture is painted over entirely: white margin, no black left.
    EXPECT_EQ(p.at(0, 0), kWhite);
    EXPECT_EQ(p.count(kBlack, 0, kWidth - 1, 0, 0), 0);
}

// Pixels of the GIF without a pixel of a close colour nearby in the
// driver's picture (the two map the page one pixel apart and stroke text
// with and without antialiasing).
double unmatchedShare(const Picture &gif, const Picture &ours) {
    constexpr int kRadius = 2;
    constexpr int kTolerance = 96;
    int unmatched = 0;
    for (int r = 0; r < gif.height; ++r)
        for (int c = 0; c < gif.width; ++c)
            if (ours.count(gif.at(c, r), c - kRadius, c + kRadius, r - kRadius, r + kRadius,
                           kTolerance) == 0)
                ++unmatched;
    return static_cast<double>(unmatched) / (gif.width * gif.height);
}

TEST_F(DeviceContext, PicturesAreTheImageDriversOnes) {
    for (auto build : {build_example_document, buildBarChart}) {
        ASSERT_EQ(ggNew(), 0);
        ASSERT_EQ(build(), 0);
        ASSERT_EQ(ggDevice("gif89a", "compare"), 0);
        ASSERT_EQ(ggDraw(1), 0);
        const Picture gif = decodeGif("compare.gif");
        ASSERT_EQ(gif.width, kWidth);
        ContextPicture picture(kWidth, kHeight, false);
        ASSERT_EQ(picture.draw(), 0);
        EXPECT_LT(unmatchedShare(gif, picture.pixels()), 0.005);
    }
}

TEST_F(DeviceContext, BarChartShowsItsBarsInTheSetColours) {
    ASSERT_EQ(buildBarChart(), 0);
    ContextPicture picture;
    ASSERT_EQ(picture.draw(), 0);
    const Picture p = picture.pixels();
    // The three regions' bars in the colours of data sets 1 to 3.
    for (Rgb colour : {kRed, kGreen, kYellow})
        EXPECT_GT(p.count(colour, 0, kWidth - 1, 0, kHeight - 1), 100) << colour;
}

// The extremes of the columns of colour c in rows r0..r1.
std::pair<int, int> columnsOf(const Picture &p, Rgb c, int r0, int r1, int tolerance) {
    int first = p.width, last = -1;
    for (int r = r0; r <= r1; ++r)
        for (int k = 0; k < p.width; ++k)
            if (near(p.at(k, r), c, tolerance)) {
                first = std::min(first, k);
                last = std::max(last, k);
            }
    return {first, last};
}

// A text in a font of the device, by face name, is measured by the driver:
// its box fits the letters drawn, not a count of character widths.
TEST_F(DeviceContext, DeviceFontTextSitsInABoxOfItsMeasuredWidth) {
    enum { FreePage = 5, Yellow = 3, Blue = 4, Black = 8, Left = 1, Bottom = 1 };
    ASSERT_EQ(ggChartType(FreePage, 0, 1, 0), 0);
    ASSERT_EQ(ggTextFace("DejaVu Serif", 0, Black), 0);
    ASSERT_EQ(ggTextJustification(Left, Bottom), 0);
    ASSERT_EQ(ggTextSize(60), 0);
    ASSERT_EQ(ggTextBox(Yellow, Blue, 0), 0);
    ASSERT_EQ(ggTextLine(1, "Wide text here", 100, 500), 0);
    ContextPicture picture(800, 560, false);
    ASSERT_EQ(picture.draw(), 0);
    const Picture p = picture.pixels();
    const auto box = columnsOf(p, kYellow, 0, p.height - 1, 0);
    const auto letters = columnsOf(p, kBlack, 0, p.height - 1, 0);
    ASSERT_LT(box.first, box.second);
    ASSERT_LT(letters.first, letters.second);
    // The box holds the letters with a margin of a quarter of the face's
    // widest character on each side: more than the quarter of the style's
    // character width (12 thousandths, under 10 pixels) that the stroke
    // fonts get, and the same on both sides.
    EXPECT_LT(box.first, letters.first);
    EXPECT_GT(box.second, letters.second);
    EXPECT_GT(letters.first - box.first, 16);
    EXPECT_LT(letters.first - box.first, 40);
    EXPECT_NEAR(box.second - letters.second, letters.first - box.first, 6);
}

// The rows of colour c.
std::pair<int, int> rowsOf(const Picture &p, Rgb c) {
    int first = p.height, last = -1;
    for (int r = 0; r < p.height; ++r)
        for (int k = 0; k < p.width; ++k)
            if (p.at(k, r) == c) {
                first = std::min(first, r);
                last = std::max(last, r);
            }
    return {first, last};
}

// Device text (quality 2) of the shipped devices takes the size of its
// style: a 50-thousandths text on an 800-pixel page is about 40 pixels high,
// its capitals about 29.
TEST_F(DeviceContext, DeviceTextHasTheSizeOfItsStyle) {
    enum { FreePage = 5, DeviceText = 2, Black = 8, VectorFont = 0 };
    ASSERT_EQ(ggChartType(FreePage, 0, 1, 0), 0);
    ASSERT_EQ(ggTxtq(DeviceText), 0);
    ASSERT_EQ(ggTextFont(VectorFont, 0, Black), 0);
    ASSERT_EQ(ggTextSize(50), 0);
    ASSERT_EQ(ggTextLine(1, "HEIGHT", 500, 500), 0);
    ContextPicture picture(800, 560, false);
    ASSERT_EQ(picture.draw(), 0);
    const auto rows = rowsOf(picture.pixels(), kBlack);
    EXPECT_GT(rows.second - rows.first, 20);
    EXPECT_LT(rows.second - rows.first, 40);
}

TEST_F(DeviceContext, ContextsThatCannotBeDrawnIntoAreAClearError) {
    ASSERT_EQ(build_example_document(), 0);
    cairo_surface_t *finished = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
    cairo_t *dead = cairo_create(finished);
    cairo_surface_finish(finished);
    cairo_paint(dead);  // drawing on a finished surface puts the context in error
    ASSERT_NE(cairo_status(dead), CAIRO_STATUS_SUCCESS);
    const intptr_t cases[] = {0, reinterpret_cast<intptr_t>(dead)};
    for (intptr_t context : cases) {
        ASSERT_EQ(ggWinDevDC("mwnc", 0, context), 0);
        EXPECT_EQ(ggDraw(1), -5);
    }
    cairo_destroy(dead);
    cairo_surface_destroy(finished);
}

}  // namespace
}  // namespace qor::test
