// Generic access to the fields of the current chart's objects by kind and
// field number, including the fields of the text-attribute set an object
// refers to (numbers 102..114 address that set's fields 2..14).
#pragma once

#include <cstdint>

#include "core/template.h"

namespace qor::core {

namespace FieldAccessResult {
inline constexpr int UnsupportedKind = -2;
inline constexpr int FieldNotAllowed = -3;
inline constexpr int NoObject = -4;
// A real array whose count (element 0) is not a whole number 0..2^24.
inline constexpr int UnusableArray = -5;
}  // namespace FieldAccessResult

// Writes value into field of the object of kind addressed by id in the current
// chart (the chart's single object for Chart, Legend, PieAttributes and
// DataSpace; the axis number for Axis; the object number otherwise). Values
// are not range-checked. Returns 0 or a FieldAccessResult code.
int setField(Template &doc, int kind, int id, int field, intptr_t value);

// Reads the raw field: integers sign-extended, floats as their bit pattern in
// the low 32 bits, texts and arrays as pointers into the document (0 when
// absent). Returns 0 or a FieldAccessResult code.
int getField(const Template &doc, int kind, int id, int field, intptr_t &value);

}  // namespace qor::core
