// The font files the library ships (build/share/qor/fonts, found with KVT
// unset): every one loads, every printable character draws strokes inside
// its cell, the hyphen and the full stop are where their codes say, and the
// symbol font draws every symbol 1 to 128 inside the symbol's box.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "kernel/stroke_fonts.h"
#include "render/stroke_glyphs.h"
#include "scratch_support.h"

namespace qor::render {
namespace {

// The extent of what a character draws: its lines and filled polygons.
class BoxCanvas final : public StrokeCanvas {
  public:
    // A move draws nothing, so it leaves the box alone; the next lineTo adds this point as its
    // start.
    void moveTo(int x, int y) override {
        x_ = x;
        y_ = y;
    }
    void lineTo(int x, int y) override {
        extend(x_, y_);
        extend(x, y);
        moveTo(x, y);
        ++lines;
    }
    // Polygons widen the box but do not count in lines, so a glyph that gave nothing but fills
    // would fail the check for strokes.
    void fill(const std::int32_t *xs, const std::int32_t *ys, int count, int) override {
        for (int i = 0; i < count; ++i) extend(xs[i], ys[i]);
    }
    Offset turn(Offset o, int) const override { return o; }

    // The box starts inside out so that the first extend sets all four edges; until something is
    // drawn its edges have no meaning.
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    int lines = 0;

  private:
    void extend(int x, int y) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    int x_ = 0, y_ = 0;
};

// Where a family's characters must stay, in character widths (x, beyond the
// advance on the right) and heights (y) from the pen on the baseline.
struct Cell {
    double left, right, bottom, top;
};

constexpr int kWidth = 800, kHeight = 1000;  // a text font's 8/10
// For a text font 800 wide this lets x run from -200 to the advance plus 200, and y from -500 to
// 1000.
constexpr Cell kLetterCell{-0.25, 0.25, -0.5, 1.0};
constexpr Cell kSignCell{-0.25, 0.25, -0.5, 1.5};
constexpr Cell kOutlineCell{-0.25, 0.35, -1.0 / 3, 1.1};

class ShippedFonts : public ::testing::Test {
  protected:
    // Filling is on so that the polygons of outline glyphs are measured along with their lines.
    ShippedFonts() { fonts_.outlineSettings.fill = true; }

    // Drawing left and bottom justified at (0, 0) makes the box relative to the pen on the
    // baseline. The advance is measured with the same state and metrics, so it can be compared
    // with the box directly.
    BoxCanvas drawn(StrokeFamily family, int slot, unsigned char code, int *advance) {
        TextState s;
        s.fontCode = slot;
        s.horizontal = Justify::Left;
        s.vertical = Justify::Bottom;
        const VectorMetrics m{width(family), kHeight, 1.0, 1.0, 700};
        // There is no terminating zero, so the length 1 has to be passed with the pointer.
        const char text[] = {static_cast<char>(code)};
        BoxCanvas box;
        drawStrokeText(fonts_, family, {text, 1}, s, m, 0, 0, box);
        *advance = measureStrokeText(fonts_, family, {text, 1}, s, m).width;
        return box;
    }
    static int width(StrokeFamily family) {
        return family == StrokeFamily::TextFonts ? kWidth : kHeight;
    }

    void expectInside(StrokeFamily family, int slot, int code, const Cell &cell) {
        int advance = 0;
        const BoxCanvas b = drawn(family, slot, static_cast<unsigned char>(code), &advance);
        const double w = width(family);
        // A failed ASSERT returns from this helper alone: the empty box is not compared, and the
        // caller's loop goes on to the next code.
        ASSERT_GT(b.lines, 0) << "slot " << slot << " code " << code;
        EXPECT_GE(b.x0, cell.left * w) << "slot " << slot << " code " << code;
        EXPECT_LE(b.x1, advance + cell.right * w) << "slot " << slot << " code " << code;
        EXPECT_GE(b.y0, cell.bottom * kHeight) << "slot " << slot << " code " << code;
        EXPECT_LE(b.y1, cell.top * kHeight) << "slot " << slot << " code " << code;
    }

