// Where the strokes of a text come from when it is not written with device
// text: the built-in vector font, or a stroke font. The text layer asks for
// the source of a text state's quality and measures and draws through it, so
// that the stroke fonts plug in beside the vector font without the text layer
// knowing either.
#pragma once

#include <string_view>

#include "render/text_box.h"
#include "render/text_style.h"
#include "render/text_vector.h"

namespace qor::render {

class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    // The size of the first line of text (up to its first [SPLIT]).
    virtual TextSize measure(std::string_view text, const TextState &state,
                             const VectorMetrics &metrics) const = 0;
    // Draws text anchored at (x, y), metrics in the canvas's units; the pen
    // ends back at the anchor.
    virtual void draw(std::string_view text, const TextState &state, const VectorMetrics &metrics,
                      int x, int y, StrokeCanvas &canvas) const = 0;
};

// The source for a text state that is not device text: the text fonts for
// quality 4 and the outline fonts for quality 5 (the fonts of the draw session
// in use), the built-in vector font for quality 3 and whenever the stroke font
// of the state's font code cannot be loaded.
const GlyphSource &glyphSourceFor(const TextState &state);

}  // namespace qor::render
