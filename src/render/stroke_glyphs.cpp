#include "render/stroke_glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/text_markup.h"

namespace qor::render {

namespace {

namespace K = kernel;

// A [SIZE=n] is scaled down on charts lower than this many chart-world units.
constexpr int kSizeReferenceHeight = 700;
// A [SIZE=n] of a text font is 8/10 as wide as it is high.
constexpr double kTextFontWidthShare = 0.8;
constexpr int kPercent = 100;
// [FONT=n] selects text fonts by n = 1..7 and outline fonts by n = 8..17.
constexpr int kFirstTextFontNumber = 1, kLastTextFontNumber = 7;
constexpr int kFirstOutlineFontNumber = 8, kLastOutlineFontNumber = 17;
// The underline of a text font lies this many grid rows above the baseline
// row, at half the scale of the glyphs.
constexpr int kUnderlineRows = 6;
// Outside regions, a long run of lines is broken by a move to its last
// point.
constexpr int kLinesBeforeMove = 100;
constexpr int kMeasureScale = 64;

// Texts are bounded (a character size, a line, the pen) far outside any
// page, so that no markup or length of text can overflow the arithmetic.
constexpr long long kMaxExtent = K::kGlyphExtentLimit;

int bounded(long long v) {
    return static_cast<int>(std::clamp(v, -kMaxExtent, kMaxExtent));
}

struct CharSize {
    int w, h;
};

CharSize halved(CharSize s) {
    return {s.w / 2, s.h / 2};
}

CharSize doubled(CharSize s) {
    return {bounded(2LL * s.w), bounded(2LL * s.h)};
}

bool horizontal(const TextState &s) {
    return s.path == kHorizontalPath;
}

// The current font of a text: a slot of one family and its loaded font.
class Face {
  public:
    Face(StrokeTextState &fonts, StrokeFamily family) : fonts_(fonts), family_(family) {}

    // Makes slot current; false, keeping the face as it was, when its font
    // cannot be loaded.
    bool select(int slot) {
        if (family_ == StrokeFamily::TextFonts) {
            const K::TextFont *font = fonts_.fonts.textFont(K::textFontFile(slot));
            if (font == nullptr) return false;
            text_ = font;
            slanted_ = K::textSlotSlanted(slot);
        } else {
            const K::OutlineFont *font = fonts_.fonts.outlineFont(K::outlineFontFile(slot));
            if (font == nullptr) return false;
            outline_ = font;
            slanted_ = K::outlineSlotSlanted(slot);
        }
        slot_ = slot;
        return true;
    }

    bool ready() const { return text_ != nullptr || outline_ != nullptr; }

    // The slot [FONT=n] selects: the upright slot of font n with the slant of
    // the current slot; 0 when n is not a font of this family.
    int slotOfFontNumber(int n) const {
        const int slant = slot_ % 2 == 0 ? 1 : 0;
        if (family_ == StrokeFamily::TextFonts)
            return n >= kFirstTextFontNumber && n <= kLastTextFontNumber ? 2 * n - 1 + slant : 0;
        if (n < kFirstOutlineFontNumber || n > kLastOutlineFontNumber) return 0;
        return 2 * (n - kFirstOutlineFontNumber + 1) - 1 + slant;
    }

    // The character size of [SIZE=n]: n chart-world units high, 8/10 of
    // that wide for a text font, scaled to the metrics' units and down on low
    // charts.
    CharSize sizeOf(int n, const VectorMetrics &m) const {
        const double factor = std::min(m.worldHeight, kSizeReferenceHeight) /
                              static_cast<double>(kSizeReferenceHeight);
        const double width = family_ == StrokeFamily::TextFonts ? kTextFontWidthShare * n : n;
        return {bounded(static_cast<long long>(width * m.scaleX * factor)),
                bounded(static_cast<long long>(n * m.scaleY * factor))};
    }

    // How far the pen moves up when the character height changes, so that
    // the text keeps its line.
    long long sizeShift(int from, int to) const {
        const long long change = static_cast<long long>(from) - to;
        if (text_ != nullptr) return change * text_->baseline / (2LL * text_->unitY);
        return -static_cast<long long>(outline_->descent()) * change / outline_->verticalUnit();
    }

    // How far below the pen an underline runs at character height h.
    long long underlineDrop(int h) const {
        if (text_ != nullptr)
            return (static_cast<long long>(text_->baseline) - kUnderlineRows) * h /
                   (2LL * text_->unitY);
        return static_cast<long long>(std::abs(outline_->descent())) * h /
               (2LL * outline_->verticalUnit());
    }

