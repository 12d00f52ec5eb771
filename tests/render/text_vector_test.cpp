// Vector-font text: glyph strokes at the character size, justification from
// the measured size, markup shifts and sizes, line splits, slant and angle.
#include "render/text_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qor::render {
namespace {

// Records the pen steps; turns offsets by the angle in square proportions.
class RecordingCanvas : public StrokeCanvas {
  public:
    void moveTo(int x, int y) override { steps.push_back("M" + pt(x, y)); }
    void lineTo(int x, int y) override { steps.push_back("L" + pt(x, y)); }
    void fill(const std::int32_t *, const std::int32_t *, int count, int) override {
        steps.push_back("F" + std::to_string(count));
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
    std::vector<std::string> steps;

  private:
    static std::string pt(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

// A cell of 60 x 90 units: one cell unit is 10 across and 10 up.
VectorMetrics cell() {
    return {60, 90, 1.0, 1.0, 700};
}

TextState leftBottom() {
    TextState s;
    s.horizontal = Justify::Left;
    s.vertical = Justify::Bottom;
    return s;
}

TEST(VectorText, DrawsGlyphStrokesAtTheCharacterSizeAndReturnsToTheAnchor) {
    RecordingCanvas c;
    drawVectorText("LT", leftBottom(), cell(), 100, 200, c);
    EXPECT_EQ(c.joined(),
              "M100,270 L100,210 L140,210 "           // L
              "M160,270 L200,270 M180,270 L180,210 "  // T, one cell further
              "M100,200 ");
}

TEST(VectorText, CentredTextIsPlacedFromItsMeasuredSize) {
    TextState s;  // centre, middle
    EXPECT_EQ(measureVectorText("LL", s, cell()).width, 120);
    EXPECT_EQ(measureVectorText("LL", s, cell()).height, 90);
    RecordingCanvas c;
    drawVectorText("L", s, cell(), 100, 200, c);
    EXPECT_EQ(c.steps.front(), "M70,225");  // (100 - 30, 200 - 45 + 70)
}

TEST(VectorText, SuperscriptIsHalfSizeAndRaisedThenTheBaselineReturns) {
    RecordingCanvas c;
    const char *text = "L[BSUP]L[ESUP]L";
    EXPECT_EQ(measureVectorText(text, leftBottom(), cell()).width, 150);
    drawVectorText(text, leftBottom(), cell(), 0, 0, c);
    EXPECT_EQ(c.joined(),
              "M0,70 L0,10 L40,10 "     // full size on the baseline
              "M60,80 L60,50 L80,50 "   // half size, raised by 45: (0,7) -> 45 + 35
              "M90,70 L90,10 L130,10 "  // back on the baseline, after 60 + 30
              "M0,0 ");
}

TEST(VectorText, SubscriptSizeRaiseLowerAndBackMoveThePen) {
    const struct {
        const char *text;
        const char *firstOfSecond;  // first step of the second 'L'
    } cases[] = {
        {"L[BSUB]L", "M60,-10"},                 // lowered by 45, half cell: 35 - 45
        {"L[RAISE=50]L", "M60,115"},             // up by 45
        {"L[LOWER=10]L", "M60,61"},              // down by 9
        {"L[SIZE=180]L", "M60,133"},             // 180 high: 140 less the shift (90 - 180) x 3 / 36
        {"[MARK]L[BACK]L", "M0,70"},             // written over the first
        {"L[MARK][RAISE=50][BACK]L", "M60,70"},  // back on the line where it was marked
    };
    for (const auto &k : cases) {
        RecordingCanvas c;
        drawVectorText(k.text, leftBottom(), cell(), 0, 0, c);
        ASSERT_GE(c.steps.size(), 4u) << k.text;
        EXPECT_EQ(c.steps[3], k.firstOfSecond) << k.text;
    }
}

TEST(VectorText, SizeElementIsScaledForLowCharts) {
    VectorMetrics low = cell();
    low.worldHeight = 350;  // half of the reference height
    EXPECT_EQ(measureVectorText("[SIZE=100]LL", leftBottom(), low).width, 80);  // 2 x 0.8 x 50
    EXPECT_EQ(measureVectorText("[SIZE=100]L[SIZE]L", leftBottom(), low).width, 100);
}

TEST(VectorText, EachLineOfASplitTextIsAlignedOnItsOwn) {
    TextState s;
    s.vertical = Justify::Bottom;  // centred horizontally
    RecordingCanvas c;
    drawVectorText("LL[SPLIT]L", s, cell(), 0, 0, c);
    EXPECT_EQ(c.steps[0], "M-60,70");   // first line 120 wide
    EXPECT_EQ(c.steps[6], "M-30,-20");  // second line 60 wide, one line lower
}

TEST(VectorText, SlantAngleAndCodesOutsideTheFont) {
    TextState slanted = leftBottom();
    slanted.fontCode = 2;
    RecordingCanvas a;
    drawVectorText("L", slanted, cell(), 0, 0, a);
    EXPECT_EQ(a.steps[0], "M28,70");  // leans by 2/5 of 70
    EXPECT_EQ(a.steps[2], "L44,10");

    TextState turned = leftBottom();
    turned.angle = 90;
    RecordingCanvas b;
    drawVectorText("LL", turned, cell(), 0, 0, b);
    EXPECT_EQ(b.steps[0], "M-70,0");
    EXPECT_EQ(b.steps[3], "M-70,60");  // the second character one cell up

    RecordingCanvas d;
    drawVectorText("\xC8L", leftBottom(), cell(), 0, 0, d);
    EXPECT_EQ(d.steps[0], "M60,70");  // code 200 is skipped but takes its cell
}

TEST(VectorText, SizesAndPositionsStayBoundedWhateverTheMarkup) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "[ESUB]";
    text += "LL";
    for (int i = 0; i < 20; ++i) text += "[RAISE=999]L";
    RecordingCanvas c;
    drawVectorText(text, leftBottom(), cell(), 0, 0, c);
    ASSERT_FALSE(c.steps.empty());
    for (const std::string &step : c.steps) {
        const std::size_t comma = step.find(',');
        EXPECT_LE(std::abs(std::stoll(step.substr(1, comma - 1))), 1LL << 24) << step;
        EXPECT_LE(std::abs(std::stoll(step.substr(comma + 1))), 1LL << 24) << step;
    }
    EXPECT_LE(measureVectorText(text, leftBottom(), cell()).width, 1 << 24);
}

}  // namespace
}  // namespace qor::render
