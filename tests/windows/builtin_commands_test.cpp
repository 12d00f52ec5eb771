// The built-in driver's commands: chosen by the sum of their two letters,
// recorded in the journal of the picture's window with whole texts, and
// executed on the drawing surface with the picture's mapping, the text
// alignment of the text styles and the hot-region flags of image devices.
#include "windows/builtin_commands.h"

#include <string>
#include <vector>

#include "device/device_dispatcher.h"
#include "test_support.h"
#include "windows/builtin_driver.h"
#include "windows/command_journal.h"
#include "windows/font_families.h"

namespace qor::test {
namespace {

using device::integerArgument;
using device::stringArgument;
using windows::BuiltinCommand;

// The strict comparison also rules out equal sums; two commands with one sum could not be told
// apart.
TEST(BuiltinCommands, TableIsSortedBySum) {
    for (std::size_t i = 1; i < std::size(windows::kBuiltinCommands); ++i)
        EXPECT_LT(windows::kBuiltinCommands[i - 1].sum, windows::kBuiltinCommands[i].sum);
}

// A command is found by adding its two character codes: I + N = 73 + 78 = 151 and J + M = 74 + 77
// = 151, so both start a picture. TO (163) and TS (167) have different sums but name the same
// command. Where found is false, the command in the row is a filler and is not compared.
TEST(BuiltinCommands, AnyPairWithTheSumNamesTheCommand) {
    struct {
        const char *letters;
        bool found;
        BuiltinCommand command;
    } cases[] = {
        {"IN", true, BuiltinCommand::StartOfPicture}, {"JM", true, BuiltinCommand::StartOfPicture},
        {"SR", true, BuiltinCommand::Mapping},        {"RS", true, BuiltinCommand::Mapping},
        {"TO", true, BuiltinCommand::TextPosition},   {"TS", true, BuiltinCommand::TextPosition},
        {"PA", true, BuiltinCommand::Message},        {"AA", false, BuiltinCommand::PenWidth},
        {"zz", false, BuiltinCommand::PenWidth},
    };
    for (const auto &c : cases) {
        const windows::BuiltinCommandInfo *info =
            windows::findBuiltinCommand(c.letters[0], c.letters[1]);
        ASSERT_EQ(info != nullptr, c.found) << c.letters;
        if (info != nullptr) {
            EXPECT_EQ(info->command, c.command) << c.letters;
        }
    }
}

// What reached the drawing surface, one line per drawing.
class RecordingSurface final : public windows::DrawingSurface {
  public:
    std::vector<std::string> drawn;
    // Copied out of the span, whose points belong to the caller and need not outlive the call.
    // Polygons and polylines replace it; segments do not.
    std::vector<windows::PixelPoint> lastPoints;
    // The pen, font and alignments hold just the latest value given, so a test reads them after
    // the drawing it is interested in.
    windows::Pen pen{};
    windows::Font font;
    windows::HorizontalAlignment horizontal{};
    windows::VerticalAlignment vertical{};

    void clear(windows::PixelPoint, int width, int height, windows::Colour) override {
        drawn.push_back("clear " + std::to_string(width) + "x" + std::to_string(height));
    }
    void setPen(const windows::Pen &p) override { pen = p; }
    void setBrush(windows::Colour) override {}
    void setFont(const windows::Font &f) override { font = f; }
    void polygon(std::span<const windows::PixelPoint> points) override {
        lastPoints.assign(points.begin(), points.end());
        drawn.push_back("polygon " + std::to_string(points.size()));
    }
    void polyline(std::span<const windows::PixelPoint> points) override {
        lastPoints.assign(points.begin(), points.end());
        drawn.push_back("polyline " + std::to_string(points.size()));
    }
    void segment(windows::PixelPoint, windows::PixelPoint) override { drawn.push_back("segment"); }
    void text(windows::PixelPoint, std::string_view text, windows::Colour,
              windows::HorizontalAlignment h, windows::VerticalAlignment v) override {
        horizontal = h;
        vertical = v;
        drawn.push_back("text " + std::string(text));
    }
    windows::TextExtent textExtent(std::string_view text) override {
        // Fixed sizes, independent of the font, make the expected metrics the same on any machine.
        return {static_cast<int>(text.size()) * 10, 20};
    }
    int widestCharacter() override { return 12; }
};

// A picture of 1000 by 700 pixels drawn into a recording surface, as the
// export's pictures are: the built-in devices' 10000 by 7000 device units map
// to it at 10.02 and 10.03 units per pixel, with a pixel of margin.
class DriverCommands : public ::testing::Test {
  protected:
    // With a pixel of margin on each side, 998 by 698 pixels remain, which gives 10000 / 998 =
    // 10.02 and 7000 / 698 = 10.03 device units per pixel.
    static constexpr int kWidth = 1000, kHeight = 700;

