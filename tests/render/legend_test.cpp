// Legends: their layout for every mode and position (columns, sides of the
// data space, a title), the entries a chart lists, the room an automatic
// legend takes from the data space, and legends drawn on the trace device
// (frame, cells, swatches, keys, labels) and through PostScript rendered by
// Ghostscript; legends of pies; more entries than fit.
#include "render/legend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/core_test_support.h"
#include "object_trace.h"
#include "render/render_state.h"
#include "render/text_style.h"

namespace qor::render {
namespace {

using test::extentOf;
using test::shapesIn;
using test::squareDevice;
using test::TraceBox;
using test::TraceShape;

constexpr PageExtent kPage{1000, 700};
// A legend style 20 high and 16 wide: rows 24 apart, entries 72 + the label.
constexpr LegendMetrics kMetrics{20, 16, 0, 0};

LegendRecord record(int mode, int horizontal, int vertical, int x = 0, int y = 0,
                    const char *title = "") {
    LegendRecord r;
    r.present = true;
    r.mode = mode;
    r.horizontal = horizontal;
    r.vertical = vertical;
    r.x = x;
    r.y = y;
    r.title = title;
    return r;
}

LegendMetrics metrics(int widest, int title = 0) {
    LegendMetrics m = kMetrics;
    m.widestLabel = widest;
    m.titleWidth = title;
    return m;
}

namespace M = LegendMode;
namespace P = LegendPosition;
namespace S = LegendSide;

TEST(LegendLayout, ModesPositionsColumnsAndSides) {
    const struct {
        const char *name;
        LegendRecord record;
        int count;
        LegendMetrics metrics;
        int columns, width, height, x, y, side;
        bool belowTitle;
    } cases[] = {
        // Three entries: 3p + h high.
        {"right, middle", record(M::Beside, P::Right, P::Middle), 3, metrics(56), 0, 128, 92, 862,
         304, S::Right, false},
        // 12 entries 200 wide on the 1000-wide page: 5 columns of 3 rows,
        // and the data space gives up 3p + h at the bottom.
        {"centre, bottom", record(M::Beside, P::Centre, P::Bottom), 12, metrics(128), 5, 1000, 92,
         0, 20, S::Bottom, false},
        {"left, bottom, tall", record(M::Beside, P::Left, P::Bottom), 10, metrics(56), 0, 128, 260,
         20, 20, S::Left, false},
        {"left, bottom, wide", record(M::Beside, P::Left, P::Bottom), 1, metrics(200), 0, 272, 44,
         20, 20, S::Bottom, false},
        {"right, top, tall", record(M::Beside, P::Right, P::Top), 5, metrics(56), 0, 128, 140, 862,
         0, S::Right, true},
        {"right, top, wide", record(M::Beside, P::Right, P::Top), 4, metrics(56), 0, 128, 116, 862,
         0, S::Top, true},
        {"centre, top", record(M::Beside, P::Centre, P::Top), 2, metrics(56), 2, 256, 44, 372, 0,
         S::Top, true},
        {"centre, middle", record(M::Beside, P::Centre, P::Middle), 1, metrics(56), 1, 128, 44, 436,
         328, S::None, false},
        // A title adds a row and widens the legend to its width and a
        // character's; at a point the legend is placed by its position.
        {"at a point, centred, titled", record(M::AtPoint, P::Centre, P::Middle, 500, 500, "T"), 2,
         metrics(40, 200), 0, 216, 92, 392, 304, S::None, false},
        {"at a point, right, top", record(M::AtPoint, P::Right, P::Top, 500, 500), 2, metrics(40),
         0, 112, 68, 388, 282, S::None, false},
        // In columns at a point: as many as fit left of a right-justified
        // point, none when not one does.
        {"columns at a point", record(M::AtPointColumns, P::Right, P::Bottom, 800, 100), 6,
         metrics(128), 4, 800, 68, 0, 70, S::None, false},
        {"no column fits", record(M::AtPointColumns, P::Right, P::Bottom, 100, 100), 6,
         metrics(128), 0, 200, 164, -100, 70, S::None, false},
        {"centred at a point", record(M::AtPointColumns, P::Centre, P::Bottom, 300, 100), 6,
         metrics(128), 3, 600, 68, 0, 70, S::None, false},
    };
    for (const auto &c : cases) {
        const LegendLayout l = layoutLegend(c.record, c.count, c.metrics, false, kPage);
        ASSERT_TRUE(l.shown) << c.name;
        EXPECT_EQ(l.pitch, 24) << c.name;
        EXPECT_EQ(l.columns, c.columns) << c.name;
        EXPECT_EQ(l.width, c.width) << c.name;
        EXPECT_EQ(l.height, c.height) << c.name;
        EXPECT_EQ(l.x, c.x) << c.name;
        if (!c.belowTitle) {
            EXPECT_EQ(l.y, c.y) << c.name;
        }
        EXPECT_EQ(l.side, c.side) << c.name;
        EXPECT_EQ(l.belowTitle, c.belowTitle) << c.name;
    }
}

TEST(LegendLayout, NoLegendAndThePiesModes) {
    EXPECT_FALSE(
        layoutLegend(record(M::None, P::Right, P::Middle), 3, kMetrics, false, kPage).shown);
    EXPECT_FALSE(layoutLegend(LegendRecord{}, 3, kMetrics, false, kPage).shown);
    EXPECT_FALSE(
        layoutLegend(record(M::Beside, P::Right, P::Middle), 0, kMetrics, false, kPage).shown);
    EXPECT_FALSE(layoutLegend(record(9, P::Right, P::Middle), 3, kMetrics, false, kPage).shown);
    // A pie has no data space: inside it means beside it.
    const LegendLayout pie =
        layoutLegend(record(M::InDataSpace, P::Left, P::Middle), 3, metrics(56), true, kPage);
    EXPECT_EQ(pie.mode, M::Beside);
    EXPECT_EQ(pie.x, 20);
    EXPECT_EQ(pie.side, S::Left);
}

TEST(LegendLayout, InsideTheDataSpaceAndBelowTheTitle) {
    const Box dataSpace{100, 70, 800, 560};
    const struct {
        const char *name;
        int horizontal, vertical;
        const char *title;
        int columns, width, height, x, y;
    } cases[] = {
        // Entries 200 wide: 4 columns fit the data space; 6 entries in 2 rows.
        {"centre, top", P::Centre, P::Top, "", 4, 800, 68, 100, 542},
        {"centre, bottom, titled", P::Centre, P::Bottom, "Title", 4, 800, 92, 100, 90},
        {"left, middle", P::Left, P::Middle, "", 0, 200, 164, 120, 268},
        {"right, bottom", P::Right, P::Bottom, "", 0, 200, 164, 680, 90},
    };
    for (const auto &c : cases) {
        LegendLayout l =
            layoutLegend(record(M::InDataSpace, c.horizontal, c.vertical, 0, 0, c.title), 6,
                         metrics(128, 100), false, kPage);
        placeInDataSpace(l, dataSpace);
        EXPECT_EQ(l.columns, c.columns) << c.name;
        EXPECT_EQ(l.width, c.width) << c.name;
        EXPECT_EQ(l.height, c.height) << c.name;
        EXPECT_EQ(l.x, c.x) << c.name;
        EXPECT_EQ(l.y, c.y) << c.name;
        EXPECT_EQ(l.side, S::None) << c.name;
    }

    LegendLayout top =
        layoutLegend(record(M::Beside, P::Centre, P::Top), 2, metrics(56), false, kPage);
    placeBelowTitle(top, 90, kPage);
    EXPECT_EQ(top.y, 700 - 90 - 44);
    EXPECT_FALSE(top.belowTitle);
}

TEST(LegendLayout, CellsRowByRowUnderTheTitle) {
    // One column without a title: the first row a third of a pitch below
    // the top row's line; then a pitch lower each.
    LegendLayout one = layoutLegend(record(M::AtPoint, P::Left, P::Bottom, 100, 100), 3,
                                    metrics(56), false, kPage);
    const LegendCells a = legendCells(one, 3);
    EXPECT_EQ(a.cells, (std::vector<LegendPoint>{{100, 70 + 92 - 24 - 8}, {100, 106}, {100, 82}}));

    // A title 200 wide widens the legend to 216: its line a pitch below the
    // top, the first row four thirds of a pitch below it, the single column
    // of 128 centred.
    LegendLayout titled = layoutLegend(record(M::AtPoint, P::Left, P::Bottom, 100, 100, "T"), 2,
                                       metrics(56, 200), false, kPage);
    const LegendCells b = legendCells(titled, 2);
    EXPECT_EQ(b.title, (LegendPoint{100 + 108, 70 + 92 - 24}));
    EXPECT_EQ(b.cells, (std::vector<LegendPoint>{{144, 70 + 92 - 24 - 32}, {144, 82}}));

    // Columns fill a row from the left, then go down a pitch.
    LegendLayout columns = layoutLegend(record(M::AtPointColumns, P::Left, P::Bottom, 0, 0), 5,
                                        metrics(128), false, kPage);
    ASSERT_EQ(columns.columns, 5);
    columns.columns = 2;  // as in a narrower space
    const LegendCells c = legendCells(columns, 5);
    ASSERT_EQ(c.cells.size(), 5u);
    EXPECT_EQ(c.cells[1].x - c.cells[0].x, 200);
    EXPECT_EQ(c.cells[2].x, c.cells[0].x);
    EXPECT_EQ(c.cells[2].y, c.cells[0].y - 24);
    EXPECT_EQ(c.cells[4].y, c.cells[0].y - 48);
}

TEST(LegendLayout, KeysInTheirCell) {
    const LegendLayout l =
        layoutLegend(record(M::AtPoint, P::Left, P::Bottom), 1, metrics(56), false, kPage);
    const LegendPoint cell{100, 200};
    const KeyBox box = keyBox(l, cell);
    EXPECT_EQ((std::vector<int>{box.x0, box.y0, box.x1, box.y1}),
              (std::vector<int>{108, 205, 148, 215}));
    const KeyBox line = keyLine(l, cell);
    EXPECT_EQ((std::vector<int>{line.x0, line.y0, line.x1, line.y1}),
              (std::vector<int>{108, 210, 148, 210}));
    EXPECT_EQ(keyMarker(l, cell), (LegendPoint{128, 210}));
    EXPECT_EQ(keyLabel(l, cell), (LegendPoint{164, 200}));
    // High-low marks stand from h/10 to 9h/10 at the marker's place.
    const HighLowKey high = keyHighLow(l, cell, 7);
    EXPECT_EQ((std::vector<int>{high.stem.x0, high.stem.y0, high.stem.x1, high.stem.y1}),
              (std::vector<int>{128, 202, 128, 218}));
    EXPECT_EQ((std::vector<int>{high.tick.x0, high.tick.y0, high.tick.x1, high.tick.y1}),
              (std::vector<int>{120, 218, 136, 218}));
    const HighLowKey open = keyHighLow(l, cell, 9);
    EXPECT_EQ(open.tick.x1, 128);
    const HighLowKey close = keyHighLow(l, cell, 10);
    EXPECT_EQ(close.tick.x0, 128);
}

// ---- Entries and measurement from documents --------------------------------------

class LegendDocument : public test::SessionTest {
  protected:
    // The render state a draw would have on a page of this extent.
    static void prepareRenderState(PageExtent page) {
        RenderState &r = renderState();
        r.page = page;
        buildTextStyles(r.styles, test::currentDocument(), page.width,
                        globalQualityOf(test::currentDocument()));
    }
    static void data(std::vector<const char *> sets) {
        std::vector<char *> texts;
        for (const char *s : sets) texts.push_back(const_cast<char *>(s));
        ASSERT_EQ(ggData(static_cast<int>(texts.size()), texts.data()), 0);
    }
};

TEST_F(LegendDocument, EntriesOfAnAxisChart) {
    ASSERT_EQ(ggChartType(1, 1, 1, 0), 0);
    data({"1 2", "1 2", "1 2", "1.23e-05 1.23e-05", "3 4", "5 6", "7 8"});
    ASSERT_EQ(ggLegendLabels(nullptr, "Bars||No width|All missing|Line|Markers|Area"), 0);
    ASSERT_EQ(ggDataBar(3, 0, 0), 0);
    ASSERT_EQ(ggDataAppear(5, 1, 2, 3, 0, 4, 2, 0, 6), 0);
    ASSERT_EQ(ggDataAppear(6, 1, 3, 4, 0, 0, 0, 0, 13), 0);
    ASSERT_EQ(ggDataAppear(7, 1, 6, 5, 8, 0, 0, 12, 0), 0);
    const std::vector<LegendEntry> e = axisLegendEntries(test::currentDocument(), 1);
    // Set 2 has no label and set 3 is a bar of no width.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].number, 1);
    EXPECT_EQ(e[0].key, LegendKey::Box);
    EXPECT_EQ(e[1].number, 4);
    EXPECT_FALSE(e[1].drawn);  // all its values are missing
    EXPECT_TRUE(e[0].drawn);
    EXPECT_EQ(e[2].key, LegendKey::Line);
    EXPECT_EQ(e[2].colour, 3);
    EXPECT_EQ(e[2].lineStyle, 2);
    EXPECT_EQ(e[2].lineWidth, 4);
    EXPECT_EQ(e[2].marker, 6);
    EXPECT_EQ(e[3].key, LegendKey::Marker);
    EXPECT_EQ(e[4].key, LegendKey::Box);
    EXPECT_EQ(e[4].pattern, 12);
    EXPECT_EQ(e[4].edgeColour, 8);

    // A full-width subtype draws areas as bars: one of no width is left out.
    ASSERT_EQ(ggChartType(1, 4, 1, 0), 0);
    ASSERT_EQ(ggDataBar(7, 0, 0), 0);
    EXPECT_EQ(axisLegendEntries(test::currentDocument(), 1).size(), 4u);
}

TEST_F(LegendDocument, PairsAndHighLowMembers) {
    ASSERT_EQ(ggChartType(3, 0, 1, 0), 0);
    data({"1 2", "3 4", "5 6", "1.23e-05 1.23e-05"});
    ASSERT_EQ(ggLegendLabels(nullptr, "First|Second"), 0);
    const std::vector<LegendEntry> pairs = axisLegendEntries(test::currentDocument(), 1);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].number, 1);
    EXPECT_EQ(pairs[1].number, 2);
    EXPECT_FALSE(pairs[1].drawn);  // its y member has no value

