// Texts in a font of the built-in driver (face mode 1) drawn into a Cairo
// image surface (device-context mode), read back from the driver's journal:
// a text with [SPLIT] goes as one text command per line, the lines one line
// height of the device's font apart and placed as a block by the
// justification; the box behind a device-font text has margins of a quarter
// of the device's character cell (its widest character and its height).
#include <cairo.h>

#include <cstdlib>

#include "windows/builtin_commands.h"
#include "windows/builtin_driver.h"
#include "windows_test_support.h"

namespace qor::test {
namespace {

constexpr const char *kFace = "DejaVu Sans";

struct WrittenText {
    std::string text;
    int x, y;  // device units
};

struct Journalled {
    std::vector<WrittenText> texts;
    std::vector<std::vector<std::pair<int, int>>> polygons;
    int fontHeight = 0;  // device units, the last font height command
};

Journalled readJournal() {
    Journalled out;
    const windows::CommandJournal *journal = windows::currentJournal();
    if (journal == nullptr) {
        ADD_FAILURE() << "no journal";
        return out;
    }
    int x = 0, y = 0;
    std::vector<std::pair<int, int>> polygon;
    windows::CommandJournal::Record r;
    for (std::size_t at = 0; at < journal->words().size() && (at = journal->read(at, r));) {
        const auto *info = windows::findBuiltinCommandBySum(r.sum);
        if (info == nullptr) continue;
        auto integer = [&](int n) { return static_cast<int>(r.arguments[n].value); };
        switch (info->command) {
            case windows::BuiltinCommand::TextPosition:
                x = integer(0);
                y = integer(1);
                break;
            case windows::BuiltinCommand::Text:
                out.texts.push_back({r.strings[0], x, y});
                break;
            case windows::BuiltinCommand::FontHeight:
                out.fontHeight = integer(1);
                break;
            case windows::BuiltinCommand::PolygonBegin:
                polygon.clear();
                break;
            case windows::BuiltinCommand::PolygonPoint:
                polygon.emplace_back(integer(0), integer(1));
                break;
            case windows::BuiltinCommand::PolygonEnd:
                polygon.emplace_back(integer(0), integer(1));
                out.polygons.push_back(polygon);
                break;
            default:
                break;
        }
    }
    return out;
}

class DeviceFontText : public DriverTest {
  protected:
    void SetUp() override {
        DriverTest::SetUp();
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 600, 420);
        cr_ = cairo_create(surface_);
    }
    void TearDown() override {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        DriverTest::TearDown();
    }
    // A free page with one text line in the device's font.
    Journalled draw(const char *text, int vertical, bool boxed) {
        enum { FreePage = 5 };
        EXPECT_EQ(ggChartType(FreePage, 0, 1, 0), 0);
        EXPECT_EQ(ggTextFace(kFace, 0, 1), 0);
        EXPECT_EQ(ggTextSize(50), 0);
        EXPECT_EQ(ggTextJustification(1, vertical), 0);
        if (boxed) {
            EXPECT_EQ(ggTextBox(2, 1, 1), 0);
        }
        EXPECT_EQ(ggTextLine(1, text, 300, 500), 0);
        const intptr_t context = reinterpret_cast<intptr_t>(cr_);
        EXPECT_EQ(ggWinDevDC("mwnc", context, context), 0);
        EXPECT_EQ(ggDraw(1), 0);
        return readJournal();
    }

  private:
    cairo_surface_t *surface_ = nullptr;
    cairo_t *cr_ = nullptr;
};

TEST_F(DeviceFontText, SplitTextGoesLineByLineOneLineHeightApartAsABlock) {
    const Journalled single = draw("First", 1, false);
    ASSERT_EQ(single.texts.size(), 1u);
    const WrittenText anchor = single.texts[0];
    // The device's line height at the font height the draw used.
    const int line = windows::measureDeviceText("", kFace, 0, single.fontHeight).height;
    ASSERT_GT(line, 100);

    // Device y grows downwards: a later line is lower, and bottom
    // justification raises the block so that its last line stands at the
    // anchor, middle justification by half of that, top none.
    const struct {
        int vertical;
        int firstAbove;  // how far the first line stands above the anchor, in lines x 2
    } cases[] = {{1, 4}, {2, 2}, {3, 0}};
    for (const auto &c : cases) {
        ASSERT_EQ(ggNew(), 0);
        const Journalled j = draw("First[SPLIT]Second[SPLIT]Third", c.vertical, false);
        ASSERT_EQ(j.texts.size(), 3u) << "justification " << c.vertical;
        const char *names[] = {"First", "Second", "Third"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(j.texts[i].text, names[i]);
            EXPECT_NEAR(j.texts[i].x, anchor.x, 1);
            EXPECT_NEAR(j.texts[i].y, anchor.y - c.firstAbove * line / 2 + i * line, 3)
                << names[i] << " with justification " << c.vertical;
        }
    }
}

TEST_F(DeviceFontText, BoxMarginsAreAQuarterOfTheDevicesCharacterCell) {
    const Journalled j = draw("Boxed text", 1, true);
    ASSERT_EQ(j.texts.size(), 1u);
    ASSERT_FALSE(j.polygons.empty());
    // The box: the last polygon before the text, four corners and the
    // closing point.
    const auto &box = j.polygons.back();
    int left = box[0].first, right = box[0].first, top = box[0].second, bottom = box[0].second;
    for (const auto &[x, y] : box) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    const windows::DeviceTextExtent text =
        windows::measureDeviceText("Boxed text", kFace, 0, j.fontHeight);
    const int widest = windows::widestDeviceCharacter(kFace, 0, j.fontHeight);
    // The widest character of the face is far wider than the character
    // width of the style (8/10 of its height), so the margins tell which.
    ASSERT_GT(widest, text.height);
    EXPECT_NEAR(j.texts[0].x - left, widest / 4, 12) << "left margin";
    EXPECT_NEAR(right - (j.texts[0].x + text.width), widest / 4, 12) << "right margin";
    EXPECT_NEAR(bottom - j.texts[0].y, text.height / 4, 12) << "bottom margin";
    EXPECT_NEAR(bottom - top, text.height + text.height / 2, 16) << "height";
}

// A text in lines is measured by its first line, which its alignment
// follows: the box of "Wide first line[SPLIT]x" is as wide as that of
// "Wide first line", not of the whole text with its markup.
TEST_F(DeviceFontText, ASplitTextIsMeasuredByItsFirstLine) {
    const auto widthOfBox = [](const Journalled &j) {
        int left = j.polygons.back()[0].first, right = left;
        for (const auto &[x, y] : j.polygons.back()) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
        return right - left;
    };
    const Journalled first = draw("Wide first line", 1, true);
    ASSERT_FALSE(first.polygons.empty());
    ASSERT_EQ(ggNew(), 0);
    const Journalled split = draw("Wide first line[SPLIT]x", 1, true);
    ASSERT_FALSE(split.polygons.empty());
    EXPECT_NEAR(widthOfBox(split), widthOfBox(first), 2);
}

}  // namespace
}  // namespace qor::test
