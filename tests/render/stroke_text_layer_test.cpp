// Stroke text through the text layer on a kernel that records its device
// operations: the exact lines and polygons of fixture glyphs at a size, an
// angle and each justification, the settings a style gives the stroke fonts,
// and the vector font standing in for a font that cannot be loaded. The
// viewport makes one chart-world unit 22 virtual units across and 32 up, so a
// character of 10 x 10 is 220 x 320: ten virtual units to a grid unit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "font_fixture_support.h"
#include "kernel/kernel_trace.h"
#include "render/drawing_layer.h"
#include "render/glyph_source.h"
#include "render/render_state.h"
#include "render/text_layer.h"

namespace qor::render {
namespace {

using test::traceOf;

// The drawing layer and the render state are shared by the whole process, so SetUp puts both back
// to known values before each test; a test then changes just the text settings it is about.
class StrokeTextLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetDrawingLayer();
        setPage(1000, 1000);
        setWindow(0.0F, 1000.0F, 0.0F, 1000.0F);
        // 22000 / 1000 gives 22 virtual units across for one world unit, and 32000 / 1000 gives 32
        // up, so the text position (100, 100) is (2200, 3200) in the traces.
        setViewport(0, 22000, 0, 32000);
        RenderState &r = renderState();
        r.page = {1000, 1000};
        r.chartWidth = r.chartHeight = 1000;
        // A fresh TextState drops the angle, flags and justification that an earlier test may have
        // set.
        r.text = TextState{};
        r.text.quality = Quality::TextFonts;
        r.text.charWidth = 10;
        r.text.charHeight = 10;
        r.text.horizontal = Justify::Left;
        r.text.vertical = Justify::Bottom;
        r.text.colour = 1;
    }
    // The device operations of drawing text at (100, 100) after the style
    // was applied.
    std::string drawn(std::string_view text) {
        // The style is applied first, so changes to the render state reach the stroke fonts;
        // clearing the trace afterwards keeps the style's own operations out of the result.
        applyTextStyle();
        trace_.clear();
        drawText(text, 100, 100);
        return trace_.text();
    }
    // Draws for the sake of the trace and keeps the "ms" lines, which carry the point where a
    // glyph's first stroke begins.
    std::vector<std::string> starts(std::string_view text) {
        drawn(text);
        return trace_.linesOf("ms");
    }

    test::FixtureFontScope fonts_;
    test::KernelTrace trace_{":CT#1:pw#1:mp#100:pl#2:pg#48:"};
};

// From the pen at (2200, 3200) the stroke starts one grid unit right and twenty up, at (2210,
// 3400), goes down to the baseline and then ten grid units right. The closing "pe" repeats the
// last point, so three points are announced.
TEST_F(StrokeTextLayerTest, ATextFontGlyphIsAPolylineAtTheCharacterSize) {
    EXPECT_EQ(drawn("L"),
              traceOf({"pu", "ms 2210 3400", "cc 1 255 0 0", "l0 0", "pd", "pb 2210 3400 3",
                       "ps 2210 3200", "ps 2310 3200", "pe 2310 3200"}));
}

// A quarter turn takes an offset (dx, dy) to (-dy, dx): the start (10, 200) becomes (-200, 10),
// which from (2200, 3200) is (2000, 3210).
TEST_F(StrokeTextLayerTest, TheAngleTurnsTheGlyph) {
    renderState().text.angle = 90;
    EXPECT_EQ(drawn("L"),
              traceOf({"pu", "ms 2000 3210", "cc 1 255 0 0", "l0 0", "pd", "pb 2000 3210 3",
                       "ps 2200 3210", "ps 2200 3310", "pe 2200 3310"}));
}

TEST_F(StrokeTextLayerTest, EachJustificationMovesTheGlyphByTheMeasuredSize) {
    // "L" is 104 virtual units wide and 320 high.
    const struct {
        // Centre moves the start left by half the width, 2210 - 52 = 2158, and right by all of it,
        // 2210 - 104 = 2106. Middle lowers it by 160 and top by 320, giving 3240 and 3080.
        int horizontal, vertical;
        const char *start;
    } cases[] = {
        {Justify::Left, Justify::Bottom, "ms 2210 3400"},
        {Justify::Centre, Justify::Bottom, "ms 2158 3400"},
        {Justify::Right, Justify::Bottom, "ms 2106 3400"},
        {Justify::Left, Justify::Middle, "ms 2210 3240"},
        {Justify::Left, Justify::Top, "ms 2210 3080"},
    };
    for (const auto &c : cases) {
        renderState().text.horizontal = c.horizontal;
        renderState().text.vertical = c.vertical;
        EXPECT_EQ(starts("L"), std::vector<std::string>{c.start})
            << c.horizontal << "," << c.vertical;
    }
}

TEST_F(StrokeTextLayerTest, BoldRegionsAreFilledSolidInTheTextColourWithoutAnOutline) {
    renderState().text.flags = StyleBit::Bold;
    // The polygon announces four corners and returns to the first in "ge"; the polyline announces
    // five points because it has to list the first corner again to close the square.
    const std::string trace = drawn("#");
    // The region, then its square as lines.
    EXPECT_EQ(trace, traceOf({"ct 1",         "cf 1 255 0 0", "cn 47",          "pu",
                              "gm 2200 3200", "pd",           "gb 4",           "gs 2200 3200",
                              "gs 2300 3200", "gs 2300 3300", "gs 2200 3300",   "ge 2200 3200",
                              "cc 1 255 0 0", "l0 0",         "pb 2200 3200 5", "ps 2300 3200",
                              "ps 2300 3300", "ps 2200 3300", "ps 2200 3200",   "pe 2200 3200"}));
    // Not bold: the regions are only their squares as lines.
    renderState().text.flags = 0;
    EXPECT_EQ(drawn("#").find("gb"), std::string::npos);
}

