// The driver module driven as the device layer drives it: loaded with dlopen,
// every function looked up by name and called with a count and an argument
// vector. The GIF is judged by giflib, the map file byte for byte.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gif_decoding.h"
#include "qordriver.h"
#include "scratch_support.h"

namespace qor::images {
namespace {

using test::Rgb;

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};

// One argument: an integer or a text.
struct Arg {
    // The constructors are implicit, so a braced argument list can mix integers and texts; the
    // entry's type field tells the driver which of the two the value is.
    Arg(int v) : entry{QOR_ARG_INTEGER, static_cast<intptr_t>(v)} {}
    Arg(std::nullptr_t) : entry{QOR_ARG_STRING, 0} {}
    // Stores the address and copies nothing, so the text must outlive the driver call.
    Arg(const char *s) : entry{QOR_ARG_STRING, reinterpret_cast<intptr_t>(s)} {}
    Arg(const std::string &s) : Arg(s.c_str()) {}
    ArgEntry entry;
};

class DriverModule {
  public:
    DriverModule() {
        // RTLD_NOW resolves the module's functions at once, so an unresolved one makes the load
        // fail here and not in the middle of a test. A constructor cannot use the ASSERT macros,
        // hence the non-fatal failure.
        handle_ = ::dlopen(QOR_BUILD_DIR "/lib/qorimages.so", RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) ADD_FAILURE() << ::dlerror();
    }
    ~DriverModule() {
        if (handle_ != nullptr) ::dlclose(handle_);
    }
    DriverModule(const DriverModule &) = delete;
    DriverModule &operator=(const DriverModule &) = delete;

    // Looks the function up as the device layer does and calls it.
    void call(const char *name, std::initializer_list<Arg> args = {}) {
        std::vector<ArgEntry> entries;
        for (const Arg &a : args) entries.push_back(a.entry);
        callRaw(name, static_cast<int32_t>(entries.size()), entries.data());
    }
    // Count and vector are passed on as they are, so a test can send a pair that disagrees, such
    // as 5 with a null vector. A failed ASSERT leaves just this function, and the calling test
    // goes on.
    void callRaw(const char *name, int32_t count, const ArgEntry *entries) {
        auto function = reinterpret_cast<QorDriverFunction>(::dlsym(handle_, name));
        ASSERT_NE(function, nullptr) << name;
        function(count, entries);
    }

  private:
    void *handle_ = nullptr;
};

// Coordinates go to the driver in caller units, 32768 of them across the picture's width: 32768 /
// 256 = 128 to a pixel at the default size, 512 at width 64 and 1 at width 32768. A test that
// chooses another width must allow for that.
class DriverTest : public ::testing::Test {
  protected:
    // Image 256 x 128: one pixel is 128 caller units.
    static constexpr int kUnit = 128;

    // Height comes before width, here and in the driver's arguments. 99 is passed as the
    // transparent colour index, which later colour calls use to ask for transparency.
    void init(int kind, const std::string &output = "chart.old.gif", int height = 128,
              int width = 256, int interlace = 0, const char *defaultLabel = "http://d/") {
        driver_.call("_Init", {"gif89aim", output, kind, height, width, 0, 1, 1, interlace, 99,
                               defaultLabel});
    }
    void color(const char *function, int index, int r, int g, int b) {
        driver_.call(function, {index, r, g, b});
    }
    // A polygon given in pixels, its last vertex through _EndPolygon.
    void polygon(std::vector<std::pair<int, int>> pixels) {
        driver_.call("_BeginPolygon");
        // Stops before the last vertex, which _EndPolygon takes below. The list must hold at least
        // one vertex, because back() needs one.
        for (std::size_t i = 0; i + 1 < pixels.size(); ++i)
            driver_.call("_MidPolygon", {pixels[i].first * kUnit, pixels[i].second * kUnit});
        driver_.call("_EndPolygon", {pixels.back().first * kUnit, pixels.back().second * kUnit});
    }
    // A polyline as the kernel sends it: every point through _MidPolyline.
    void polyline(std::vector<std::pair<int, int>> pixels, int unit = kUnit) {
        driver_.call("_BeginPolyline", {pixels[0].first * unit, pixels[0].second * unit});
        // The first point is sent twice, once to begin the line and again here.
        for (const auto &p : pixels)
            driver_.call("_MidPolyline", {p.first * unit, p.second * unit});
        driver_.call("_EndPolyline");
    }
    static bool exists(const std::string &path) { return ::access(path.c_str(), F_OK) == 0; }
    static std::string fileText(const std::string &path) {
        auto bytes = test::readFileBytes(path);
        return {bytes.begin(), bytes.end()};
    }

