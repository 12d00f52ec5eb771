// Free graphic primitives of a chart: rectangles, polylines, polygons,
// circles and arcs, with their coordinates stored in page thousandths.
#pragma once

#include "core/chart_object.h"
#include "render/chart_layout.h"

namespace qor::render {

namespace PrimitiveType {
inline constexpr int Rectangle = 1;
inline constexpr int Polyline = 2;
inline constexpr int Polygon = 3;
inline constexpr int Circle = 4;
inline constexpr int Arc = 5;
}  // namespace PrimitiveType

// Draws one primitive of chart in the chart world of a page; a primitive with
// too few points for its type, or a line of style 0, draws nothing. Areas
// (rectangles, polygons, circles) are drawn as primitive objects; lines
// (polylines, arcs) get a band around them in the image map.
void drawPrimitive(const core::ChartObject &primitive, PageExtent page, int chart);

}  // namespace qor::render