// The em of 1000 units spans 220 across and 320 up, so the corner at x 2222 is 22 / 220, or 100
// units, from the pen, and the top at 3424 is 224 / 320, or 700 units, above the baseline. The
// trace is searched for the two parts, since other operations surround them.
TEST_F(StrokeTextLayerTest, FilledOutlineGlyphsArePolygonsAndTheirOutlinesLines) {
    TextState &s = renderState().text;
    s.quality = Quality::OutlineFonts;
    s.flags = StyleBit::Bold;
    s.charWidth = 10;  // 220 x 320: the em of 1000 units
    const std::string trace = drawn("I");
    EXPECT_NE(trace.find(traceOf({"gb 4", "gs 2222 3200", "gs 2266 3200", "gs 2266 3424",
                                  "gs 2222 3424", "ge 2222 3200"})),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find(traceOf({"pb 2222 3200 5", "ps 2266 3200", "ps 2266 3424", "ps 2222 3424",
                                  "ps 2222 3200", "pe 2222 3200"})),
              std::string::npos)
        << trace;
}

TEST_F(StrokeTextLayerTest, AStyleGivesTheStrokeFontsTheirSettings) {
    TextState &s = renderState().text;
    s.flags = StyleBit::Bold;
    s.colour = 3;
    applyTextStyle();
    EXPECT_EQ(renderState().strokeText.textSettings.firstColour, 3);
    EXPECT_EQ(renderState().strokeText.textSettings.secondColour, 3);
    // Taking bold away must put the colour back to 0; the 3 from the style before must not linger.
    s.flags = 0;
    applyTextStyle();
    EXPECT_EQ(renderState().strokeText.textSettings.firstColour, 0);

    s.quality = Quality::OutlineFonts;
    const struct {
        int fontCode, flags, detail;
        bool fill;
    } cases[] = {{1, 0, 14000, false},
                 {2, StyleBit::Bold, 14000, true},
                 {3, 0, 22000, false},
                 {19, 0, 14000, false},
                 {17, StyleBit::Bold, 22000, true}};
    // The cases share one settings object, and both fill and detail switch back and forth between
    // them, so a value left over from the previous case would show.
    for (const auto &c : cases) {
        s.fontCode = c.fontCode;
        s.flags = c.flags;
        applyTextStyle();
        const kernel::OutlineFontSettings &o = renderState().strokeText.outlineSettings;
        EXPECT_EQ(o.detail, c.detail) << c.fontCode;
        EXPECT_EQ(o.fill, c.fill) << c.fontCode;
        EXPECT_EQ(o.fillColour, 3);
        EXPECT_FALSE(o.fixedPitch);
    }
}

TEST_F(StrokeTextLayerTest, TheVectorFontStandsInForAFontThatCannotBeLoaded) {
    // Working on copies leaves the shared render state alone; the copies differ in quality alone,
    // so the source is chosen by that.
    TextState s = renderState().text;
    TextState vector = s;
    vector.quality = Quality::VectorFont;
    const VectorMetrics m{220, 320, 1.0, 1.0, 700};
    // The width of "LL" serves as the mark of the vector font: a missing font must measure exactly
    // the same.
    const int vectorWidth = glyphSourceFor(vector).measure("LL", vector, m).width;
    EXPECT_EQ(glyphSourceFor(s).measure("LL", s, m).width, 209);  // the fixture's simplex

    const struct {
        const char *name;
        int quality, fontCode;
    } missing[] = {
        {"text slot of no file", Quality::TextFonts, 25},
        {"text font not installed", Quality::TextFonts, 5},
        {"outline slot of no file", Quality::OutlineFonts, 21},
        {"outline font not installed", Quality::OutlineFonts, 5},
    };
    // The state still asks for the missing font here; the replacement happens inside
    // glyphSourceFor, without a change of quality by the caller.
    for (const auto &c : missing) {
        s.quality = c.quality;
        s.fontCode = c.fontCode;
        EXPECT_EQ(glyphSourceFor(s).measure("LL", s, m).width, vectorWidth) << c.name;
    }
}

TEST(StrokeTextFallback, ABrokenFontFileGivesTheVectorFont) {
    // Every copy of the font is cut short or fails the signature test.
    test::ScratchDirectory scratch;
    // The relative paths below lie in the scratch directory, so it has to be set up before them.
    std::filesystem::create_directories("kvt/fonts");
    const test::ScopedEnv kvt("KVT", (scratch.path() + "/kvt").c_str());
    std::vector<unsigned char> swiss = test::fixtureFont("swiss.fnt");
    // Half of a good font file keeps its beginning but lacks the rest of its data.
    swiss.resize(swiss.size() / 2);
    // Bad copies go into the fonts directory under KVT, into KVT itself and into the current
    // directory, so that no good copy is found in one of these places after another has failed.
    test::writeBytes("kvt/fonts/swiss.fnt", swiss);
    test::writeBytes("kvt/swiss.fnt", {'Z', 'Z', 'X', 0});
    test::writeBytes("swiss.fnt", {' ', '3', '2', ' ', '2', '2', ' ', '1', '6', ' ', '3', '2'});

    TextState s;
    s.quality = Quality::OutlineFonts;
    TextState vector = s;
    vector.quality = Quality::VectorFont;
    const VectorMetrics m{100, 100, 1.0, 1.0, 700};
    EXPECT_EQ(glyphSourceFor(s).measure("IIII", s, m).width,
              glyphSourceFor(vector).measure("IIII", vector, m).width);
}

}  // namespace
}  // namespace qor::render
