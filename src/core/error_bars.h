// Error bars of the current chart, identified by (data set, direction, side).
// Side 2 stands for both sides and excludes sides 0 and 1.
#pragma once

#include "core/template.h"

namespace qor::core {

inline constexpr int kBothSides = 2;
inline constexpr int kMaxSide = 2;
inline constexpr int kMaxErrorDirection = 1;

// The error bar (set, direction, side) of the current chart, or null.
ChartObject *findErrorBar(const Template &doc, int set, int direction, int side);
// A new error bar of the current chart with the kind's defaults.
ChartObject *createErrorBar(Template &doc, int set, int direction, int side);
// Releases the sides that side excludes: sides 0 and 1 for side 2, side 2
// for the others (with their values).
void excludeSides(Template &doc, int set, int direction, int side);
// Stores error values (the error bar owns values afterwards, also when this
// runs out of memory). A missing error bar is created and takes its colour and
// its two values from the first existing side (0, 1, 2), or else the colour of
// the data set's appearance; then the excluded sides are released.
void storeErrorValues(Template &doc, int set, int direction, int side, float *values);

}  // namespace qor::core
