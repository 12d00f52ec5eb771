// Text fonts: reading the decimal format (fields of fixed width that may run
// together, stroke lines of twelve values after a skipped number), refusing
// malformed files, and the strokes of a glyph at a size, slanted and shifted.
#include "kernel/text_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font_fixture_support.h"

namespace qor::kernel {
namespace {

std::optional<TextFont> fromText(const std::string &text) {
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    return readTextFont(bytes);
}

std::string strokes(const TextFont &font, int code, TextGlyphPlacement p) {
    std::string out;
    forEachTextStroke(font, *font.character(code), p, [&](const TextStroke &s) {
        static constexpr const char *kOps[] = {"M", "L", "F", "S"};
        out +=
            kOps[static_cast<int>(s.op)] + std::to_string(s.dx) + "," + std::to_string(s.dy) + " ";
    });
    return out;
}

TEST(TextFont, ReadsTheFixtureFont) {
    const std::optional<TextFont> font = readTextFont(test::fixtureFont("simplex.fnt"));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->h1, 32);
    EXPECT_EQ(font->unitX, 22);
    EXPECT_EQ(font->baseline, 16);
    EXPECT_EQ(font->unitY, 32);
    EXPECT_EQ(font->count(), 128);  // written as 0
    ASSERT_NE(font->character('L'), nullptr);
    EXPECT_EQ(font->character('L')->left, 0);
    EXPECT_EQ(font->character('L')->right, 11);
    EXPECT_NE(font->character(128), nullptr);  // the last character is drawn
    EXPECT_EQ(font->character(129), nullptr);
    EXPECT_EQ(font->character(0), nullptr);
}

TEST(TextFont, GlyphStrokesAtASizeSlantedAndShifted) {
    const std::optional<TextFont> font = readTextFont(test::fixtureFont("simplex.fnt"));
    ASSERT_TRUE(font);
    // 220 x 320: ten units to a grid column and to a grid row.
    EXPECT_EQ(strokes(*font, 'L', {220, 320, false, 0}), "M10,200 L10,0 L110,0 ");
    EXPECT_EQ(strokes(*font, 'L', {220, 320, true, 0}), "M90,200 L10,0 L110,0 ");
    EXPECT_EQ(strokes(*font, 'L', {110, 160, false, 7}), "M12,100 L12,0 L62,0 ");
    // A region of each colour, each followed by its square as lines; the
    // glyph ends at its end operation.
    EXPECT_EQ(strokes(*font, '#', {220, 320, false, 0}),
              "F0,0 L100,0 L100,100 L0,100 L0,0 M0,0 L100,0 L100,100 L0,100 L0,0 ");
    EXPECT_EQ(strokes(*font, '=', {220, 320, false, 0}).substr(0, 4), "S0,0");

    EXPECT_EQ(textCharacterExtent(*font, *font->character('L'), 220), 110);
    EXPECT_EQ(textCharacterAdvance(*font, *font->character('L'), 220, false), 104);
    EXPECT_EQ(textCharacterAdvance(*font, *font->character('L'), 220, true), 220);
}

TEST(TextFont, FieldsRunTogetherAndStrokeLinesHoldTwelveValues) {
    // One character "00020563": first value 2, left 5, right 63; fourteen
    // stroke values on two lines, each after a number that is skipped.
    std::string text = " 32 22 16 32    14     1 anything after the counts\n00020563\n  999";
    for (int i = 0; i < 12; ++i) text += " " + std::to_string(i);
    text += "\n-7 12 13\n";
    const std::optional<TextFont> font = fromText(text);
    ASSERT_TRUE(font);
    ASSERT_EQ(font->count(), 1);
    EXPECT_EQ(font->character(1)->first, 2);
    EXPECT_EQ(font->character(1)->left, 5);
    EXPECT_EQ(font->character(1)->right, 63);
    ASSERT_EQ(font->strokes.size(), 14u);
    EXPECT_EQ(font->strokes[11], 11);
    EXPECT_EQ(font->strokes[12], 12);
    EXPECT_EQ(font->strokes[13], 13);
}

TEST(TextFont, MalformedFilesAreRefused) {
    const struct {
        const char *name;
        const char *text;
    } cases[] = {
        {"empty", ""},
        {"short header", " 32 22 16 32 5\n"},
        {"no column unit", " 32 0 16 32 1 1\n00010000\n 1 8208\n"},
        {"no row unit", " 32 22 16 0 1 1\n00010000\n 1 8208\n"},
        {"negative stroke count", " 32 22 16 32 -1 1\n00010000\n"},
        {"negative character count", " 32 22 16 32 1 -2\n00010000\n 1 8208\n"},
        {"too many characters", " 32 22 16 32 1 5000\n00010000\n 1 8208\n"},
        {"too many strokes", " 32 22 16 32 2000000 1\n00010000\n 1 8208\n"},
        {"character lines cut short", " 32 22 16 32 1 3\n00010000\n"},
        {"fewer strokes than counted", " 32 22 16 32 3 1\n00010000\n 1 8208\n"},
        {"stroke line without its skipped number", " 32 22 16 32 1 1\n00010000\n8208\n"},
        {"letter among the strokes", " 32 22 16 32 2 1\n00010000\n 1 8208 x\n"},
    };
    for (const auto &c : cases) EXPECT_FALSE(fromText(c.text)) << c.name;
}

TEST(TextFont, GlyphsStopAtTheEndOfTheStrokes) {
    // The character's first value lies beyond the strokes, or its strokes run
    // to the end without an end operation.
    const std::optional<TextFont> font =
        fromText(" 32 22 16 32 2 2\n00090000\n00010000\n 1 4112 4113\n");
    ASSERT_TRUE(font);
    int count = 0;
    const TextGlyphPlacement p{22, 32, false, 0};
    forEachTextStroke(*font, *font->character(1), p, [&](const TextStroke &) { ++count; });
    EXPECT_EQ(count, 0);
    forEachTextStroke(*font, *font->character(2), p, [&](const TextStroke &) { ++count; });
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace qor::kernel
