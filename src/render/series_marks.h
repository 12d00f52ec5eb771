// The marks that go with the points of a series, in axis units: error bars
// with their caps, the high, low, open and close ticks of a high-low chart,
// data-value labels with their texts, places and justification, and the
// outline of a filled area (thinned when its run is long). Coordinates are
// pairs (a, v): a along axis 0, v along the value axis; the caller turns
// them into x and y by the direction of axis 0.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/template.h"
#include "render/series_values.h"

namespace qor::render {

struct MarkSegment {
    float a0, v0, a1, v1;
};

// A segment in the kernel window: (a, v) as (x, y) when axis 0 is
// horizontal, as (y, x) when it is vertical.
struct WindowSegment {
    float x0, y0, x1, y1;
};
WindowSegment windowSegment(const MarkSegment &s, bool axis0Vertical);

// ---- Error bars ----------------------------------------------------------------

namespace ErrorDirection {
inline constexpr int ValueAxis = 0;
inline constexpr int Axis0 = 1;
}  // namespace ErrorDirection
namespace ErrorSide {
inline constexpr int Minus = 0;
inline constexpr int Plus = 1;
inline constexpr int Both = 2;
}  // namespace ErrorSide

// An ErrorBar record of a set.
struct ErrorBarSettings {
    int set = 0;
    int direction = ErrorDirection::ValueAxis;
    int side = ErrorSide::Minus;
    int colour = 0;
    int lineWidth = 0;
    int capWidth = 0;           // percent of the data-space extent per category step
    std::vector<float> values;  // error amount of point i at i
};
// The error bars of a chart, newest record first.
std::vector<ErrorBarSettings> loadErrorBars(const core::Template &doc, int chart);

// Charts of subtypes 3 and 5 draw no error bars.
bool drawsErrorBars(const SeriesChart &chart);

// What turns an error amount into marks: the scales of axis 0 and of the
// set's value axis, their page mappings (the cap width is a page length),
// and the extent of the data space along axis 0 in page thousandths.
struct ErrorBarFrame {
    ValueAxisScale axis0, valueAxis;
    AxisMapping axis0Page, valuePage;
    int dataSpaceExtent0 = 0;
};

// One side of the error bar of a point: the line from the point to its end
// and the cap across the end. point counts from 1.
struct ErrorBarMark {
    int point;
    MarkSegment line;
    MarkSegment cap;
};
// The error-bar marks of one record for the points (as, vs) of a series, as
// (axis units, plotted values); aOffset moves every point along axis 0 (the
// bar offset). On a logarithmic axis the end is taken in values and turned
// back into decades; an end at or below 0 has no mark.
std::vector<ErrorBarMark> errorBarMarks(const ErrorBarSettings &bar, std::span<const float> as,
                                        std::span<const float> vs, float aOffset,
                                        const ErrorBarFrame &frame);

// The range the error bars of a record reach over values (data units): the
// lowest value - error unless only the plus side is set, the highest value +
// error unless only the minus side is set. found is false when no point has
// both a value and an error amount.
struct ValueRange {
    bool found = false;
    float minimum = 0.0f, maximum = 0.0f;
};
ValueRange errorBarRange(const ErrorBarSettings &bar, std::span<const float> values);

// ---- High-low marks -------------------------------------------------------------

// A tick or line of a high-low chart, tagged with its set (1 high, 2 low,
// 3 open, 4 close) and category (from 1). The line from high to low belongs
// to the high set.
struct HighLowMark {
    int set;
    int category;
    MarkSegment segment;
};
// The marks of sets 1..4 of a high-low chart in axis units.
std::vector<HighLowMark> highLowMarks(const SeriesChart &chart,
                                      std::span<const ValueAxisScale, kValueAxes> axes);

// ---- Data-value labels ---------------------------------------------------------

namespace ValueLabelMode {
inline constexpr int None = 0;
inline constexpr int Inside = 1;
inline constexpr int Outside = 2;
}  // namespace ValueLabelMode

// Where data-value labels of a set go.
struct ValueLabelFrame {
    bool axis0Vertical = false;
    bool rotatedText = false;  // the label style turns its text
    WindowRange axis0, value;
    int charHeight = 0;  // of the label style, page thousandths
    // A logarithmic axis shows the value its stored one stands for (the
    // exponent e of the axis's value preparation).
    bool logarithmic = false;
    int logExponent = 0;
};

struct ValueLabel {
    int point;  // from 1
    float a, v;
    std::string text;
    int horizontal, vertical;  // justification
};

// Labels of the points of a set: values as stored, plotted values and
// positions in axis units, aOffset the bar offset along axis 0.
std::vector<ValueLabel> valueLabels(int mode, std::span<const float> stored,
                                    std::span<const float> plotted, std::span<const float> as,
                                    float aOffset, const ValueLabelFrame &frame);

// The value a stored value stands for on a logarithmic axis prepared with
// exponent e: 0 for base 10^e (and below 0), mirrored values below base
// negative again.
float backMappedValue(float stored, int e);

// Whether a set's labels wait until every set is drawn, so that they lie on
// top of stacked bars and areas.
bool valueLabelsDeferred(const SeriesChart &chart, int set);

// ---- Areas ----------------------------------------------------------------------

// Area runs longer than this are thinned to this many points.
inline constexpr int kAreaPointLimit = 298;
// The points (indexes into the run) an area keeps of a run of length n.
std::vector<int> thinnedAreaPoints(int n);

// The polygon of an area over one run: the plotted values forward, then back
// along the baseline (ground where a baseline value is missing or there is
// none), with the run thinned.
struct AreaOutline {
    std::vector<float> as, vs;
};
AreaOutline areaOutline(std::span<const float> as, const StackedSeries &series, bool accumulated,
                        float ground, PointRun run);

}  // namespace qor::render