    StrokeFamily family() const { return family_; }
    const K::TextFont *text() const { return text_; }
    const K::OutlineFont *outline() const { return outline_; }
    bool slanted() const { return slanted_; }

  private:
    StrokeTextState &fonts_;
    StrokeFamily family_;
    int slot_ = 0;
    const K::TextFont *text_ = nullptr;
    const K::OutlineFont *outline_ = nullptr;
    bool slanted_ = false;
};

// Writes (or, without a canvas, only measures) the lines of a text: keeps
// the face, the character size, the pen, the marked point and the underline
// as the markup changes them.
class StrokeWriter {
  public:
    StrokeWriter(StrokeTextState &fonts, StrokeFamily family, const TextState &state,
                 const VectorMetrics &m, StrokeCanvas *canvas)
        : fonts_(fonts), face_(fonts, family), state_(state), m_(m), canvas_(canvas) {}

    bool ready() { return face_.select(state_.fontCode); }

    void start(long long x, long long y) {
        penX_ = x;
        penY_ = y;
    }
    void mark() {
        markX_ = penX_;
        markY_ = penY_;
    }

    // Writes the line at position; returns the position after its [SPLIT],
    // or npos at the end of the text. extent() is then the line's length
    // along the path.
    std::size_t line(std::string_view text, std::size_t position, bool report) {
        size_ = {m_.charWidth, m_.charHeight};
        extent_ = 0;
        previous_ = 0;
        for (;;) {
            const MarkupToken t = nextMarkupToken(text, position, report);
            if (t.kind == Markup::End || t.kind == Markup::Split) {
                face_.select(state_.fontCode);
                closeUnderline();
                size_ = {m_.charWidth, m_.charHeight};
                return t.kind == Markup::End ? std::string_view::npos : position;
            }
            element(t);
        }
    }

    long long extent() const { return extent_; }

  private:
    void element(const MarkupToken &t) {
        if (t.kind != Markup::Text) previous_ = 0;
        switch (t.kind) {
            case Markup::Text:
                for (char c : t.text) character(static_cast<unsigned char>(c));
                break;
            case Markup::BeginSubscript:
                shift(-size_.h / 2);
                size_ = halved(size_);
                break;
            case Markup::BeginSuperscript:
                shift(size_.h / 2);
                size_ = halved(size_);
                break;
            case Markup::EndSubscript:
                shift(size_.h);
                size_ = doubled(size_);
                break;
            case Markup::EndSuperscript:
                shift(-size_.h);
                size_ = doubled(size_);
                break;
            case Markup::BeginUnderline:
                if (horizontal(state_) && !underlining_) {
                    underlining_ = true;
                    underlineX_ = penX_;
                    underlineY_ = penY_;
                    underlineDrop_ = face_.underlineDrop(size_.h);
                }
                break;
            case Markup::EndUnderline:
                closeUnderline();
                break;
            case Markup::Font:
                if (const int slot = face_.slotOfFontNumber(t.value); slot != 0) face_.select(slot);
                break;
            case Markup::OwnFont:
                face_.select(state_.fontCode);
                break;
            case Markup::Size:
                resize(face_.sizeOf(t.value, m_));
                break;
            case Markup::OwnSize:
                resize({m_.charWidth, m_.charHeight});
                break;
            case Markup::Raise:
                shift(static_cast<long long>(t.value) * size_.h / kPercent);
                break;
            case Markup::Lower:
                shift(-static_cast<long long>(t.value) * size_.h / kPercent);
                break;
            case Markup::Mark:
                mark();
                break;
            case Markup::Back:
                penX_ = markX_;
                penY_ = markY_;
                break;
            case Markup::End:
            case Markup::Split:
                break;
        }
    }

    void resize(CharSize to) {
        shift(face_.sizeShift(size_.h, to.h));
        size_ = to;
    }

    Offset turned(long long dx, long long dy) const {
        return canvas_->turn({bounded(dx), bounded(dy)}, state_.angle);
    }

    // Moves the pen across the baseline, turned with the text.
    void shift(long long dy) {
        if (canvas_ == nullptr) return;
        const Offset o = turned(0, dy);
        penX_ = bounded(penX_ + o.dx);
        penY_ = bounded(penY_ + o.dy);
    }