    ASSERT_EQ(ggChart(2), 0);
    ASSERT_EQ(ggChartType(4, 1, 1, 0), 0);
    data({"5 6", "1 2", "2 3", "4 5"});
    ASSERT_EQ(ggLegendLabels(nullptr, "High|Low|Open|Close"), 0);
    ASSERT_EQ(ggDataAppear(1, 1, 7, 4, 0, 0, 1, 0, 0), 0);
    ASSERT_EQ(ggDataAppear(3, 1, 9, 2, 0, 0, 1, 0, 0), 0);
    const std::vector<LegendEntry> members = axisLegendEntries(test::currentDocument(), 2);
    ASSERT_EQ(members.size(), 4u);
    for (const LegendEntry &m : members) {
        EXPECT_EQ(m.key, LegendKey::HighLow);
        EXPECT_EQ(m.stemColour, 4);
    }
    EXPECT_EQ(members[2].member, 9);
    EXPECT_EQ(members[2].colour, 2);
}

TEST_F(LegendDocument, AnAutomaticLegendTakesItsRoomFromTheDataSpace) {
    ASSERT_EQ(ggChartType(1, 1, 1, 0), 0);
    std::vector<const char *> sets(12, "1 2");
    data(sets);
    // Labels of 8 characters of the vector font: entries 72 + 128 = 200 wide.
    ASSERT_EQ(ggTextFont(0, 0, 0), 0);
    ASSERT_EQ(ggLegendLabels(nullptr, "AAAAAAAA|B|C|D|E|F|G|H|I|J|K|L"), 0);
    ASSERT_EQ(ggLegendStyle(1, 2, 1, 0, 0), 0);
    prepareRenderState({1000, 700});
    LayoutInputs inputs;
    const Legend legend = measureAxisLegend(test::currentDocument(), 1, inputs);
    EXPECT_EQ(legend.layout.columns, 5);
    EXPECT_EQ(inputs.legendSide, S::Bottom);
    EXPECT_EQ(inputs.legendHeight, 3 * 24 + 20);
    EXPECT_EQ(automaticDataSpace(inputs, {1000, 700}).bottom, 92 + 35);

    // Beside on the right it takes its width.
    ASSERT_EQ(ggLegendStyle(1, 3, 2, 0, 0), 0);
    LayoutInputs right;
    measureAxisLegend(test::currentDocument(), 1, right);
    EXPECT_EQ(right.legendSide, S::Right);
    EXPECT_EQ(right.legendWidth, 200);
    EXPECT_EQ(automaticDataSpace(right, {1000, 700}).width, 1000 - 50 - 100 - 200);

    // No labels, no legend.
    ASSERT_EQ(ggLegendLabels(nullptr, "|||||||||||"), 0);
    LayoutInputs none;
    EXPECT_FALSE(measureAxisLegend(test::currentDocument(), 1, none).layout.shown);
    EXPECT_EQ(none.legendSide, S::None);
}

