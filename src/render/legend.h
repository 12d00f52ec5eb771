// The legend of a chart: the data sets of an axis chart, or the slices of a
// pie whose segment labels go into a legend, each listed with a small key in
// its appearance and its label. The legend is measured before the data space
// is laid out (a legend beside the data space takes room from it) and drawn
// after the data. Sizes and positions are chart-world units.
#pragma once

#include <string>
#include <vector>

#include "core/template.h"
#include "render/chart_layout.h"
#include "render/pie_geometry.h"

namespace qor::render {

struct AxisChartFrame;

namespace LegendMode {
inline constexpr int None = 0;
inline constexpr int Beside = 1;          // beside the data space, placed automatically
inline constexpr int InDataSpace = 2;     // inside the data space
inline constexpr int AtPoint = 3;         // at the given point, in one column
inline constexpr int AtPointColumns = 4;  // at the given point, in as many columns as fit
}  // namespace LegendMode

// Horizontal (left, centre, right) and vertical (bottom, middle, top)
// positions of a legend.
namespace LegendPosition {
inline constexpr int Left = 1, Centre = 2, Right = 3;
inline constexpr int Bottom = 1, Middle = 2, Top = 3;
}  // namespace LegendPosition

// The side of the data space a legend occupies in the automatic layout.
namespace LegendSide {
inline constexpr int None = 0, Left = 1, Bottom = 2, Right = 3, Top = 4;
}  // namespace LegendSide

// The Legend record of a chart.
struct LegendRecord {
    bool present = false;
    std::string title;
    int style = 1;
    int background = 0, border = 0, borderWidth = 0;
    int horizontal = LegendPosition::Right, vertical = LegendPosition::Middle;
    int mode = LegendMode::Beside;
    int x = 0, y = 0;  // the given point, thousandths of the page
};
LegendRecord loadLegendRecord(const core::Template &doc, int chart);

// What the key of an entry shows.
enum class LegendKey { Box, Line, Marker, HighLow };

// One listed entry: a data set (or pair) with a label, or a visible slice
// with a label.
struct LegendEntry {
    int number = 0;  // the data set, pair or slice, from 1
    std::string label;
    // Whether the entry has a value to show; one without keeps its room in
    // the measurement but is left out when the legend is drawn.
    bool drawn = true;
    LegendKey key = LegendKey::Box;
    int colour = 0, pattern = 0, edgeColour = 0;
    int lineStyle = 0;  // 0 no line, n > 0 dash pattern n - 1
    int lineWidth = 0;
    int marker = 0;
    int member = 0;      // the high-low member: its style 7 high, 8 low, 9 open, 10 close
    int stemColour = 0;  // the high-low line, in the colour of set 1
};

// The entries of an axis chart (its data sets, or its pairs where the chart
// keeps its sets in pairs) and of a pie.
std::vector<LegendEntry> axisLegendEntries(const core::Template &doc, int chart);
std::vector<LegendEntry> pieLegendEntries(const PieInput &input, const PieLayout &layout);

// The sizes a legend is measured from: the character cell of the legend
// style, the widest label and the width of the title (0 without a title).
struct LegendMetrics {
    int charHeight = 0, charWidth = 0;
    int widestLabel = 0;
    int titleWidth = 0;
};

struct LegendLayout {
    bool shown = false;
    int mode = LegendMode::None;
    int horizontal = LegendPosition::Right, vertical = LegendPosition::Middle;
    bool titled = false;
    int count = 0;       // entries listed
    int h = 0, cw = 0;   // character height and width of the legend style
    int pitch = 0;       // of the rows: h + 2h/10
    int entryWidth = 0;  // 9cw/2 + the widest label
    int titleWidth = 0;
    bool columnsAllowed = false;
    int columns = 0;  // 0: a single column
    int width = 0, height = 0;
    int x = 0, y = 0;  // lower-left corner
    int side = LegendSide::None;
    // A legend at the top of an automatic layout gets its y when it is drawn,
    // below the title.
    bool belowTitle = false;
};

// The layout of a legend of count entries (pie legends treat the mode
// "inside the data space" as "beside it"). A legend is shown when there is
// a record, its mode lists entries, and count is not 0.
LegendLayout layoutLegend(const LegendRecord &record, int count, const LegendMetrics &metrics,
                          bool pie, PageExtent page);

// Enters a shown legend into the automatic layout of the data space.
void addLegendInput(LayoutInputs &inputs, const LegendLayout &layout);

// Places a legend inside the data space (its columns too, when they are
// allowed), and one waiting for the title's room below it.
void placeInDataSpace(LegendLayout &layout, const Box &dataSpace);
void placeBelowTitle(LegendLayout &layout, int titleSpace, PageExtent page);

// Where the title and the cells of the drawn entries go: cell i at
// (cells[i].x, cells[i].y), entryWidth wide and one pitch high.
struct LegendPoint {
    int x, y;
    bool operator==(const LegendPoint &) const = default;
};
struct LegendCells {
    LegendPoint title{0, 0};
    std::vector<LegendPoint> cells;
};
LegendCells legendCells(const LegendLayout &layout, int drawnCount);

// ---- Keys, in a cell with its origin at (x, y) ----------------------------------------

struct KeyBox {
    int x0, y0, x1, y1;
};
KeyBox keyBox(const LegendLayout &layout, LegendPoint cell);
// The line of a line key, and the centre of its marker.
KeyBox keyLine(const LegendLayout &layout, LegendPoint cell);
LegendPoint keyMarker(const LegendLayout &layout, LegendPoint cell);
// The mark of a high-low member: its vertical line and its tick.
struct HighLowKey {
    KeyBox stem, tick;
};
HighLowKey keyHighLow(const LegendLayout &layout, LegendPoint cell, int member);
// The anchor of the entry's label.
LegendPoint keyLabel(const LegendLayout &layout, LegendPoint cell);

// ---- Measuring and drawing ---------------------------------------------------------

// A measured legend with its entries.
struct Legend {
    LegendRecord record;
    LegendLayout layout;
    std::vector<LegendEntry> entries;
};

// Measures the legend of an axis chart and enters it into the layout inputs.
Legend measureAxisLegend(const core::Template &doc, int chart, LayoutInputs &inputs);
// Draws it after the data, in the chart window.
void drawAxisLegend(const core::Template &doc, const AxisChartFrame &frame, const Legend &legend);

// Measures and draws the legend of a pie with its slices' labels.
void drawPieLegend(const core::Template &doc, int chart, const PieInput &input,
                   const PieLayout &layout);

}  // namespace qor::render
