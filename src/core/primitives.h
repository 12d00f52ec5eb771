// Free graphic primitives of the current chart (rectangles, polylines,
// polygons, circles, arcs), numbered 1..199 and reached through the
// template's primitive table. Their coordinates are a real array: the count
// of values (twice the points), then x and y of each point in thousandths.
#pragma once

#include "core/process_context.h"
#include "core/template.h"

namespace qor::core {

// Result of checking the point arrays of ggPrimitive.
struct PointCheck {
    int code;    // 0, or -10 for an x above 1000, -11 for a y outside 0..1000
    int points;  // points before the first negative x
};

// Walks xs up to its first negative value and checks each point, x first.
// More points than a coordinate array can count count as a bad x.
PointCheck checkPoints(const int *xs, const int *ys);

// The primitive at number (1..199) of the current chart, or null.
ChartObject *findPrimitive(const Template &doc, int number);

// The primitive to write for number: the existing one, or a new one entered
// in the table (kNextNumber: the highest number plus one). Null when a new
// one is needed and the highest number is already 199 or more.
ChartObject *obtainPrimitive(Template &doc, int number);

// A new primitive of the current chart at number (1..199), entered in the
// table; the highest number is raised when needed.
ChartObject *createPrimitive(Template &doc, int number);

// Replaces the coordinates with count 2m and the m points as floats.
void storePoints(ChartObject &primitive, const int *xs, const int *ys, int points);

// The coordinate values of a primitive as integers (truncated), in a block
// chained to the context (released with grFree); null when there are none.
int *coordinatesAsIntegers(ProcessContext &context, const ChartObject &primitive);

// The count of coordinate values (twice the points), 0 without coordinates.
int coordinateCount(const ChartObject &primitive);

}  // namespace qor::core
