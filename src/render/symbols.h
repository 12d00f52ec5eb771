// Free-standing symbols of a chart: built-in symbols, glyphs of the symbol
// font, and custom symbols taken by name from symbol libraries. Each is drawn
// where its fields place it in the chart world and gets its box as a symbol
// region of the image map and the pick records.
#pragma once

#include "core/chart_object.h"

namespace qor::render {

// The symbol font's font code, its last symbol and the first of the symbols
// that are centred on their position and sized in thousandths (those below
// are anchored at their lower-left corner and sized relative to the page).
inline constexpr int kSymbolFontCode = 23;
inline constexpr int kLastSymbol = 128;
inline constexpr int kFirstCentredSymbol = 31;

// Draws a ChartSymbol of chart; a symbol number outside 1..128 draws nothing.
void drawBuiltinSymbol(const core::ChartObject &symbol, int chart);

// Draws a CustomSymbol of chart from its library, read through the draw's
// symbol libraries; one that cannot be read is skipped.
void drawCustomSymbol(const core::ChartObject &symbol, int chart);

}  // namespace qor::render
