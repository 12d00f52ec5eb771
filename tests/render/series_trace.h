// Draws the data series of chart 1 on the trace device, without the rest of
// the axis chart: the axes are scaled from the document, placed on a fixed
// data space (100..900 x 70..630 of the 1000 x 700 page) and the series
// drawn over it, as the axis-chart sequence does. The trace is read back as
// shapes (filled polygons and polylines with their colours), whose points
// can be turned back into axis units to say where bars and points stand.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/kinds.h"
#include "core/template.h"
#include "device/device_open.h"
#include "render/axis_chart.h"
#include "render/axis_scale.h"
#include "render/chart_layout.h"
#include "render/data_space.h"
#include "render/drawing_layer.h"
#include "render/render_state.h"
#include "render/series_drawing.h"
#include "render/text_style.h"
#include "render_trace.h"

namespace qor::test::series {

// The data space of every series test, in chart-world units of the page.
inline constexpr render::Box kSeriesDataSpace{100, 70, 800, 560};

// The data space as a viewport, its right and top edges rounded up.
inline render::Viewport seriesDataViewport(const render::Box &box) {
    const render::PageExtent page = render::renderState().page;
    const render::Viewport chart = render::viewport();
    const auto up = [](std::int64_t v, std::int64_t extent, std::int64_t length,
                       std::int64_t origin) {
        return static_cast<std::int32_t>(origin + (v * length + extent - 1) / extent);
    };
    return render::Viewport{render::pageToVirtualX(box.left),
                            up(box.right(), page.width, chart.x1 - chart.x0, chart.x0),
                            render::pageToVirtualY(box.bottom),
                            up(box.top(), page.height, chart.y1 - chart.y0, chart.y0)};
}

// The document pass of the series tests: chart 1's axes scaled and placed
// on the fixed data space (a 3-D chart takes its box view first), and its
// data series drawn.
inline int drawChartSeries(core::Template &doc) {
    using namespace qor::render;
    RenderState &r = renderState();
    const device::PageSetup &setup = device::page();
    r.page = {setup.width, setup.height};
    r.doc = &doc;
    buildTextStyles(r.styles, doc, r.page.width, globalQualityOf(doc));
    resetDrawingLayer();
    setPage(r.page.width, r.page.height);
    setClipping(true);
    const core::ChartObject *chart = core::obFind(doc, core::kChart, 1);
    if (chart == nullptr) return -1;
    const VirtualRect v = chartViewport(*chart);
    r.chartWidth = r.chartHeight = kPagePermille;
    setWindow(0.0F, static_cast<float>(r.page.width), 0.0F, static_cast<float>(r.page.height));
    setViewport(v.x0, v.x1, v.y0, v.y1);

    ChartAxesInput input = loadChartAxes(doc, 1);
    prepareLogValues(input);
    AxisChartFrame frame;
    frame.chart = 1;
    frame.input = &input;
    frame.threeD = chart->integer(core::ChartField::ThreeD) != 0;
    frame.scales = computeAxisScales(input);
    Box box = kSeriesDataSpace;
    if (frame.threeD) {
        const BoxView view = boxView(loadDataSpace(doc, 1));
        box = fit3DBox(box, view, r.page);
        frame.depth = view.depth;
    }
    frame.dataSpace = box;
    placeAxes(frame.scales, box);
    for (std::size_t a = 0; a < frame.windows.size(); ++a)
        frame.windows[a] = axisWindow(frame.scales.axes[a]);
    frame.dataViewport = seriesDataViewport(box);
    setViewport(frame.dataViewport.x0, frame.dataViewport.x1, frame.dataViewport.y0,
                frame.dataViewport.y1);
    drawDataSeries(doc, frame);
    setClipping(false);
    r.doc = nullptr;
    return 0;
}

// A point of the trace in device units.
struct TracePoint {
    int x, y;
};

// A filled polygon (gb ... ge, in the fill colour) or a polyline group
// (pb ... pe, in the line colour) of the trace.
struct TraceShape {
    bool polygon;
    int colour;
    std::vector<TracePoint> points;
};

inline std::vector<TraceShape> traceShapes(const std::string &trace) {
    std::vector<TraceShape> shapes;
    std::istringstream in(trace);
    std::string line;
    int lineColour = 0, fillColour = 0;
    bool open = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string code;
        words >> code;
        int a = 0, b = 0;
        if (code == "cc") {
            words >> lineColour;
        } else if (code == "cf") {
            words >> fillColour;
        } else if (code == "gb") {
            shapes.push_back({true, fillColour, {}});
            open = true;
        } else if (code == "pb") {
            words >> a >> b;
            shapes.push_back({false, lineColour, {{a, b}}});
            open = true;
        } else if ((code == "gs" || code == "ps") && open) {
            words >> a >> b;
            shapes.back().points.push_back({a, b});
        } else if (code == "ge" || code == "pe") {
            open = false;
        }
    }
    return shapes;
}

