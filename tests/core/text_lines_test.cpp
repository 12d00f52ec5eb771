// Text lines of the current chart: default layout, ggText, ggTextLine and the
// queries.
#include "core/text_lines.h"

#include <gtest/gtest.h>

#include <limits>

#include "core_test_support.h"
#include "document_fingerprint.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::expectCodes;
using qor::test::SessionTest;
namespace TA = TextAttributesField;
namespace TL = TextLineField;

// The helpers read the document directly, past the public calls, so that stored values can be
// compared. line() gives null for an absent line, while y() and setOf() need an existing one.
class TextLines : public SessionTest {
  protected:
    Template &doc() { return currentDocument(); }
    const ChartObject *line(int n) { return findTextLine(doc(), n); }
    // Follows the line's attribute id into the table; the id must name an existing set.
    const ChartObject &setOf(const ChartObject *o) {
        return *doc().attributeTable[o->integer(TL::Attributes)];
    }
    int y(int n) { return line(n)->integer(TL::Y); }
};

TEST_F(TextLines, ThreeTextsOnANewChartGetTheDefaultLayout) {
    const char *texts[] = {"Title", "Subtitle", "Body"};
    ASSERT_EQ(ggText(3, const_cast<char **>(texts)), 0);
    EXPECT_EQ(grNumTextLines(), 3);
    int setOneJustification = doc().attributeTable[1]->integer(TA::HorizontalJustification);
    struct Expected {
        int x, y, size, justification;
    } expected[] = {
        {500, 950, 50, setOneJustification},
        {500, 875, 30, setOneJustification},
        {100, 750, 30, setOneJustification - 1},
    };
    for (int n = 1; n <= 3; ++n) {
        const ChartObject *o = line(n);
        ASSERT_NE(o, nullptr) << n;
        EXPECT_STREQ(o->text(TL::Text), texts[n - 1]);
        EXPECT_EQ(o->integer(TL::Chart), 1);
        EXPECT_EQ(o->integer(TL::X), expected[n - 1].x) << n;
        EXPECT_EQ(o->integer(TL::Y), expected[n - 1].y) << n;
        EXPECT_EQ(setOf(o).integer(TA::Size), expected[n - 1].size) << n;
        EXPECT_EQ(setOf(o).integer(TA::HorizontalJustification), expected[n - 1].justification);
        EXPECT_EQ(setOf(o).integer(TA::VerticalJustification), 2);
    }
    // Lines 2 and up share one set; the current attributes are untouched.
    EXPECT_EQ(line(2)->integer(TL::Attributes), line(1)->integer(TL::Attributes) + 1);
    // The default sizes 50 and 30 need sets of their own, but creating them must not change what
    // the next setter or text line starts from.
    EXPECT_EQ(doc().currentAttributes, 1);
}

TEST_F(TextLines, LayoutFollowsTheLineAbove) {
    ASSERT_EQ(ggTextLine(1, "t", 500, 600), 0);
    ASSERT_EQ(grCreateTextLine(2), 0);
    EXPECT_EQ(y(2), 525);
    ASSERT_EQ(grCreateTextLine(3), 0);
    EXPECT_EQ(y(3), 400);
    ASSERT_EQ(grCreateTextLine(4), 0);
    EXPECT_EQ(y(4), 350);
    // Without the line above: 900 - 50 n, and never below 0.
    ASSERT_EQ(grCreateTextLine(10), 0);
    EXPECT_EQ(y(10), 400);
    EXPECT_EQ(line(10)->integer(TL::X), 100);
    ASSERT_EQ(grCreateTextLine(30), 0);
    // 900 - 1500 = -600, which is raised to 0.
    EXPECT_EQ(y(30), 0);
    ASSERT_EQ(ggTextLine(40, "low", 0, 20), 0);
    ASSERT_EQ(grCreateTextLine(41), 0);
    EXPECT_EQ(y(41), 0);
    ASSERT_EQ(ggTextLine(1, "low title", 500, 30), 0);
    ASSERT_EQ(ggTextLine(2, nullptr, 500, 100), 0);
    EXPECT_EQ(line(2)->text(TL::Text), nullptr);
}

TEST_F(TextLines, SubtitleBelowALowTitleStaysOnThePage) {
    ASSERT_EQ(ggTextLine(1, "t", 500, 30), 0);
    ASSERT_EQ(grCreateTextLine(2), 0);
    // 30 - 75 = -45 would lie below the page.
    EXPECT_EQ(y(2), 0);
}

TEST_F(TextLines, LayoutBelowAnyStoredPositionStaysOnThePage) {
    // Positions written through the generic field access are not checked.
    constexpr int kLowest = std::numeric_limits<int>::min();
    ASSERT_EQ(ggTextLine(1, "t", 500, 30), 0);
    // ggTextLine refuses a y outside the page, so the extreme value has to go in through
    // ggSetField.
    ASSERT_EQ(ggSetField(kTextLine, 1, TL::Y, kLowest), 0);
    ASSERT_EQ(grCreateTextLine(2), 0);
    EXPECT_EQ(y(2), 0);
    ASSERT_EQ(ggSetField(kTextLine, 2, TL::Y, kLowest), 0);
    ASSERT_EQ(grCreateTextLine(3), 0);
    EXPECT_EQ(y(3), 0);
    ASSERT_EQ(ggSetField(kTextLine, 3, TL::Y, kLowest), 0);
    ASSERT_EQ(grCreateTextLine(4), 0);
    EXPECT_EQ(y(4), 0);
}

