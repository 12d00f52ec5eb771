// Releasing objects of the current chart and closing the gap in a numbering:
// the steps shared by the removal of text lines, symbols, primitives, tick
// marks, data values and pie segments.
#pragma once

#include "core/template.h"

namespace qor::core {

// Unlinks and frees an object together with its texts and arrays.
void releaseObject(Template &doc, ChartObject *object);

// Lowers field numberField by one for every object of kind and chart whose
// field is above number (by step instead of one for tick-mark keys, whose
// numbering runs in steps of four: only keys with the same remainder move).
void lowerNumbersAbove(Template &doc, int kind, int numberField, int chart, int number,
                       int step = 1);

// Shifts the index-table entries above number down by one; the last entry
// then holds the object that now carries the last number (normally none).
void shiftIndexDown(const Template &doc, ChartObject **table, int kind, int numberField,
                    int number);

}  // namespace qor::core
