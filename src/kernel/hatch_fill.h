// Software fill by hatching: parallel lines at one or two angles, spaced by
// the pattern, found with an active-edge scan over the polygon's edges.
#pragma once

#include <cstdint>

namespace qor::kernel {

// Spacings of the open device from its limits (ld, rd) and solid spacing (fd).
void computeHatchTables();

// Fills the polygon (vertices 1..count of the arrays, device coordinates) with
// the current pattern in the current line colour.
void hatchPolygon(const std::int32_t *xs, const std::int32_t *ys, int count);

}  // namespace qor::kernel
