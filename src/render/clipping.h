// Clipping to the viewport in virtual units: Cohen-Sutherland outcodes and
// line clipping, and polygon clipping against the four viewport sides, so a
// polygon that crosses the viewport is cut along its edges and corners.
#pragma once

#include <cstdint>

namespace qor::render {

namespace Outcode {
enum : int { Inside = 0, Left = 1, Right = 2, Below = 4, Above = 8 };
}

struct ClipRect {
    std::int32_t x0, x1, y0, y1;  // x0 <= x1, y0 <= y1
};

// A point with depth; the depth is carried along the cut. Coordinates and
// depths within +-2^30 (and a rectangle within the 32-bit range) keep the
// cut arithmetic inside 64 bits.
struct ClipPoint {
    std::int32_t x, y, z;
    bool operator==(const ClipPoint &) const = default;
};

int outcode(const ClipRect &rect, std::int32_t x, std::int32_t y);

// Clips the segment a-b to rect in place. False when nothing is visible; the
// flags tell whether each end was moved.
bool clipLine(const ClipRect &rect, ClipPoint &a, ClipPoint &b, bool *startClipped,
              bool *endClipped);

// Capacity of the working rings of the polygon clip; every side can at most
// double a ring, the result is cut to the caller's capacity.
inline constexpr int kClipRingCapacity = 2 * 604;
struct ClipWorkspace {
    ClipPoint ringA[kClipRingCapacity];
    ClipPoint ringB[kClipRingCapacity];
};

// Clips the closed polygon in[0..count-1] to rect into out (at most capacity
// points; further points are dropped), working in the rings of workspace.
// Returns the number of points written.
int clipPolygon(const ClipRect &rect, const ClipPoint *in, int count, ClipPoint *out, int capacity,
                ClipWorkspace &workspace);

}  // namespace qor::render
