// Real arrays handed in by the application (ggPrimitiveCoords, the generic
// field access): the document keeps its own copy, so that every array it
// holds comes from its allocator and is released the same way.
#pragma once

namespace qor::core {

// Largest element count of a copied array: the count is kept as a float,
// which holds whole numbers exactly up to 2^24.
inline constexpr int kMaxArrayCount = 1 << 24;

// Extra elements after the n values: none for coordinates, the minimum and
// maximum for a value block.
inline constexpr int kCoordinateTail = 0;
inline constexpr int kValueBlockTail = 2;

// Whether count (element 0 of a caller block) is a whole number in
// 0..kMaxArrayCount.
bool usableArrayCount(float count);

// Replaces a real array field with a copy of a caller block whose element 0
// is the count n: n + 1 + tail floats are copied. A null block clears the
// field. False, changing nothing, when the count is not usable.
bool copyRealArray(float *&field, const float *block, int tail);

}  // namespace qor::core
