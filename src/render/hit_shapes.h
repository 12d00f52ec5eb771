// The invisible hit shapes of image maps and of picking: shapes that exist
// only in the map and in the pick records, so that a region matches what a
// user sees and can click. A thin line gets a band around it, a marker its
// circle or box, a pie slice its polygon at whole degrees. Each function
// names its object with region mode 1 (the shape stays out of the picture)
// and draws the shape only when a region of the object was begun, that is on
// an image device with a matching tag. Where no region was begun but an
// observer takes the object's shapes (pick records on any device), the shape
// goes to the observers alone and the device gets nothing. Call them outside
// any other object's scope, after the visible drawing of the object.
//
// Bands and markers are widened by the document's URL tolerance, and a band
// is at least as wide as the line and never thinner than a minimum a pointer
// can hit. Coordinates are virtual units unless a function says otherwise.
#pragma once

#include <cstdint>

#include "render/drawing_layer.h"
#include "render/drawn_object.h"

namespace qor::render {

// Half the width of a band around a line, in thousandths of the page.
inline constexpr double kMinimumBandHalfWidth = 5.0;

// A band around the segment from (x0, y0) to (x1, y1); a segment of no
// length gets none. Returns whether a shape was drawn.
bool lineHitArea(const DrawnObject &object, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                 std::int32_t y1);

// A band around every segment of a polyline of count points, all in one
// region of the object.
bool polylineHitArea(const DrawnObject &object, const std::int32_t *xs, const std::int32_t *ys,
                     int count);

// The same for a polyline in the chart world (page thousandths).
bool pagePolylineHitArea(const DrawnObject &object, const std::int32_t *xs, const std::int32_t *ys,
                         int count);

// The hit area of the current marker (setMarker, setMarkerSize) centred at
// the world point (x, y): its circle for the circle markers, else its box.
// A centre outside the viewport gets none, as drawMarkers draws none there.
bool markerHitArea(const DrawnObject &object, float x, float y);

// The slice of an ellipse about (cx, cy) with radii rx, ry from
// startDegrees through sweepDegrees (negative: clockwise) as a polygon of
// the centre and the arc's points at every whole degree; a sweep of a whole
// turn or more gives the whole ellipse.
bool sliceHitArea(const DrawnObject &object, std::int32_t cx, std::int32_t cy, std::int32_t rx,
                  std::int32_t ry, int startDegrees, int sweepDegrees);

// The attributes of hit shapes while it lives: a filled polygon without
// outline in a solid line of no width, which reaches an image driver as one
// shape whatever the number of its vertices (an outline would be cut into
// polylines of the device's batch size). The renderer's line and fill
// settings come back afterwards.
class HitShapeAttributes {
  public:
    HitShapeAttributes();
    ~HitShapeAttributes();
    HitShapeAttributes(const HitShapeAttributes &) = delete;
    HitShapeAttributes &operator=(const HitShapeAttributes &) = delete;

  private:
    LineSettings line_;
    FillSettings fill_;
};

// Runs draw, which sends the polygons of an area, inside a map-only region
// of the object when one was begun, with the attributes of hit shapes;
// returns whether the device got the area. Without a region, an observer
// that takes the object's shapes still gets them. For areas whose visible
// drawing does not make a region of them (an outline only).
template <typename Draw>
bool mapOnlyArea(DrawnObject object, Draw &&draw) {
    object.regionMode = kRegionMapOnly;
    const ObjectScope scope(object);
    if (scope.regionBegun()) {
        const HitShapeAttributes attributes;
        draw();
        return true;
    }
    if (scope.shapesTaken()) {
        const ShapesOnly observersOnly;
        draw();
    }
    return false;
}

// The shapes alone, for a caller that has begun the region itself.
void emitLineBand(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
void emitPolylineBands(const std::int32_t *xs, const std::int32_t *ys, int count);

}  // namespace qor::render