    ::qor::test::ScratchDirectory scratch_;
    DriverModule driver_;
};

TEST_F(DriverTest, ChartPictureWithRegions) {
    init(4);
    color("_SetBackground", 0, 0, 0, 0);
    color("_ChangeColor", 1, 0, 0, 0);
    color("_ChangeFillColor", 2, 255, 0, 0);
    // The second argument picks what becomes of the shape: with 0 it is painted and recorded as a
    // region, with 1 it is a region alone, as the triangle below shows.
    driver_.call("_BeginMap", {"http://a/bar1", 0});
    polygon({{10, 10}, {50, 10}, {50, 40}, {10, 40}});
    driver_.call("_EndMap");
    color("_ChangeFillColor", 3, 0, 0, 255);
    driver_.call("_BeginMap", {"http://a/hidden", 1});
    polygon({{100, 10}, {140, 10}, {120, 40}});
    driver_.call("_EndMap");
    color("_ChangeColor", 4, 0, 255, 0);
    // 384 caller units are 3 pixels, so the line at row 100 covers rows 99 to 101. The later width
    // of 0 means one pixel.
    driver_.call("_ChangeLinewidth", {3 * kUnit});
    driver_.call("_MoveToPoint", {0, 0});
    polyline({{10, 100}, {200, 100}});
    driver_.call("_ChangeLinewidth", {0});
    color("_ChangeColor", 5, 0, 0, 0);
    color("_ChangeFillColor", 99, 10, 20, 30);  // the transparent index
    driver_.call("_BeginMap", {"http://a/clear", 0});
    polygon({{150, 60}, {200, 60}, {200, 90}, {150, 90}});
    driver_.call("_EndMap");
    driver_.call("_Terminate");

    // The output name is cut at its first dot, so chart.old.gif gives chart.gif and chart.map.
    EXPECT_FALSE(exists("chart.old.gif"));
    auto gif = test::decodeGifFile("chart.gif");
    ASSERT_TRUE(gif.has_value());
    EXPECT_EQ(gif->version, "89a");
    EXPECT_EQ(gif->width, 256);
    EXPECT_EQ(gif->height, 128);
    EXPECT_EQ(gif->color(0, 0), kWhite);
    EXPECT_EQ(gif->color(30, 25), kRed);     // the bar's interior
    EXPECT_EQ(gif->color(10, 25), kBlack);   // its outline
    EXPECT_EQ(gif->color(120, 20), kWhite);  // region only: never painted
    for (int row : {99, 100, 101}) EXPECT_EQ(gif->color(100, row), kGreen) << row;
    EXPECT_EQ(gif->color(100, 98), kWhite);
    EXPECT_EQ(gif->color(100, 102), kWhite);
    ASSERT_GE(gif->transparentIndex, 0);
    EXPECT_EQ(gif->index(175, 75), gif->transparentIndex);
    EXPECT_EQ(gif->color(150, 75), kBlack);

    // Regions come out newest first, after the default line. A four-cornered shape with upright
    // sides is reduced to rect and two opposite corners; the triangle keeps its vertices as poly.
    // Lines end in CR LF.
    EXPECT_EQ(fileText("chart.map"),
              "default http://d/\r\n"
              "rect http://a/clear 150,60 200,90\r\n"
              "poly http://a/hidden 100,10 140,10 120,40\r\n"
              "rect http://a/bar1 10,10 50,40\r\n");
}

struct KindCase {
    const char *name;
    int kind;
    const char *version;  // null: no GIF file
    bool map;
    friend void PrintTo(const KindCase &c, std::ostream *os) { *os << c.name; }
};

const KindCase kKindCases[] = {
    {"Gif87a", 0, "87a", false},          {"Gif89a", 1, "89a", false},
    {"MapOnly", 2, nullptr, true},        {"Gif87aAndMap", 3, "87a", true},
    {"Gif89aAndMap", 4, "89a", true},     {"UnknownKind", 7, nullptr, false},
    {"NegativeKind", -1, nullptr, false},
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test beside the one of DriverTest.
class OutputKinds : public DriverTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(OutputKinds, WriteTheirFiles) {
    const KindCase &c = GetParam();
    init(c.kind, "out");
    driver_.call("_BeginMap", {"U", 0});
    polygon({{1, 1}, {5, 1}, {5, 5}});
    driver_.call("_EndMap");
    driver_.call("_Terminate");
    auto gif = test::decodeGifFile("out.gif");
    ASSERT_EQ(gif.has_value(), c.version != nullptr);
    ASSERT_EQ(exists("out.gif"), c.version != nullptr);
    if (gif) {
        EXPECT_EQ(gif->version, c.version);
    }
    ASSERT_EQ(exists("out.map"), c.map);
    if (c.map) {
        EXPECT_EQ(fileText("out.map"), "default http://d/\r\npoly U 1,1 5,1 5,5\r\n");
    }
    // Everything after the end is harmless.
    polygon({{1, 1}, {5, 1}, {5, 5}});
    driver_.call("_Terminate");
}

INSTANTIATE_TEST_SUITE_P(Kinds, OutputKinds, ::testing::ValuesIn(kKindCases),
                         qor::test::CaseName());

// The file-creation mask of the process for a scope.
class ScopedUmask {
  public:
    // umask sets the new mask and returns the old one, kept for the destructor. The mask belongs
    // to the whole process, so leaving it changed would affect the tests that follow.
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }
    ScopedUmask(const ScopedUmask &) = delete;
    ScopedUmask &operator=(const ScopedUmask &) = delete;

  private:
    mode_t previous_;
};

TEST_F(DriverTest, FilesGetTheModeTheUmaskLeaves) {
    constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;
    constexpr mode_t kEveryoneReadWrite = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    constexpr mode_t kNoMask = 0;
    constexpr mode_t kGroupReadsOthersNothing = S_IWGRP | S_IRWXO;
    for (mode_t mask : {kNoMask, kGroupReadsOthersNothing}) {
        std::string name = "mask" + std::to_string(mask);
        {
            // Both calls must lie in this scope: the picture file is opened by _Init but the map
            // file not before _Terminate, and each takes the mask in force when it is created.
            ScopedUmask scoped(mask);
            init(4, name);
            driver_.call("_Terminate");
        }
        for (const std::string &file : {name + ".gif", name + ".map"}) {
            struct stat written {};
            ASSERT_EQ(::stat(file.c_str(), &written), 0) << file;
            // Files start from 0666 and the umask takes bits away: mask 0 leaves 0666, and 0027
            // leaves 0640. The AND with the permission bits drops the file type that st_mode also
            // holds.
            EXPECT_EQ(written.st_mode & kPermissionBits, kEveryoneReadWrite & ~mask) << file;
        }
    }
}

TEST_F(DriverTest, InterlacedPictureDecodesToTheSamePixels) {
    for (int interlace : {0, 1}) {
        init(1, interlace != 0 ? "interlaced" : "plain", 128, 256, interlace);
        color("_ChangeFillColor", 2, 255, 0, 0);
        polygon({{3, 5}, {200, 17}, {90, 120}});
        driver_.call("_Terminate");
    }
    auto plain = test::decodeGifFile("plain.gif");
    auto interlaced = test::decodeGifFile("interlaced.gif");
    ASSERT_TRUE(plain && interlaced);
    EXPECT_FALSE(plain->interlaced);
    EXPECT_TRUE(interlaced->interlaced);
    EXPECT_EQ(plain->pixels, interlaced->pixels);
    // This point lies inside the triangle, so the two pictures are not equal merely by being
    // blank.
    EXPECT_EQ(plain->color(90, 40), kRed);
}

TEST_F(DriverTest, AShapeKeepsThePenItWasBegunWith) {
    init(1, "pen");
    color("_ChangeFillColor", 2, 255, 0, 0);
    driver_.call("_BeginPolygon");
    // Arrives after _BeginPolygon, which has already taken the red fill for this shape, so (35,
    // 20) inside the triangle is red.
    color("_ChangeFillColor", 3, 0, 0, 255);
    driver_.call("_MidPolygon", {10 * kUnit, 10 * kUnit});
    driver_.call("_MidPolygon", {40 * kUnit, 10 * kUnit});
    driver_.call("_EndPolygon", {40 * kUnit, 40 * kUnit});
    driver_.call("_Terminate");
    auto gif = test::decodeGifFile("pen.gif");
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->color(35, 20), kRed);
}