    void advance(int along) {
        if (horizontal(state_)) {
            extent_ = bounded(extent_ + along);
            if (canvas_ == nullptr) return;
            const Offset o = turned(along, 0);
            penX_ = bounded(penX_ + o.dx);
            penY_ = bounded(penY_ + o.dy);
        } else {
            extent_ = bounded(extent_ + size_.h);
            shift(-size_.h);
        }
    }

    int pointX(const Offset &o) const { return bounded(penX_ + o.dx); }
    int pointY(const Offset &o) const { return bounded(penY_ + o.dy); }

    void closeUnderline() {
        if (!underlining_) return;
        underlining_ = false;
        if (canvas_ == nullptr) return;
        const Offset drop = turned(0, -underlineDrop_);
        canvas_->moveTo(bounded(underlineX_ + drop.dx), bounded(underlineY_ + drop.dy));
        canvas_->lineTo(pointX(drop), pointY(drop));
    }

    void character(unsigned char code) {
        if (face_.text() != nullptr)
            textCharacter(*face_.text(), code);
        else
            outlineCharacter(*face_.outline(), code);
    }

    // A glyph of a text font. Characters the font lacks are skipped.
    void textCharacter(const K::TextFont &font, unsigned char code) {
        const K::TextFontCharacter *c = font.character(code);
        if (c == nullptr) return;
        const K::TextFontSettings &settings = fonts_.textSettings;
        const bool centred = settings.fixedPitch || !horizontal(state_);
        const int shift = centred ? (size_.w - K::textCharacterExtent(font, *c, size_.w)) / 2 : 0;
        if (canvas_ != nullptr)
            drawTextGlyph(font, *c, {size_.w, size_.h, face_.slanted(), shift}, settings);
        advance(K::textCharacterAdvance(font, *c, size_.w, settings.fixedPitch));
    }

    void drawTextGlyph(const K::TextFont &font, const K::TextFontCharacter &c,
                       const K::TextGlyphPlacement &placement,
                       const K::TextFontSettings &settings) {
        int region = 0;  // the colour of the region being collected, 0 for none
        int vertices = 0;
        int lines = 0;
        const auto endRegion = [&] {
            if (region != 0) canvas_->fill(fonts_.xs.data(), fonts_.ys.data(), vertices, region);
            region = 0;
        };
        K::forEachTextStroke(font, c, placement, [&](const K::TextStroke &s) {
            const Offset o = turned(s.dx, s.dy);
            const int x = pointX(o), y = pointY(o);
            if (s.op == K::StrokeOp::Line) {
                if (region != 0) {
                    if (vertices < K::kMaxContourPoints) {
                        fonts_.xs[vertices] = x;
                        fonts_.ys[vertices++] = y;
                    }
                    return;
                }
                canvas_->lineTo(x, y);
                if (++lines == kLinesBeforeMove) {
                    canvas_->moveTo(x, y);
                    lines = 0;
                }
                return;
            }
            endRegion();
            lines = 0;
            if (s.op == K::StrokeOp::FirstRegion) region = settings.firstColour;
            if (s.op == K::StrokeOp::SecondRegion) region = settings.secondColour;
            if (region != 0) {
                fonts_.xs[0] = x;
                fonts_.ys[0] = y;
                vertices = 1;
            } else {
                canvas_->moveTo(x, y);
            }
        });
        endRegion();
    }

    // A glyph of an outline font, kerned against the character before it on
    // a horizontal line.
    void outlineCharacter(const K::OutlineFont &font, unsigned char code) {
        const K::OutlineCharacter c = K::outlineCharacter(font, code);
        if (c.glyph == nullptr && c.advance == 0) return;
        const int drawn = c.glyph != nullptr ? c.glyph->code : code;
        if (horizontal(state_) && previous_ != 0)
            advance(K::outlineWidth(font, font.kerning(previous_, drawn), size_.w));
        previous_ = drawn;
        const K::OutlineFontSettings &settings = fonts_.outlineSettings;
        const int width = K::outlineWidth(font, c.advance, size_.w);
        const bool centred = settings.fixedPitch || !horizontal(state_);
        if (canvas_ != nullptr && c.glyph != nullptr)
            drawOutlineGlyph(font, *c.glyph, centred ? (size_.w - width) / 2 : 0, settings);
        advance(settings.fixedPitch ? size_.w : width);
    }

