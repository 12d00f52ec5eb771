/*
 * Builds, measures, places and draws the legends of axis charts and pies. Entries come from the
 * data sets or slices, measureLegend sizes them with the legend's text style, and layoutLegend
 * turns those sizes into a layout. An axis legend is measured first, so that its side and size can
 * enter the chart's layout inputs, and drawn later with the finished frame; a pie legend does both
 * in one call. Positions that depend on the data space or the chart title are settled in
 * drawLegend. Measuring and drawing share the renderer's one text state.
 */
#include "render/legend.h"

#include <algorithm>
#include <cstdint>

#include "core/data_sets.h"
#include "core/kinds.h"
#include "render/axis_chart.h"
#include "render/drawing_layer.h"
#include "render/drawn_object.h"
#include "render/markers.h"
#include "render/render_state.h"
#include "render/series_values.h"
#include "render/text_layer.h"
#include "render/view3d.h"

namespace qor::render {

namespace {

namespace LF = core::LegendField;
namespace DT = core::DataSetField;
namespace VF = core::DataValuesField;

// Gaps of an automatic legend from the edges of the chart world, and of a
// legend inside the data space from the data-space edges.
constexpr int kEdgeGap = 20;
constexpr int kRightEdgeGap = 10;
constexpr int kDataSpaceGap = 20;

// Row pitch: the character height and two tenths of it.
constexpr int kPitchTenths = 2;
constexpr int kTenths = 10;
// An entry is nine half character widths of key and gap, then its label.
constexpr int kKeyHalfWidths = 9;
// The first row lies a third of a pitch below the top (without a title) or
// four thirds of a pitch below the title's line.
constexpr int kThirds = 3;
constexpr int kRowsBelowTitleThirds = 4;

// Key geometry in character widths (cw) and heights (h) from the cell origin.
constexpr int kKeyLeftHalves = 1;      // cw/2
constexpr int kKeyRightWidths = 3;     // 3cw
constexpr int kKeyMarkerQuarters = 7;  // 7cw/4
constexpr int kQuarters = 4;
constexpr int kKeyBoxBottomQuarters = 1;  // h/4
constexpr int kKeyBoxTopQuarters = 3;     // 3h/4
constexpr int kHalves = 2;
constexpr int kHighLowBottomTenths = 1;  // h/10
constexpr int kHighLowHeightFifths = 4;  // 4h/5
constexpr int kFifths = 5;
constexpr int kOpenCloseFifths = 2;  // open and close ticks 2h/5 up the stem
constexpr int kLabelWidths = 4;      // the label starts at 4cw

constexpr int kSolidStyle = 0;
constexpr int kSolidPattern = 47;
constexpr int kMaxBorderWidth = 100;
constexpr int kFlatRotation = 0;
constexpr int kFlatElevation = 90;

// Marker sizes follow the data series: the chart viewport's extent across
// axis 0 times the data space's, scaled by W / 1000 for a horizontal axis 0
// and by H / 700 for a vertical one (whose extent is 7/10 of the width).
constexpr int kHorizontalScaleDivisor = 1000;
constexpr int kVerticalScaleDivisor = 700;
constexpr int kVerticalExtentTenths = 7;

std::string textOf(const char *t) {
    // Constructing a std::string from a null pointer is undefined, so a null text becomes an empty
    // one.
    return t != nullptr ? std::string(t) : std::string();
}

bool hasValue(const core::ChartObject *values) {
    const float *block = values != nullptr ? values->array(VF::Values) : nullptr;
    const int n = core::blockCount(block);
    // The values of a block start at index 1; one that is not missing is enough.
    for (int i = 1; i <= n; ++i)
        if (!core::isMissingValue(block[i])) return true;
    return false;
}

LegendKey keyOfStyle(int style) {
    switch (style) {
        case SeriesStyle::Line:
        case SeriesStyle::Trend:
        case SeriesStyle::Smooth:
        case SeriesStyle::Lowess:
            return LegendKey::Line;
        case SeriesStyle::Markers:
            return LegendKey::Marker;
        case SeriesStyle::High:
        case SeriesStyle::Low:
        case SeriesStyle::Open:
        case SeriesStyle::Close:
            return LegendKey::HighLow;
        // Styles not listed above, bars among them, are shown as a filled box.
        default:
            return LegendKey::Box;
    }
}

int ceilDiv(int a, int b) {
    // Rounds up for positive b: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows.
    return (a + b - 1) / b;
}

// Lays the entries out in columns of entryWidth within `available`; nothing
// changes when not one column fits.
void fitColumns(LegendLayout &l, std::int64_t available) {
    // Past this test at least one column fits, so with a positive count ceilDiv does not divide by
    // zero.
    if (l.entryWidth <= 0 || available < l.entryWidth) return;
    // No more columns than entries: 1000 available with entries 300 wide gives 3 columns for 7
    // entries, but 2 for 2.
    const int columns = static_cast<int>(std::min<std::int64_t>(available / l.entryWidth, l.count));
    const int rows = ceilDiv(l.count, columns);
    l.columns = columns;
    // Overwrites height and width, so a title's share has to be added afterwards. The products are
    // formed in 64 bits, so that a large count does not overflow int before boundedWorld sees it.
    l.height = boundedWorld(std::int64_t{rows} * l.pitch + l.h);
    l.width = boundedWorld(std::int64_t{columns} * l.entryWidth);
}

// A title adds a row and, when it is wider than the entries, widens the
// legend to its width and a character's.
void addTitle(LegendLayout &l) {
    if (!l.titled) return;
    l.height = boundedWorld(std::int64_t{l.height} + l.pitch);
    l.width = std::max(l.width, boundedWorld(std::int64_t{l.titleWidth} + l.cw));
}

int entryBlockWidth(const LegendLayout &l) {
    // The column count is 0 as long as fitColumns has settled none; that stands for a single
    // column.
    return boundedWorld(std::int64_t{std::max(l.columns, 1)} * l.entryWidth);
}

// Returns the renderer's own text state, not a copy: what a caller changes in it stays in force
// for later texts.
TextState &legendText(int style) {
    loadTextStyle(style);
    TextState &t = renderState().text;
    // Legend texts are written unturned along the line, as they are measured.
    t.angle = 0;
    t.path = kHorizontalPath;
    return t;
}

Legend measureLegend(const LegendRecord &record, std::vector<LegendEntry> entries, bool pie) {
    Legend legend;
    legend.record = record;
    // Without a record, a mode or entries the layout keeps its defaults, and drawLegend stops at
    // its shown flag.
    if (!record.present || record.mode == LegendMode::None || entries.empty()) return legend;
    const TextState &t = legendText(record.style);
    LegendMetrics m;
    m.charHeight = t.charHeight;
    m.charWidth = t.charWidth;
    // Entries that will not be drawn are measured and counted too, so they still take part in the
    // legend's size.
    for (const LegendEntry &e : entries)
        m.widestLabel = std::max(m.widestLabel, measureText(e.label).width);
    if (!record.title.empty()) m.titleWidth = measureText(record.title).width;
    legend.layout =
        layoutLegend(record, static_cast<int>(entries.size()), m, pie, renderState().page);
    // Moved only after the count has been taken from the vector above.
    legend.entries = std::move(entries);
    return legend;
}

void fillPolygon(const KeyBox &b) {
    const std::int32_t xs[] = {b.x0, b.x1, b.x1, b.x0};
    const std::int32_t ys[] = {b.y0, b.y0, b.y1, b.y1};
    polygonPage(xs, ys, static_cast<int>(std::size(xs)));
}

void line(const KeyBox &b) {
    // Both ends lie at depth 0; for a 3D chart drawLegend has set the flat view beforehand.
    movePage3(b.x0, b.y0, 0);
    linePage3(b.x1, b.y1, 0);
}

// Item 0 stands for the legend as a whole; the entries carry their own numbers, which start at 1
// for axis charts.
DrawnObject legendObject(int chart, int item) {
    DrawnObject object;
    object.category = ObjectCategory::LegendItem;
    object.chart = chart;
    object.legendItem = item;
    return object;
}

// The frame is drawn like the chart frame; without colours its rectangle
// still goes to the legend's region (item 0) when one was begun.
void drawFrame(const LegendRecord &record, const LegendLayout &l, int chart) {
    DrawnObject object = legendObject(chart, 0);
    const bool visible = record.background != 0 || record.border != 0;
    // Has to be set before the scope is made, because the scope takes the object with its region
    // mode.
    if (!visible) object.regionMode = kRegionMapOnly;
    const ObjectScope scope(object);
    if (!visible && !scope.regionBegun()) return;
    setLine(record.border, kSolidStyle, std::clamp(record.borderWidth, 0, kMaxBorderWidth));
    setFill(record.background, kSolidPattern);
    setOutlineHidden(false);
    // Background 0 means no fill: a border alone is drawn as an empty rectangle.
    setFillShown(record.background != 0);
    fillPolygon({l.x, l.y, boundedWorld(std::int64_t{l.x} + l.width),
                 boundedWorld(std::int64_t{l.y} + l.height)});
}

// The marker sizes of the chart's series; a pie has no markers.
struct MarkerScale {
    bool present = false;
    std::int32_t extent = 0, length = 0, scale = 0, divisor = 1;
};

MarkerScale markerScaleOf(const AxisChartFrame &frame) {
    MarkerScale m;
    m.present = true;
    // Reads the viewport in force at the call, so the chart's own must still be set when its
    // legend is drawn.
    const Viewport v = viewport();
    const PageExtent page = renderState().page;
    if (frame.axis0Vertical()) {
        // A viewport 20000 wide gives an extent of 14000.
        m.extent = kVerticalExtentTenths * (v.x1 - v.x0) / kTenths;
        m.length = frame.dataSpace.width;
        m.scale = page.height;
        m.divisor = kVerticalScaleDivisor;
    } else {
        m.extent = v.y1 - v.y0;
        m.length = frame.dataSpace.height;
        m.scale = page.width;
        m.divisor = kHorizontalScaleDivisor;
    }
    return m;
}

void drawKey(const LegendLayout &l, const LegendEntry &e, LegendPoint cell,
             const MarkerScale &markers) {
    // No thicker than the character height, so that a heavy series line does not swamp its row.
    const int lineWidth = std::min(e.lineWidth, l.h);
    switch (e.key) {
        case LegendKey::Box:
            setLine(e.edgeColour, kSolidStyle, 0);
            setFill(e.colour, e.pattern);
            setOutlineHidden(false);
            setFillShown(true);
            fillPolygon(keyBox(l, cell));
            return;
        case LegendKey::HighLow: {
            const HighLowKey k = keyHighLow(l, cell, e.member);
            setLine(e.stemColour, kSolidStyle, lineWidth);
            line(k.stem);
            setLine(e.colour, kSolidStyle, lineWidth);
            line(k.tick);
            return;
        }
        case LegendKey::Line:
        case LegendKey::Marker:
            break;
    }
    // Style 0 means the series has no line; its marker can still follow. Entry styles count from 1
    // and setLine's from 0, so 1 becomes solid.
    if (e.key == LegendKey::Line && e.lineStyle != 0) {
        setLine(e.colour, e.lineStyle - 1, lineWidth);
        line(keyLine(l, cell));
    }
    // Reached by line and marker keys alike; drawn after the line, the marker lies on top of it.
    if (e.marker != 0 && markers.present) {
        const LegendPoint c = keyMarker(l, cell);
        const float x = static_cast<float>(c.x), y = static_cast<float>(c.y);
        setMarker(e.marker, e.colour, false);
        setMarkerSize(
            markerSize(e.marker, markers.extent, markers.length, markers.scale, markers.divisor));
        drawMarkers(&x, &y, 1);
    }
}

// Draws a measured legend in the chart window: the frame, the title and the
// drawn entries, each entry's cell going to its own region.
void drawLegend(const core::Template &doc, int chart, const Legend &legend, bool threeD,
                const Box *dataSpace, const MarkerScale &markers) {
    // A copy, because the placing steps below change the layout while the caller's legend is
    // const.
    LegendLayout l = legend.layout;
    if (!l.shown) return;
    const PageExtent page = renderState().page;
    // Deferred to here because the data space is known only once the chart has been laid out.
    if (l.mode == LegendMode::InDataSpace && dataSpace != nullptr) placeInDataSpace(l, *dataSpace);
    // Legend coordinates are flat page positions, so the chart's turned view must not apply to
    // them. The flat view is still set on return.
    if (threeD) set3DView(kFlatRotation, kFlatElevation, 0, 0, 0, 0, 0);
    // layoutLegend left y open for this case. The space the title takes is worked out again here
    // from the title alone.
    if (l.belowTitle) {
        LayoutInputs title;
        addTitleInput(title, doc, chart, renderState().styles, page);
        placeBelowTitle(l, titleSpace(title, page), page);
    }
    // Comes before the entries, since a filled background would cover them.
    drawFrame(legend.record, l, chart);

    // Cells are made for drawn entries only, and next advances only with them, so the rows close
    // up and the index stays within the cells.
    const int drawn = static_cast<int>(std::count_if(legend.entries.begin(), legend.entries.end(),
                                                     [](const LegendEntry &e) { return e.drawn; }));
    const LegendCells cells = legendCells(l, drawn);
    // Other texts may have been drawn since the legend was measured, so its style is loaded again.
    TextState &t = legendText(legend.record.style);
    if (l.titled) {
        t.horizontal = Justify::Centre;
        t.vertical = Justify::Bottom;
        applyTextStyle();
        drawText(legend.record.title, cells.title.x, cells.title.y);
    }
    std::size_t next = 0;
    for (const LegendEntry &e : legend.entries) {
        if (!e.drawn) continue;
        const LegendPoint cell = cells.cells[next++];
        // Rows only go down: once one lies wholly below the chart world, so
        // do all that follow.
        if (std::int64_t{cell.y} + l.pitch < 0) break;
        {
            DrawnObject object = legendObject(chart, e.number);
            object.regionMode = kRegionMapOnly;
            // The enclosing block ends this scope before the key and label are drawn: the entry's
            // region consists of the cell rectangle alone.
            const ObjectScope scope(object);
            if (scope.regionBegun()) {
                setLine(0, kSolidStyle, 0);
                setFill(0, kSolidPattern);
                setOutlineHidden(false);
                setFillShown(false);
                fillPolygon({cell.x, cell.y, boundedWorld(std::int64_t{cell.x} + l.entryWidth),
                             boundedWorld(std::int64_t{cell.y} + l.pitch)});
            }
        }
        drawKey(l, e, cell, markers);
        // The title may have left the text centred; labels start at their point.
        t.horizontal = Justify::Left;
        t.vertical = Justify::Bottom;
        applyTextStyle();
        const LegendPoint at = keyLabel(l, cell);
        drawText(e.label, at.x, at.y);
    }
}

}  // namespace

// Gives the record's general field names their meaning for a legend: Colour1 is the background,
// Colour2 the border, Placement1 and Placement2 the horizontal and vertical position, Style the
// mode and Value the border width. With no record found, present stays unset and no legend
// results.
LegendRecord loadLegendRecord(const core::Template &doc, int chart) {
    LegendRecord r;
    const core::ChartObject *o = core::obFind(doc, core::kLegend, chart);
    if (o == nullptr) return r;
    r.present = true;
    r.title = textOf(o->text(LF::Title));
    r.style = o->integer(LF::Attributes);
    r.background = o->integer(LF::Colour1);
    r.border = o->integer(LF::Colour2);
    r.horizontal = o->integer(LF::Placement1);
    r.vertical = o->integer(LF::Placement2);
    r.mode = o->integer(LF::Style);
    r.borderWidth = o->integer(LF::Value);
    r.x = o->integer(LF::X);
    r.y = o->integer(LF::Y);
    return r;
}

std::vector<LegendEntry> axisLegendEntries(const core::Template &doc, int chart) {
    std::vector<LegendEntry> entries;
    const core::ChartObject *c = core::obFind(doc, core::kChart, chart);
    if (c == nullptr) return entries;
    SeriesChart series;
    series.type = c->integer(core::ChartField::Type);
    series.subtype = c->integer(core::ChartField::Subtype);
    const bool paired = isPaired(series);

    // The appearances and values by set number, found in one pass each (the
    // first record of a number counts, as a search by number finds it).
    const int highest = std::min(core::obMaxField(doc, core::kDataSetAppearance, DT::Set, chart),
                                 core::kMaxAppearanceNumber);
    // Past this test the tables have a slot 1, which the stem colour below relies on.
    if (highest < 1) return entries;
    const auto table = [&](int kind, int field) {
        // One slot more than the highest number, so that a set number is its own index; slot 0
        // stays null.
        std::vector<const core::ChartObject *> byNumber(static_cast<std::size_t>(highest) + 1);
        for (const core::ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next) {
            const int k = o->integer(field);
            if (o->integer(core::OwnedField::Chart) == chart && k >= 1 && k <= highest &&
                byNumber[static_cast<std::size_t>(k)] == nullptr)
                byNumber[static_cast<std::size_t>(k)] = o;
        }
        return byNumber;
    };
    const auto appearances = table(core::kDataSetAppearance, DT::Set);
    const auto values = table(core::kDataValues, VF::Set);
    const auto valueOf = [&](int set) {
        // The range test matters for paired charts, where the second set of the last pair can lie
        // one past the tables.
        return set <= highest && hasValue(values[static_cast<std::size_t>(set)]);
    };

    // In a paired chart entry k stands for sets 2k - 1 and 2k and takes its look from the first.
    // With highest 5 there are 3 entries; the third asks for sets 5 and 6, and as 6 is out of
    // range it is not drawn.
    const int limit = paired ? (highest + 1) / 2 : highest;
    for (int k = 1; k <= limit; ++k) {
        const int set = paired ? 2 * k - 1 : k;
        const core::ChartObject *a = appearances[static_cast<std::size_t>(set)];
        if (a == nullptr) continue;
        LegendEntry e;
        e.number = k;
        e.label = textOf(a->text(DT::Label));
        // A set without a label gets no entry at all, unlike one without values, which is kept but
        // marked as not drawn.
        if (e.label.empty()) continue;
        DataSetEntry appearance;
        appearance.style = a->integer(DT::Style);
        const int style = effectiveStyle(series, appearance);
        if (style == SeriesStyle::Bars && a->integer(DT::BarWidth) == 0) continue;
        // The entry is added either way: it counts towards the legend's size, and drawLegend
        // passes over it.
        e.drawn = valueOf(set) && (!paired || valueOf(set + 1));
        e.key = keyOfStyle(style);
        e.colour = a->integer(DT::Colour);
        e.pattern = a->integer(DT::FillPattern);
        e.edgeColour = a->integer(DT::EdgeColour);
        e.lineStyle = a->integer(DT::LineStyle);
        e.lineWidth = a->integer(DT::LineWidth);
        e.marker = a->integer(DT::Marker);
        e.member = style;
        // High, low, open and close keys share one stem colour, that of set 1.
        if (e.key == LegendKey::HighLow && appearances[1] != nullptr)
            e.stemColour = appearances[1]->integer(DT::Colour);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<LegendEntry> pieLegendEntries(const PieInput &input, const PieLayout &layout) {
    std::vector<LegendEntry> entries;
    // Slices and their layout are matched by position, so only the part common to both is walked.
    const std::size_t n = std::min(input.slices.size(), layout.slices.size());
    for (std::size_t k = 0; k < n; ++k) {
        const SliceRecord &r = input.slices[k];
        if (r.label.empty() || layout.slices[k].hidden()) continue;
        LegendEntry e;
        e.number = layout.slices[k].number;
        e.label = r.label;
        e.key = LegendKey::Box;
        e.colour = r.fillColour;
        e.pattern = r.fillPattern;
        e.edgeColour = r.edgeColour;
        entries.push_back(std::move(e));
    }
    return entries;
}

// Works from its arguments alone, without the renderer's state. Two positions stay open: a legend
// in the data space waits for placeInDataSpace, and one at the top beside the chart gets its y
// from placeBelowTitle.
LegendLayout layoutLegend(const LegendRecord &record, int count, const LegendMetrics &m, bool pie,
                          PageExtent page) {
    LegendLayout l;
    int mode = record.mode;
    // A pie has no data space to put the legend in.
    if (pie && mode == LegendMode::InDataSpace) mode = LegendMode::Beside;
    // The range test relies on the drawable modes being numbered without a break from Beside to
    // AtPointColumns.
    if (!record.present || count <= 0 || mode < LegendMode::Beside ||
        mode > LegendMode::AtPointColumns)
        return l;
    l.shown = true;
    l.mode = mode;
    l.horizontal = record.horizontal;
    l.vertical = record.vertical;
    l.titled = !record.title.empty();
    l.titleWidth = m.titleWidth;
    l.count = count;
    l.h = m.charHeight;
    l.cw = m.charWidth;
    // A character height of 20 gives a pitch of 20 + 2 * 20 / 10 = 24.
    l.pitch = boundedWorld(std::int64_t{l.h} + kPitchTenths * std::int64_t{l.h} / kTenths);
    // With characters 10 wide and a widest label of 60 this is 45 + 60 = 105; the label starts at
    // 40 and ends at 100, which leaves half a character before the next column.
    l.entryWidth = boundedWorld(kKeyHalfWidths * std::int64_t{l.cw} / kHalves + m.widestLabel);
    // Sized as one column first; this stands where columns are not allowed or none fits.
    l.height = boundedWorld(std::int64_t{count} * l.pitch + l.h);
    l.width = l.entryWidth;

    const int w = page.width, h = page.height;
    const int px = worldX(record.x, page), py = worldY(record.y, page);
    const bool centred = l.horizontal == LegendPosition::Centre;
    l.columnsAllowed = mode == LegendMode::AtPointColumns ||
                       ((mode == LegendMode::Beside || mode == LegendMode::InDataSpace) && centred);
    // In the data space the width to fill is not known yet, so placeInDataSpace fits the columns
    // there.
    if (l.columnsAllowed && mode != LegendMode::InDataSpace) {
        std::int64_t available = w;
        // The room depends on which way the legend grows from its point. On a page 1000 wide with
        // px 300 it is 700 for left, 300 for right and 600 for centre, twice the shorter side.
        if (mode == LegendMode::AtPointColumns) {
            if (l.horizontal == LegendPosition::Left)
                available = std::int64_t{w} - px;
            else if (l.horizontal == LegendPosition::Right)
                available = px;
            else
                available = 2 * std::min<std::int64_t>(px, std::int64_t{w} - px);
        }
        fitColumns(l, available);
    }
    // Must follow fitColumns, which sets height and width afresh.
    addTitle(l);

    if (mode == LegendMode::Beside) {
        // In a corner the shape decides which side gives up room: a legend 100 wide and 200 high
        // at the bottom left takes the left side, one 200 wide and 100 high the bottom.
        const bool narrow = l.width < l.height;
        switch (l.horizontal) {
            case LegendPosition::Left:
                l.x = kEdgeGap;
                if (l.vertical == LegendPosition::Middle || narrow) l.side = LegendSide::Left;
                break;
            case LegendPosition::Right:
                l.x = boundedWorld(std::int64_t{w} - kRightEdgeGap - l.width);
                if (l.vertical == LegendPosition::Middle || narrow) l.side = LegendSide::Right;
                break;
            case LegendPosition::Centre:
                l.x = boundedWorld((std::int64_t{w} - l.width) / 2);
                if (l.vertical == LegendPosition::Bottom) l.side = LegendSide::Bottom;
                if (l.vertical == LegendPosition::Top) l.side = LegendSide::Top;
                break;
            default:
                break;
        }
        // For a corner this is the exact opposite of narrow, so just one of the two switches sets
        // the side.
        const bool across = centred || l.height <= l.width;
        switch (l.vertical) {
            case LegendPosition::Bottom:
                l.y = kEdgeGap;
                if (across) l.side = LegendSide::Bottom;
                break;
            case LegendPosition::Top:
                if (across) l.side = LegendSide::Top;
                l.belowTitle = true;
                break;
            case LegendPosition::Middle:
                l.y = boundedWorld((std::int64_t{h} - l.height) / 2);
                break;
            default:
                break;
        }
    } else if (mode != LegendMode::InDataSpace) {
        // The point is the corner, edge middle or centre that the placement names. With px 500 and
        // width 200, x is 500 for left, 400 for centre and 300 for right.
        l.x = px;
        l.y = py;
        if (l.horizontal == LegendPosition::Centre)
            l.x = boundedWorld(std::int64_t{px} - l.width / 2);
        if (l.horizontal == LegendPosition::Right) l.x = boundedWorld(std::int64_t{px} - l.width);
        if (l.vertical == LegendPosition::Middle)
            l.y = boundedWorld(std::int64_t{py} - l.height / 2);
        if (l.vertical == LegendPosition::Top) l.y = boundedWorld(std::int64_t{py} - l.height);
    }
    return l;
}

void addLegendInput(LayoutInputs &inputs, const LegendLayout &layout) {
    // A legend that is not shown leaves the inputs untouched.
    if (!layout.shown) return;
    inputs.legendSide = layout.side;
    inputs.legendWidth = layout.width;
    inputs.legendHeight = layout.height;
}

void placeInDataSpace(LegendLayout &l, const Box &ds) {
    if (l.columnsAllowed) {
        // layoutLegend has already added the title, so the size goes back to one bare column
        // before the columns are fitted and the title added; otherwise its row would count twice.
        l.columns = 0;
        l.width = l.entryWidth;
        l.height = boundedWorld(std::int64_t{l.count} * l.pitch + l.h);
        fitColumns(l, ds.width);
        addTitle(l);
    }
    switch (l.horizontal) {
        case LegendPosition::Left:
            l.x = boundedWorld(std::int64_t{ds.left} + kDataSpaceGap);
            break;
        case LegendPosition::Right:
            l.x = boundedWorld(std::int64_t{ds.right()} - l.width - kDataSpaceGap);
            break;
        default:
            // Centred: a data space from 100, 800 wide, puts a legend 300 wide at 100 + 250 = 350.
            l.x = boundedWorld(ds.left + (std::int64_t{ds.width} - l.width) / 2);
            break;
    }
    switch (l.vertical) {
        case LegendPosition::Bottom:
            l.y = boundedWorld(std::int64_t{ds.bottom} + kDataSpaceGap);
            break;
        case LegendPosition::Top:
            l.y = boundedWorld(std::int64_t{ds.top()} - l.height - kDataSpaceGap);
            break;
        default:
            l.y = boundedWorld(ds.bottom + (std::int64_t{ds.height} - l.height) / 2);
            break;
    }
}

void placeBelowTitle(LegendLayout &l, int space, PageExtent page) {
    // y is the legend's bottom edge, so the height must be final by now. A page 700 high with 60
    // for the title and a legend 140 high gives 500.
    l.y = boundedWorld(std::int64_t{page.height} - space - l.height);
    l.belowTitle = false;
}

LegendCells legendCells(const LegendLayout &l, int drawnCount) {
    LegendCells cells;
    // The middle of the legend's top row, for a text centred on its point and standing on it.
    cells.title = {boundedWorld(std::int64_t{l.x} + l.width / 2),
                   boundedWorld(std::int64_t{l.y} + l.height - l.pitch)};
    // The entries are centred under a title wider than they are.
    const int left =
        boundedWorld(std::int64_t{l.x} + (std::int64_t{l.width} - entryBlockWidth(l)) / 2);
    const std::int64_t below = l.titled ? std::int64_t{kRowsBelowTitleThirds} * l.pitch / kThirds
                                        : std::int64_t{l.pitch} / kThirds;
    // With y 100, pitch 24 and character height 20, three entries are 92 high: below is 8 and the
    // rows lie at 160, 136 and 112. A title makes it 116 high and below 32, and the rows stay
    // where they were.
    const std::int64_t firstRow = std::int64_t{l.y} + l.height - l.pitch - below;
    const int columns = std::max(l.columns, 1);
    cells.cells.reserve(static_cast<std::size_t>(std::max(drawnCount, 0)));
    for (int i = 0; i < drawnCount; ++i) {
        // Entries run across first and then down: in 3 columns, index 4 falls in column 1 of row
        // 1.
        const int column = i % columns, row = i / columns;
        cells.cells.push_back({boundedWorld(left + std::int64_t{column} * l.entryWidth),
                               boundedWorld(firstRow - std::int64_t{row} * l.pitch)});
    }
    return cells;
}

// With cw 10 and h 20 the box spans 5 to 30 across and 5 to 15 up from the cell's origin.
KeyBox keyBox(const LegendLayout &l, LegendPoint c) {
    return {c.x + kKeyLeftHalves * l.cw / kHalves, c.y + kKeyBoxBottomQuarters * l.h / kQuarters,
            c.x + kKeyRightWidths * l.cw, c.y + kKeyBoxTopQuarters * l.h / kQuarters};
}

KeyBox keyLine(const LegendLayout &l, LegendPoint c) {
    const int y = c.y + l.h / kHalves;
    return {c.x + kKeyLeftHalves * l.cw / kHalves, y, c.x + kKeyRightWidths * l.cw, y};
}

LegendPoint keyMarker(const LegendLayout &l, LegendPoint c) {
    // Halfway along the key, to within rounding: 7 * 10 / 4 = 17 between the ends 5 and 30.
    return {c.x + kKeyMarkerQuarters * l.cw / kQuarters, c.y + l.h / kHalves};
}

HighLowKey keyHighLow(const LegendLayout &l, LegendPoint c, int member) {
    const int x = c.x + kKeyMarkerQuarters * l.cw / kQuarters;
    // With h 20 the stem runs from 2 to 18 and the open and close ticks lie at 10.
    const int bottom = c.y + kHighLowBottomTenths * l.h / kTenths;
    const int top = bottom + kHighLowHeightFifths * l.h / kFifths;
    const int middle = bottom + kOpenCloseFifths * l.h / kFifths;
    const int half = l.cw / kHalves;
    HighLowKey k;
    k.stem = {x, bottom, x, top};
    // High and low ticks cross the stem's end, open points left and close, the default, points
    // right.
    switch (member) {
        case SeriesStyle::High:
            k.tick = {x - half, top, x + half, top};
            break;
        case SeriesStyle::Low:
            k.tick = {x - half, bottom, x + half, bottom};
            break;
        case SeriesStyle::Open:
            k.tick = {x - half, middle, x, middle};
            break;
        default:
            k.tick = {x, middle, x + half, middle};
            break;
    }
    return k;
}

LegendPoint keyLabel(const LegendLayout &l, LegendPoint c) {
    // One character width past the key's right end.
    return {c.x + kLabelWidths * l.cw, c.y};
}

// Call this before the chart is laid out, as it writes the legend's side and size into inputs, and
// pass the result to drawAxisLegend afterwards.
Legend measureAxisLegend(const core::Template &doc, int chart, LayoutInputs &inputs) {
    Legend legend =
        measureLegend(loadLegendRecord(doc, chart), axisLegendEntries(doc, chart), false);
    addLegendInput(inputs, legend.layout);
    return legend;
}

void drawAxisLegend(const core::Template &doc, const AxisChartFrame &frame, const Legend &legend) {
    drawLegend(doc, frame.chart, legend, frame.threeD, &frame.dataSpace, markerScaleOf(frame));
}

void drawPieLegend(const core::Template &doc, int chart, const PieInput &input,
                   const PieLayout &layout) {
    const Legend legend =
        measureLegend(loadLegendRecord(doc, chart), pieLegendEntries(input, layout), true);
    // No data space and a marker scale that is not present: pie keys are boxes only.
    drawLegend(doc, chart, legend, false, nullptr, MarkerScale{});
}

}  // namespace qor::render
