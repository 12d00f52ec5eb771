// The geometry of a pie chart in chart-world units: the slices with their
// whole-degree angles from the start angle in the pie's direction, the
// shares behind the percentage labels, exploded offsets, hidden slices, the
// painting order of a 3-D pie and the parts of each slice's solid, and where
// the labels of a slice go with the texts they are made of. Nothing here
// draws; the pie drawing walks the steps and sends the points.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/template.h"
#include "render/chart_layout.h"
#include "render/text_box.h"
#include "render/text_style.h"

namespace qor::render {

namespace PieDirection {
inline constexpr int Clockwise = 1;
inline constexpr int CounterClockwise = 2;
}  // namespace PieDirection

namespace SliceMode {
inline constexpr int Normal = 0;
inline constexpr int Exploded = 1;
inline constexpr int ExplodedTogether = 2;  // with adjacent slices of this mode
inline constexpr int Hidden = 3;
}  // namespace SliceMode

namespace SegmentLabels {
inline constexpr int None = 0;
inline constexpr int Beside = 1;
inline constexpr int BesideToo = 2;
inline constexpr int InLegend = 3;
}  // namespace SegmentLabels

namespace QuantityLabels {
inline constexpr int None = 0;
inline constexpr int Inside = 1;
inline constexpr int Beside = 2;
}  // namespace QuantityLabels

namespace PercentLabels {
inline constexpr int None = 0;
inline constexpr int WithQuantity = 1;  // inside when the quantity is, else beside
inline constexpr int Inside = 2;
inline constexpr int Beside = 3;
}  // namespace PercentLabels

// The PieAttributes of a chart; the initial values stand for a chart without
// such a record.
struct PieSettings {
    int centreX = 500, centreY = 500;  // thousandths of the page
    int radius = 150;                  // thousandths of the page width
    int startAngle = 0;
    int direction = PieDirection::CounterClockwise;
    int segmentLabels = SegmentLabels::None;
    int labelStyle = 1;
    int quantityLabels = QuantityLabels::Beside;
    int percentLabels = PercentLabels::None;
    int dataSet = 1;
    int edgeWidth = 0;
    int elevation = 120;  // the tilt + 90
    int depth = 100;      // thousandths of the page width
    std::string currency, thousands, decimal;
    int currencyPosition = 0;
    int quantityFormat = core::kAutomatic;
    std::string quantityPrefix, quantitySuffix;
    int quantityFlags = 0;
    int percentFormat = core::kAutomatic;
    std::string percentPrefix, percentSuffix;
};

// A slice as the document gives it: its value and its PieSegment record (the
// kind's defaults when there is none).
struct SliceRecord {
    float value = 0.0f;
    int fillColour = 0, fillPattern = 0, edgeColour = 0;
    int mode = SliceMode::Normal;
    std::string label;
};

struct PieInput {
    bool threeD = false;
    PieSettings settings;
    std::vector<SliceRecord> slices;  // slice k at k - 1
};
// The pie of a chart of doc: its settings and one slice per value of the
// shown data set (none when the set does not exist).
PieInput loadPie(const core::Template &doc, int chart);

struct PieSlice {
    int number;  // from 1
    float value;
    int share;  // hundredths of a percent of the total
    int mode;   // Hidden also for a missing value
    // The slice runs from `from` to `to` in the pie's direction; a0 <= a1
    // are the same two angles in ascending order (not reduced below 360).
    int from, to;
    int a0, a1;
    int mid;     // (a0 + a1) / 2 reduced below 360
    int dx, dy;  // explosion offset
    bool hidden() const { return mode == SliceMode::Hidden; }
    int angle() const { return a1 - a0; }
};

struct PieLayout {
    // No slice is drawn: no data set, no values, or values that are all 0
    // or missing. The slices are still there (with zero angles) for a
    // legend of their labels.
    bool empty = true;
    bool threeD = false;
    int cx = 0, cy = 0, radius = 0, depth = 0;  // chart world
    std::vector<PieSlice> slices;
    // Painting order (indexes into slices): number order for a flat pie,
    // far slices first for a 3-D one.
    std::vector<int> paintOrder;
    // A visible slice spans more than half the circle: a 3-D pie then draws
    // every radial face before any wall or top.
    bool twoPasses = false;
};

// Angles are taken from the cumulative shares, so the slice boundaries always
// close the circle exactly and no slice collects a rounding remainder.
PieLayout pieLayout(const PieInput &input, PageExtent page);

// The painting key of a slice of a 3-D pie: 0 when it contains 90 degrees
// (the far side), 180 when it contains 270 (the near side), else the larger
// distance of its two edges from 90 degrees around the circle.
int depthKey(const PieSlice &slice);

// ---- Drawing steps and points ----------------------------------------------------

enum class PiePart { FlatSlice, RadialFaces, OuterWall, TopFace, Labels };
struct PieStep {
    int slice;  // index into slices
    PiePart part;
};
// What to draw in order: hidden slices and empty pies have no steps.
std::vector<PieStep> pieSteps(const PieLayout &layout);

struct PiePoint {
    int x, y, z;
    bool operator==(const PiePoint &) const = default;
};

// The flat slice: the centre (moved by the explosion), the points at every
// whole degree from a0 to a1 (a point on its predecessor left out), and the
// centre again.
std::vector<PiePoint> sliceOutline(const PieLayout &layout, const PieSlice &slice);

// The parts of a 3-D slice: the two radial faces (centre and edge at depth 0
// and at the depth of the pie), the outer wall as strips between consecutive
// whole-degree points, and the top face (the flat outline at depth 0). The
// strips meet along lines that are no edges of the solid, so the wall's
// edges come as a line of their own: down its a0 end, along the arc at the
// pie's depth and up its a1 end.
struct SliceSolid {
    std::vector<PiePoint> radialFaces[2];
    std::vector<std::vector<PiePoint>> wall;
    std::vector<PiePoint> wallEdges;
    std::vector<PiePoint> top;
};
SliceSolid sliceSolid(const PieLayout &layout, const PieSlice &slice);

// ---- Labels ------------------------------------------------------------------------

// The number formats of the quantity and percentage labels.
struct PieFormats {
    std::string quantity, percent;
};
PieFormats pieFormats(const PieSettings &settings);

// Which texts a slice shows inside and beside itself.
struct PieLabelContent {
    bool quantityInside = false, percentInside = false;
    bool quantityBeside = false, percentBeside = false, segmentBeside = false;
};
PieLabelContent pieLabelContent(const PieSettings &settings, const SliceRecord &record);

// The value a percentage label shows: the share in percent.
double slicePercent(const PieSlice &slice);

// The line-break markup that joins the lines of a label.
inline constexpr std::string_view kLineBreak = "[SPLIT]";
// The beside text (segment label, quantity, percentage) and the inside text
// (quantity, percentage) of the pieces the content asks for, joined by line
// breaks; an empty text when there is none.
std::string besideLabelText(const PieLabelContent &content, std::string_view segment,
                            std::string_view quantity, std::string_view percent);
std::string insideLabelText(const PieLabelContent &content, std::string_view quantity,
                            std::string_view percent);
// The lines of a label text, cut wherever the markup breaks a line (the
// segment label may hold breaks of its own, also in the short forms of the
// markup); and their number.
std::vector<std::string_view> labelLines(std::string_view text);
int labelLineCount(std::string_view text);

// Where the labels of a slice go.
struct PieLabelPlace {
    bool leader = false;  // flat pies: a line from leaderFrom to leaderTo
    PiePoint leaderFrom{}, leaderTo{};
    PiePoint beside{};  // anchor of the beside text (z: its depth)
    int horizontal = Justify::Left, vertical = Justify::Bottom;
    PiePoint inside{};  // anchor of the inside text, centred; a 3-D pie projects it
};
// besideLines is the line count of the beside text and charHeight the
// character height of the label style: a block to the left or right of the
// pie is moved up so that its lines are centred on the anchor, and a block
// above the pie so that its last line stands on the anchor (its lines would
// otherwise run down over the slice).
PieLabelPlace pieLabelPlace(const PieLayout &layout, const PieSlice &slice, int besideLines,
                            int charHeight);

// The box behind a label block: lines written one below the other,
// lineSpacing apart, each justified by its own measured size, with the
// margins of a text box around all of them. Pie labels are written unturned,
// so the box stays upright.
Quad labelBlockBox(const TextState &state, std::span<const TextSize> lines, int lineSpacing, int x,
                   int y);

}  // namespace qor::render
