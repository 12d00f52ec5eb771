// Drawing the data series of an axis chart from the computations of
// series_values, bar_geometry, series_marks, trend_lines and smooth_curve:
// this unit chooses what each set draws, sets its attributes and window,
// turns axis units (a along axis 0, v along the value axis) into window or
// virtual coordinates, and names every bar, run, point and label to the
// observers of drawn objects.
#include "render/series_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "core/chart_types.h"
#include "core/data_sets.h"
#include "core/kinds.h"
#include "render/bar_geometry.h"
#include "render/chart_layout.h"
#include "render/drawing_layer.h"
#include "render/drawn_object.h"
#include "render/hit_shapes.h"
#include "render/markers.h"
#include "render/render_state.h"
#include "render/series_marks.h"
#include "render/series_values.h"
#include "render/smooth_curve.h"
#include "render/text_layer.h"
#include "render/trend_lines.h"

namespace qor::render {

namespace {

constexpr int kSolidStyle = 0;
constexpr int kSolidPattern = 47;
constexpr float kPercent = 0.01f;
// A smooth curve's data items carry no value of their own.
constexpr float kNoItemValue = -1.0f;
// The environment setting of the curve spread.
constexpr const char *kCurveVariable = "QXPCURVE";

// Marker sizes: along a horizontal axis 0 the chart viewport's height with
// the data-space height, scaled by W / 1000; along a vertical one seven
// tenths of the viewport's width with the data-space width, scaled by H / 700.
constexpr std::int32_t kMarkerScaleWidth = 1000;
constexpr std::int32_t kMarkerScaleHeight = 700;
constexpr std::int32_t kMarkerWidthTenths = 7;
constexpr std::int32_t kTenths = 10;

// LOWESS fits every point of a series of up to this many points; a longer
// one is fitted at about kLowessFits places along its x range and
// interpolated between them (a neighbourhood of two thirds of the points
// leaves nothing finer to see), so that its time grows with its points.
constexpr std::size_t kExactLowessPoints = 2000;
constexpr double kLowessFits = 200.0;

// Points beyond the virtual space keep their place up to this distance, so
// that an edge towards them is clipped along its own direction.
constexpr double kWideLimit = 1 << 30;

// ---- The chart being drawn ----------------------------------------------------

// Data-value labels of one set, drawn at once or after every set.
struct LabelGroup {
    int set = 0;
    int style = 1;
    int depth = 0;
    std::vector<ValueLabel> labels;
};

struct SeriesDraw {
    SeriesDraw(const AxisChartFrame &f, SeriesChart c) : frame(f), chart(std::move(c)) {}

