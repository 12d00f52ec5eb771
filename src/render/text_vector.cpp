#include "render/text_vector.h"

#include <algorithm>

#include "render/text_markup.h"
#include "render/vector_font.h"

namespace qor::render {

namespace {

// A [SIZE=n] is scaled down on charts lower than this many chart-world units.
constexpr int kSizeReferenceHeight = 700;
constexpr double kSizeWidthShare = 0.8;
// The pen moves by this share of a size change so that the text keeps its
// line (three ninths of the cell, over the four quarters of a baseline shift).
constexpr int kSizeShiftNumerator = 3;
constexpr int kSizeShiftDenominator = 36;
constexpr int kPercent = 100;
// Slanted glyphs lean by two fifths of their height.
constexpr int kSlantNumerator = 2;
constexpr int kSlantDenominator = 5;

// Texts are bounded (a character size, a line, the pen) far outside any
// page, so that no markup or length of text can overflow the arithmetic.
constexpr long long kMaxExtent = 1 << 24;

int bounded(long long v) {
    return static_cast<int>(std::clamp(v, -kMaxExtent, kMaxExtent));
}

struct CharSize {
    int w, h;
};

CharSize doubled(CharSize s) {
    return {bounded(2LL * s.w), bounded(2LL * s.h)};
}

CharSize sizeElement(int n, const VectorMetrics &m) {
    const double factor =
        std::min(m.worldHeight, kSizeReferenceHeight) / static_cast<double>(kSizeReferenceHeight);
    return {bounded(static_cast<long long>(kSizeWidthShare * n * m.scaleX * factor)),
            bounded(static_cast<long long>(n * m.scaleY * factor))};
}

bool horizontal(const TextState &s) {
    return s.path == kHorizontalPath;
}

// Walks the tokens of one line (up to a [SPLIT] or the end) and keeps the
// character size as the markup changes it. Returns the position after the
// line's split, or npos at the end of the text.
template <typename OnToken>
std::size_t walkLine(std::string_view text, std::size_t position, const VectorMetrics &m,
                     bool report, OnToken &&onToken) {
    CharSize size{m.charWidth, m.charHeight};
    for (;;) {
        const MarkupToken t = nextMarkupToken(text, position, report);
        if (t.kind == Markup::End) return std::string_view::npos;
        if (t.kind == Markup::Split) return position;
        const CharSize before = size;
        switch (t.kind) {
            case Markup::BeginSubscript:
            case Markup::BeginSuperscript:
                size = {size.w / 2, size.h / 2};
                break;
            case Markup::EndSubscript:
            case Markup::EndSuperscript:
                size = doubled(size);
                break;
            case Markup::Size:
                size = sizeElement(t.value, m);
                break;
            case Markup::OwnSize:
                size = {m.charWidth, m.charHeight};
                break;
            default:
                break;
        }
        onToken(t, before, size);
    }
}

TextSize measureLine(std::string_view text, std::size_t position, const TextState &state,
                     const VectorMetrics &m) {
    long long width = 0;
    long long count = 0;
    walkLine(text, position, m, false, [&](const MarkupToken &t, CharSize size, CharSize) {
        if (t.kind != Markup::Text) return;
        const long long n = static_cast<long long>(t.text.size());
        count += n;
        width += static_cast<long long>(size.w) * n;
    });
    if (horizontal(state)) return {bounded(width), m.charHeight};
    return {m.charWidth, bounded(count * m.charHeight)};
}

class LineWriter {
  public:
    LineWriter(const TextState &state, StrokeCanvas &canvas) : state_(state), canvas_(canvas) {}

    void start(long long x, long long y) {
        penX_ = x;
        penY_ = y;
    }

    // Moves the pen by an offset across the baseline, turned with the text.
    void shift(long long dy) { advance({0, bounded(dy)}); }

