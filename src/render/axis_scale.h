// Axis scales of an axis chart (types 1, 3 and 4): the range of each axis
// from its data and its scale modes, the side of the data space it lies on,
// the tick values and labels of each tick-mark level, the room the labels
// and titles take in the automatic layout, and the mapping from data values
// to the chart world that the data series use.
//
// The drawing code loads the chart once with loadChartAxes, computes the
// scales, prepares tick level 0, enters the axes' room into the layout, and
// once the data space is known places the axes and counts the label rows.
// Nothing here draws; texts are measured through a function the caller
// passes, so the computation runs without a device.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "core/chart_elements.h"
#include "core/template.h"
#include "render/chart_layout.h"
#include "render/text_box.h"
#include "render/text_style.h"
#include "render/tick_label_text.h"

namespace qor::render {

using core::kAxisCount;

namespace AxisNumber {
inline constexpr int Category = 0;  // the x axis of x-y charts
inline constexpr int Primary = 1;
inline constexpr int Secondary = 2;
}  // namespace AxisNumber

namespace AxisDirection {
inline constexpr int Horizontal = 0;
inline constexpr int Vertical = 1;
}  // namespace AxisDirection

namespace AxisPosition {
inline constexpr int Normal = 0;
inline constexpr int CrossAtZero = 1;  // axis 0 crosses the value axis at zero
inline constexpr int Opposite = 2;
inline constexpr int NoLine = 3;
}  // namespace AxisPosition

namespace AxisType {
inline constexpr int Linear = 1;
inline constexpr int Logarithmic = 2;
}  // namespace AxisType

// Scale modes of the minimum and the maximum (Axis field 12).
namespace ScaleMode {
inline constexpr int Derived = 0;
inline constexpr int Automatic = 1;
inline constexpr int User = 2;
inline constexpr int DataExtreme = 3;
}  // namespace ScaleMode

namespace LabelType {
inline constexpr int None = 0;
inline constexpr int Numbers = 1;
inline constexpr int ByValue = 2;  // text labels selected by the tick value
inline constexpr int InOrder = 3;  // text labels in list order
inline constexpr int NumbersWithMinor = 4;
inline constexpr int ByValueWithMinor = 5;
inline constexpr int InOrderWithMinor = 6;
}  // namespace LabelType

// ---- Inputs from the document ------------------------------------------------

// An Axis object of the chart.
struct AxisRecord {
    bool exists = false;
    int direction = AxisDirection::Horizontal;
    int position = AxisPosition::Normal;
    int colour = 0;
    int lineWidth = 0;
    int type = AxisType::Linear;
    float userMinimum = 0.0F;
    float userMaximum = 0.0F;
    int scaleModes = ScaleMode::Derived;  // minimum mode in the low four bits, maximum above
    std::string_view title;
    int titleStyle = 1;
};

// A TickMark object of the chart.
struct TickMarkRecord {
    bool exists = false;
    float first = 0.0F, last = 0.0F, step = 0.0F, minorStep = 0.0F;
    int tickStyle = 0;
    int gridStyle = 0;
    int colour = 0;
    int lineWidth = 0;
    int labelType = LabelType::None;
    std::string_view labels;
    int labelStyle = 1;
    NumberStyle number;
};
// The tick-mark sets of one level, by axis.
using TickMarkLevel = std::array<TickMarkRecord, kAxisCount>;

// The values of one member of a data set: the document's own, or, on a
// logarithmic axis with values at or below 0, a copy in which those values
// are replaced (the document itself is never changed).
struct SeriesValues {
    std::span<const float> stored;
    DocVector<float> prepared;
    bool usesPrepared = false;
    std::span<const float> values() const {
        return usesPrepared ? std::span<const float>(prepared) : stored;
    }
};

// A data set with values and an appearance; on x-y charts a pair, numbered
// by pair, with the x values of set 2k-1 and the y values of set 2k.
struct SeriesRecord {
    int set = 0;
    int valueAxis = AxisNumber::Primary;
    int style = 1;
    SeriesValues values;
    SeriesValues xValues;  // x-y charts only
};

// Error amounts of a data set, one per point.
struct ErrorBarRecord {
    int set = 0;        // as SeriesRecord::set
    int direction = 0;  // 0 along the value axis, 1 along axis 0
    int side = 0;       // 0 minus, 1 plus, 2 both
    std::span<const float> amounts;
};

// Values at or below 0 on a logarithmic axis stand in as values below the
// axis base 10^exponent: 0 as the base itself, -v mirrored at the base.
struct LogMapping {
    bool logarithmic = false;
    bool mirrored = false;  // some value of the axis was replaced
    int exponent = 0;

