// Symbols of the symbol font on the trace device: where they are anchored
// and how large they are (those below 31 by their lower-left corner and
// relative to the page, the others centred and in thousandths), their
// rotation and colours, the last symbol of the font, and stroke text however
// the document writes its texts. The page is 1000 x 700 thousandths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qor32.h"
#include "render_trace.h"
#include "trace_points.h"

namespace qor::render {
namespace {

using test::traceColours;
using test::worldExtent;

constexpr int kBlue = 4, kYellow = 3, kKindSymbol = 13, kCodeField = 0;

class BuiltinSymbols : public test::RenderTraceTest {
  protected:
    void SetUp() override {
        RenderTraceTest::SetUp();
        ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    }
    std::string drawSymbol(int code, int x, int y, int size, int angle = 0) {
        EXPECT_EQ(ggSymbol(1, code, kBlue, kYellow, x, y, size, 0, angle), 0);
        return drawTrace();
    }
};

// Symbol 1, a rectangle, at (100, 100) with size 100: from (100, 70) of the
// chart world, 100 x W / 1000 wide and 100 x H / 1000 high (the glyph fills
// its advance but for its spacing).
TEST_F(BuiltinSymbols, ASymbolBelow31SitsOnItsLowerLeftCorner) {
    EXPECT_EQ(drawSymbol(1, 100, 100, 100), test::traceOf({
                                                "pu",
                                                "ms 3276 7208",
                                                "cc 4 0 0 255",
                                                "l 0",
                                                "pd",
                                                "pb 3276 7208 5",
                                                "ps 6500 7208",
                                                "ps 6500 9465",
                                                "ps 3276 9465",
                                                "ps 3276 7208",
                                                "pe 3276 7208",
                                            }));
}

struct Placement {
    std::string name;
    int code, x, y, size, angle;
    double x0, y0, x1, y1;  // the box of the glyph in the chart world
};

void PrintTo(const Placement &p, std::ostream *os) {
    *os << p.name;
}

class SymbolPlacements : public BuiltinSymbols, public ::testing::WithParamInterface<Placement> {};

TEST_P(SymbolPlacements, FollowTheAnchorSizeAndAngle) {
    const Placement &p = GetParam();
    const test::WorldExtent box = worldExtent(drawSymbol(p.code, p.x, p.y, p.size, p.angle));
    constexpr double kWithin = 1.0;
    EXPECT_NEAR(box.x0, p.x0, kWithin);
    EXPECT_NEAR(box.y0, p.y0, kWithin);
    EXPECT_NEAR(box.x1, p.x1, kWithin);
    EXPECT_NEAR(box.y1, p.y1, kWithin);
}

const Placement kPlacements[] = {
    // The filled rectangle, its box 100 x 70 less the glyph's spacing.
    {"FilledBelow31", 2, 100, 100, 100, 0, 100, 70, 198.4, 138.9},
    // Turned a quarter about its anchor: it rises from the corner and lies
    // to its left.
    {"Below31TurnedAQuarter", 2, 500, 500, 100, 90, 431.1, 350, 500, 448.4},
    // The filled square, centred on (500, 350): its sides are three
    // quarters of the size, as wide as high.
    {"CentredFrom31", 61, 500, 500, 100, 0, 462.6, 312.5, 537.6, 387.5},
    // Turned by 45 degrees about its centre: its diagonal across.
    {"CentredTurned", 61, 500, 500, 100, 45, 447.1, 297.1, 553.1, 403.1},
    {"CentredLarger", 61, 500, 500, 300, 0, 387.8, 237.5, 612.8, 462.5},
};
INSTANTIATE_TEST_SUITE_P(Symbols, SymbolPlacements, ::testing::ValuesIn(kPlacements),
                         test::CaseName());

// A one-coloured filled symbol fills in the first colour; the two-coloured
// symbols 49..59 take their colours the other way round, so that their body
// is in the first colour too and their inner part in the second.
TEST_F(BuiltinSymbols, ColoursOfOneAndTwoColouredSymbols) {
    const struct {
        int code;
        std::vector<int> fills;
    } cases[] = {
        {2, {kBlue}}, {60, {kBlue}}, {50, {kBlue, kYellow}}, {59, {kBlue, kYellow}}, {48, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const std::string trace = drawSymbol(c.code, 500, 500, 100);
        EXPECT_EQ(traceColours(trace, "cf"), c.fills) << trace;
        EXPECT_EQ(traceColours(trace, "cc"), std::vector<int>{kBlue});
    }
}

// Symbol 128 is the last of the font and is drawn; a code beyond the font
// (set through the generic fields, which do not check it) draws nothing.
TEST_F(BuiltinSymbols, TheLastSymbolIsDrawnAndNoneBeyondIt) {
    EXPECT_GT(worldExtent(drawSymbol(128, 500, 500, 100)).points, 4);
    ASSERT_EQ(ggSetField(kKindSymbol, 1, kCodeField, 129), 0);
    EXPECT_EQ(drawTrace(), "");
    ASSERT_EQ(ggSetField(kKindSymbol, 1, kCodeField, 0), 0);
    EXPECT_EQ(drawTrace(), "");
}

// Symbols are strokes of the symbol font whatever quality the document's
// texts are written in: with device text the trace gets no text.
TEST_F(BuiltinSymbols, SymbolsAreStrokesWhateverTheTextQuality) {
    const std::string strokes = drawSymbol(61, 500, 500, 100);
    ASSERT_EQ(ggTxtq(2), 0);
    EXPECT_EQ(drawTrace(), strokes);
    ASSERT_EQ(ggTextLine(1, "device text", 500, 800), 0);
    const std::string withText = drawTrace();
    EXPECT_NE(withText.find("tt\n"), std::string::npos) << withText;
    EXPECT_EQ(withText.find(strokes), 0U) << "the symbol is drawn as before";
}

}  // namespace
}  // namespace qor::render