TEST_F(TextLines, TextCodes) {
    const char *one[] = {"a"};
    // Several calls pass more than one bad argument, and the code shows which is checked first:
    // the number gives -2, then x gives -3, then y gives -4. In "x negative" the number -1 passes,
    // since it asks for the next free line. The "y" case uses the largest accepted number and x,
    // 199 and 1000.
    expectCodes({
        {"ggText 200", [&] { return ggText(200, const_cast<char **>(one)); }, -2},
        {"ggText negative", [&] { return ggText(-1, const_cast<char **>(one)); }, -2},
        {"ggText null array", [] { return ggText(2, nullptr); }, -2},
        {"ggText nothing", [] { return ggText(0, nullptr); }, 0},
        {"line 0", [] { return ggTextLine(0, "x", 1001, 1001); }, -2},
        {"line 200", [] { return ggTextLine(200, "x", 1001, 1001); }, -2},
        {"line -2", [] { return ggTextLine(-2, "x", 1001, 1001); }, -2},
        {"x", [] { return ggTextLine(1, "x", 1001, 1001); }, -3},
        {"x negative", [] { return ggTextLine(-1, "x", -1, 1001); }, -3},
        {"y", [] { return ggTextLine(199, "x", 1000, 1001); }, -4},
        {"query 0", [] { return grTextLine(0, nullptr, nullptr, nullptr); }, -2},
        {"query 200", [] { return grTextLine(200, nullptr, nullptr, nullptr); }, -2},
        {"query absent", [] { return grTextLine(1, nullptr, nullptr, nullptr); }, -3},
        {"create 0", [] { return grCreateTextLine(0); }, -2},
        {"create 200", [] { return grCreateTextLine(200); }, -2},
    });
    // The line has to exist before the next check, where the same call gives -3.
    ASSERT_EQ(grCreateTextLine(5), 0);
    expectCodes({{"create exists", [] { return grCreateTextLine(5); }, -3}});
}

TEST_F(TextLines, NullTextsAreSkippedButCounted) {
    ASSERT_EQ(ggTextLine(1, "kept", 10, 20), 0);
    const char *texts[] = {nullptr, nullptr, "third"};
    ASSERT_EQ(ggText(3, const_cast<char **>(texts)), 0);
    EXPECT_EQ(grNumTextLines(), 3);
    EXPECT_STREQ(line(1)->text(TL::Text), "kept");
    EXPECT_EQ(line(1)->integer(TL::X), 10);
    EXPECT_EQ(line(2), nullptr);
    EXPECT_EQ(y(3), 750);
    const char *again[] = {"new"};
    ASSERT_EQ(ggText(1, const_cast<char **>(again)), 0);
    EXPECT_STREQ(line(1)->text(TL::Text), "new");
    // Replacing the text of an existing line keeps its position; the default layout is for new
    // lines.
    EXPECT_EQ(y(1), 20);
    // The count is the highest line number, so a shorter array does not lower it.
    EXPECT_EQ(grNumTextLines(), 3);
}

TEST_F(TextLines, NextFreeNumber) {
    ASSERT_EQ(ggTextLine(4, "four", 1, 2), 0);
    EXPECT_EQ(grNumTextLines(), 4);
    // -1 takes the number after the highest one, here 5, and does not fill the gap at 1 to 3.
    ASSERT_EQ(ggTextLine(-1, "five", 3, 4), 0);
    EXPECT_EQ(grNumTextLines(), 5);
    ASSERT_NE(line(5), nullptr);
    EXPECT_STREQ(line(5)->text(TL::Text), "five");
    ASSERT_EQ(ggTextLine(199, "last", 0, 0), 0);
    expectCodes({{"no number left", [] { return ggTextLine(-1, "x", 0, 0); }, -2}});
}

TEST_F(TextLines, LineNumberSevenRaisesTheHighest) {
    const char *texts[] = {"a", "b"};
    ASSERT_EQ(ggText(2, const_cast<char **>(texts)), 0);
    // Set before the line is created, because ggTextLine gives the new line the current
    // attributes.
    ASSERT_EQ(ggTextSize(60), 0);
    ASSERT_EQ(ggTextLine(7, "seven", 250, 350), 0);
    EXPECT_EQ(grNumTextLines(), 7);
    const ChartObject *o = doc().textLineIndex[7];
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->integer(TL::Line), 7);
    EXPECT_EQ(o->integer(TL::Attributes), doc().currentAttributes);

    // Moves the current size away from the line's 60, so that the check at the end can tell
    // whether the query brought it back.
    ASSERT_EQ(ggTextSize(20), 0);
    char *text = nullptr;
    int x = 0, yy = 0, size = 0;
    ASSERT_EQ(grTextLine(7, &text, &x, &yy), 0);
    EXPECT_STREQ(text, "seven");
    // Packs both coordinates into one comparison: 250 * 1000 + 350.
    EXPECT_EQ(x * 1000 + yy, 250350);
    ASSERT_EQ(grTextSize(&size), 0);
    // Querying a line also makes its attributes current, so the size is 60 again and no longer 20.
    EXPECT_EQ(size, 60);
}

}  // namespace