TEST_F(DriverTest, OnePointShapesAndBackgroundCallsChangeNothing) {
    for (const char *name : {"quiet", "busy"}) {
        init(4, name);
        if (std::string(name) == "busy") {
            color("_SetBackground", 7, 1, 2, 3);
            driver_.call("_BeginMap", {"U", 0});
            driver_.call("_BeginPolyline", {5 * kUnit, 5 * kUnit});
            driver_.call("_EndPolyline");
            driver_.call("_BeginPolygon");
            driver_.call("_EndPolygon", {5 * kUnit, 5 * kUnit});
            driver_.call("_EndMap");
        }
        driver_.call("_Terminate");
    }
    // Compared byte for byte, so even an extra palette entry for the background colour 1, 2, 3
    // would show.
    EXPECT_EQ(test::readFileBytes("quiet.gif"), test::readFileBytes("busy.gif"));
    EXPECT_EQ(fileText("quiet.map"), fileText("busy.map"));
}

TEST_F(DriverTest, LineWidthIsScaledAndAtLeastOnePixel) {
    // 32768 columns, the widest image whose caller units are pixels: the
    // scale is 1 and width 5 stays 5.
    init(1, "wide", 8, 32768);
    color("_ChangeColor", 1, 255, 0, 0);
    driver_.call("_ChangeLinewidth", {5});
    polyline({{100, 5}, {200, 5}}, 1);
    driver_.call("_ChangeLinewidth", {0});
    polyline({{300, 5}, {400, 5}}, 1);
    driver_.call("_Terminate");
    auto gif = test::decodeGifFile("wide.gif");
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->width, 32768);
    std::vector<int> wideRows;
    std::vector<int> thinRows;
    for (int row = 0; row < 8; ++row) {
        // Column 150 crosses the first line and 350 the second. Width 5 reaches two rows to each
        // side of row 5, so 3 to 7, which just fits the 8 rows; width 0 leaves row 5 alone.
        if (gif->color(150, row) == kRed) wideRows.push_back(row);
        if (gif->color(350, row) == kRed) thinRows.push_back(row);
    }
    // At scale 1 the lines lie on row 5, where the caller put them.
    EXPECT_EQ(wideRows, (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(thinRows, (std::vector<int>{5}));
}

TEST_F(DriverTest, ColourComponentsAreClampedAndTheTransparentIndexWins) {
    init(1, "colours");
    color("_ChangeFillColor", 2, 300, 70000, 20);
    polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    color("_ChangeFillColor", 99, 255, 0, 0);
    polygon({{20, 0}, {30, 0}, {30, 10}, {20, 10}});
    driver_.call("_Terminate");
    auto gif = test::decodeGifFile("colours.gif");
    ASSERT_TRUE(gif);
    // 70000 arrives as its low 16 bits, 4464, and is clamped too.
    EXPECT_EQ(gif->color(5, 5), (Rgb{255, 255, 20}));
    EXPECT_EQ(gif->index(25, 5), gif->transparentIndex);
}

TEST_F(DriverTest, ANewInitCompletesTheOpenPicture) {
    init(4, "first");
    // No _EndMap and no _Terminate follow before the second _Init, which has to finish the first
    // picture and write both its files, region included.
    driver_.call("_BeginMap", {"U", 0});
    polygon({{1, 1}, {5, 1}, {5, 5}});
    init(4, "second");
    driver_.call("_Terminate");
    EXPECT_TRUE(test::decodeGifFile("first.gif").has_value());
    EXPECT_EQ(fileText("first.map"), "default http://d/\r\npoly U 1,1 5,1 5,5\r\n");
    EXPECT_TRUE(test::decodeGifFile("second.gif").has_value());
}

TEST_F(DriverTest, AnOutputDirectoryThatDoesNotExistIsReported) {
    try {
        // Kind 4 writes a picture, whose file is opened within _Init, so the error comes from
        // there.
        init(4, "missing/chart.gif");
        FAIL() << "no exception";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Could not open the missing/chart.gif file");
    }
    // No picture exists: further calls do nothing.
    polygon({{1, 1}, {5, 1}, {5, 5}});
    driver_.call("_Terminate");
    // Kind 2 writes just a map, so _Init succeeds and the missing directory is noticed when
    // _Terminate opens the file.
    init(2, "missing/regions");
    try {
        driver_.call("_Terminate");
        FAIL() << "no exception";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Could not open the missing/regions.map file");
    }
}

TEST_F(DriverTest, BadInputIsClippedClampedOrIgnored) {
    // Shape, colour and map calls before any _Init.
    polygon({{1, 1}, {5, 1}, {5, 5}});
    color("_ChangeColor", 1, 2, 3, 4);
    driver_.call("_BeginMap", {nullptr, 1});
    driver_.call("_EndMap");
    driver_.call("_ChangeLinewidth", {7});
    driver_.call("_Terminate");

    // No output name at all.
    driver_.call("_Init", {"gif89aim", nullptr, 4, 100, 100});
    polygon({{1, 1}, {5, 1}, {5, 5}});
    driver_.call("_Terminate");
    EXPECT_FALSE(exists(".gif"));

    // Integers where texts belong are no addresses.
    driver_.call("_Init", {12345, 0x1000, 4, 100, 100, 0, 0, 0, 0, 0, 0x2000});
    // Sent with the integer type, so the driver must look at the type before it uses the value as
    // a pointer; 0x3000 is no text it could read.
    driver_.call("_BeginMap", {0x3000, 0});
    polygon({{1, 1}, {5, 1}, {5, 5}});
    driver_.call("_Terminate");

    // Sizes of 0, negative and beyond the GIF limit.
    init(1, "zero", 0, -5);
    polygon({{0, 0}, {1, 0}, {1, 1}});
    driver_.call("_Terminate");
    init(1, "huge", 1, 70000);
    driver_.call("_Terminate");
    auto zero = test::decodeGifFile("zero.gif");
    auto huge = test::decodeGifFile("huge.gif");
    ASSERT_TRUE(zero && huge);
    // Height 0 and width -5 both come up to 1, which gives a picture of one pixel.
    EXPECT_EQ(zero->width * zero->height, 1);
    // A GIF stores its width in 16 bits, so 70000 is held to 65535, the largest value that fits.
    EXPECT_EQ(huge->width, 65535);

    // Extreme coordinates and widths, short and null argument vectors, null
    // texts, nested begins.
    // 64 x 64: one pixel is 512 caller units.
    init(4, "extreme", 64, 64, 0, nullptr);
    constexpr int32_t kMax = INT32_MAX;
    constexpr int32_t kMin = INT32_MIN;
    // The distance from INT32_MIN to INT32_MAX does not fit in 32 bits, and INT32_MIN has no
    // positive counterpart there, so these values reach the cases where plain 32-bit arithmetic
    // would overflow.
    for (int32_t width : {0, -5, 1000000000, kMax, kMin}) {
        driver_.call("_ChangeLinewidth", {width});
        driver_.call("_BeginPolyline", {kMin, kMin});
        driver_.call("_MidPolyline", {kMax, kMax});
        driver_.call("_MidPolyline", {kMin, kMax});
        driver_.call("_EndPolyline");
        driver_.call("_BeginPolygon");
        driver_.call("_MidPolygon", {kMin, 0});
        driver_.call("_MidPolygon", {kMax, 100});
        driver_.call("_EndPolygon", {0, kMax});
    }
    driver_.call("_BeginMap", {nullptr, 0});
    driver_.call("_BeginPolygon");
    driver_.call("_BeginPolyline", {1, 1});  // abandons the open polygon
    driver_.call("_MidPolyline", {});
    driver_.callRaw("_MidPolyline", 5, nullptr);
    driver_.callRaw("_ChangeColor", 4, nullptr);
    // The open shape is a polyline by now, so this end has no polygon to close and no region
    // results.
    driver_.call("_EndPolygon");
    driver_.call("_BeginMap", {"L", 0});
    // polygon() multiplies by 128, but a pixel is 512 units at this size: 1 becomes 128 units and
    // pixel 0, 5 becomes 640 units and pixel 1. The map line below therefore reads 0,0 1,0 1,1.
    polygon({{1, 1}, {5, 1}, {5, 5}});
    driver_.call("_BeginMap", {""});
    polygon({{1, 1}, {5, 1}, {5, 5}});
    driver_.call("_EndMap");
    driver_.call("_Terminate");
    auto extreme = test::decodeGifFile("extreme.gif");
    ASSERT_TRUE(extreme);
    EXPECT_EQ(extreme->width, 64);
    // No default line appears, because _Init was given a null default text.
    EXPECT_EQ(fileText("extreme.map"), "poly L 0,0 1,0 1,1\r\n");
}

}  // namespace
}  // namespace qor::images
