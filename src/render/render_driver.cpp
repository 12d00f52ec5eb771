#include "render/render_driver.h"

#include <algorithm>
#include <array>

#include "core/chart_types.h"
#include "core/kinds.h"
#include "device/device_open.h"
#include "render/axis_chart.h"
#include "render/chart_layout.h"
#include "render/drawing_layer.h"
#include "render/drawn_object.h"
#include "render/pie_chart.h"
#include "render/primitives.h"
#include "render/render_state.h"
#include "render/symbols.h"
#include "render/text_layer.h"
#include "render/view3d.h"

namespace qor::render {

namespace {

namespace CF = core::ChartField;
namespace TL = core::TextLineField;
namespace PF = core::PrimitiveField;
namespace SF = core::SymbolField;
namespace CSF = core::CustomSymbolField;

constexpr int kFlatRotation = 0;
constexpr int kFlatElevation = 90;
constexpr int kSolidStyle = 0;
constexpr int kSolidPattern = 47;
constexpr int kMaxBorderWidth = 100;
constexpr int kLayerCount = 4;
// A text line without a position goes this many quarter heights below the
// line drawn before it.
constexpr int kLineStepQuarters = 5;
constexpr int kQuarters = 4;

// Object numbers of one chart that the renderer considers.
constexpr int kMaxPrimitives = 500;
constexpr int kMaxTextLines = 200;
constexpr int kMaxSymbols = 200;

// The objects of the chart being drawn, by number, fetched once per chart.
struct ChartObjects {
    int chart;
    std::array<core::ChartObject *, kMaxSymbols> symbols;
    int highestSymbol;
    std::array<core::ChartObject *, kMaxSymbols> customSymbols;
    int highestCustomSymbol;
    std::array<core::ChartObject *, kMaxPrimitives> primitives;
    int highestPrimitive;
    std::array<core::ChartObject *, kMaxTextLines> textLines;
    int highestTextLine;
};

void collectObjects(const core::Template &doc, int chart, ChartObjects &objects) {
    objects.chart = chart;
    objects.symbols.fill(nullptr);
    objects.highestSymbol = core::obCollect(doc, core::kChartSymbol, SF::Number, chart,
                                            objects.symbols.data(), kMaxSymbols);
    objects.customSymbols.fill(nullptr);
    objects.highestCustomSymbol =
        core::obCollect(doc, core::kCustomSymbol, CSF::Number, chart,
                        objects.customSymbols.data(), kMaxSymbols);
    objects.primitives.fill(nullptr);
    objects.highestPrimitive = core::obCollect(doc, core::kPrimitive, PF::Number, chart,
                                               objects.primitives.data(), kMaxPrimitives);
    objects.textLines.fill(nullptr);
    objects.highestTextLine = core::obCollect(doc, core::kTextLine, TL::Line, chart,
                                              objects.textLines.data(), kMaxTextLines);
}

DrawnObject objectOf(std::uint16_t category, int chart) {
    DrawnObject object;
    object.category = category;
    object.chart = chart;
    return object;
}

void setFlatView() {
    set3DView(kFlatRotation, kFlatElevation, 0, 0, 0, 0, 0);
    syncCurrentPointToSent();
}

// The free objects of a layer: its symbols, its custom symbols and its
// primitives, each kind in ascending number.
void drawLayer(const ChartObjects &objects, int layer) {
    for (int n = 1; n <= objects.highestSymbol; ++n) {
        const core::ChartObject *s = objects.symbols[static_cast<std::size_t>(n)];
        if (s != nullptr && s->integer(SF::Layer) == layer) drawBuiltinSymbol(*s, objects.chart);
    }
    for (int n = 1; n <= objects.highestCustomSymbol; ++n) {
        const core::ChartObject *s = objects.customSymbols[static_cast<std::size_t>(n)];
        if (s != nullptr && s->integer(CSF::Layer) == layer) drawCustomSymbol(*s, objects.chart);
    }
    const PageExtent page = renderState().page;
    for (int n = 1; n <= objects.highestPrimitive; ++n) {
        const core::ChartObject *p = objects.primitives[static_cast<std::size_t>(n)];
        if (p != nullptr && p->integer(PF::Layer) == layer) drawPrimitive(*p, page, objects.chart);
    }
}

// A rectangle over the whole chart world: outline in the border colour,
// filled with the background colour when there is one. A chart without
// either colour shows no frame; its rectangle is still emitted for the image
// map when a region of the chart was begun.
void drawChartFrame(const core::ChartObject &chart, int number) {
    const int background = chart.integer(CF::BackgroundColour);
    const int border = chart.integer(CF::BorderColour);
    DrawnObject object = objectOf(ObjectCategory::Chart, number);
    const bool visible = background != 0 || border != 0;
    if (!visible) object.regionMode = kRegionMapOnly;
    const ObjectScope scope(object);
    if (!visible && !scope.regionBegun()) return;
    const PageExtent page = renderState().page;
    const std::int32_t xs[] = {0, page.width, page.width, 0, 0};
    const std::int32_t ys[] = {0, 0, page.height, page.height, 0};
    setLine(border, kSolidStyle, std::min(chart.integer(CF::BorderWidth), kMaxBorderWidth));
    setFill(background, kSolidPattern);
    setOutlineHidden(false);
    setFillShown(background != 0);
    polygonPage(xs, ys, static_cast<int>(std::size(xs)));
}

void drawTextLines(const ChartObjects &objects) {
    RenderState &r = renderState();
    for (int n = 1; n <= objects.highestTextLine; ++n) {
        const core::ChartObject *line = objects.textLines[static_cast<std::size_t>(n)];
        if (line == nullptr) continue;
        const char *text = line->text(TL::Text);
        if (text == nullptr || text[0] == '\0') continue;
        loadTextStyle(line->integer(TL::Attributes));
        int x = line->integer(TL::X);
        int y = line->integer(TL::Y);
        if (x < 0 || y < 0) {
            x = r.previousLineX;
            y = boundedWorld(r.previousLineY - static_cast<std::int64_t>(kLineStepQuarters) *
                                                   r.text.charHeight / kQuarters);
        } else {
            x = worldX(x, r.page);
            y = worldY(y, r.page);
        }
        r.previousLineX = x;
        r.previousLineY = y;
        applyTextStyle();
        DrawnObject object = objectOf(ObjectCategory::TextLine, objects.chart);
        object.textLine = n;
        drawTextBox(text, x, y, object);
        // The box took the line colour and width of its border.
        applyTextStyle();
        drawText(text, x, y);
    }
}

void drawChart(const core::ChartObject &chart, int number) {
    RenderState &r = renderState();
    const VirtualRect v = chartViewport(chart);
    const ChartEdges edges = chartEdges(chart);
    r.chartWidth = edges.right - edges.left;
    r.chartHeight = edges.top - edges.bottom;
    ChartObjects objects;
    collectObjects(*r.doc, number, objects);

    setWindow(0.0F, static_cast<float>(r.page.width), 0.0F, static_cast<float>(r.page.height));
    setViewport(v.x0, v.x1, v.y0, v.y1);
    setFlatView();

    drawLayer(objects, 0);
    drawChartFrame(chart, number);
    drawLayer(objects, 1);
    // Axis charts and pies continue here with their sequences; a chart of
    // type 5 is a free page and has nothing more.
    const int type = chart.integer(CF::Type);
    if (type == core::ChartType::Bar || type == core::ChartType::Pairs ||
        type == core::ChartType::HighLow)
        drawAxisChart(*r.doc, chart, number);
    if (type == core::ChartType::Pie) drawPieChart(*r.doc, chart, number);
    setFlatView();
    drawLayer(objects, 2);
    drawTextLines(objects);
    drawLayer(objects, 3);
}

}  // namespace

void drawDocument(core::Template &doc) {
    RenderState &r = renderState();
    const device::PageSetup &setup = device::page();
    r.page = {setup.width, setup.height};
    r.doc = &doc;
    buildTextStyles(r.styles, doc, r.page.width, globalQualityOf(doc));

    // Symbol libraries are read afresh by every draw.
    r.symbolLibraries.clear();
    resetDrawingLayer();
    setPage(r.page.width, r.page.height);
    setClipping(true);
    for (int n = 1;; ++n) {
        const core::ChartObject *chart = core::obFind(doc, core::kChart, n);
        if (chart == nullptr) break;
        drawChart(*chart, n);
    }
    setClipping(false);
    r.symbolLibraries.clear();
    r.doc = nullptr;
}

}  // namespace qor::render