    // The hyphen is a flat stroke above the baseline, the full stop a small
    // mark on it.
    void expectPunctuation(StrokeFamily family, int slot) {
        // In a text font the hyphen must be less than 166 high, more than 100 wide and start above
        // 100; the full stop must be less than 200 wide and lie between -50 and 333. The cell test
        // alone would accept glyphs stored under the wrong codes.
        int advance = 0;
        const BoxCanvas hyphen = drawn(family, slot, '-', &advance);
        EXPECT_LT(hyphen.y1 - hyphen.y0, kHeight / 6) << "slot " << slot;
        EXPECT_GT(hyphen.x1 - hyphen.x0, width(family) / 8) << "slot " << slot;
        EXPECT_GT(hyphen.y0, kHeight / 10) << "slot " << slot;
        const BoxCanvas stop = drawn(family, slot, '.', &advance);
        EXPECT_LT(stop.x1 - stop.x0, width(family) / 4) << "slot " << slot;
        EXPECT_GE(stop.y0, -kHeight / 20) << "slot " << slot;
        EXPECT_LT(stop.y1, kHeight / 3) << "slot " << slot;
    }

    // Declared before fonts_, so the variable is already unset when the font state is built and is
    // restored after that state is gone.
    test::ScopedEnv kvt_{"KVT", nullptr};
    StrokeTextState fonts_;
};

// The range starts after the space, 32, which would fail the demand for at least one line.
constexpr int kFirstPrintable = 33, kLastPrintable = 126;
constexpr int kSymbolSlot = 23, kSignSlot = 24, kLastSign = 109;
constexpr int kLetterFiles = 11;

TEST_F(ShippedFonts, EveryFileLoads) {
    for (int file = 1; file <= kernel::kTextFontFileCount; ++file)
        EXPECT_NE(fonts_.fonts.textFont(file), nullptr) << kernel::kTextFontFiles[file - 1];
    for (int file = 1; file <= kernel::kOutlineFontFileCount; ++file)
        EXPECT_NE(fonts_.fonts.outlineFont(file), nullptr) << kernel::kOutlineFontFiles[file - 1];
}

TEST_F(ShippedFonts, TextFontCharactersDrawInsideTheirCell) {
    for (int file = 1; file <= kLetterFiles; ++file) {
        // Odd slots select the files in order: file 1 is slot 1 and file 11 is slot 21, just below
        // the symbol and sign slots.
        const int slot = 2 * file - 1;
        for (int code = kFirstPrintable; code <= kLastPrintable; ++code)
            expectInside(StrokeFamily::TextFonts, slot, code, kLetterCell);
        expectPunctuation(StrokeFamily::TextFonts, slot);
    }
    for (int code = kFirstPrintable; code <= kLastSign; ++code)
        expectInside(StrokeFamily::TextFonts, kSignSlot, code, kSignCell);
}

TEST_F(ShippedFonts, OutlineFontCharactersDrawInsideTheirCell) {
    for (int file = 1; file <= kernel::kOutlineFontFileCount; ++file) {
        const int slot = 2 * file - 1;
        const kernel::OutlineFont *font = fonts_.fonts.outlineFont(file);
        ASSERT_NE(font, nullptr);
        for (int code = kFirstPrintable; code <= 255; ++code) {
            const kernel::OutlineGlyph *g = font->glyph(code);
            // Codes up to 126 must exist; from 127 to 255 a glyph may be absent.
            if (code <= kLastPrintable) {
                EXPECT_NE(g, nullptr) << file << " " << code;
            }
            // A glyph without contours has no lines to draw and would fail in expectInside, so it
            // is passed over.
            if (g != nullptr && g->contours > 0)
                expectInside(StrokeFamily::OutlineFonts, slot, code, kOutlineCell);
        }
        expectPunctuation(StrokeFamily::OutlineFonts, slot);
    }
}

TEST_F(ShippedFonts, EverySymbolDrawsInsideTheSymbolBox) {
    // Symbols use codes from 1, below the printable range, and get no margin: x stays in 0 to 800
    // and y in 0 to 1000, whatever the advance.
    for (int symbol = 1; symbol <= 128; ++symbol) {
        int advance = 0;
        const BoxCanvas b = drawn(StrokeFamily::TextFonts, kSymbolSlot,
                                  static_cast<unsigned char>(symbol), &advance);
        ASSERT_GT(b.lines, 0) << symbol;
        EXPECT_GE(b.x0, 0) << symbol;
        EXPECT_LE(b.x1, kWidth) << symbol;
        EXPECT_GE(b.y0, 0) << symbol;
        EXPECT_LE(b.y1, kHeight) << symbol;
    }
}

}  // namespace
}  // namespace qor::render
