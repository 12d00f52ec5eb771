/*
 * Answers a text state with one of three shared sources, which pass measuring and drawing on to
 * the vector font or stroke font functions. The sources hold no session data: a stroke source
 * knows its family and fetches the session's fonts at each call. One object per source therefore
 * serves whichever session is in use.
 */
#include "render/glyph_source.h"

#include "render/render_state.h"
#include "render/stroke_glyphs.h"

namespace qor::render {

namespace {

class VectorFontGlyphs final : public GlyphSource {
  public:
    TextSize measure(std::string_view text, const TextState &state,
                     const VectorMetrics &metrics) const override {
        return measureVectorText(text, state, metrics);
    }
    void draw(std::string_view text, const TextState &state, const VectorMetrics &metrics, int x,
              int y, StrokeCanvas &canvas) const override {
        drawVectorText(text, state, metrics, x, y, canvas);
    }
};

// The stroke fonts of one family, from the session in use.
class StrokeFontGlyphs final : public GlyphSource {
  public:
    explicit StrokeFontGlyphs(StrokeFamily family) : family_(family) {}

    TextSize measure(std::string_view text, const TextState &state,
                     const VectorMetrics &metrics) const override {
        return measureStrokeText(renderState().strokeText, family_, text, state, metrics);
    }
    void draw(std::string_view text, const TextState &state, const VectorMetrics &metrics, int x,
              int y, StrokeCanvas &canvas) const override {
        drawStrokeText(renderState().strokeText, family_, text, state, metrics, x, y, canvas);
    }

  private:
    StrokeFamily family_;
};

}  // namespace

const GlyphSource &glyphSourceFor(const TextState &state) {
    // Statics, so that the returned reference stays valid after the call.
    static const VectorFontGlyphs vectorFont;
    static const StrokeFontGlyphs textFonts(StrokeFamily::TextFonts);
    static const StrokeFontGlyphs outlineFonts(StrokeFamily::OutlineFonts);
    StrokeTextState &fonts = renderState().strokeText;
    // Quality alone does not decide: the font code must also be available in that family, or
    // control falls through both tests to the vector font, which needs no check.
    if (state.quality == Quality::TextFonts &&
        strokeFontAvailable(fonts, StrokeFamily::TextFonts, state.fontCode))
        return textFonts;
    if (state.quality == Quality::OutlineFonts &&
        strokeFontAvailable(fonts, StrokeFamily::OutlineFonts, state.fontCode))
        return outlineFonts;
    return vectorFont;
}

}  // namespace qor::render
