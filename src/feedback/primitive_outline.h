// The outlines by which primitives are picked, in page thousandths:
// rectangles and polygons closed, polylines open, circles and arcs as points
// every degree along them. Circles and arcs are drawn in the chart world, a
// page of W x H thousandths (the longer side 1000) laid over the chart
// rectangle, so their points are found there and then taken to the page:
// the outline lies on the drawn curve whatever the page's proportions.
#pragma once

#include <cstdint>
#include <span>

#include "feedback/pick_record.h"

namespace qor::feedback {

namespace PrimitiveShape {
inline constexpr int Rectangle = 1;  // two opposite corners
inline constexpr int Polyline = 2;
inline constexpr int Polygon = 3;
inline constexpr int Circle = 4;  // the centre and a point on the circle
inline constexpr int Arc = 5;     // from the first point through the second to the third
}  // namespace PrimitiveShape

// The chart rectangle in page thousandths, by its lower-left corner and size.
struct ChartRectangle {
    std::int32_t x, y, width, height;
};

// The page extent of the draw in thousandths.
struct PageShape {
    std::int32_t width, height;
};

// The outline of a primitive of shape type from its points (x and y
// alternating, thousandths of the chart); empty when the points do not fit
// the type: a rectangle or circle needs exactly two, an arc exactly three,
// a polyline or polygon at least one.
//
// A circle has 360 vertices: the given point, the points 1 to 358 degrees
// further round, and the given point again. An arc has trunc(span) + 1
// vertices (at least 2) at equal steps of angle from its first point to its
// third, the way that passes its second point; three points on a line give
// the segment from the first to the third.
VertexList primitiveOutline(int type, std::span<const float> points, ChartRectangle chart,
                            PageShape page);

}  // namespace qor::feedback
