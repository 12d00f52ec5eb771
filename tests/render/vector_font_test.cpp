// The built-in vector font's glyph table: every stroke inside the cell, every
// printable character drawn, and the strokes of a few characters exactly.
#include "render/vector_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor::render {
namespace {

// Writes a step as M or D followed by x and y without a separator, so "D27" is a draw to x 2, y 7.
// This stays readable only while both coordinates have one digit. A code without steps gives an
// empty string.
std::string stepsOf(int code) {
    std::string out;
    forEachGlyphStep(code, [&](GlyphStep s) {
        out += s.draw ? 'D' : 'M';
        out += std::to_string(s.x) + std::to_string(s.y) + ' ';
    });
    return out;
}

TEST(VectorFont, EveryStrokeStaysInsideTheCell) {
    for (int code = kVectorFirstCode; code <= kVectorLastCode; ++code)
        forEachGlyphStep(code, [&](GlyphStep s) {
            EXPECT_GE(s.x, 0) << code;
            EXPECT_LT(s.x, kVectorCellWidth) << code;
            EXPECT_GE(s.y, 0) << code;
            EXPECT_LT(s.y, kVectorCellHeight) << code;
        });
}

// The space and the last code must still have a step, a move without any draw, so that each code
// in the range has an entry of its own.
TEST(VectorFont, EveryPrintableCharacterDrawsAndTheOthersOnlyMove) {
    for (int code = kVectorFirstCode; code <= kVectorLastCode; ++code) {
        int draws = 0;
        int steps = 0;
        forEachGlyphStep(code, [&](GlyphStep s) {
            ++steps;
            if (s.draw) ++draws;
        });
        EXPECT_GE(steps, 1) << code;
        if (code > ' ' && code < kVectorLastCode)
            EXPECT_GT(draws, 0) << "character " << code << " has no visible stroke";
        else
            EXPECT_EQ(draws, 0) << code;
    }
}

TEST(VectorFont, EachGlyphStartsWithAMoveAndEndsWhereTheNextBegins) {
    const auto strokes = vectorFontStrokes();
    for (int code = kVectorFirstCode; code <= kVectorLastCode; ++code) {
        // The last glyph has no successor whose start could mark its end, so the end of the table
        // does.
        const std::size_t next = code == kVectorLastCode
                                     ? strokes.size()
                                     : static_cast<std::size_t>(vectorGlyphStart(code + 1));
        // The top four bits of a word are its operation; up to 2 the glyph goes on, above that the
        // word closes it. The loop stops at the closing word, which must lie directly before the
        // next glyph. A missing close would run on into the next glyph and fail here.
        std::size_t i = static_cast<std::size_t>(vectorGlyphStart(code));
        while (i < strokes.size() && (strokes[i] >> 12) <= 2) ++i;
        EXPECT_EQ(i + 1, next) << "glyph " << code << " does not end on its own last stroke";
        bool first = true;
        forEachGlyphStep(code, [&](GlyphStep s) {
            // A glyph that began with a draw would be joined to wherever the pen was left before.
            if (first) {
                EXPECT_FALSE(s.draw) << code;
            }
            first = false;
        });
    }
}

// Read as pen movements, 'L' starts at the top left (0,7), goes down to (0,1) and right to (4,1).
TEST(VectorFont, StrokesOfSomeCharacters) {
    const struct {
        char c;
        const char *steps;
    } cases[] = {
        {'A', "M01 D27 D41 M14 D34 "}, {'L', "M07 D01 D41 "}, {'T', "M07 D47 M27 D21 "},
        {'1', "M16 D27 D21 "},         {'.', "M22 D21 "},     {' ', "M00 "},
    };
    for (const auto &c : cases) EXPECT_EQ(stepsOf(c.c), c.steps) << c.c;
}

TEST(VectorFont, DecodesEveryOperationOfTheEncoding) {
    // 'E' ends with a move and one draw (operation 4), 'Z' with two draws
    // (3), 'A' with a lone draw (5) after joining its polylines with a draw
    // and a move (1); the space is a single move (6).
    const auto strokes = vectorFontStrokes();
    auto lastOf = [&](int code) {
        int next =
            code == kVectorLastCode ? static_cast<int>(strokes.size()) : vectorGlyphStart(code + 1);
        return strokes[static_cast<std::size_t>(next - 1)] >> 12;
    };
    // The index i counts encoded words, not steps. 'A' packs five steps into three words: M01 D27,
    // then D41 M14, then D34.
    auto opAt = [&](int code, int i) {
        return strokes[static_cast<std::size_t>(vectorGlyphStart(code) + i)] >> 12;
    };
    EXPECT_EQ(lastOf('E'), 4);
    EXPECT_EQ(lastOf('Z'), 3);
    EXPECT_EQ(lastOf('A'), 5);
    EXPECT_EQ(opAt('A', 1), 1);
    EXPECT_EQ(opAt('E', 1), 2);
    EXPECT_EQ(opAt(' ', 0), 6);
    // Codes outside the font produce no step at all, unlike the space, which still moves.
    EXPECT_EQ(stepsOf(0), "");
    EXPECT_EQ(stepsOf(128), "");
}

}  // namespace
}  // namespace qor::render