inline std::vector<TraceShape> shapesOf(const std::vector<TraceShape> &all, bool polygon,
                                        int colour) {
    std::vector<TraceShape> found;
    for (const TraceShape &s : all)
        if (s.polygon == polygon && s.colour == colour) found.push_back(s);
    return found;
}

// The windows of the series tests' axes, to turn trace points back into
// axis units: a along axis 0, v along the value axis. The trace device fits
// the 10:7 page at device y 4915..27852.
struct SeriesPlot {
    float aLow, aHigh, vLow, vHigh;
    bool vertical = false;  // axis 0 runs vertically

    static constexpr double kVirtual = 32767.0;
    static constexpr double kPageBottom = 4915.0;
    static constexpr double kPageHeight = 22937.0;

    // The fixed data viewport in virtual units on the 1000 x 700 page.
    static constexpr double kPageW = 1000.0, kPageH = 700.0;
    static double left() { return std::trunc(kSeriesDataSpace.left * kVirtual / kPageW); }
    static double right() { return std::ceil(kSeriesDataSpace.right() * kVirtual / kPageW); }
    static double bottom() { return std::trunc(kSeriesDataSpace.bottom * kVirtual / kPageH); }
    static double top() { return std::ceil(kSeriesDataSpace.top() * kVirtual / kPageH); }

    static double virtualY(int y) { return (y - kPageBottom) * kVirtual / kPageHeight; }
    static double share(double v, double low, double high) { return (v - low) / (high - low); }

    double xUnits(int x, float low, float high) const {
        return low + share(x, left(), right()) * (high - low);
    }
    double yUnits(int y, float low, float high) const {
        return low + share(virtualY(y), bottom(), top()) * (high - low);
    }
    double a(const TracePoint &p) const {
        return vertical ? yUnits(p.y, aLow, aHigh) : xUnits(p.x, aLow, aHigh);
    }
    double v(const TracePoint &p) const {
        return vertical ? xUnits(p.x, vLow, vHigh) : yUnits(p.y, vLow, vHigh);
    }
    // A tolerance of one in a thousand of each window (a few device units).
    double aTolerance() const { return (aHigh - aLow) / 1000.0; }
    double vTolerance() const { return (vHigh - vLow) / 1000.0; }
};

// The extent of a shape in axis units.
struct AxisBox {
    double a0, a1, v0, v1;
};
inline AxisBox axisBox(const SeriesPlot &plot, const TraceShape &s) {
    AxisBox b{1e30, -1e30, 1e30, -1e30};
    for (const TracePoint &p : s.points) {
        b.a0 = std::min(b.a0, plot.a(p));
        b.a1 = std::max(b.a1, plot.a(p));
        b.v0 = std::min(b.v0, plot.v(p));
        b.v1 = std::max(b.v1, plot.v(p));
    }
    return b;
}

// A test with a chart 1 of its own, drawn through drawChartSeries on the
// trace device, or on "imagetrace", the trace as an image device (whose
// hot regions show as MB ... ME).
class SeriesTraceTest : public SessionTest {
  protected:
    void SetUp() override {
        std::ifstream shipped(QOR_TEST_DATA_DIR "/../../data/grafcap", std::ios::binary);
        std::stringstream grafcap;
        grafcap << shipped.rdbuf()
                << "imagetrace|the trace as an image device:\\\n\t:IT#4:sd=trace:\n";
        writeFile("grafcap", grafcap.str());
        SessionTest::SetUp();
    }

    // The device operations of one draw.
    std::string drawSeries(const char *device = "trace") {
        EXPECT_EQ(ggDevice(device, "series.trace"), 0);
        EXPECT_EQ(drawWith(&drawChartSeries), 0);
        std::ifstream in("series.trace", std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::vector<TraceShape> drawShapes() { return traceShapes(drawSeries()); }

    // The scale of an axis fixed to low..high.
    static void fixAxis(int axis, float low, float high) {
        ASSERT_EQ(ggAxisScale(axis, 2, 2, low, high), 0);
    }

  private:
    ScratchDirectory directory_;
    ScopedEnv grafcap_{"GRAFCAP", "grafcap"};
};

}  // namespace qor::test::series