    float base() const;
    // The value a label shows for an axis value (the value itself unless
    // values were replaced): the base and below it 0 and negative values.
    float labelValue(float v) const;
};

// Everything the scales of a chart are computed from.
struct ChartAxesInput {
    int chartType = 1;
    int subtype = 1;
    bool threeD = false;
    bool pairs = false;  // x-y pairs: type 3, or type 1 with subtype 3
    std::array<AxisRecord, kAxisCount> axes;
    DocVector<SeriesRecord> series;  // ascending set number
    DocVector<ErrorBarRecord> errorBars;
    int categoryCount = 0;  // the largest value count of the data sets
    // Category positions of their own (data values of set 0).
    bool explicitPositions = false;
    float positionMinimum = 0.0F, positionMaximum = 0.0F;
    DocVector<TickMarkLevel> levels;  // level 0, 1, ... up to the highest tick mark
    std::array<LogMapping, kAxisCount> log;
};

// Reads chart number chart of the document and prepares its logarithmic
// axes. Texts and values stay in the document, which must not change while
// the result is used.
ChartAxesInput loadChartAxes(const core::Template &doc, int chart);

// Whether an axis is drawn logarithmically: its type says so, it is not the
// category axis, and the chart is not of the percentage subtype.
bool logarithmicAxis(const ChartAxesInput &input, int axis);

// Finds the base of each logarithmic axis from the smallest non-zero value
// plotted against it, and replaces the values at or below 0 in copies.
void prepareLogValues(ChartAxesInput &input);

// ---- Scales -----------------------------------------------------------------

enum class ScaleKind { Category, Numeric };
enum class AxisSide { Left, Bottom, Right, Top };

struct WorldPoint {
    int x = 0, y = 0;
};

struct AxisScale {
    bool present = false;  // absent axes take no room and draw nothing
    int direction = AxisDirection::Horizontal;
    int position = AxisPosition::Normal;
    int colour = 0;
    int lineWidth = 0;
    bool logarithmic = false;
    std::string_view title;
    int titleStyle = 1;
    ScaleKind kind = ScaleKind::Numeric;
    float minimum = 0.0F, maximum = 0.0F;
    LogMapping log;
    AxisSide side = AxisSide::Bottom;
    // Placed on the data space by placeAxes: the axis line, the coordinate
    // of the data-space edge that ticks and labels stand on (y of a
    // horizontal axis, x of a vertical one) and of the opposite edge where
    // grid lines end.
    WorldPoint lineStart, lineEnd;
    int tickBase = 0;
    int gridEnd = 0;