    // Brings the driver to the state of a freshly begun picture: mode and device settings first,
    // then the surface, then the commands IN and SR. The default image type -1 draws both inside
    // and outside hot regions.
    void start(int imageType = -1) {
        windows::prepareDriverMode({2, 0, 0, "mw", "", false});
        windows::setDeviceSettings({"test", false, 0, 0, 640, 480, 10000, 7000, imageType});
        // A test may call start again; emplace destroys the previous attachment before it makes
        // the new one.
        attached_.emplace(surface, kWidth, kHeight, false);
        command("IN");
        // The extents are in place before SR, the mapping command, runs.
        windows::setMappingExtents({10000, -7000});
        command("SR");
    }
    void command(const char *letters, std::initializer_list<ArgEntry> arguments = {}) {
        // The span only refers to the initializer list, which lives until the caller's full
        // expression ends, so it is valid for the length of this call.
        windows::builtinCommand(letters,
                                std::span<const ArgEntry>(arguments.begin(), arguments.size()));
    }
    // Draws one line from (0, 0) to (5000, 3500). PJ and PE name the same point, and the surface
    // receives it once: two points in all.
    void polyline() {
        command("PB", {integerArgument(0), integerArgument(0), integerArgument(2)});
        command("PJ", {integerArgument(5000), integerArgument(3500)});
        command("PE", {integerArgument(5000), integerArgument(3500)});
    }
    // Walks the journal from its first word, since read returns the position of the following
    // record, or 0 when it cannot read one. The check for 0 keeps the loop from starting over at
    // the beginning. Without a journal the list is empty.
    std::vector<int> journalSums() {
        std::vector<int> sums;
        const windows::CommandJournal *journal = windows::currentJournal();
        windows::CommandJournal::Record record;
        for (std::size_t at = 0; journal != nullptr && at < journal->words().size();) {
            at = journal->read(at, record);
            if (at == 0) break;
            sums.push_back(record.sum);
        }
        return sums;
    }

    // Declared before attached_ and so destroyed after it: the attachment is gone before the
    // surface it refers to.
    RecordingSurface surface;

