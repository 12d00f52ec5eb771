// Stroke-font text on the fixture fonts (tests/data/fonts): glyph strokes at
// the character size, justification from the measured size, the angle, every
// markup element, ill-formed markup, filled regions and glyphs, fixed pitch,
// stacked text, kerning and the stand-ins of missing outline characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "font_fixture_support.h"
#include "render/stroke_glyphs.h"

namespace qor::render {
namespace {

// Records the pen steps and fills; turns offsets by the angle in square
// proportions.
class RecordingCanvas : public StrokeCanvas {
  public:
    void moveTo(int x, int y) override { steps.push_back("M" + pt(x, y)); }
    void lineTo(int x, int y) override { steps.push_back("L" + pt(x, y)); }
    void fill(const std::int32_t *, const std::int32_t *, int count, int colour) override {
        steps.push_back("F" + std::to_string(count) + ":" + std::to_string(colour));
    }
    Offset turn(Offset o, int degrees) const override {
        if (degrees == 0) return o;
        const double a = degrees * 3.14159265358979323846 / 180.0;
        return {static_cast<int>(std::lround(o.dx * std::cos(a) - o.dy * std::sin(a))),
                static_cast<int>(std::lround(o.dx * std::sin(a) + o.dy * std::cos(a)))};
    }
    std::string joined() const {
        std::string out;
        for (const auto &s : steps) out += s + " ";
        return out;
    }
    // The first step after skip moves.
    std::string move(int skip) const {
        for (const std::string &s : steps)
            if (s[0] == 'M' && skip-- == 0) return s;
        return "none";
    }
    std::vector<std::string> steps;

