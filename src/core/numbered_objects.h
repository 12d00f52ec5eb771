// Releasing objects of the current chart and closing the gap in a numbering:
// the steps shared by the removal of text lines, symbols, primitives, tick
// marks, data values and pie segments.
#pragma once

#include <vector>

#include "core/memory.h"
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

// The objects of one kind on the current chart by their number (field 2),
// for numbers 1..last: a walk over many numbers finds each in constant time
// instead of searching the list every time. Of two objects with the same
// number the newer one is held, the one obFindBy finds.
class NumberIndex {
  public:
    NumberIndex(const Template &doc, int kind, int last);
    // The object numbered number, or null (also outside 1..last).
    ChartObject *at(int number) const;
    // Records an object just created under number (1..last).
    void put(int number, ChartObject *object);
    int last() const { return static_cast<int>(objects_.size()) - 1; }

  private:
    std::vector<ChartObject *, DocumentAllocator<ChartObject *>> objects_;
};

}  // namespace qor::core
