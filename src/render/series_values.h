// The numbers behind the data series of an axis chart: the data-set table
// (one appearance per set number), the value table (the values of every
// set), how the chart's subtype groups the sets, the category position of
// each point, the stacked ("plotted") values with their baselines, and the
// runs of points between missing values. Everything here is computed from
// plain records; drawing takes the results in axis units.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/data_sets.h"
#include "core/template.h"

namespace qor::render {

// Presentation styles of a data set (DataSetAppearance field 4).
namespace SeriesStyle {
inline constexpr int Bars = 1;
inline constexpr int Line = 2;
inline constexpr int Markers = 3;
inline constexpr int Trend = 4;
inline constexpr int Smooth = 5;
inline constexpr int Area = 6;
inline constexpr int High = 7;
inline constexpr int Low = 8;
inline constexpr int Open = 9;
inline constexpr int Close = 10;
inline constexpr int Lowess = 11;
}  // namespace SeriesStyle

// Chart subtypes (Chart field 3) as they affect the data.
namespace Subtype {
inline constexpr int Clustered = 1;
inline constexpr int Stacked = 2;
inline constexpr int Paired = 3;
inline constexpr int FullWidth = 4;
inline constexpr int Percent = 5;
inline constexpr int Rows = 6;
inline constexpr int FullWidthSingle = 7;
}  // namespace Subtype

// The value axes a data set can name.
inline constexpr int kPrimaryValueAxis = 1;
inline constexpr int kSecondaryValueAxis = 2;
inline constexpr int kValueAxes = 2;

// One entry of the data-set table: the appearance of a set number, with the
// kind's defaults where the chart has no record for it.
struct DataSetEntry {
    bool present = false;
    int valueAxis = kPrimaryValueAxis;
    int style = SeriesStyle::Bars;
    int colour = 0;
    int lineStyle = 1;
    int fillPattern = 0;
    int marker = 0;
    int barWidth = -1;   // percent of the category width, -1 automatic
    int barOffset = -1;  // percent of the category width, -1 automatic
    int valueLabels = 0;
    int valueLabelStyle = 1;
    int lineWidth = 1;
    int edgeColour = 0;
};

// The values of one data set as stored (missing values keep their marker).
struct SetValues {
    bool present = false;
    std::vector<float> values;
};

// The value table: entry k holds set k; entry 0 the explicit category
// positions of the chart, when it has them. The values are the document's
// own; where a logarithmic axis stands values at or below 0 in for others,
// the caller puts those values in before stacking.
struct ValueTable {
    std::vector<SetValues> sets;
    int largestCount = 0;  // the largest value count of the sets 1..
};

// What the series of one axis chart are drawn from.
struct SeriesChart {
    int type = 1;
    int subtype = Subtype::Clustered;  // as stored
    bool threeD = false;
    std::vector<DataSetEntry> sets;  // index = set number; entry 0 unused
    ValueTable values;

    // The highest set number of the data-set table.
    int highestSet() const { return sets.empty() ? 0 : static_cast<int>(sets.size()) - 1; }
};

// Set numbers above this bound (only a chart file can hold them) are left
// out of the tables, so that a stray number cannot make them huge.
inline constexpr int kMaxSeriesSet = core::kMaxAppearanceNumber;

// The data-set table and the value table of a chart of doc (no tables when
// the chart does not exist).
SeriesChart loadSeriesChart(const core::Template &doc, int chart);

// Stored subtype 7 draws like subtype 4.
int effectiveSubtype(int subtype);
// Subtypes 1, 6 and 7 draw each set on its own; all others accumulate.
bool isAccumulated(int subtype);
// The style a set draws with: style 6 draws as bars in (effective) subtype 4.
int effectiveStyle(const SeriesChart &chart, const DataSetEntry &set);
// Whether the chart keeps its sets in (x, y) pairs: type 3, or subtype 3.
bool isPaired(const SeriesChart &chart);
// The first set drawn as a series: 5 for high-low charts (sets 1..4 are the
// high, low, open and close members), else 1.
int firstSeriesSet(const SeriesChart &chart);
// Whether set k is drawn as a series of its own: an existing appearance on a
// value axis, values, in the series range, and not the x member of a pair.
bool drawsAsSeries(const SeriesChart &chart, int set);

// Number of points of a set: its own value count (never more than the
// largest count of the chart).
int pointCount(const SeriesChart &chart, int set);
// The value of point i of a set, or the missing value beyond its count.
float valueAt(const SeriesChart &chart, int set, int i);

// Category positions of the points of a set: point i at i + 1, or at the
// explicit position i of set 0 (missing beyond the positions given); the
// even member of a pair takes the values of its x member.
std::vector<float> categoryPositions(const SeriesChart &chart, int set);

// How a value axis turns values into its own units: a logarithmic axis works
// in decades, log10(v) - decadeOrigin with decadeOrigin = floor(log10 |axis
// minimum|).
struct ValueAxisScale {
    bool logarithmic = false;
    int decadeOrigin = 0;
};
// The decade origin of an axis with the given minimum (0 for a minimum of 0,
// which a logarithmic axis never has once it is scaled).
int decadeOrigin(float axisMinimum);
// A value in axis units; on a logarithmic axis a value that is not positive
// (or missing) becomes missing.
float toAxisUnits(float value, const ValueAxisScale &axis);

// The axis values at the two data-space edges along an axis (axis units).
struct WindowRange {
    float low = 0.0f, high = 1.0f;
};

// From axis units to page thousandths along an axis: page = value x scale +
// offset.
struct AxisMapping {
    float scale = 1.0f;
    float offset = 0.0f;
};

// The plotted values of a set and the baseline they stand on, in axis units.
struct StackedSeries {
    std::vector<float> plotted;
    std::vector<float> baseline;  // 0 (or its axis units) for sets on their own
};

// Plotted values and baselines of every set (index = set number) of the
// chart, with the scales of value axes 1 and 2. Sets that draw nothing have
// empty vectors.
std::vector<StackedSeries> stackSeries(const SeriesChart &chart,
                                       std::span<const ValueAxisScale, kValueAxes> axes);

// One (x, y) pair of a chart that keeps its sets in pairs: pair k takes its
// x values from set 2k - 1 and its y values from set 2k, and draws with the
// appearance of set 2k - 1.
struct XYSeries {
    int pair;
    int appearanceSet;
    std::vector<float> xs, ys;  // axis units; missing where either is
};
// The pairs whose appearance and both value sets exist, with the x axis
// scale (axis 0) and the scales of value axes 1 and 2. On a logarithmic x
// axis a result a hair below 0 (within 1e-08) is taken as 0.
std::vector<XYSeries> xySeries(const SeriesChart &chart, const ValueAxisScale &xAxis,
                               std::span<const ValueAxisScale, kValueAxes> axes);

// A run of points without a missing position or value.
struct PointRun {
    int first;
    int count;
};
// The runs of points i (0-based) whose x and y are both present.
std::vector<PointRun> splitRuns(std::span<const float> xs, std::span<const float> ys);

}  // namespace qor::render