  private:
    static std::string pt(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

constexpr int kStacked = 2;  // the path of characters one below the other

TextState leftBottom(int fontCode = 1) {
    TextState s;
    s.fontCode = fontCode;
    s.horizontal = Justify::Left;
    s.vertical = Justify::Bottom;
    return s;
}

class StrokeTextTest : public ::testing::Test {
  protected:
    std::string draw(std::string_view text, const TextState &s, int x = 0, int y = 0) {
        RecordingCanvas c;
        drawStrokeText(fonts_, family_, text, s, metrics_, x, y, c);
        last_ = c;
        return c.joined();
    }
    int width(std::string_view text, const TextState &s = leftBottom()) {
        return measureStrokeText(fonts_, family_, text, s, metrics_).width;
    }

    test::FixtureFontScope scope_;
    StrokeTextState fonts_;
    StrokeFamily family_ = StrokeFamily::TextFonts;
    // Ten units to a grid column and to a grid row of the letter metrics.
    VectorMetrics metrics_{220, 320, 1.0, 1.0, 700};
    RecordingCanvas last_;
};

TEST_F(StrokeTextTest, GlyphsAtTheCharacterSizeAndThePenBackAtTheAnchor) {
    EXPECT_EQ(draw("LT", leftBottom(), 1000, 2000),
              "M1010,2200 L1010,2000 L1110,2000 "             // L, advance 95% of 110
              "M1104,2200 L1224,2200 M1164,2200 L1164,2000 "  // T
              "M1000,2000 ");
    // Measured without cutting each advance to a whole unit: 104.5 + 114.
    EXPECT_EQ(width("LT"), 219);
    EXPECT_EQ(measureStrokeText(fonts_, family_, "LT", leftBottom(), metrics_).height, 320);
}

TEST_F(StrokeTextTest, EachJustificationPlacesTheTextFromItsMeasuredSize) {
    const struct {
        int horizontal, vertical;
        const char *first;
    } cases[] = {
        {1, 1, "M10,200"},  {2, 1, "M-42,200"},  {3, 1, "M-94,200"},
        {1, 2, "M10,40"},   {2, 2, "M-42,40"},   {3, 2, "M-94,40"},
        {1, 3, "M10,-120"}, {2, 3, "M-42,-120"}, {3, 3, "M-94,-120"},
    };
    for (const auto &c : cases) {
        TextState s = leftBottom();
        s.horizontal = c.horizontal;
        s.vertical = c.vertical;
        draw("L", s);
        EXPECT_EQ(last_.steps.front(), c.first) << c.horizontal << "," << c.vertical;
    }
}

TEST_F(StrokeTextTest, AnAngleTurnsTheGlyphsAndTheAdvance) {
    TextState s = leftBottom();
    s.angle = 90;
    EXPECT_EQ(draw("LL", s), "M-200,10 L0,10 L0,110 M-200,114 L0,114 L0,214 M0,0 ");
    // Slanted slot 2 leans by two fifths of the height.
    EXPECT_EQ(draw("L", leftBottom(2)), "M90,200 L10,0 L110,0 M0,0 ");
}

TEST_F(StrokeTextTest, MarkupElementsMoveThePenAndChangeSizeAndFont) {
    const struct {
        const char *text;
        int moves;  // moves before the step shown
        const char *step;
    } cases[] = {
        {"L[BSUB]L", 1, "M109,-60"},         // down by h/2, half size
        {"L[BSUP]L", 1, "M109,260"},         // up by h/2
        {"L[BSUB]L[ESUB]L", 2, "M166,200"},  // back on the baseline at full size
        {"L[BSUP]L[ESUP]L", 2, "M166,200"},
        {"L[RAISE=50]L", 1, "M114,360"},  // 50% of the height
        {"L[LOWER=10]L", 1, "M114,168"},
        // 280 x 350; the pen goes down by (320 - 350) x 16 / 64 and back.
        {"L[SIZE=350]L", 1, "M116,211"},
        {"L[SIZE=350]L[SIZE]L", 2, "M247,200"},
        {"[MARK]L[BACK]L", 1, "M10,200"},
        {"L[MARK][RAISE=50][BACK]L", 1, "M114,200"},
        // Font 2 (symbol metrics: its L is one stroke) and back.
        {"L[FONT=2]L", 1, "M104,160"},
        {"L[FONT=2]L[FONT]L", 2, "M218,200"},
        // Numbers of outline fonts, and 0, are no text fonts.
        {"L[FONT=9]L", 1, "M114,200"},
        {"L[FONT=0]L", 1, "M114,200"},
        // A line split: the next line one character height lower.
        {"L[SPLIT]L", 1, "M10,-120"},
    };
    for (const auto &c : cases) {
        draw(c.text, leftBottom());
        EXPECT_EQ(last_.move(c.moves), c.step) << c.text;
    }
    EXPECT_EQ(width("L[SIZE=350]L[SIZE]L"), 342);  // 104.5 + 133 + 104.5
    EXPECT_EQ(width("L[BSUB]L[ESUB]"), 157);       // 104.5 + 52.25
    EXPECT_EQ(width("LL[SPLIT]LLLL"), 209);        // up to the first split only
}

TEST_F(StrokeTextTest, FontChangesKeepTheSlantAndSizesShrinkOnLowCharts) {
    // From slot 2, [FONT=2] selects slot 4: font 2 slanted.
    draw("[FONT=2]L", leftBottom(2));
    EXPECT_EQ(last_.steps.front(), "M64,160");  // (0, 160) leaning by 2/5 of 160
    VectorMetrics low = metrics_;
    low.worldHeight = 350;  // [SIZE=n] at half its size
    EXPECT_EQ(measureStrokeText(fonts_, family_, "[SIZE=700]L", leftBottom(), low).width, 133);
}

TEST_F(StrokeTextTest, UnderlinesRunBelowTheBaselineAndCloseAtSplitsAndTheEnd) {
    // (16 - 6) x 320 / 64 = 50 below the pen.
    EXPECT_EQ(draw("[BUND]LL[EUND]", leftBottom()),
              "M10,200 L10,0 L110,0 M114,200 L114,0 L214,0 M0,-50 L208,-50 M0,0 ");
    draw("[BUND]L[SPLIT]L", leftBottom());
    EXPECT_EQ(last_.steps[3], "M0,-50");
    EXPECT_EQ(last_.steps[4], "L104,-50");
    draw("L[BUND]L", leftBottom());
    EXPECT_EQ(last_.steps[6], "M104,-50");
    EXPECT_EQ(last_.steps[7], "L208,-50");
    // Only horizontal text is underlined.
    TextState stacked = leftBottom();
    stacked.path = kStacked;
    EXPECT_EQ(draw("[BUND]L[EUND]", stacked).find("L104"), std::string::npos);
}

TEST_F(StrokeTextTest, IllFormedMarkupIsReportedOnceAndDrawnAsText) {
    // Of the element's characters the fixture draws T (114), Z and "=" (95);
    // an L is 104.5 wide.
    const struct {
        const char *text;
        const char *message;
        int width;
    } cases[] = {
        {"L[FONT=07]L", "No Font end bracket str:L[FONT=07]L\n", 209 + 114 + 95},
        {"L[SIZE=1001]L", "size:1001 size error\n", 209 + 95 + 95},
        {"L[BSUX]L", "", 209},
    };
    for (const auto &c : cases) {
        ::testing::internal::CaptureStderr();
        draw(c.text, leftBottom());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message) << c.text;
        EXPECT_EQ(width(c.text), c.width) << c.text;
    }
    EXPECT_EQ(width("L[SIZE=1000]L"), 485);  // 1000 is accepted: 800 wide, 104.5 + 380
}

TEST_F(StrokeTextTest, RegionsAreFilledInTheirStrokeColoursOrLeftAsLines) {
    fonts_.textSettings = {3, 5, false};
    EXPECT_EQ(draw("#=", leftBottom()),
              "F5:3 M0,0 L100,0 L100,100 L0,100 L0,0 "
              "F5:5 M95,0 L195,0 L195,100 L95,100 L95,0 M0,0 ");
    fonts_.textSettings = {0, 0, false};
    draw("#", leftBottom());
    EXPECT_EQ(last_.joined().find('F'), std::string::npos);
    EXPECT_EQ(last_.steps.size(), 11u);  // both squares as lines, the return
}

TEST_F(StrokeTextTest, ALongRunOfLinesIsBrokenByAMoveAfterAHundred) {
    draw("Z", leftBottom());
    ASSERT_EQ(last_.steps.size(), 1u + 101 + 1 + 1);
    EXPECT_EQ(last_.steps[100], "L0,0");
    EXPECT_EQ(last_.steps[101], "M0,0");
    EXPECT_EQ(last_.steps[102], "L100,10");
}

TEST_F(StrokeTextTest, TheLastCharacterIsDrawnAndCodesBeyondTheCountAreSkipped) {
    draw("\x80", leftBottom());
    EXPECT_EQ(last_.steps[1], "L100,100");
    EXPECT_EQ(width("\x80"), 95);
    // Font 2 has 80 characters: its Z (90) is skipped without an advance.
    EXPECT_EQ(width("[FONT=2]ZL"), 105);  // 104.5
}

TEST_F(StrokeTextTest, FixedPitchAndStackedTextCentreEachGlyphInTheCharacterWidth) {
    fonts_.textSettings.fixedPitch = true;
    draw("LL", leftBottom());
    EXPECT_EQ(last_.move(0), "M65,200");  // (220 - 110) / 2 further
    EXPECT_EQ(last_.move(1), "M285,200");
    EXPECT_EQ(width("LL"), 440);
    fonts_.textSettings.fixedPitch = false;

    TextState stacked = leftBottom();
    stacked.path = kStacked;
    const TextSize size = measureStrokeText(fonts_, family_, "LT", stacked, metrics_);
    EXPECT_EQ(size.width, 220);
    EXPECT_EQ(size.height, 640);
    draw("LT", stacked);
    EXPECT_EQ(last_.move(0), "M65,520");  // the first character on top
    EXPECT_EQ(last_.move(1), "M50,200");
}

class OutlineTextTest : public StrokeTextTest {
  protected:
    OutlineTextTest() {
        family_ = StrokeFamily::OutlineFonts;
        // One unit to an item unit.
        metrics_ = {1000, 1000, 1.0, 1.0, 700};
        fonts_.outlineSettings = {false, 0, 22000, false};
    }
};

TEST_F(OutlineTextTest, GlyphsAreKernedAndDrawnAsLinesBrokenAtPenLifts) {
    EXPECT_EQ(draw("AV", leftBottom()),
              "M0,0 L0,0 L600,0 L300,700 L0,0 "               // A
              "M500,700 L500,700 L1100,700 L800,0 L500,700 "  // V, kerned by -100
              "M0,0 ");
    EXPECT_EQ(width("AV"), 1100);
    EXPECT_EQ(width("A[BSUB]V"), 900);  // no kerning across an element
    TextState stacked = leftBottom();
    stacked.path = kStacked;
    EXPECT_EQ(measureStrokeText(fonts_, family_, "AV", stacked, metrics_).height, 2000);
}

TEST_F(OutlineTextTest, FilledGlyphsAreOnePolygonPerContourOfThreePointsOrMore) {
    fonts_.outlineSettings = {true, 4, 22000, false};
    draw("o-i", leftBottom());
    const std::string all = last_.joined();
    EXPECT_EQ(last_.steps.front(), "F16:4");                      // the bridged o, hole and all
    EXPECT_NE(all.find("M550,300 L850,300"), std::string::npos);  // "-" only as a line
    EXPECT_EQ(all.find("F2:"), std::string::npos);
    EXPECT_EQ(std::count(all.begin(), all.end(), 'F'), 3);  // o and the two pieces of i
}

TEST_F(OutlineTextTest, StandInsSlantFontsSizesAndDetail) {
    const struct {
        const char *text;
        int fontCode;
        int moves;
        const char *step;
    } cases[] = {
        {" I", 1, 0, "M550,0"},                   // the space is as wide as "s"
        {"x", 1, 0, "M100,0"},                    // drawn as "?"
        {"I", 2, 3, "none"},                      // slanted: see below
        {"I[FONT=9]I", 1, 1, "M500,0"},           // outline font 2, twice the scale
        {"I[FONT=2]I", 1, 1, "M500,0"},           // a text-font number: ignored
        {"I[SIZE=500]I", 1, 1, "M450,100"},       // the pen up by 200 x 500 / 1000
        {"I[SIZE=500]I[SIZE]I", 1, 2, "M700,0"},  // and down again
        {"[BUND]I[EUND]", 1, 1, "M0,-100"},       // half the descent below
    };
    for (const auto &c : cases) {
        draw(c.text, leftBottom(c.fontCode));
        EXPECT_EQ(last_.move(c.moves), c.step) << c.text;
    }
    draw("I", leftBottom(2));
    EXPECT_EQ(last_.steps[3], "L449,700");  // 300 + 0.213 x 700

    fonts_.outlineSettings.detail = 4000;
    draw("D", leftBottom());
    EXPECT_EQ(last_.steps.size(), 6u + 1);
}

TEST_F(OutlineTextTest, ASlotWithoutAFontCannotBeDrawn) {
    EXPECT_TRUE(strokeFontAvailable(fonts_, family_, 3));   // swissl.fnt
    EXPECT_FALSE(strokeFontAvailable(fonts_, family_, 5));  // no swissb.fnt here
    EXPECT_FALSE(strokeFontAvailable(fonts_, family_, 21));
    EXPECT_FALSE(strokeFontAvailable(fonts_, StrokeFamily::TextFonts, 5));
    EXPECT_EQ(draw("I", leftBottom(5)), "");
}

}  // namespace
}  // namespace qor::render
