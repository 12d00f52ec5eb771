// The renderer's process-wide state during a draw: the page extent, the text
// styles of the document, the current text state, the chart being drawn and
// the position of the text line drawn last (kept across charts and draws).
#pragma once

#include "render/chart_layout.h"
#include "render/text_style.h"

namespace qor::render {

struct RenderState {
    const core::Template *doc = nullptr;  // the document being drawn
    PageExtent page;
    TextStyleTable styles;
    TextState text;
    // The chart rectangle on the page (thousandths), for turning text boxes.
    int chartWidth = kPagePermille;
    int chartHeight = kPagePermille;
    int previousLineX = 0;
    int previousLineY = 0;
};

RenderState &renderState();

}  // namespace qor::render