    // [MARK] remembers the pen point, [BACK] returns to it (to the start of
    // the text when nothing was marked).
    void mark() {
        markX_ = penX_;
        markY_ = penY_;
    }
    void back() {
        penX_ = markX_;
        penY_ = markY_;
    }

    void character(unsigned char code, CharSize size) {
        forEachGlyphStep(code, [&](GlyphStep step) {
            int dx = step.x * size.w / kVectorCellWidth;
            const int dy = step.y * size.h / kVectorCellHeight;
            if (state_.slanted()) dx += kSlantNumerator * dy / kSlantDenominator;
            const Offset o = canvas_.turn({dx, dy}, state_.angle);
            const int x = bounded(penX_ + o.dx);
            const int y = bounded(penY_ + o.dy);
            if (step.draw)
                canvas_.lineTo(x, y);
            else
                canvas_.moveTo(x, y);
        });
        advance(horizontal(state_) ? Offset{size.w, 0} : Offset{0, -size.h});
    }

  private:
    void advance(Offset offset) {
        const Offset o = canvas_.turn(offset, state_.angle);
        penX_ = bounded(penX_ + o.dx);
        penY_ = bounded(penY_ + o.dy);
    }

    const TextState &state_;
    StrokeCanvas &canvas_;
    long long penX_ = 0, penY_ = 0;
    long long markX_ = 0, markY_ = 0;
};

// The pen shift of a markup element, from the character size before and
// after it.
long long elementShift(const MarkupToken &t, CharSize before, CharSize after) {
    switch (t.kind) {
        case Markup::BeginSubscript:
            return -before.h / 2;
        case Markup::BeginSuperscript:
            return before.h / 2;
        case Markup::EndSubscript:
            return before.h;
        case Markup::EndSuperscript:
            return -before.h;
        case Markup::Size:
        case Markup::OwnSize:
            return (static_cast<long long>(before.h) - after.h) * kSizeShiftNumerator /
                   kSizeShiftDenominator;
        case Markup::Raise:
            return static_cast<long long>(t.value) * after.h / kPercent;
        case Markup::Lower:
            return -static_cast<long long>(t.value) * after.h / kPercent;
        default:
            return 0;
    }
}

}  // namespace

TextSize measureVectorText(std::string_view text, const TextState &state,
                           const VectorMetrics &metrics) {
    return measureLine(text, 0, state, metrics);
}

void drawVectorText(std::string_view text, const TextState &state, const VectorMetrics &m, int x,
                    int y, StrokeCanvas &canvas) {
    LineWriter writer(state, canvas);
    writer.start(x, y);
    writer.mark();
    long long lineX = x, lineY = y;
    std::size_t position = 0;
    while (position != std::string_view::npos) {
        const TextSize size = measureLine(text, position, state, m);
        const int ox = justifyOffsetX(state.horizontal, size.width);
        int oy = justifyOffsetY(state.vertical, size.height);
        // Stacked text starts with its first character at the top.
        if (!horizontal(state)) oy += size.height - m.charHeight;
        const Offset start = canvas.turn({ox, oy}, state.angle);
        writer.start(lineX + start.dx, lineY + start.dy);
        position = walkLine(text, position, m, true,
                            [&](const MarkupToken &t, CharSize before, CharSize after) {
                                if (t.kind == Markup::Mark) {
                                    writer.mark();
                                    return;
                                }
                                if (t.kind == Markup::Back) {
                                    writer.back();
                                    return;
                                }
                                if (t.kind != Markup::Text) {
                                    writer.shift(elementShift(t, before, after));
                                    return;
                                }
                                for (char c : t.text)
                                    writer.character(static_cast<unsigned char>(c), after);
                            });
        const Offset next = canvas.turn(
            horizontal(state) ? Offset{0, -m.charHeight} : Offset{m.charWidth, 0}, state.angle);
        lineX = bounded(lineX + next.dx);
        lineY = bounded(lineY + next.dy);
    }
    canvas.moveTo(x, y);
}

}  // namespace qor::render
