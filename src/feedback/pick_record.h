// Pick records: what a draw leaves behind for picking, one record per chart
// rectangle, data space, drawn outline of a data item or pie slice, and
// primitive outline, all in thousandths of the page (0..1000 across and 0..1000
// up, whatever the page's proportions). The filter that selects records by
// chart and shape type, and the test whether a point hits a record.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/memory.h"

namespace qor::feedback {

// The shape types of records; a filter selects each by its bit.
namespace PickType {
inline constexpr std::int32_t Chart = 0;      // the chart rectangle
inline constexpr std::int32_t DataSpace = 1;  // the data space with its axis scales
inline constexpr std::int32_t DataItem = 2;   // a drawn data point, bar or pie slice
inline constexpr std::int32_t Primitive = 3;  // the outline of a primitive
inline constexpr int Count = 4;
}  // namespace PickType

constexpr std::uint8_t typeBit(std::int32_t type) {
    return static_cast<std::uint8_t>(1U << type);
}
inline constexpr std::uint8_t kEveryType = 0x0F;
// Chart 0 of a filter stands for every chart.
inline constexpr std::int32_t kEveryChart = 0;

struct PickFilter {
    std::int32_t chart = kEveryChart;
    std::uint8_t types = kEveryType;

    bool passes(std::int32_t recordChart, std::int32_t type) const {
        return (chart == kEveryChart || chart == recordChart) && type >= 0 &&
               type < PickType::Count && (types & typeBit(type)) != 0;
    }
};

// A query point in page thousandths.
struct PickPoint {
    std::int32_t x, y;
};

// A vertex of an outline in page thousandths.
struct Vertex {
    double x, y;
    bool operator==(const Vertex &) const = default;
};
using VertexList = std::vector<Vertex, core::DocumentAllocator<Vertex>>;

inline constexpr int kAxisCount = 3;

// The scale of one axis over the data space: the values at its two edges,
// whether the values between them lie on a logarithmic scale, and the
// direction the axis runs in. An absent axis has minimum and maximum 0.
struct AxisRange {
    double minimum = 0.0, maximum = 0.0;
    bool logarithmic = false;
    bool horizontal = true;
};

struct PickRecord {
    std::int32_t chart = 0;
    std::int32_t type = PickType::Chart;
    // Chart and data space: the rectangle by its lower-left corner and size.
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    // Data space: axes 0, 1 and 2.
    std::array<AxisRange, kAxisCount> axes{};
    // Data item: the data set (the set a pie shows) and the point (the slice).
    std::int32_t set = 0, point = 0;
    // Primitive: its number.
    std::int32_t primitive = 0;
    // Data items and primitives: the outline.
    VertexList vertices;
};

// Tolerances are thousandths of the page.
inline constexpr int kDefaultTolerance = 10;
inline constexpr int kMaxTolerance = 1000;

struct HitTest {
    bool inside = false;
    bool near = false;
    bool hit = false;
};

// Whether point hits record. Rectangles (charts, data spaces) are hit when
// the point lies inside them, edges included; near says it lies within the
// tolerance of an edge. Outlines are hit when the point lies inside (only a
// closed outline, whose last vertex is its first, has an inside) or near,
// that is within the tolerance of a vertex or of an edge.
HitTest hitTest(const PickRecord &record, PickPoint point, int tolerance);

}  // namespace qor::feedback