    const AxisChartFrame &frame;
    SeriesChart chart;
    // The document's own values of the sets whose values on a logarithmic
    // axis were replaced (empty for the others): labels and data items show
    // them.
    std::vector<std::span<const float>> documentValues;
    ValueAxisScale axis0;
    std::array<ValueAxisScale, kValueAxes> axes{};
    BarGeometry bars;
    std::vector<StackedSeries> stacked;
    std::vector<ErrorBarSettings> errorBars;
    VirtualRect chartViewport{0, 0, 0, 0};
    bool vertical = false;  // axis 0 runs vertically
    std::vector<LabelGroup> deferred;
};

ValueAxisScale valueScaleOf(const AxisScale &s) {
    return {s.logarithmic, s.logarithmic ? decadeOrigin(s.minimum) : 0};
}

// Puts the values prepared for logarithmic axes (values at or below 0
// replaced) in place of the document's, keeping a view of the document's.
void usePreparedValues(SeriesDraw &d) {
    d.documentValues.assign(d.chart.values.sets.size(), {});
    const ChartAxesInput *input = d.frame.input;
    if (input == nullptr) return;
    const auto put = [&](int set, const SeriesValues &m) {
        if (!m.usesPrepared || set < 1 || set >= static_cast<int>(d.chart.values.sets.size()))
            return;
        d.documentValues[set] = m.stored;
        d.chart.values.sets[set].values.assign(m.prepared.begin(), m.prepared.end());
    };
    for (const SeriesRecord &s : input->series) {
        if (input->pairs) {
            put(2 * s.set - 1, s.xValues);
            put(2 * s.set, s.values);
        } else {
            put(s.set, s.values);
        }
    }
}

// The values of a set as the document holds them.
std::span<const float> documentValuesOf(const SeriesDraw &d, int set) {
    if (set < 1 || set >= static_cast<int>(d.chart.values.sets.size())) return {};
    const std::span<const float> own = d.documentValues[set];
    const std::span<const float> values =
        own.empty() ? std::span<const float>(d.chart.values.sets[set].values) : own;
    return values.first(
        std::min(values.size(), static_cast<std::size_t>(pointCount(d.chart, set))));
}

float documentValue(const SeriesDraw &d, int set, int i) {
    const std::span<const float> values = documentValuesOf(d, set);
    return i >= 0 && i < static_cast<int>(values.size()) ? values[i] : core::kMissingValue;
}

// A set draws only against a value axis that exists and has a range.
bool drawableAxis(const SeriesDraw &d, int valueAxis) {
    if (valueAxis != kPrimaryValueAxis && valueAxis != kSecondaryValueAxis) return false;
    return d.frame.scales.axes[AxisNumber::Category].hasRange() &&
           d.frame.scales.axes[static_cast<std::size_t>(valueAxis)].hasRange();
}

const AxisWindow &windowOf(const SeriesDraw &d, int axis) {
    return d.frame.windows[static_cast<std::size_t>(axis)];
}

// The depth a set's bars, lines and areas take (0 on flat charts).
DepthRange depthOf(const SeriesDraw &d, int set) {
    if (!d.frame.threeD) return {0, 0};
    return seriesDepth(d.chart, set, d.frame.depth);
}

DrawnObject dataItem(const SeriesDraw &d, int set, int index, float value) {
    DrawnObject o;
    o.category = ObjectCategory::DataItem;
    o.chart = d.frame.chart;
    o.dataSet = set;
    o.dataIndex = index;
    o.dataValue = value;
    return o;
}

// ---- From axis units to the drawing layer --------------------------------------

std::int32_t wide(double v) {
    if (!(v == v)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::trunc(v), -kWideLimit, kWideLimit));
}

// A virtual coordinate computed back from world units, which lands a hair
// beside the integer it came from.
std::int32_t nearestVirtual(double v) {
    return wide(std::round(v));
}

// A point (a, v) in virtual units of the current window and viewport.
struct VirtualPoint {
    std::int32_t x, y;
};
VirtualPoint toVirtual(const SeriesDraw &d, float a, float v) {
    const double x = d.vertical ? v : a, y = d.vertical ? a : v;
    return {wide(x * scaleX() + offsetX()), wide(y * scaleY() + offsetY())};
}

void moveTo(const SeriesDraw &d, float a, float v, std::int32_t z) {
    const VirtualPoint p = toVirtual(d, a, v);
    move3(p.x, p.y, z);
}
void lineTo(const SeriesDraw &d, float a, float v, std::int32_t z) {
    const VirtualPoint p = toVirtual(d, a, v);
    line3(p.x, p.y, z);
}

void segment(const SeriesDraw &d, const MarkSegment &s, std::int32_t z) {
    moveTo(d, s.a0, s.v0, z);
    lineTo(d, s.a1, s.v1, z);
}

// The band that lets a thin line from (a0, v0) to (a1, v1) be clicked in an
// image map, as the data item given.
void segmentHitArea(const SeriesDraw &d, const DrawnObject &item, float a0, float v0, float a1,
                    float v1) {
    const VirtualPoint p = toVirtual(d, a0, v0), q = toVirtual(d, a1, v1);
    lineHitArea(item, p.x, p.y, q.x, q.y);
}

// A quadrilateral of (a, v) points at virtual depths.
struct FacePoint {
    float a, v;
    std::int32_t z;
};
constexpr std::size_t kFaceCorners = 4;
void face(const SeriesDraw &d, std::initializer_list<FacePoint> points) {
    std::array<std::int32_t, kFaceCorners> xs{}, ys{}, zs{};
    std::size_t n = 0;
    for (const FacePoint &p : points) {
        if (n == kFaceCorners) break;
        const VirtualPoint q = toVirtual(d, p.a, p.v);
        xs[n] = q.x;
        ys[n] = q.y;
        zs[n] = p.z;
        ++n;
    }
    polygonVirtual3D(xs.data(), ys.data(), zs.data(), static_cast<int>(n));
}

// The depths of a set in virtual units.
struct VirtualDepth {
    std::int32_t z0, z1;
};
VirtualDepth virtualDepth(const SeriesDraw &d, int set) {
    const DepthRange r = depthOf(d, set);
    return {pageToVirtualZ(r.z0), pageToVirtualZ(r.z1)};
}

// (a, v) points as window coordinates.
struct WindowPath {
    std::vector<float> xs, ys;
};
WindowPath windowPath(const SeriesDraw &d, std::span<const float> as, std::span<const float> vs) {
    WindowPath p;
    const std::size_t n = std::min(as.size(), vs.size());
    p.xs.assign(d.vertical ? vs.begin() : as.begin(), (d.vertical ? vs.begin() : as.begin()) + n);
    p.ys.assign(d.vertical ? as.begin() : vs.begin(), (d.vertical ? as.begin() : vs.begin()) + n);
    return p;
}

// A page-thousandths mapping of an axis window over a data-space extent.
AxisMapping pageMapping(const AxisWindow &w, int start, int extent) {
    const double span = static_cast<double>(w.high) - w.low;
    const double scale = span != 0.0 ? extent / span : 0.0;
    return {static_cast<float>(scale), static_cast<float>(start - w.low * scale)};
}

// The chart-world coordinate of u along an axis window spread over the
// data-space extent from start.
int worldAlong(const AxisWindow &w, int start, int extent, float u) {
    const double span = static_cast<double>(w.high) - w.low;
    if (span == 0.0 || !std::isfinite(u)) return start;
    const double along = std::clamp((u - w.low) / span * extent, static_cast<double>(-kWorldLimit),
                                    static_cast<double>(kWorldLimit));
    return boundedWorld(std::int64_t{start} + static_cast<std::int64_t>(along));
}

// ---- Attributes ---------------------------------------------------------------------

// Bars and areas: filled in the set's colour and pattern, edged in its second
// colour with its line width.
void setFilledLook(const DataSetEntry &e) {
    setLine(e.edgeColour, kSolidStyle, e.lineWidth);
    setFill(e.colour, e.fillPattern);
    setOutlineHidden(false);
    setFillShown(true);
}

// Ribbons of 3-D lines: filled solid in the line colour.
void setRibbonLook(const DataSetEntry &e) {
    setLine(e.edgeColour, kSolidStyle, e.lineWidth);
    setFill(e.colour, kSolidPattern);
    setOutlineHidden(false);
    setFillShown(true);
}

// The dash of the set's line style value (1 and 0 both solid).
int dashOf(const DataSetEntry &e) {
    return e.lineStyle > 0 ? e.lineStyle - 1 : kSolidStyle;
}

std::int32_t seriesMarkerSize(const SeriesDraw &d, int marker) {
    const VirtualRect &v = d.chartViewport;
    const PageExtent page = renderState().page;
    const Box &box = d.frame.dataSpace;
    if (!d.vertical)
        return markerSize(marker, v.y1 - v.y0, box.height, page.width, kMarkerScaleWidth);
    return markerSize(marker, kMarkerWidthTenths * (v.x1 - v.x0) / kTenths, box.width, page.height,
                      kMarkerScaleHeight);
}

// ---- Error bars ----------------------------------------------------------------------

ErrorBarFrame errorBarFrame(const SeriesDraw &d, int valueAxis) {
    const Box &b = d.frame.dataSpace;
    ErrorBarFrame f;
    f.axis0 = d.axis0;
    f.valueAxis = d.axes[static_cast<std::size_t>(valueAxis - 1)];
    const AxisWindow &w0 = windowOf(d, AxisNumber::Category);
    const AxisWindow &wv = windowOf(d, valueAxis);
    f.axis0Page =
        d.vertical ? pageMapping(w0, b.bottom, b.height) : pageMapping(w0, b.left, b.width);
    f.valuePage =
        d.vertical ? pageMapping(wv, b.left, b.width) : pageMapping(wv, b.bottom, b.height);
    f.dataSpaceExtent0 = d.vertical ? b.height : b.width;
    return f;
}

// The error bars of a set (or of pair set on x-y charts) at the points (as,
// vs); only x-y charts have bars along axis 0.
void drawErrorBars(const SeriesDraw &d, int set, int valueAxis, std::span<const float> as,
                   std::span<const float> vs, float aOffset, std::int32_t z, bool bothDirections) {
    if (!drawsErrorBars(d.chart)) return;
    const ErrorBarFrame f = errorBarFrame(d, valueAxis);
    for (const ErrorBarSettings &bar : d.errorBars) {
        if (bar.set != set) continue;
        if (!bothDirections && bar.direction != ErrorDirection::ValueAxis) continue;
        setLine(bar.colour, kSolidStyle, bar.lineWidth);
        for (const ErrorBarMark &m : errorBarMarks(bar, as, vs, aOffset, f)) {
            segment(d, m.line, z);
            segment(d, m.cap, z);
        }
    }
}

// ---- Data-value labels -------------------------------------------------------------

void drawLabelGroup(const SeriesDraw &d, const LabelGroup &g) {
    if (g.labels.empty()) return;
    RenderState &r = renderState();
    const Box &box = d.frame.dataSpace;
    const AxisWindow &w0 = windowOf(d, AxisNumber::Category);
    const int valueAxis = d.chart.sets[g.set].valueAxis;
    const AxisWindow &wv = windowOf(d, valueAxis);
    // Labels are written in the chart world and may reach beyond the data
    // space.
    const bool wasClipping = clipping();
    setWindow(0.0f, static_cast<float>(r.page.width), 0.0f, static_cast<float>(r.page.height));
    setViewport(d.chartViewport.x0, d.chartViewport.x1, d.chartViewport.y0, d.chartViewport.y1);
    setClipping(false);
    for (const ValueLabel &label : g.labels) {
        loadTextStyle(g.style);
        r.text.horizontal = label.horizontal;
        r.text.vertical = label.vertical;
        applyTextStyle();
        const int a = d.vertical ? worldAlong(w0, box.bottom, box.height, label.a)
                                 : worldAlong(w0, box.left, box.width, label.a);
        const int v = d.vertical ? worldAlong(wv, box.left, box.width, label.v)
                                 : worldAlong(wv, box.bottom, box.height, label.v);
        const int x = d.vertical ? v : a, y = d.vertical ? a : v;
        DrawnObject object;
        object.category = ObjectCategory::DisplayedValue;
        object.chart = d.frame.chart;
        object.dataSet = g.set;
        object.dataIndex = label.point;
        object.dataValue = documentValue(d, g.set, label.point - 1);
        if (d.frame.threeD) {
            drawTextBox3D(label.text, x, y, g.depth, object);
            applyTextStyle();
            drawText3D(label.text, x, y, g.depth);
        } else {
            drawTextBox(label.text, x, y, object);
            applyTextStyle();
            drawText(label.text, x, y);
        }
    }
    setClipping(wasClipping);
    setSeriesWindow(d.frame, valueAxis);
}

// The labels of a set whose points stand at (as, plotted), moved by aOffset
// along axis 0: drawn now, or kept until every set is drawn.
void drawValueLabels(SeriesDraw &d, int set, std::span<const float> as,
                     std::span<const float> plotted, float aOffset) {
    const DataSetEntry &e = d.chart.sets[set];
    if (e.valueLabels == ValueLabelMode::None) return;
    loadTextStyle(e.valueLabelStyle);
    const AxisWindow &w0 = windowOf(d, AxisNumber::Category);
    const AxisWindow &wv = windowOf(d, e.valueAxis);
    ValueLabelFrame f;
    f.axis0Vertical = d.vertical;
    f.rotatedText = renderState().text.angle != 0;
    f.axis0 = {w0.low, w0.high};
    f.value = {wv.low, wv.high};
    f.charHeight = renderState().text.charHeight;
    LabelGroup g{set, e.valueLabelStyle, depthOf(d, set).z0,
                 valueLabels(e.valueLabels, documentValuesOf(d, set), plotted, as, aOffset, f)};
    if (valueLabelsDeferred(d.chart, set))
        d.deferred.push_back(std::move(g));
    else
        drawLabelGroup(d, g);
}

// ---- Bars ---------------------------------------------------------------------------

std::vector<Bar> barsOf(const SeriesDraw &d, int set) {
    const int axis = d.chart.sets[set].valueAxis;
    return setBars(d.chart, set, d.stacked[set], d.bars.sets[set],
                   d.axes[static_cast<std::size_t>(axis - 1)], windowOf(d, axis).low);
}

// A 3-D bar: the face at its end (the top of a bar standing up; the bottom
// of one hanging down, which the front then covers), the side at its far end
// along axis 0, and the front.
void drawBarBlock(const SeriesDraw &d, int set, const Bar &bar) {
    const VirtualDepth z = virtualDepth(d, set);
    const float l = bar.left, r = bar.right, f = bar.bottom, t = bar.top;
    face(d, {{l, t, z.z0}, {r, t, z.z0}, {r, t, z.z1}, {l, t, z.z1}});
    face(d, {{r, f, z.z0}, {r, t, z.z0}, {r, t, z.z1}, {r, f, z.z1}});
    face(d, {{l, f, z.z0}, {r, f, z.z0}, {r, t, z.z0}, {l, t, z.z0}});
}

void drawBar(const SeriesDraw &d, int set, const Bar &bar) {
    const ObjectScope scope(
        dataItem(d, set, bar.category, documentValue(d, set, bar.category - 1)));
    if (d.frame.threeD) {
        drawBarBlock(d, set, bar);
        return;
    }
    const BarRectangle r = barRectangle(bar, d.vertical);
    rectangleWorld(r.x0, r.y0, r.x1, r.y1);
}

void drawBarErrorBars(const SeriesDraw &d, int set) {
    const DataSetEntry &e = d.chart.sets[set];
    drawErrorBars(d, set, e.valueAxis, categoryPositions(d.chart, set), d.stacked[set].plotted,
                  kPercent * static_cast<float>(d.bars.sets[set].offset), virtualDepth(d, set).z0,
                  false);
}

void drawBarLabels(SeriesDraw &d, int set) {
    drawValueLabels(d, set, categoryPositions(d.chart, set), d.stacked[set].plotted,
                    kPercent * static_cast<float>(d.bars.sets[set].offset));
}

void drawBars(SeriesDraw &d, int set) {
    setFilledLook(d.chart.sets[set]);
    for (const Bar &bar : barsOf(d, set)) drawBar(d, set, bar);
    drawBarErrorBars(d, set);
}

// 3-D charts with several bar sets side by side: category by category, each
// across the bar sets, so that nearer bars cover farther ones.
void drawBarsByCategory(SeriesDraw &d, const std::vector<int> &sets) {
    struct SetBars {
        int set;
        std::vector<Bar> bars;
        std::size_t next = 0;
    };
    std::vector<SetBars> all;
    for (int k : sets)
        if (drawableAxis(d, d.chart.sets[k].valueAxis)) all.push_back({k, barsOf(d, k)});
    for (int category = 1; category <= d.chart.values.largestCount; ++category) {
        for (SetBars &s : all) {
            if (s.next >= s.bars.size() || s.bars[s.next].category != category) continue;
            const DataSetEntry &e = d.chart.sets[s.set];
            setSeriesWindow(d.frame, e.valueAxis);
            setFilledLook(e);
            drawBar(d, s.set, s.bars[s.next++]);
        }
    }
    for (const SetBars &s : all) {
        setSeriesWindow(d.frame, d.chart.sets[s.set].valueAxis);
        drawBarErrorBars(d, s.set);
    }
    for (const SetBars &s : all) drawBarLabels(d, s.set);
}

// ---- Lines, markers, areas and curves --------------------------------------------

// A series of points in axis units split into runs: a line series, or an x-y
// pair. Data items are tagged with tagSet and show the document's values of
// valueSet.
struct RunSeries {
    int tagSet;
    int valueSet;
    const DataSetEntry &look;
    int style;
    int depthSet;
    std::span<const float> as;
    const StackedSeries &values;  // plotted values (along the value axis) and baselines
    bool accumulated;
    float ground;  // where areas without a baseline stand
};

bool isArea(const RunSeries &s) {
    return s.style == SeriesStyle::Area && (s.look.colour != 0 || s.look.fillPattern != 0);
}

void drawAreaRun(const SeriesDraw &d, const RunSeries &s, PointRun run) {
    const AreaOutline outline = areaOutline(s.as, s.values, s.accumulated, s.ground, run);
    setFilledLook(s.look);
    const ObjectScope scope(
        dataItem(d, s.tagSet, run.first + 1, documentValue(d, s.valueSet, run.first)));
    if (!d.frame.threeD) {
        const WindowPath p = windowPath(d, outline.as, outline.vs);
        polygonWorld(p.xs.data(), p.ys.data(), static_cast<int>(p.xs.size()));
        return;
    }
    // Extruded: the top along the plotted values, the end at the last point,
    // then the front.
    const VirtualDepth z = virtualDepth(d, s.depthSet);
    const std::size_t half = outline.as.size() / 2;
    const std::vector<float> &as = outline.as, &vs = outline.vs;
    for (std::size_t j = 0; j + 1 < half; ++j)
        face(d, {{as[j], vs[j], z.z0},
                 {as[j + 1], vs[j + 1], z.z0},
                 {as[j + 1], vs[j + 1], z.z1},
                 {as[j], vs[j], z.z1}});
    face(d, {{as[half - 1], vs[half - 1], z.z0},
             {as[half], vs[half], z.z0},
             {as[half], vs[half], z.z1},
             {as[half - 1], vs[half - 1], z.z1}});
    std::vector<std::int32_t> xs(as.size()), ys(as.size()), zs(as.size(), z.z0);
    for (std::size_t j = 0; j < as.size(); ++j) {
        const VirtualPoint q = toVirtual(d, as[j], vs[j]);
        xs[j] = q.x;
        ys[j] = q.y;
    }
    polygonVirtual3D(xs.data(), ys.data(), zs.data(), static_cast<int>(xs.size()));
}

void drawTrendRun(const SeriesDraw &d, const RunSeries &s, PointRun run) {
    const std::span<const float> vs(s.values.plotted);
    const LineFit fit =
        leastSquaresLine(s.as.subspan(run.first, run.count), vs.subspan(run.first, run.count));
    const AxisWindow &w0 = windowOf(d, AxisNumber::Category);
    const TrendSegment t = trendSegment(fit, w0.low, w0.high);
    setLine(s.look.colour, dashOf(s.look), s.look.lineWidth);
    segment(d, {t.x0, t.y0, t.x1, t.y1}, virtualDepth(d, s.depthSet).z0);
    if (!d.frame.threeD)
        segmentHitArea(
            d, dataItem(d, s.tagSet, run.first + 1, documentValue(d, s.valueSet, run.first)), t.x0,
            t.y0, t.x1, t.y1);
}

void drawSmoothRun(const SeriesDraw &d, const RunSeries &s, PointRun run) {
    const std::span<const float> as = s.as.subspan(run.first, run.count);
    const std::span<const float> vs =
        std::span<const float>(s.values.plotted).subspan(run.first, run.count);
    const Viewport v = viewport();
    const CurveFrame frame{v.x1 - v.x0, v.y1 - v.y0, scaleX(), scaleY(), offsetX(), offsetY()};
    const int direction =
        d.vertical ? CurveDirection::CategoriesAlongY : CurveDirection::CategoriesAlongX;
    const std::vector<CurveSegment> segments =
        smoothCurve(d.vertical ? vs : as, d.vertical ? as : vs, direction,
                    curveSetting(std::getenv(kCurveVariable)), frame);
    setLine(s.look.colour, dashOf(s.look), s.look.lineWidth);
    const std::int32_t z = virtualDepth(d, s.depthSet).z0;
    bool firstStep = true;
    for (const CurveSegment &segment : segments) {
        for (const CurvePoint &p : segment.steps) {
            if (firstStep)
                move3(p.x, p.y, z);
            else
                line3(p.x, p.y, z);
            firstStep = false;
        }
        // The move ends the segment's polyline before its hit areas, each
        // stretch of which belongs to the point the curve passes there.
        const CurvePoint &last = segment.steps.back();
        move3(last.x, last.y, z);
        if (d.frame.threeD) continue;
        for (const CurveHit &h : segment.hits) {
            const DrawnObject item = dataItem(d, s.tagSet, run.first + h.point, kNoItemValue);
            lineHitArea(item, nearestVirtual(h.x0 * scaleX() + offsetX()),
                        nearestVirtual(h.y0 * scaleY() + offsetY()),
                        nearestVirtual(h.x1 * scaleX() + offsetX()),
                        nearestVirtual(h.y1 * scaleY() + offsetY()));
        }
        move3(last.x, last.y, z);
    }
}

// The line of a run, then the bands that let it be clicked in an image map:
// each half of a segment belongs to the point at its end.
void drawLineRun(const SeriesDraw &d, const RunSeries &s, const WindowPath &path, PointRun run) {
    const std::span<const float> vs(s.values.plotted);
    if (!d.frame.threeD) {
        setLine(s.look.colour, dashOf(s.look), s.look.lineWidth);
        polylineWorld(path.xs.data() + run.first, path.ys.data() + run.first, run.count);
        for (int i = run.first; i + 1 < run.first + run.count; ++i) {
            const float am = (s.as[i] + s.as[i + 1]) / 2, vm = (vs[i] + vs[i + 1]) / 2;
            segmentHitArea(d, dataItem(d, s.tagSet, i + 1, documentValue(d, s.valueSet, i)),
                           s.as[i], vs[i], am, vm);
            segmentHitArea(d, dataItem(d, s.tagSet, i + 2, documentValue(d, s.valueSet, i + 1)), am,
                           vm, s.as[i + 1], vs[i + 1]);
        }
        return;
    }
    // A ribbon of one quadrilateral per segment between the depths, the
    // shapes themselves the data item.
    const ObjectScope scope(
        dataItem(d, s.tagSet, run.first + 1, documentValue(d, s.valueSet, run.first)));
    setRibbonLook(s.look);
    const VirtualDepth z = virtualDepth(d, s.depthSet);
    for (int i = run.first; i + 1 < run.first + run.count; ++i)
        face(d, {{s.as[i], vs[i], z.z0},
                 {s.as[i + 1], vs[i + 1], z.z0},
                 {s.as[i + 1], vs[i + 1], z.z1},
                 {s.as[i], vs[i], z.z1}});
}

void drawRunMarkers(const SeriesDraw &d, const RunSeries &s, const WindowPath &path, PointRun run) {
    setLine(s.look.colour, kSolidStyle, s.look.lineWidth);
    setMarker(s.look.marker, s.look.colour, true);
    setMarkerSize(seriesMarkerSize(d, s.look.marker));
    drawMarkers(path.xs.data() + run.first, path.ys.data() + run.first, run.count);
    for (int i = run.first; i < run.first + run.count; ++i)
        markerHitArea(dataItem(d, s.tagSet, i + 1, documentValue(d, s.valueSet, i)), path.xs[i],
                      path.ys[i]);
}

// Each run between missing points on its own: an area, a trend line, a
// smooth curve or a polyline, with markers at the points (except areas).
void drawRuns(const SeriesDraw &d, const RunSeries &s) {
    const std::span<const float> vs(s.values.plotted);
    const std::vector<PointRun> runs = splitRuns(s.as, vs);
    if (runs.empty()) return;
    const WindowPath path = windowPath(d, s.as, vs);
    const bool area = isArea(s);
    for (const PointRun &run : runs) {
        if (area) {
            if (run.count >= 2) drawAreaRun(d, s, run);
            continue;
        }
        if (s.style == SeriesStyle::Trend)
            drawTrendRun(d, s, run);
        else if (s.style == SeriesStyle::Smooth)
            drawSmoothRun(d, s, run);
        else if (s.look.lineStyle > 0)
            drawLineRun(d, s, path, run);
        if (s.look.marker != 0 && !d.frame.threeD) drawRunMarkers(d, s, path, run);
    }
}

// The distance between the smallest and the largest present value.
double spreadOf(std::span<const float> values) {
    bool found = false;
    float low = 0.0f, high = 0.0f;
    for (float v : values) {
        if (core::isMissingValue(v) || !std::isfinite(v)) continue;
        low = found ? std::min(low, v) : v;
        high = found ? std::max(high, v) : v;
        found = true;
    }
    return static_cast<double>(high) - low;
}

float groundOf(const SeriesDraw &d, int valueAxis) {
    return d.axes[static_cast<std::size_t>(valueAxis - 1)].logarithmic ? windowOf(d, valueAxis).low
                                                                       : 0.0f;
}

// Styles 2 to 6 and 11: the plotted values (LOWESS-smoothed for style 11),
// their error bars, the runs, then the labels.
void drawLineSeries(SeriesDraw &d, int set) {
    const DataSetEntry &e = d.chart.sets[set];
    const int style = effectiveStyle(d.chart, e);
    std::vector<float> as = categoryPositions(d.chart, set);
    const StackedSeries &stacked = d.stacked[set];
    StackedSeries smoothed;
    const StackedSeries *values = &stacked;
    if (style == SeriesStyle::Lowess) {
        LowessParameters parameters;
        if (as.size() > kExactLowessPoints) parameters.delta = spreadOf(as) / kLowessFits;
        LowessResult r = lowess(as, stacked.plotted, parameters);
        as = std::move(r.xs);
        smoothed = {std::move(r.ys), stacked.baseline};
        values = &smoothed;
    }
    drawErrorBars(d, set, e.valueAxis, as, values->plotted, 0.0f, virtualDepth(d, set).z0, false);
    const RunSeries series{set,
                           set,
                           e,
                           style,
                           set,
                           as,
                           *values,
                           isAccumulated(d.chart.subtype),
                           groundOf(d, e.valueAxis)};
    drawRuns(d, series);
    drawValueLabels(d, set, categoryPositions(d.chart, set), stacked.plotted, 0.0f);
}

bool isLineStyle(int style) {
    return (style >= SeriesStyle::Line && style <= SeriesStyle::Area) ||
           style == SeriesStyle::Lowess;
}

void drawSet(SeriesDraw &d, int set) {
    const DataSetEntry &e = d.chart.sets[set];
    if (!drawableAxis(d, e.valueAxis)) return;
    setSeriesWindow(d.frame, e.valueAxis);
    const int style = effectiveStyle(d.chart, e);
    if (style == SeriesStyle::Bars) {
        drawBars(d, set);
        drawBarLabels(d, set);
    } else if (isLineStyle(style)) {
        drawLineSeries(d, set);
    }
}

// ---- x-y pairs and high-low marks ----------------------------------------------

void drawXYSeries(const SeriesDraw &d) {
    for (const XYSeries &pair : xySeries(d.chart, d.axis0, d.axes)) {
        const DataSetEntry &e = d.chart.sets[pair.appearanceSet];
        if (!drawableAxis(d, e.valueAxis)) continue;
        setSeriesWindow(d.frame, e.valueAxis);
        drawErrorBars(d, pair.pair, e.valueAxis, pair.xs, pair.ys, 0.0f,
                      virtualDepth(d, pair.appearanceSet).z0, true);
        const StackedSeries values{pair.ys, {}};
        const RunSeries series{
            pair.pair, pair.appearanceSet + 1,  e, e.style, pair.appearanceSet, pair.xs, values,
            false,     groundOf(d, e.valueAxis)};
        drawRuns(d, series);
    }
}

void drawHighLow(const SeriesDraw &d) {
    const std::int32_t z = d.frame.threeD ? pageToVirtualZ(depthOf(d, 1).z0) : 0;
    for (const HighLowMark &m : highLowMarks(d.chart, d.axes)) {
        if (m.set > d.chart.highestSet()) continue;
        const DataSetEntry &e = d.chart.sets[m.set];
        if (!drawableAxis(d, e.valueAxis)) continue;
        setSeriesWindow(d.frame, e.valueAxis);
        setLine(e.colour, kSolidStyle, e.lineWidth);
        segment(d, m.segment, z);
        if (!d.frame.threeD)
            segmentHitArea(d,
                           dataItem(d, m.set, m.category, documentValue(d, m.set, m.category - 1)),
                           m.segment.a0, m.segment.v0, m.segment.a1, m.segment.v1);
    }
}

}  // namespace