  private:
    std::optional<windows::AttachedSurface> attached_;
};

TEST_F(DriverCommands, JournalKeepsWholeTextsAndNoWait) {
    start();
    const std::string longText(1000, 'x');
    command("CC", {integerArgument(7), integerArgument(70000), integerArgument(-5),
                   integerArgument(255)});
    command("TX", {stringArgument(longText.c_str())});
    command("PA hold on", {});
    command("QQ", {});  // no such command
    // SR is 83 + 82 = 165, CC is 134 and TX is 172. IN begins the journal without being recorded
    // in it, and neither the message PA nor the unknown QQ leaves a record.
    EXPECT_EQ(journalSums(), (std::vector<int>{165, 134, 172}));
    windows::CommandJournal::Record record;
    const windows::CommandJournal &journal = *windows::currentJournal();
    // Records can only be reached in order: the first read passes over SR, the second fills record
    // with CC, and the third overwrites it with TX.
    std::size_t next = journal.read(0, record);
    next = journal.read(next, record);
    ASSERT_NE(next, 0u);
    EXPECT_EQ(record.arguments[1].value, 70000 - 65536);  // 16 bits, sign-extended
    EXPECT_EQ(record.arguments[2].value, -5);
    ASSERT_NE(journal.read(next, record), 0u);
    // For a text argument the value holds the address of the characters.
    EXPECT_EQ(reinterpret_cast<const char *>(record.arguments[0].value), longText);
    EXPECT_EQ(surface.drawn.back(), "text " + longText);

    command("JM");  // another pair for the start of picture begins a new journal
    // JM itself is not recorded either. journalSums asks for the current journal again instead of
    // using the reference taken above.
    EXPECT_TRUE(journalSums().empty());
}

// Styles 1 to 3 run from left to right and from bottom to top. The last row uses values outside
// that range straight after Right and Top, which shows that an unknown style goes back to Left and
// Bottom and does not keep the previous one.
TEST_F(DriverCommands, TextAlignmentIsTheTextStyles) {
    using H = windows::HorizontalAlignment;
    using V = windows::VerticalAlignment;
    struct {
        int horizontal, vertical;
        H h;
        V v;
    } cases[] = {{1, 1, H::Left, V::Bottom},
                 {2, 2, H::Centre, V::Middle},
                 {3, 3, H::Right, V::Top},
                 {0, 9, H::Left, V::Bottom}};
    start();
    for (const auto &c : cases) {
        command("TJ", {integerArgument(c.horizontal), integerArgument(c.vertical)});
        // The surface is told the alignment along with a text, so TJ shows its effect only once
        // something is written.
        command("TX", {stringArgument("t")});
        EXPECT_EQ(surface.horizontal, c.h) << c.horizontal;
        EXPECT_EQ(surface.vertical, c.v) << c.vertical;
    }
}

// Type 2 leaves out what lies outside a region, and type 4 leaves out what lies in an ordinary
// region (n 1) but still draws the part with n 0. Type -1 draws all three.
TEST_F(DriverCommands, ImageDevicesDrawAsTheirHotRegionsSay) {
    // Polylines drawn outside a region, in a region (n 1) and in a
    // region-only part (n 0), by image type.
    struct {
        int imageType;
        bool outside, inRegion, inRegionOnlyPart;
    } cases[] = {{-1, true, true, true}, {2, false, true, true}, {4, true, false, true}};
    for (const auto &c : cases) {
        surface.drawn.clear();
        start(c.imageType);
        // Reports whether a step added a drawing by comparing the length of the list before and
        // after, so entries made by start do not count.
        auto drawnBy = [&](auto draw) {
            const std::size_t before = surface.drawn.size();
            draw();
            return surface.drawn.size() > before;
        };
        EXPECT_EQ(drawnBy([&] { polyline(); }), c.outside) << c.imageType;
        EXPECT_EQ(drawnBy([&] {
                      command("Mb", {stringArgument("u"), integerArgument(1)});
                      polyline();
                      // Closes the region, so that the next step starts outside one again.
                      command("Me");
                  }),
                  c.inRegion)
            << c.imageType;
        EXPECT_EQ(drawnBy([&] {
                      command("Mb", {stringArgument("u"), integerArgument(0)});
                      polyline();
                      command("Me");
                  }),
                  c.inRegionOnlyPart)
            << c.imageType;
    }
}

TEST_F(DriverCommands, PolygonsKeepTheirFirst600Points) {
    start();
    command("GB", {integerArgument(700)});
    // GV alone sends 700 points, 100 more than the polygon that reaches the surface may have.
    for (int i = 0; i < 700; ++i) command("GV", {integerArgument(i * 10), integerArgument(100)});
    command("GE", {integerArgument(9990), integerArgument(6000)});
    EXPECT_EQ(surface.drawn.back(), "polygon 600");
    EXPECT_EQ(surface.lastPoints.back(), surface.lastPoints[599]);
}

TEST_F(DriverCommands, PointsWidthsAndHeightsAreScaledToPixels) {
    start();
    polyline();
    // Device (0, 0) and (5000, 3500): the corner and the middle, with the
    // offset truncated.
    EXPECT_EQ(surface.lastPoints, (std::vector<windows::PixelPoint>{{0, 0}, {499, 349}}));
    command("AD", {integerArgument(100)});
    polyline();
    command("TR", {integerArgument(160), integerArgument(200)});
    // The flags 1, 8 and 16 together ask for italic, bold and underline, checked as a group below.
    command("FN",
            {stringArgument("DejaVu Serif"), integerArgument(1 | 8 | 16), integerArgument(0)});
    command("TX", {stringArgument("t")});
    // Sizes are truncated, not rounded: 100 / 10.02 = 9.98 gives 9, and the text height 200 /
    // 10.03 = 19.94 gives 19.
    EXPECT_EQ(surface.pen.width, 9);
    EXPECT_EQ(surface.font.height, 19);
    EXPECT_EQ(surface.font.family, "DejaVu Serif");
    EXPECT_TRUE(surface.font.italic && surface.font.bold && surface.font.underline);
    command("FN", {stringArgument("No Such Face"), integerArgument(0), integerArgument(0)});
    command("TX", {stringArgument("t")});
    // A face that is not installed still leaves the surface with a usable family name, although
    // installedFamily answers with an empty string for it.
    EXPECT_FALSE(surface.font.family.empty());
    EXPECT_EQ(windows::installedFamily("No Such Face"), "");
    // The lookup ignores case and returns the installed spelling; it needs the DejaVu Serif font
    // on the machine.
    EXPECT_EQ(windows::installedFamily("dejavu serif"), "DejaVu Serif");
}

// Here pixels are turned back into device units, again truncated: 40 * 10.02 = 400.8 gives 400, 20
// * 10.03 = 200.6 gives 200, and the widest character's 12 * 10.02 = 120.24 gives 120.
TEST_F(DriverCommands, MetricsAreInDeviceUnits) {
    start();
    // The recording surface measures 10 pixels a character and 20 a line.
    const windows::DeviceTextExtent extent = windows::measureDeviceText("abcd", "", 0, 200);
    EXPECT_EQ(extent.width, 400);   // 40 pixels at 10.02 units
    EXPECT_EQ(extent.height, 200);  // 20 pixels at 10.03 units
    EXPECT_EQ(windows::widestDeviceCharacter("", 0, 200), 120);
}

}  // namespace
}  // namespace qor::test