// ---- Drawn on the trace device -----------------------------------------------------
//
// Legend texts are written with the built-in vector font, whose characters
// are all as wide as the character cell: 16 for the default size of 20.

constexpr int kRed = 1, kGreen = 2, kBlue = 4, kMagenta = 5, kBlack = 8, kSolid = 47;

class LegendTrace : public test::ObjectTraceTest {
  protected:
    static TraceBox deviceBox(int x0, int y0, int x1, int y1) {
        return {squareDevice(x0), squareDevice(y0), squareDevice(x1), squareDevice(y1)};
    }
    // The shapes drawn after the region of legend item k until the next
    // region begins: its key and its label.
    static std::vector<TraceShape> after(const std::vector<TraceShape> &shapes, int k) {
        const std::string name = "legend:" + std::to_string(k);
        std::vector<TraceShape> found;
        std::size_t i = 0;
        while (i < shapes.size() && shapes[i].object != name) ++i;
        for (++i; i < shapes.size() && shapes[i].object.empty(); ++i) found.push_back(shapes[i]);
        return found;
    }
};

TEST_F(LegendTrace, FrameCellsSwatchesAndLabelsOfABarChart) {
    ASSERT_EQ(ggChartType(1, 1, 1, 0), 0);
    squarePage();
    char *texts[] = {const_cast<char *>("3 5"), const_cast<char *>("1 2"),
                     const_cast<char *>("2 1")};
    ASSERT_EQ(ggData(3, texts), 0);
    ASSERT_EQ(ggDataAppear(1, 1, 1, kRed, kBlack, 0, 1, kSolid, 0), 0);
    ASSERT_EQ(ggDataAppear(2, 1, 2, kGreen, 0, 2, 1, 0, 0), 0);
    ASSERT_EQ(ggDataAppear(3, 1, 3, kBlue, 0, 0, 0, 0, 13), 0);
    ASSERT_EQ(ggTextFont(0, 0, 0), 0);
    ASSERT_EQ(ggLegendLabels(nullptr, "Apples|Pears|Plums"), 0);
    ASSERT_EQ(ggLegendAppear(kMagenta, kBlack, 1), 0);
    const std::vector<TraceShape> shapes = test::traceShapes(drawTrace());

    // Right of the data space, in the middle of the 1000 x 1000 page:
    // entries 72 + 6 x 16 = 168 wide, 3 x 24 + 20 = 92 high.
    const std::vector<TraceShape> frame = shapesIn(shapes, "legend:0");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].fillColour, kMagenta);
    EXPECT_EQ(frame[0].lineColour, kBlack);
    EXPECT_EQ(extentOf(frame[0]), deviceBox(822, 454, 990, 546));

    // Rows from 454 + 92 - 24 - 8 = 514 down by 24: each cell goes to the
    // item's region for the map, its key and label follow.
    const int rows[] = {514, 490, 466};
    for (int k = 1; k <= 3; ++k) {
        const int y = rows[k - 1];
        const std::vector<TraceShape> cell = shapesIn(shapes, "legend:" + std::to_string(k));
        ASSERT_EQ(cell.size(), 1u) << k;
        EXPECT_EQ(cell[0].regionMode, kRegionMapOnly);
        EXPECT_EQ(extentOf(cell[0]), deviceBox(822, y, 990, y + 24)) << k;
        const std::vector<TraceShape> drawn = after(shapes, k);
        ASSERT_GE(drawn.size(), 2u) << k;
        // The label's strokes begin 4 character widths into the cell.
        TraceBox label = extentOf(drawn.back());
        for (const TraceShape &s : drawn) {
            const TraceBox b = extentOf(s);
            if (b.x0 >= squareDevice(822 + 64)) label.x0 = std::min(label.x0, b.x0);
        }
        EXPECT_GE(label.x0, squareDevice(822 + 64)) << k;
        EXPECT_LT(label.x0, squareDevice(822 + 64 + 16)) << k;
    }
    // A bar: a filled swatch from (cw/2, h/4) to (3cw, 3h/4) with its edge.
    const TraceShape swatch = after(shapes, 1).front();
    EXPECT_TRUE(swatch.polygon);
    EXPECT_EQ(swatch.fillColour, kRed);
    EXPECT_EQ(swatch.lineColour, kBlack);
    EXPECT_EQ(extentOf(swatch), deviceBox(830, 519, 870, 529));
    // A line at half height from cw/2 to 3cw.
    const TraceShape line = after(shapes, 2).front();
    EXPECT_FALSE(line.polygon);
    EXPECT_EQ(line.lineColour, kGreen);
    EXPECT_EQ(extentOf(line), deviceBox(830, 500, 870, 500));
    // A filled marker alone, centred at 7cw/4.
    const TraceShape marker = after(shapes, 3).front();
    EXPECT_TRUE(marker.polygon);
    EXPECT_EQ(marker.fillColour, kBlue);
    const TraceBox m = extentOf(marker);
    EXPECT_NEAR((m.x0 + m.x1) / 2, squareDevice(850), 2);
    EXPECT_NEAR((m.y0 + m.y1) / 2, squareDevice(476), 2);
}

