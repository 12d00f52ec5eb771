/*
 * Draws the two kinds of free-standing symbol and records a region for each. A built-in symbol is
 * written as a one-character text: its own text state replaces the one in the render state while
 * it is drawn and measured, and the former state is put back at the end. A custom symbol is looked
 * up in the draw's libraries and its element data interpreted, which yields the box for its
 * region.
 */
#include "render/symbols.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/kinds.h"
#include "render/custom_symbols.h"
#include "render/drawing_layer.h"
#include "render/drawn_object.h"
#include "render/hit_shapes.h"
#include "render/render_state.h"
#include "render/symbol_library.h"
#include "render/text_layer.h"

namespace qor::render {

namespace {

namespace SF = core::SymbolField;
namespace CSF = core::CustomSymbolField;

constexpr int kMaxSymbolSize = 1000;
constexpr int kBoxCorners = 4;
// The two-coloured symbols whose colours are given the other way round.
constexpr int kFirstExchanged = 49, kLastExchanged = 59;

// Symbols and custom symbols share their number field and number space.
static_assert(static_cast<int>(SF::Number) == static_cast<int>(CSF::Number));

// Serves both kinds of symbol; reading the number through SF::Number is right for custom symbols
// because of the assertion above.
DrawnObject symbolObject(const core::ChartObject &symbol, int chart) {
    DrawnObject object;
    object.category = ObjectCategory::Symbol;
    object.chart = chart;
    object.symbol = symbol.integer(SF::Number);
    return object;
}

int sizeOf(int value) {
    // A size of 1500 becomes 1000 and a negative one becomes 0.
    return std::clamp(value, 0, kMaxSymbolSize);
}

// The text state of a symbol: the symbol font, always written with the
// stroke fonts, at the symbol's size, anchor and angle.
TextState symbolTextState(int code, int size, int colour, int angle, PageExtent page) {
    TextState s;
    s.fontCode = kSymbolFontCode;
    s.quality = Quality::TextFonts;
    s.colour = colour;
    s.angle = angle;
    // Codes 1 to 30 have width and height converted separately through the page extent; from 31 on
    // the size is used unconverted for both.
    if (code < kFirstCentredSymbol) {
        s.charWidth = worldX(size, page);
        s.charHeight = worldY(size, page);
        s.horizontal = Justify::Left;
        s.vertical = Justify::Bottom;
    } else {
        s.charWidth = size;
        s.charHeight = size;
        s.horizontal = Justify::Centre;
        s.vertical = Justify::Middle;
    }
    return s;
}

}  // namespace

void drawBuiltinSymbol(const core::ChartObject &symbol, int chart) {
    const int code = symbol.integer(SF::Code);
    if (code < 1 || code > kLastSymbol) return;
    RenderState &r = renderState();
    int first = symbol.integer(SF::FirstColour);
    int second = symbol.integer(SF::SecondColour);
    // The state is built before the exchange below, so its colour stays the first colour field.
    // Code 50 with colours 2 and 5 gives a state colour of 2 and font settings of 5, 2.
    const TextState state = symbolTextState(code, sizeOf(symbol.integer(SF::Size)), first,
                                            symbol.integer(SF::Angle), r.page);
    if (code >= kFirstExchanged && code <= kLastExchanged) std::swap(first, second);
    const int x = worldX(symbol.integer(SF::X), r.page);
    const int y = worldY(symbol.integer(SF::Y), r.page);
    const char glyph = static_cast<char>(code);
    const std::string_view text(&glyph, 1);

    const TextState kept = r.text;
    // The state must be in place before the calls that follow, since drawText and measureText are
    // given only the text and its position, not a style.
    r.text = state;
    applyTextStyle();
    setTextFontSettings({first, second, false});
    drawText(text, x, y);
    // The region is the glyph's own box, without the margins of a text box
    // (which are a quarter of the character cell).
    TextState unpadded = state;
    // Zeroing the cell removes the margins and any slant allowance, which textBoxCorners derives
    // from it: a cell 40 wide would add 10 on each side. measureText still works with r.text,
    // which holds the real size, so the box keeps the glyph's measure.
    unpadded.charWidth = 0;
    unpadded.charHeight = 0;
    const Quad box = textBoxCorners(unpadded, measureText(text), x, y, r.chartWidth, r.chartHeight);
    mapOnlyArea(symbolObject(symbol, chart), [&] { polygonPage(box.x, box.y, kBoxCorners); });
    r.text = kept;
}

void drawCustomSymbol(const core::ChartObject &symbol, int chart) {
    const char *library = symbol.text(CSF::Library);
    const char *name = symbol.text(CSF::Identifier);
    // Tested before the calls below, because a string_view must not be built from a null pointer.
    if (library == nullptr || name == nullptr) return;
    RenderState &r = renderState();
    const std::optional<OpenSymbol> open = openSymbol(r.symbolLibraries, library, name);
    if (!open) return;
    const int size = sizeOf(symbol.integer(CSF::Size));
    // The state is passed from the library itself, not as a copy made here, so it can carry over
    // to the library's next symbol.
    const std::optional<WorldBox> box =
        drawSymbolData(open->data, *open->state, worldX(symbol.integer(CSF::X), r.page),
                       worldY(symbol.integer(CSF::Y), r.page), size, size);
    if (!box) return;
    // The corners go round the box in order, so the polygon's edges do not cross.
    const std::int32_t xs[kBoxCorners] = {box->x0, box->x1, box->x1, box->x0};
    const std::int32_t ys[kBoxCorners] = {box->y0, box->y0, box->y1, box->y1};
    mapOnlyArea(symbolObject(symbol, chart), [&] { polygonPage(xs, ys, kBoxCorners); });
}

}  // namespace qor::render
