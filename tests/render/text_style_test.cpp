// Text styles: font numbers to quality and font code, the default style and
// its negative ids, sizes on the page, and the global quality override.
#include "render/text_style.h"

#include <gtest/gtest.h>

#include "core/core_test_support.h"
#include "core/kinds.h"
#include "core/text_attributes.h"

namespace qor::render {
namespace {

namespace TA = core::TextAttributesField;

// The expected values follow from the number and the slant alone, with no document involved, so
// this test needs no session fixture.
TEST(FontForNumber, MapsFontNumbersToQualityAndFontCode) {
    // The rows show four ranges. Font 0 has quality 3 with codes 1 and 2. Fonts 1 to 7 have
    // quality 4 and code 2 x n - 1, fonts 8 to 22 quality 5 and code 2 x (n - 8) + 1, with one
    // more when slanted: 22 slanted is 29 + 1 = 30. From 23 on the number itself is the code and
    // slanting changes nothing.
    const struct {
        int number;
        bool slanted;
        int quality, code;
    } cases[] = {
        {0, false, 3, 1},  {0, true, 3, 2},    {1, false, 4, 1},  {3, true, 4, 6},
        {7, false, 4, 13}, {7, true, 4, 14},   {8, false, 5, 1},  {9, false, 5, 3},
        {22, true, 5, 30}, {23, false, 4, 23}, {23, true, 4, 23}, {40, false, 4, 40},
    };
    for (const auto &c : cases) {
        const FontChoice f = fontForNumber(c.number, c.slanted);
        EXPECT_EQ(f.quality, c.quality) << c.number << " " << c.slanted;
        EXPECT_EQ(f.fontCode, c.code) << c.number << " " << c.slanted;
    }
}

class TextStyleTest : public test::SessionTest {
  protected:
    // Returns the set itself so that a test can write further fields or read its id. Sets belong
    // to the current document and have to be complete before table() is called.
    core::ChartObject &addSet(int font, int style, int size) {
        core::Template &doc = test::currentDocument();
        core::ChartObject *set = core::newAttributeSet(doc);
        set->integer(TA::Font) = font;
        set->integer(TA::Style) = style;
        set->integer(TA::Size) = size;
        return *set;
    }
    // Builds a new table from the document on each call. At the default page width of 1000 a size
    // equals the character height, because sizes are thousandths of the page width.
    TextStyleTable table(int pageWidth = 1000, int quality = kDefaultGlobalQuality) {
        TextStyleTable t;
        buildTextStyles(t, test::currentDocument(), pageWidth, quality);
        return t;
    }
};

TEST_F(TextStyleTest, LoadsEveryFieldOfASet) {
    core::ChartObject &set = addSet(9, StyleBit::Bold, 40);
    set.integer(TA::Colour) = 3;
    set.integer(TA::HorizontalJustification) = 1;
    set.integer(TA::VerticalJustification) = 3;
    set.integer(TA::Orientation) = 2;
    set.integer(TA::Angle) = 90;
    set.integer(TA::BoxColour1) = 4;
    set.integer(TA::BoxColour2) = 5;
    set.integer(TA::BoxValue) = 6;
    const int id = set.integer(TA::Id);
    const TextState s = textStyle(table(700), id);
    EXPECT_EQ(s.quality, Quality::OutlineFonts);
    // Font 9 is the second outline font, upright: 2 x (9 - 8) + 1 = 3.
    EXPECT_EQ(s.fontCode, 3);
    EXPECT_EQ(s.flags, StyleBit::Bold);
    EXPECT_EQ(s.colour, 3);
    EXPECT_EQ(s.horizontal, 1);
    EXPECT_EQ(s.vertical, 3);
    EXPECT_EQ(s.charHeight, 28);  // 40 x 700 / 1000
    EXPECT_EQ(s.charWidth, 28);   // outline fonts: width equals height
    EXPECT_EQ(s.path, 2);
    EXPECT_EQ(s.angle, 90);
    EXPECT_EQ(s.boxFill, 4);
    EXPECT_EQ(s.boxBorder, 5);
    EXPECT_EQ(s.boxWidth, 6);
    EXPECT_FALSE(s.slanted());
}

TEST_F(TextStyleTest, SlantedTextFontHasAnEvenCodeAndEightTenthsWidth) {
    // Font 3 upright has code 5, so slanted it has 6; the width is 25 x 0.8 = 20.
    const int id = addSet(3, StyleBit::Slanted, 25).integer(TA::Id);
    const TextState s = textStyle(table(), id);
    EXPECT_EQ(s.quality, Quality::TextFonts);
    EXPECT_EQ(s.fontCode, 6);
    EXPECT_TRUE(s.slanted());
    EXPECT_EQ(s.charHeight, 25);
    EXPECT_EQ(s.charWidth, 20);
}

TEST_F(TextStyleTest, DefaultStyleAndItsNegativeIds) {
    // No set is added here. Ids -1 to -4 each move one justification away from the centred 2, 2 of
    // id 0, while -5 and 150 give the same result as id 0.
    const struct {
        int id;
        int horizontal, vertical;
    } cases[] = {{0, 2, 2},  {-1, 2, 3}, {-2, 3, 2}, {-3, 1, 2},
                 {-4, 2, 1}, {-5, 2, 2}, {150, 2, 2}};
    const TextStyleTable t = table(700);
    for (const auto &c : cases) {
        const TextState s = textStyle(t, c.id);
        EXPECT_EQ(s.horizontal, c.horizontal) << c.id;
        EXPECT_EQ(s.vertical, c.vertical) << c.id;
        EXPECT_EQ(s.fontCode, 1) << c.id;
        EXPECT_EQ(s.charHeight, 14) << c.id;  // 20 x 700 / 1000
        EXPECT_EQ(s.charWidth, 14) << c.id;
        EXPECT_EQ(s.quality, kDefaultGlobalQuality) << c.id;
        EXPECT_EQ(s.boxFill + s.boxBorder + s.boxWidth + s.angle + s.colour, 0) << c.id;
    }
}

TEST_F(TextStyleTest, GlobalQualityBelowFourOverridesEveryStyle) {
    const int outline = addSet(9, 0, 50).integer(TA::Id);
    const int vector = addSet(0, 0, 50).integer(TA::Id);
    EXPECT_EQ(textStyle(table(1000, Quality::DeviceText), outline).quality, Quality::DeviceText);
    // The width follows the overriding quality, 50 x 0.8 = 40; as an outline font the style would
    // be 50 wide.
    EXPECT_EQ(textStyle(table(1000, Quality::DeviceText), outline).charWidth, 40);
    EXPECT_EQ(textStyle(table(1000, Quality::DeviceText), 0).quality, Quality::DeviceText);
    EXPECT_EQ(textStyle(table(1000, Quality::VectorFont), outline).quality, Quality::VectorFont);
    // The default global quality overrides nothing, so font 0 keeps its own quality.
    EXPECT_EQ(textStyle(table(), vector).quality, Quality::VectorFont);
}

TEST_F(TextStyleTest, DocumentTextQualitySelectsTheGlobalQuality) {
    core::Template &doc = test::currentDocument();
    EXPECT_EQ(globalQualityOf(doc), kDefaultGlobalQuality);  // a new document holds 1
    // The call changes the current document, which doc refers to, so the next line reads the new
    // setting. The result 0 is required because the checks after it depend on the change.
    ASSERT_EQ(ggTxtq(2), 0);
    EXPECT_EQ(globalQualityOf(doc), Quality::DeviceText);
    ASSERT_EQ(ggTxtq(1), 0);
    EXPECT_EQ(globalQualityOf(doc), kDefaultGlobalQuality);
}

}  // namespace
}  // namespace qor::render