TEST_F(LegendTrace, APieListsItsVisibleLabelledSlices) {
    ASSERT_EQ(ggChartType(2, 0, 1, 0), 0);
    squarePage();
    char *texts[] = {const_cast<char *>("1 2 1.23e-05 3 4")};
    ASSERT_EQ(ggData(1, texts), 0);
    ASSERT_EQ(ggPieLabelType(3, 0, 0), 0);
    ASSERT_EQ(ggPieSegment(1, kRed, kBlack, kSolid, 0), 0);
    ASSERT_EQ(ggPieSegment(2, kGreen, kBlue, kSolid, 3), 0);
    ASSERT_EQ(ggPieSegment(4, kBlue, kBlack, kSolid, 0), 0);
    // The legend made for the labels sits at the right, at the top.
    ASSERT_EQ(ggTextFont(0, 0, 0), 0);
    ASSERT_EQ(ggPieCharLabels("One|Two|Three|Four|"), 0);
    const std::vector<TraceShape> shapes = test::traceShapes(drawTrace());
    for (int k : {2, 3, 5})
        EXPECT_TRUE(shapesIn(shapes, "legend:" + std::to_string(k)).empty()) << k;
    // Entries 72 + 4 x 16 = 136 wide: two rows, 68 high, at the top.
    EXPECT_EQ(extentOf(shapesIn(shapes, "legend:0").at(0)), deviceBox(854, 932, 990, 1000));
    const TraceShape first = after(shapes, 1).front();
    EXPECT_EQ(first.fillColour, kRed);
    EXPECT_EQ(first.lineColour, kBlack);
    EXPECT_EQ(extentOf(first), deviceBox(862, 968 + 5, 902, 968 + 15));
    const TraceShape fourth = after(shapes, 4).front();
    EXPECT_EQ(fourth.fillColour, kBlue);
    EXPECT_EQ(extentOf(fourth), deviceBox(862, 944 + 5, 902, 944 + 15));
}

