// Where the bars of an axis chart stand: the share of the category width
// each bar set takes and its offset from the category position, the rows
// along the depth of a 3-D chart, the order in which the sets are drawn, and
// the rectangles of one set's bars in axis units. Whether axis 0 runs
// horizontally or vertically does not enter: spans are along axis 0 and
// heights along the value axis, and the caller turns them into x and y.
#pragma once

#include <vector>

#include "render/series_values.h"

namespace qor::render {

// Width and offset of one set's bars in percent of the category width.
struct BarSlot {
    bool bar = false;  // the set is drawn as bars
    int width = 0;
    int offset = 0;
};

struct BarGeometry {
    int clusterWidth = 0;       // percent of the category width
    int divisions = 0;          // bars side by side (0: 3-D rows in depth)
    int barWidth = 0;           // automatic width of one bar
    int firstOffset = 0;        // automatic offset of the first bar set
    std::vector<BarSlot> sets;  // index = set number
};

// The bar geometry of a chart of type 1 or 4, computed once per chart.
BarGeometry barGeometry(const SeriesChart &chart);

// A bar of a set at category position x spans [left, right] along axis 0.
struct BarSpan {
    float left, right;
};
BarSpan barSpan(float x, const BarSlot &slot);

// The depth range a set's bars, lines and areas take in a 3-D chart of depth
// depth: the middle three fifths of its row (subtype 6) or of the box.
struct DepthRange {
    int z0, z1;
};
DepthRange seriesDepth(const SeriesChart &chart, int set, int depth);

// The number of rows along the depth: one per data set, for a high-low chart
// one for its members 1..4 and one per further set.
int depthRows(const SeriesChart &chart);

// The order of drawing the sets (high-low members 1..4 come after them as
// marks). When barsByCategory is set, the bar sets in barSets are drawn
// category by category first (each category across all of them, ascending),
// and sets holds the other sets; otherwise sets holds every set.
struct SeriesOrder {
    bool barsByCategory = false;
    std::vector<int> barSets;
    std::vector<int> sets;
};
SeriesOrder seriesOrder(const SeriesChart &chart);

// One bar in axis units: [left, right] along axis 0, [bottom, top] along the
// value axis (bottom > top for bars that hang down). category counts from 1.
struct Bar {
    int category;
    float left, right;
    float bottom, top;
};
// A bar as a rectangle of the kernel window, whose x runs along axis 0 when
// axis 0 is horizontal and along the value axis when it is vertical.
struct BarRectangle {
    float x0, y0, x1, y1;
};
BarRectangle barRectangle(const Bar &bar, bool axis0Vertical);

// The bars of a set: every category with a plotted value that is present and
// not 0; a set on its own stands on 0 (on a logarithmic axis on axisBottom,
// the low end of the value axis window), a stacked one on its baseline, and
// a stacked bar of height 0 is left out.
std::vector<Bar> setBars(const SeriesChart &chart, int set, const StackedSeries &series,
                         const BarSlot &slot, const ValueAxisScale &axis, float axisBottom);

}  // namespace qor::render
