/*
 * Checks the colour table through the public calls and, where those cannot show it, through the
 * document's own fields. Colours are addressed by number, and numbers may leave gaps: the count is
 * the highest number plus one, and a number inside a gap is reported as absent. Setting, looking
 * up and inserting colours all work on the table of the current document. The loading tests start
 * their own sessions, because the configuration has to be in place before ggBegin fills the table.
 */
#include "core/palette.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core_test_support.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::ScopedEnv;
using qor::test::SessionTest;
using qor::test::writeFile;

class Palette : public SessionTest {};

TEST_F(Palette, BuiltInColours) {
    ASSERT_EQ(grColorCount(), 18);
    for (int n = 0; n < 18; ++n) {
        int r, g, b;
        char *name = nullptr;
        ASSERT_EQ(grColor(n, &r, &g, &b, &name), 0);
        EXPECT_STREQ(name, kBuiltInPalette[n].name);
        EXPECT_EQ(r, kBuiltInPalette[n].red);
        EXPECT_EQ(g, kBuiltInPalette[n].green);
        EXPECT_EQ(b, kBuiltInPalette[n].blue);
    }
    // The loop compares the palette with the table it was filled from, so a changed table would go
    // unnoticed; these fixed values pin a few entries.
    EXPECT_STREQ(kBuiltInPalette[12].name, "Brown");
    EXPECT_EQ(kBuiltInPalette[12].green, 64);
    EXPECT_EQ(kBuiltInPalette[17].red, 127);
}

TEST_F(Palette, NumbersGrowTheTableInStepsOfTen) {
    EXPECT_EQ(ggColor(-1, 1, 2, 3, "A"), 18);
    // Capacity is rounded up to the next ten: 19 colours need 20 places, and colour 30 makes 31
    // colours, which need 40.
    EXPECT_EQ(currentDocument().colourCapacity, 20);
    EXPECT_EQ(ggColor(30, 4, 5, 6, "B"), 30);
    EXPECT_EQ(grColorCount(), 31);
    EXPECT_EQ(currentDocument().colourCapacity, 40);
    // Number 25 lies in the gap between 18 and 30 and gives the same code as numbers outside the
    // table.
    EXPECT_EQ(grColor(25, nullptr, nullptr, nullptr, nullptr), -2);
    EXPECT_EQ(grColor(31, nullptr, nullptr, nullptr, nullptr), -2);
    EXPECT_EQ(grColor(-1, nullptr, nullptr, nullptr, nullptr), -2);
    // Appending continues after the highest number, 30, and does not fill the gap that begins at
    // 19.
    EXPECT_EQ(ggColor(-1, 0, 0, 1, nullptr), 31);
}

// Red, green and blue are checked before the number: -9 with green 999 gives -3, not -5. The
// number may run from -1 (append) to 65535.
TEST_F(Palette, ColourCodesInCheckingOrder) {
    struct Case {
        int number, red, green, blue, result;
    } cases[] = {
        {-1, 256, -1, -1, -2}, {-1, -1, 0, 0, -2}, {-1, 0, 256, 0, -3}, {-1, 0, 0, 300, -4},
        {-2, 0, 0, 0, -5},     {-9, 1, 999, 1, -3}, {65536, 0, 0, 0, -5}, {3, 0, 0, 0, 3},
        {65535, 1, 1, 1, 65535},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ggColor(c.number, c.red, c.green, c.blue, "x"), c.result)
            << c.number << " " << c.red << " " << c.green << " " << c.blue;
    EXPECT_EQ(ggColorInsertRGB(-1, 0, 0, nullptr), -2);
    EXPECT_EQ(ggColorInsertRGB(0, 256, 0, nullptr), -3);
    EXPECT_EQ(ggColorInsertRGB(0, 0, -7, nullptr), -4);
}