TEST_F(LegendTrace, MoreEntriesThanFit) {
    ASSERT_EQ(ggChartType(1, 1, 1, 0), 0);
    squarePage();
    std::vector<char *> texts(1000, const_cast<char *>("1 2"));
    ASSERT_EQ(ggData(1000, texts.data()), 0);
    std::string labels = "L";
    for (int k = 1; k < 1000; ++k) labels += "|L";
    ASSERT_EQ(ggLegendLabels(nullptr, labels.c_str()), 0);
    // One column far taller than the page (24020 high, from -11510): rows
    // 481 to 520 stand on it, those above are cut away, and those wholly
    // below it are not drawn at all.
    std::string trace = drawTrace();
    std::vector<TraceShape> shapes = test::traceShapes(trace);
    EXPECT_EQ(shapesIn(shapes, "legend:500").size(), 1u);
    const std::vector<std::string> regions = test::regionOrder(trace);
    EXPECT_EQ(std::count(regions.begin(), regions.end(), "legend:520"), 1);
    EXPECT_EQ(std::count(regions.begin(), regions.end(), "legend:521"), 1);
    EXPECT_EQ(std::count(regions.begin(), regions.end(), "legend:522"), 0);
    // In columns across the bottom it leaves the data space no room; the
    // chart is still drawn.
    ASSERT_EQ(ggLegendStyle(1, 2, 1, 0, 0), 0);
    shapes = test::traceShapes(drawTrace());
    EXPECT_EQ(shapesIn(shapes, "legend:1000").size(), 1u);
}

