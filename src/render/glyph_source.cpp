#include "render/glyph_source.h"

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

}  // namespace

const GlyphSource &glyphSourceFor(const TextState &) {
    static const VectorFontGlyphs vectorFont;
    return vectorFont;
}

}  // namespace qor::render