    bool horizontal() const { return direction == AxisDirection::Horizontal; }
    bool hasRange() const { return present && minimum != maximum; }
    // -1 for an axis on the left or bottom edge, +1 on the right or top.
    int outward() const { return side == AxisSide::Left || side == AxisSide::Bottom ? -1 : 1; }
};

struct AxisScales {
    std::array<AxisScale, kAxisCount> axes;
    int categoryCount = 0;
    bool noAxisRecords = true;  // the chart has no Axis object at all
};

// The three axis scales of a chart.
AxisScales computeAxisScales(const ChartAxesInput &input);

// Whether the axes leave nothing to draw: axis 0 has an empty range, neither
// value axis is present, or the first present one has an empty range.
bool leavesNothingToDraw(const AxisScales &scales);

// A round number at or beyond |v| away from zero, with the sign of v.
float niceLimit(float v);
// The power of ten at or above v > 0.
float niceLogLimit(float v);
// A step that divides the distance between a and b (or |a| when b is 0, |b|
// when a is 0) into 5 to about 10 intervals; 0 when the distance is 0.
float tickStep(float a, float b);

// ---- Value mapping ----------------------------------------------------------

// The axis values at the two data-space edges along the axis: the range, in
// decades above floor(log10 minimum) on a logarithmic axis. The data drawing
// sets its window to these over the data space.
struct AxisWindow {
    float low = 0.0F, high = 0.0F;
};
AxisWindow axisWindow(const AxisScale &scale);

// A value in window units: itself, or its decade on a logarithmic axis
// (a value at or below 0 has none and gives the window's low end).
float axisUnits(const AxisScale &scale, float value);

// Lays the axis lines on the data space: the normal side or the opposite
// one, and axis 0 with position 1 across the zero of the first present
// value axis.
void placeAxes(AxisScales &scales, const Box &dataSpace);

// The chart-world coordinate along a placed axis where a value lies
// (truncated toward zero).
int valueToWorld(const AxisScale &scale, float value);

// ---- Tick levels ------------------------------------------------------------

// Width and height of a text written in a text style, in chart-world units.
using MeasureText = std::function<TextSize(std::string_view text, int style)>;

// Tick and label offsets from the axis line, in chart-world units.
struct TickOffsets {
    int inner = 0, outer = 0;
};

struct Tick {
    float value = 0.0F;
    bool minor = false;
    bool labelled = false;
    int labelNumber = 0;  // text labels: the label of the list (from 1); 0 otherwise
};

// The tick table of one axis at one level.
struct AxisTicks {
    bool active = false;  // the axis is present and has a tick-mark set here
    float first = 0.0F, last = 0.0F, step = 0.0F, minorStep = 0.0F;
    TickOffsets major, minor;
    int gridStyle = 0;
    int colour = 0;
    int lineWidth = 0;
    int labelType = LabelType::None;
    int labelStyle = 1;
    LabelFormat format;
    NumberStyle number;
    DocVector<std::string_view> textLabels;
    int labelWidth = 0, labelHeight = 0;  // of the largest label
    int extraRows = 0;                    // label rows beyond the first (countLabelRows)
    DocVector<Tick> ticks;                // in drawing order, within the axis range
};

struct TickLevel {
    std::array<AxisTicks, kAxisCount> axes;
    bool empty = true;  // no present axis has a tick-mark set at this level
};

// Most ticks one axis gets at one level: many times what the virtual
// resolution can tell apart, so only a step far too small for its range
// reaches it.
inline constexpr int kMaxTicksPerAxis = 1 << 16;

// The tick tables of level for the present axes.
TickLevel prepareTickLevel(const ChartAxesInput &input, const AxisScales &scales, int level,
                           const TextStyleTable &styles, const MeasureText &measure);

// The label of a tick (empty when it has none), cut to capacity characters
// less one; number labels use the draw capacity.
Text tickLabel(const AxisScale &scale, const AxisTicks &ticks, const Tick &tick,
               int capacity = kDrawCapacity);

// Adds the room of each present axis to the margin of its side: the largest
// label height (horizontal axes) or width (vertical axes) of level 0, the
// outer tick offset and twice the title's character height.
void addAxisMargins(LayoutInputs &inputs, const AxisScales &scales, const TickLevel &level0,
                    const TextStyleTable &styles);

// The extra label rows of the horizontal axes with unrotated labels: labels
// that would overlap their neighbours on the data-space width are spread over
// rows.
void countLabelRows(TickLevel &level, const AxisScales &scales, const Box &dataSpace,
                    const TextStyleTable &styles, const MeasureText &measure);

}  // namespace qor::render