// ---- On paper ------------------------------------------------------------------------

TEST_F(LegendTrace, SwatchesAndFrameOnPaper) {
    ASSERT_EQ(ggChartType(1, 1, 1, 0), 0);
    char *texts[] = {const_cast<char *>("3 5"), const_cast<char *>("1 2"),
                     const_cast<char *>("2 1")};
    ASSERT_EQ(ggData(3, texts), 0);
    ASSERT_EQ(ggDataAppear(1, 1, 1, kRed, kBlack, 0, 1, kSolid, 0), 0);
    ASSERT_EQ(ggDataAppear(2, 1, 1, kGreen, kBlack, 0, 1, kSolid, 0), 0);
    ASSERT_EQ(ggDataAppear(3, 1, 1, kBlue, kBlack, 0, 1, kSolid, 0), 0);
    ASSERT_EQ(ggTextFont(0, 0, 0), 0);
    ASSERT_EQ(ggLegendLabels(nullptr, "Apples|Pears|Plums"), 0);
    ASSERT_EQ(ggLegendAppear(kMagenta, kBlack, 1), 0);
    ASSERT_EQ(ggDevice("ps", "legend.ps"), 0);
    ASSERT_EQ(ggDraw(1), 0);
    const test::Picture page = test::renderPostScript("legend.ps");
    using test::PostScriptPage;
    const auto pixel = [&](int x, int y) {
        return page.at(PostScriptPage::column(x), PostScriptPage::row(y));
    };
    // On the 1000 x 707 page the legend spans 822..990 and 307..399; rows
    // at 367, 343 and 319, swatches from 5 to 15 above each.
    EXPECT_EQ(pixel(850, 377), (test::Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(850, 353), (test::Rgb{0, 255, 0}));
    EXPECT_EQ(pixel(850, 329), (test::Rgb{0, 0, 255}));
    EXPECT_EQ(pixel(826, 395), (test::Rgb{255, 0, 255})) << "the frame's background";
    EXPECT_EQ(pixel(810, 353), (test::Rgb{255, 255, 255})) << "left of the legend";
}

}  // namespace
}  // namespace qor::render