TEST_F(Palette, UpdatingKeepsOrReplacesTheName) {
    ASSERT_EQ(ggColor(4, 1, 2, 3, nullptr), 4);
    int r, g, b;
    char *name;
    ASSERT_EQ(grColor(4, &r, &g, &b, &name), 0);
    EXPECT_STREQ(name, "Blue");
    EXPECT_EQ(r + g + b, 6);
    ASSERT_EQ(ggColor(4, 1, 2, 3, "Navy"), 4);
    ASSERT_EQ(grColor(4, &r, &g, &b, &name), 0);
    EXPECT_STREQ(name, "Navy");
    // A new colour made without a name has a null name, not an empty one.
    ASSERT_EQ(ggColor(50, 9, 9, 9, nullptr), 50);
    ASSERT_EQ(grColor(50, &r, &g, &b, &name), 0);
    EXPECT_EQ(name, nullptr);
}

TEST_F(Palette, Lookups) {
    EXPECT_EQ(grColorNoFromRGB(0, 0, 0), 8);  // colour 0 is never matched
    EXPECT_EQ(grColorNoFromRGB(191, 191, 191), 16);
    EXPECT_EQ(grColorNoFromRGB(1, 2, 3), -2);
    EXPECT_EQ(grColorNoFromName("gray"), 16);
    EXPECT_EQ(grColorNoFromName("NORMAL"), 0);
    EXPECT_EQ(grColorNoFromName("Grey"), -2);
    EXPECT_EQ(grColorNoFromName(nullptr), -2);
    // Colours beyond a gap are not found.
    ASSERT_EQ(ggColor(25, 1, 2, 3, "Beyond"), 25);
    // The search stops at the first missing number, here 18, and never reaches 25.
    EXPECT_EQ(grColorNoFromRGB(1, 2, 3), -2);
    EXPECT_EQ(grColorNoFromName("beyond"), -2);
    EXPECT_EQ(ggColorInsertRGB(255, 0, 0, "again"), 1);
    EXPECT_EQ(ggColorInsertRGB(0, 0, 0, "black"), 8);
    // Since the search misses colour 25, the same values are stored a second time under the next
    // number, 26.
    EXPECT_EQ(ggColorInsertRGB(1, 2, 3, "New"), 26);
}

TEST(PaletteLoading, ConfigurationColoursReplaceTheBuiltInOnes) {
    qor::test::ScratchDirectory scratch;
    // The empty Color1 entry ends the list, so a single colour is loaded and none of the built-in
    // ones remain.
    writeFile("colours.ini", "[Colors]\nColor0=255,0,0,Red\nColor1=\n");
    ScopedEnv ini("LIBQOR_INI", "./colours.ini");
    ASSERT_EQ(ggBegin(), 0);
    EXPECT_EQ(grColorCount(), 1);
    char *name = nullptr;
    int r = 0, g = 0, b = 0;
    ASSERT_EQ(grColor(0, &r, &g, &b, &name), 0);
    EXPECT_STREQ(name, "Red");
    EXPECT_EQ(r, 255);

    writeFile("colours.ini", "[Colors]\nColor0=1,1,1,One\nColor1=2,2,2,Two\n");
    // ggNew reads the configuration again, so the rewritten file takes effect without a new
    // session.
    ASSERT_EQ(ggNew(), 0);
    EXPECT_EQ(grColorCount(), 2);
    EXPECT_EQ(grColorNoFromName("two"), 1);
    ggEnd();
}

TEST(PaletteLoading, RebuildRegistersObjectsUnderTheirNumbers) {
    ASSERT_EQ(ggBegin(), 0);
    Template &doc = currentDocument();
    // The object is added behind the table's back, so the table does not know it until it is
    // rebuilt. The count then becomes 45, with 18 to 43 left as a gap.
    ChartObject *extra = obNew(doc, kPaletteColor);
    extra->integer(PaletteColorField::Number) = 44;
    rebuildColourTable(doc);
    EXPECT_EQ(grColorCount(), 45);
    EXPECT_TRUE(colourExists(doc, 44));
    EXPECT_TRUE(colourExists(doc, 17));
    EXPECT_FALSE(colourExists(doc, 18));
    ggEnd();
}

}  // namespace
