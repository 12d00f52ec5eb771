// The renderer's state in a draw session: the page extent, the text styles
// of the document, the current text state, the chart being drawn, the
// position of the text line drawn last (kept across charts and draws), the
// drawing layer with its 3-D view and markers, the observers of drawn
// objects, the hot regions of image maps and the pick records of feedback,
// which observe every draw (the records are kept from one draw to the
// queries after it), the stroke fonts, loaded once and kept with the
// session, and the symbol libraries read during a draw.
#pragma once

#include "render/chart_layout.h"
#include "render/drawing_layer.h"
#include "render/drawn_object.h"
#include "render/hot_regions.h"
#include "render/markers.h"
#include "render/pick_records.h"
#include "render/stroke_glyphs.h"
#include "render/symbol_library.h"
#include "render/text_style.h"
#include "render/view3d.h"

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
    DrawingLayerState layer;
    DrawingLayerWork layerWork;
    ViewState view;
    MarkerState marker;
    ObjectObservers observers;
    HotRegions hotRegions;
    PickRecorder picks;
    StrokeTextState strokeText;
    SymbolLibraries symbolLibraries;
};

// The state of the draw session in use.
RenderState &renderState();

}  // namespace qor::render