void drawDataSeries(const core::Template &doc, const AxisChartFrame &frame) {
    const core::ChartObject *chartObject = core::obFind(doc, core::kChart, frame.chart);
    if (chartObject == nullptr) return;
    SeriesDraw d(frame, loadSeriesChart(doc, frame.chart));
    usePreparedValues(d);
    d.axis0 = valueScaleOf(frame.scales.axes[AxisNumber::Category]);
    d.axes = {valueScaleOf(frame.scales.axes[AxisNumber::Primary]),
              valueScaleOf(frame.scales.axes[AxisNumber::Secondary])};
    d.chartViewport = chartViewport(*chartObject);
    d.vertical = frame.axis0Vertical();
    d.errorBars = loadErrorBars(doc, frame.chart);

    if (d.chart.type == core::ChartType::Pairs) {
        drawXYSeries(d);
        return;
    }
    d.bars = barGeometry(d.chart);
    d.stacked = stackSeries(d.chart, d.axes);
    const SeriesOrder order = seriesOrder(d.chart);
    if (order.barsByCategory) drawBarsByCategory(d, order.barSets);
    for (int set : order.sets) drawSet(d, set);
    for (const LabelGroup &g : d.deferred) drawLabelGroup(d, g);
    if (d.chart.type == core::ChartType::HighLow) drawHighLow(d);
}

}  // namespace qor::render
