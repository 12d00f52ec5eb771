// Circles and circular arcs of the chart world, drawn through the drawing
// layer at whole-degree steps.
#pragma once

#include <cstdint>

namespace qor::render {

// A circle of radius r about (cx, cy), chart-world units, as one polygon;
// the caller's fill and outline settings decide how it shows.
void drawCircle(int cx, int cy, int r);

// The circular arc through three chart-world points, as a line from the
// first point through the second to the third; collinear points give the
// segment from the first to the third.
void drawArcThroughPoints(int x1, int y1, int x2, int y2, int x3, int y3);

// The same arc in virtual units as the points of chords of at most
// stepDegrees each, from the first point to the third (collinear points:
// the two ends). Returns the number of points stored, at most capacity.
int arcChordPoints(int x1, int y1, int x2, int y2, int x3, int y3, int stepDegrees,
                   std::int32_t *xs, std::int32_t *ys, int capacity);

}  // namespace qor::render
