// Outline fonts: reading the record format, glyphs by code with the stand-ins
// for missing ones, kerning pairs, contours at a size, slanted, at two levels
// of detail and with arcs, and the refusal of files whose tables, counts or
// item positions lie beyond their end.
#include "kernel/outline_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "font_fixture_support.h"

namespace qor::kernel {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kRecord = 240;

OutlineFont fixture() {
    std::optional<OutlineFont> font = OutlineFont::read(test::fixtureFont("swiss.fnt"));
    EXPECT_TRUE(font);
    return font ? *font : OutlineFont{};
}

std::string points(const OutlineContours &c, int contour) {
    std::string out;
    for (int i = 0; i < c.length[contour]; ++i) {
        const ContourPoint &p = c.points[contour][i];
        out += (p.lift ? "M" : "L") + std::to_string(p.dx) + "," + std::to_string(p.dy) + " ";
    }
    return out;
}

OutlineContours contours(const OutlineFont &font, int code, OutlinePlacement p, int detail) {
    OutlineContours out;
    outlineContours(font, *font.glyph(code), outlineDetail(detail), p, out);
    return out;
}

void putWord(Bytes &b, std::size_t at, int value) {
    b[at] = static_cast<unsigned char>(value & 0xFF);
    b[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

// The byte offset of the glyph record of code in the fixture (glyph records
// follow the one kerning record, in the order the generator wrote them).
std::size_t glyphRecord(const Bytes &b, int code) {
    for (std::size_t at = kRecord; at + 30 <= b.size(); at += 30)
        if ((b[at] | (b[at + 1] << 8)) == code) return at;
    ADD_FAILURE() << "no record of " << code;
    return kRecord;
}

TEST(OutlineFont, ReadsUnitsGlyphsAndKerning) {
    const OutlineFont font = fixture();
    EXPECT_EQ(font.widthUnit(), 1000);
    EXPECT_EQ(font.heightUnit(), 600);
    EXPECT_EQ(font.descent(), -200);
    EXPECT_EQ(font.verticalUnit(), 1000);
    ASSERT_NE(font.glyph('A'), nullptr);
    EXPECT_EQ(font.glyph('A')->advance, 600);
    EXPECT_EQ(font.glyph('i')->contours, 2);
    EXPECT_EQ(font.glyph('x'), nullptr);
    EXPECT_EQ(font.glyph(0), nullptr);
    EXPECT_EQ(font.glyph(257), nullptr);

    const struct {
        char first, second;
        int amount;
    } pairs[] = {{'A', 'V', -100}, {'A', 'W', -50}, {'V', 'A', -80},
                 {'V', 'V', 0},    {'I', 'A', 0},   {'x', 'A', 0}};
    for (const auto &p : pairs)
        EXPECT_EQ(font.kerning(p.first, p.second), p.amount) << p.first << p.second;
}

TEST(OutlineFont, MissingCharactersDrawTheQuestionMarkAndTheSpaceTakesTheWidthOfS) {
    const OutlineFont font = fixture();
    const OutlineCharacter space = outlineCharacter(font, ' ');
    EXPECT_EQ(space.glyph, nullptr);
    EXPECT_EQ(space.advance, 450);
    const OutlineCharacter x = outlineCharacter(font, 'x');
    ASSERT_NE(x.glyph, nullptr);
    EXPECT_EQ(x.glyph->code, '?');
    EXPECT_EQ(x.advance, 500);

    // A font with neither "?" nor "s" has nothing for them.
    const std::optional<OutlineFont> light = OutlineFont::read(test::fixtureFont("swissl.fnt"));
    ASSERT_TRUE(light);
    EXPECT_EQ(outlineCharacter(*light, 'x').glyph, nullptr);
    EXPECT_EQ(outlineCharacter(*light, ' ').advance, 0);
}

TEST(OutlineFont, ContoursAreScaledSlantedAndKeepTheirPenLifts) {
    const OutlineFont font = fixture();
    EXPECT_EQ(points(contours(font, 'I', {1000, 1000, false}, 22000), 0),
              "M100,0 L100,0 L300,0 L300,700 L100,700 L100,0 ");
    // Half as wide, twice as high; slanted by 0.213 of the height.
    EXPECT_EQ(points(contours(font, 'I', {500, 2000, false}, 22000), 0),
              "M50,0 L50,0 L150,0 L150,1400 L50,1400 L50,0 ");
    EXPECT_EQ(points(contours(font, 'I', {1000, 1000, true}, 22000), 0),
              "M100,0 L100,0 L300,0 L449,700 L249,700 L100,0 ");
    // The bridged hole: pen lifts where the bridge leaves and returns.
    EXPECT_EQ(points(contours(font, 'o', {1000, 1000, false}, 22000), 0),
              "M50,0 L50,0 L450,0 L450,400 L50,400 L50,200 M150,200 L150,200 L150,300 "
              "L350,300 L350,100 L150,100 L150,200 M50,200 L50,200 L50,0 ");
    const OutlineContours i = contours(font, 'i', {1000, 1000, false}, 22000);
    EXPECT_EQ(i.count, 2);
    EXPECT_EQ(points(i, 1), "M100,500 L100,500 L200,500 L200,600 L100,600 L100,500 ");
    // A contour is cut at 600 points.
    EXPECT_EQ(contours(font, 'W', {1000, 1000, false}, 22000).length[0], kMaxContourPoints);
}

TEST(OutlineFont, DetailLeavesOutFinePointsAndExpandsArcs) {
    const OutlineFont font = fixture();
    EXPECT_EQ(outlineDetail(4000).level, 2);
    EXPECT_EQ(outlineDetail(22000).level, 7);
    EXPECT_FALSE(outlineDetail(14000).arcs);
    EXPECT_TRUE(outlineDetail(16000).arcs);

    // "D" has one point of detail 3.
    EXPECT_EQ(contours(font, 'D', {1000, 1000, false}, 6000).length[0], 7);
    EXPECT_EQ(contours(font, 'D', {1000, 1000, false}, 4000).length[0], 6);

    // "C": a quarter circle of radius 300 about (300, 300), from (600, 300)
    // to (300, 600): a point at every degree between, or only its ends.
    EXPECT_EQ(contours(font, 'C', {1000, 1000, false}, 14000).length[0], 4);
    const OutlineContours c = contours(font, 'C', {1000, 1000, false}, 16000);
    ASSERT_EQ(c.length[0], 4 + 89);
    const ContourPoint &middle = c.points[0][2 + 44];  // 45 degrees
    EXPECT_NEAR(middle.dx, 300 + 300 * std::cos(std::acos(-1.0) / 4), 1.0);
    EXPECT_NEAR(middle.dy, 300 + 300 * std::sin(std::acos(-1.0) / 4), 1.0);
    for (int k = 2; k < 2 + 89; ++k)
        EXPECT_NEAR(std::hypot(c.points[0][k].dx - 300, c.points[0][k].dy - 300), 300, 1.5);
}

TEST(OutlineFont, FilesThatPointBeyondTheirEndAreRefused) {
    const Bytes good = test::fixtureFont("swiss.fnt");
    ASSERT_TRUE(OutlineFont::read(good));
    const struct {
        const char *name;
        std::function<void(Bytes &)> spoil;
    } cases[] = {
        {"shorter than a record", [](Bytes &b) { b.resize(kRecord - 1); }},
        {"cut inside the glyph records", [](Bytes &b) { b.resize(kRecord + 100); }},
        {"cut inside the items", [](Bytes &b) { b.resize(b.size() - kRecord - 12); }},
        {"more glyph records than the file holds", [](Bytes &b) { putWord(b, 2, 0xFF5A); }},
        {"more kerning entries than the file holds", [](Bytes &b) { putWord(b, 4, 60000); }},
        {"items of a glyph beyond the end",
         [](Bytes &b) { putWord(b, glyphRecord(b, 'I') + 18, 60000); }},
        {"contour counts beyond the end",
         [](Bytes &b) { putWord(b, glyphRecord(b, 'I') + 20, 60000); }},
        {"first item position 0", [](Bytes &b) { putWord(b, glyphRecord(b, 'A') + 18, 0); }},
        {"every glyph on the same items, more in all than the file holds",
         [](Bytes &b) {
             for (int code : {'A', 'I', 'V', 'o'}) {
                 putWord(b, glyphRecord(b, code) + 18, 1);
                 putWord(b, glyphRecord(b, code) + 20, 300);
             }
         }},
        {"no width unit", [](Bytes &b) { putWord(b, 18, 0); }},
        {"no vertical unit",
         [](Bytes &b) {
             putWord(b, 12, 0);
             putWord(b, 16, 0);
         }},
    };
    for (const auto &c : cases) {
        Bytes bytes = good;
        c.spoil(bytes);
        EXPECT_FALSE(OutlineFont::read(bytes)) << c.name;
    }
}

}  // namespace
}  // namespace qor::kernel
