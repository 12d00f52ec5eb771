/*
 * Works out where each bar set stands, in percent of the category width, and turns one set's
 * values into bars in axis units. barGeometry fills one slot per set number; setBars takes such a
 * slot together with the stacked values and places each bar through barSpan, and barRectangle then
 * orients a bar for the window. seriesDepth and seriesOrder rely on the same test for rows in
 * depth, so position and drawing order agree in 3-D. No state is kept between calls.
 */
#include "render/bar_geometry.h"

#include <algorithm>
#include <cstdint>

#include "core/chart_types.h"

namespace qor::render {

namespace {

// Share of the category width that a cluster of bars takes, in percent.
constexpr int kClusterWidth = 60;
constexpr int kFullClusterWidth = 100;
// Marks a bar width or offset that the chart leaves open, to be filled in by barGeometry.
constexpr int kAutomatic = -1;
constexpr float kPercent = 0.01f;

// Bars, lines and areas take the middle three fifths of their depth.
constexpr int kDepthFifths = 5;
constexpr int kFrontFifth = 1;
constexpr int kBackFifth = 4;

// A high-low chart keeps its members 1..4 in one row in front of the others;
// with fewer than five sets it has that row only.
constexpr int kHighLowMembers = 4;
constexpr int kHighLowRowSets = kHighLowMembers + 1;
constexpr int kHighLowSharedRows = kHighLowMembers - 1;

bool rowsInDepth(const SeriesChart &chart) {
    return chart.threeD && chart.subtype == Subtype::Rows;
}

bool isBarSet(const SeriesChart &chart, int set) {
    return drawsAsSeries(chart, set) && effectiveStyle(chart, chart.sets[set]) == SeriesStyle::Bars;
}

// The numbers come out ascending, and barGeometry hands out offsets in that order, so the lowest
// bar set gets the first automatic place.
std::vector<int> barSetsOf(const SeriesChart &chart) {
    std::vector<int> sets;
    for (int k = firstSeriesSet(chart); k <= chart.highestSet(); ++k)
        if (isBarSet(chart, k)) sets.push_back(k);
    return sets;
}

}  // namespace

BarGeometry barGeometry(const SeriesChart &chart) {
    BarGeometry g;
    g.sets.resize(chart.sets.size());
    const std::vector<int> bars = barSetsOf(chart);
    if (bars.empty()) return g;

    const int subtype = effectiveSubtype(chart.subtype);
    g.clusterWidth = subtype == Subtype::FullWidth ? kFullClusterWidth : kClusterWidth;
    const bool sideBySide =
        subtype == Subtype::Clustered || (subtype == Subtype::Rows && !chart.threeD);
    if (sideBySide) {
        g.divisions = static_cast<int>(bars.size());
        int widest = kAutomatic;
        for (int k : bars) widest = std::max(widest, chart.sets[k].barWidth);
        // An explicit width resizes the cluster as if every bar had the widest one: 25 with three
        // sets gives 75, while 40 gives 120 and is held at 100. The 64-bit product cannot overflow
        // before the cap.
        if (widest != kAutomatic)
            g.clusterWidth = static_cast<int>(
                std::min<std::int64_t>(std::int64_t{widest} * g.divisions, kFullClusterWidth));
    } else if (rowsInDepth(chart)) {
        g.divisions = 0;
    } else {
        // The stacks of the two value axes stand side by side.
        const bool both =
            std::any_of(bars.begin(), bars.end(),
                        [&](int k) { return chart.sets[k].valueAxis == kPrimaryValueAxis; }) &&
            std::any_of(bars.begin(), bars.end(),
                        [&](int k) { return chart.sets[k].valueAxis == kSecondaryValueAxis; });
        g.divisions = both ? 2 : 1;
    }

    if (g.divisions > 0) {
        g.barWidth = g.clusterWidth / g.divisions;
        // Offsets are bar centres, arranged around the category position. Three sets in 60 percent
        // get width 20 and start at -20, giving -20, 0, 20. Four get width 15 and start at -7 - 15
        // = -22, giving -22, -7, 8, 23; integer division leaves even counts slightly off centre.
        g.firstOffset = g.divisions % 2 == 0 ? -(g.barWidth / 2) : 0;
        g.firstOffset -= g.barWidth * ((g.divisions - 1) / 2);
    } else {
        // Each set has a row of its own: its bars take the whole cluster.
        g.barWidth = g.clusterWidth;
        g.firstOffset = 0;
    }

    const bool accumulated = isAccumulated(chart.subtype);
    int running = g.firstOffset;
    for (int k : bars) {
        const DataSetEntry &e = chart.sets[k];
        BarSlot &slot = g.sets[k];
        slot.bar = true;
        slot.width = e.barWidth != kAutomatic ? e.barWidth : g.barWidth;
        int offset = running;
        // A nonzero start means two stacks share the cluster: with width 30 the primary one stays
        // at -15 and the secondary one moves to 15. A single stack starts at 0 and must stay
        // there, whichever axis it uses.
        if (accumulated && e.valueAxis == kSecondaryValueAxis && running != 0) offset += g.barWidth;
        slot.offset = e.barOffset != kAutomatic ? e.barOffset : offset;
        // This advances by the automatic width even when the set has its own width or offset, so
        // an override does not shift the sets after it. Stacks and depth rows keep one common
        // start.
        if (sideBySide) running += g.barWidth;
    }
    return g;
}

// Categories are one unit apart on axis 0, so percent become hundredths: x 3 with width 20 and
// offset -20 spans 2.7 to 2.9.
BarSpan barSpan(float x, const BarSlot &slot) {
    const float half = static_cast<float>(slot.width) / 2.0f;
    return {x + kPercent * (static_cast<float>(slot.offset) - half),
            x + kPercent * (static_cast<float>(slot.offset) + half)};
}

int depthRows(const SeriesChart &chart) {
    const int sets = chart.highestSet();
    if (chart.type == core::ChartType::HighLow)
        return sets >= kHighLowRowSets ? sets - kHighLowSharedRows : 1;
    // At least one row, because seriesDepth divides by this count.
    return std::max(sets, 1);
}

DepthRange seriesDepth(const SeriesChart &chart, int set, int depth) {
    std::int64_t start = 0, extent = depth;
    if (rowsInDepth(chart)) {
        extent = depth / depthRows(chart);
        // Sets are visited from the highest number down, the first one in
        // the back row; the high-low members share the front row.
        const int visited = set >= firstSeriesSet(chart) ? chart.highestSet() - set : -1;
        // Rows are measured from the back, so the remainder of the division is left at the front.
        // Depth 100 with four ordinary rows gives extent 25: set 4 starts at 75 and set 1 at 0.
        start = visited >= 0 ? depth - (visited + 1) * extent : 0;
    }
    // For the row starting at 75 with extent 25 this yields 80 to 95; a box of depth 100 without
    // rows yields 20 to 80. The 64-bit extent keeps the multiplication from overflowing.
    return {static_cast<int>(start + kFrontFifth * extent / kDepthFifths),
            static_cast<int>(start + kBackFifth * extent / kDepthFifths)};
}

SeriesOrder seriesOrder(const SeriesChart &chart) {
    SeriesOrder order;
    std::vector<int> visited;
    for (int k = firstSeriesSet(chart); k <= chart.highestSet(); ++k)
        if (drawsAsSeries(chart, k)) visited.push_back(k);
    // The highest set has the back row and is drawn first, so that nearer rows are painted over
    // it.
    if (rowsInDepth(chart)) std::reverse(visited.begin(), visited.end());

    const std::vector<int> bars = barSetsOf(chart);
    // Bar sets that share one depth range are interleaved by category; with rows in depth, or
    // fewer than two bar sets, going set by set is enough.
    order.barsByCategory = chart.threeD && chart.subtype != Subtype::Rows && bars.size() >= 2;
    if (!order.barsByCategory) {
        order.sets = std::move(visited);
        return order;
    }
    order.barSets = bars;
    for (int k : visited)
        if (!isBarSet(chart, k)) order.sets.push_back(k);
    return order;
}

std::vector<Bar> setBars(const SeriesChart &chart, int set, const StackedSeries &series,
                         const BarSlot &slot, const ValueAxisScale &axis, float axisBottom) {
    std::vector<Bar> bars;
    if (!slot.bar) return bars;
    const std::vector<float> xs = categoryPositions(chart, set);
    const bool accumulated = isAccumulated(chart.subtype);
    // A logarithmic axis has no 0 to stand on.
    const float ground = axis.logarithmic ? axisBottom : 0.0f;
    const std::size_t n = std::min(xs.size(), series.plotted.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float top = series.plotted[i];
        if (core::isMissingValue(xs[i]) || core::isMissingValue(top) || top == 0.0f) continue;
        float bottom = ground;
        if (accumulated && i < series.baseline.size() && !core::isMissingValue(series.baseline[i]))
            bottom = series.baseline[i];
        // Tested only for stacks: a set on its own keeps its bar even when its value equals the
        // ground.
        if (accumulated && bottom == top) continue;
        const BarSpan span = barSpan(xs[i], slot);
        // The number comes from the position in the data, so skipped categories leave gaps instead
        // of renumbering later bars.
        bars.push_back({static_cast<int>(i) + 1, span.left, span.right, bottom, top});
    }
    return bars;
}

BarRectangle barRectangle(const Bar &bar, bool axis0Vertical) {
    if (axis0Vertical) return {bar.bottom, bar.left, bar.top, bar.right};
    return {bar.left, bar.bottom, bar.right, bar.top};
}

}  // namespace qor::render
