#include "render/render_driver.h"

#include <algorithm>
#include <array>

#include "core/kinds.h"
#include "device/device_session.h"
#include "render/chart_layout.h"
#include "render/drawing_layer.h"
#include "render/primitives.h"
#include "render/render_state.h"
#include "render/text_layer.h"
#include "render/view3d.h"

namespace qor::render {

namespace {

namespace CF = core::ChartField;
namespace TL = core::TextLineField;
namespace PF = core::PrimitiveField;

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

namespace ChartType {
constexpr int Pie = 2;
constexpr int Page = 5;
}  // namespace ChartType

// The objects of the chart being drawn, by number, fetched once per chart.
struct ChartObjects {
    std::array<core::ChartObject *, kMaxPrimitives> primitives;
    int highestPrimitive;
    std::array<core::ChartObject *, kMaxTextLines> textLines;
    int highestTextLine;
};

ChartObjects gObjects;

void collectObjects(const core::Template &doc, int chart) {
    gObjects.primitives.fill(nullptr);
    gObjects.highestPrimitive = core::obCollect(doc, core::kPrimitive, PF::Number, chart,
                                                gObjects.primitives.data(), kMaxPrimitives);
    gObjects.textLines.fill(nullptr);
    gObjects.highestTextLine = core::obCollect(doc, core::kTextLine, TL::Line, chart,
                                               gObjects.textLines.data(), kMaxTextLines);
}

void setFlatView() {
    set3DView(kFlatRotation, kFlatElevation, 0, 0, 0, 0, 0);
    syncCurrentPointToSent();
}

// Symbols and custom symbols of a layer are drawn by the symbol layer, which
// is not part of the library yet; the primitives of the layer are.
void drawLayer(int layer) {
    const PageExtent page = renderState().page;
    for (int n = 1; n <= gObjects.highestPrimitive; ++n) {
        const core::ChartObject *p = gObjects.primitives[static_cast<std::size_t>(n)];
        if (p != nullptr && p->integer(PF::Layer) == layer) drawPrimitive(*p, page);
    }
}

// A rectangle over the whole chart world: outline in the border colour,
// filled with the background colour when there is one. A chart without
// either colour shows no frame. (It would still be a region of an image map;
// hot regions are not drawn yet.)
void drawChartFrame(const core::ChartObject &chart) {
    const int background = chart.integer(CF::BackgroundColour);
    const int border = chart.integer(CF::BorderColour);
    if (background == 0 && border == 0) return;
    const PageExtent page = renderState().page;
    const std::int32_t xs[] = {0, page.width, page.width, 0, 0};
    const std::int32_t ys[] = {0, 0, page.height, page.height, 0};
    setLine(border, kSolidStyle, std::min(chart.integer(CF::BorderWidth), kMaxBorderWidth));
    setFill(background, kSolidPattern);
    setOutlineHidden(false);
    setFillShown(background != 0);
    polygonPage(xs, ys, static_cast<int>(std::size(xs)));
}

void drawTextLines() {
    RenderState &r = renderState();
    for (int n = 1; n <= gObjects.highestTextLine; ++n) {
        const core::ChartObject *line = gObjects.textLines[static_cast<std::size_t>(n)];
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
        drawTextBox(text, x, y);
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
    collectObjects(*r.doc, number);

    setWindow(0.0F, static_cast<float>(r.page.width), 0.0F, static_cast<float>(r.page.height));
    setViewport(v.x0, v.x1, v.y0, v.y1);
    setFlatView();

    drawLayer(0);
    drawChartFrame(chart);
    drawLayer(1);
    // Charts of types 1 to 4 continue here with their axes, data series and
    // legend, or with their pie; the renderer has no such sequences yet, so
    // they show their frame, layers and text lines only. A chart of type 5
    // is a free page and has nothing more.
    setFlatView();
    drawLayer(2);
    drawTextLines();
    drawLayer(3);
}

}  // namespace

RenderState &renderState() {
    static RenderState state;
    return state;
}

void drawDocument(core::Template &doc) {
    RenderState &r = renderState();
    const device::PageSetup &setup = device::page();
    r.page = {setup.width, setup.height};
    r.doc = &doc;
    buildTextStyles(r.styles, doc, r.page.width, globalQualityOf(doc));

    resetDrawingLayer();
    setPage(r.page.width, r.page.height);
    setClipping(true);
    for (int n = 1;; ++n) {
        const core::ChartObject *chart = core::obFind(doc, core::kChart, n);
        if (chart == nullptr) break;
        drawChart(*chart, n);
    }
    setClipping(false);
    r.doc = nullptr;
}

}  // namespace qor::render