    void drawOutlineGlyph(const K::OutlineFont &font, const K::OutlineGlyph &glyph, int shift,
                          const K::OutlineFontSettings &settings) {
        K::OutlineContours &contours = fonts_.contours;
        K::outlineContours(font, glyph, K::outlineDetail(settings.detail),
                           {size_.w, size_.h, face_.slanted()}, contours);
        const auto at = [&](const K::ContourPoint &p) { return turned(p.dx + shift, p.dy); };
        constexpr int kLeastFilled = 3;
        if (settings.fill) {
            for (int c = 0; c < contours.count; ++c) {
                if (contours.length[c] < kLeastFilled) continue;
                for (int i = 0; i < contours.length[c]; ++i) {
                    const Offset o = at(contours.points[c][i]);
                    fonts_.xs[i] = pointX(o);
                    fonts_.ys[i] = pointY(o);
                }
                canvas_->fill(fonts_.xs.data(), fonts_.ys.data(), contours.length[c],
                              settings.fillColour);
            }
        }
        for (int c = 0; c < contours.count; ++c)
            for (int i = 0; i < contours.length[c]; ++i) {
                const K::ContourPoint &p = contours.points[c][i];
                const Offset o = at(p);
                if (p.lift)
                    canvas_->moveTo(pointX(o), pointY(o));
                else
                    canvas_->lineTo(pointX(o), pointY(o));
            }
    }

    StrokeTextState &fonts_;
    Face face_;
    const TextState &state_;
    const VectorMetrics &m_;
    StrokeCanvas *canvas_;

    CharSize size_{0, 0};
    long long penX_ = 0, penY_ = 0;
    long long markX_ = 0, markY_ = 0;
    long long extent_ = 0;
    int previous_ = 0;  // the character before, for kerning
    bool underlining_ = false;
    long long underlineX_ = 0, underlineY_ = 0, underlineDrop_ = 0;
};

// The size of the line of text at position.
TextSize measureLine(StrokeTextState &fonts, StrokeFamily family, std::string_view text,
                     std::size_t position, const TextState &state, const VectorMetrics &m) {
    StrokeWriter writer(fonts, family, state, m, nullptr);
    if (!writer.ready()) return {0, 0};
    writer.line(text, position, false);
    if (horizontal(state)) return {bounded(writer.extent()), m.charHeight};
    return {m.charWidth, bounded(writer.extent())};
}

}  // namespace

bool strokeFontAvailable(StrokeTextState &fonts, StrokeFamily family, int fontCode) {
    return Face(fonts, family).select(fontCode);
}

TextSize measureStrokeText(StrokeTextState &fonts, StrokeFamily family, std::string_view text,
                           const TextState &state, const VectorMetrics &metrics) {
    // Measured at a multiple of the size, so that the advances of many small
    // characters are not each cut to a whole unit (the text is drawn in finer
    // units than it is laid out in).
    VectorMetrics fine = metrics;
    fine.charWidth = bounded(static_cast<long long>(metrics.charWidth) * kMeasureScale);
    fine.charHeight = bounded(static_cast<long long>(metrics.charHeight) * kMeasureScale);
    fine.scaleX *= kMeasureScale;
    fine.scaleY *= kMeasureScale;
    const TextSize size = measureLine(fonts, family, text, 0, state, fine);
    const auto unscaled = [](int v) {
        return static_cast<int>(std::lround(static_cast<double>(v) / kMeasureScale));
    };
    return {unscaled(size.width), unscaled(size.height)};
}

void drawStrokeText(StrokeTextState &fonts, StrokeFamily family, std::string_view text,
                    const TextState &state, const VectorMetrics &m, int x, int y,
                    StrokeCanvas &canvas) {
    StrokeWriter writer(fonts, family, state, m, &canvas);
    if (!writer.ready()) return;
    writer.start(x, y);
    writer.mark();
    long long lineX = x, lineY = y;
    std::size_t position = 0;
    while (position != std::string_view::npos) {
        const TextSize size = measureLine(fonts, family, text, position, state, m);
        const int ox = justifyOffsetX(state.horizontal, size.width);
        int oy = justifyOffsetY(state.vertical, size.height);
        // Stacked text starts with its first character at the top.
        if (!horizontal(state)) oy += size.height - m.charHeight;
        const Offset start = canvas.turn({ox, oy}, state.angle);
        writer.start(lineX + start.dx, lineY + start.dy);
        position = writer.line(text, position, true);
        const Offset next = canvas.turn(
            horizontal(state) ? Offset{0, -m.charHeight} : Offset{m.charWidth, 0}, state.angle);
        lineX = bounded(lineX + next.dx);
        lineY = bounded(lineY + next.dy);
    }
    canvas.moveTo(x, y);
}

}  // namespace qor::render
