// Cohen-Sutherland line clipping and polygon clipping side by side.
#include "render/clipping.h"

#include <algorithm>

namespace qor::render {

namespace {

constexpr int kRingCapacity = kClipRingCapacity;

// The difference is multiplied before the division and the quotient is truncated towards zero:
// from 0 to 10 at 1/3 gives 3, from 10 to 0 gives 7. den must not be zero, which holds because
// only edges with ends on different sides of the cutting line are cut.
std::int32_t interpolate(std::int64_t from, std::int64_t to, std::int64_t num, std::int64_t den) {
    return static_cast<std::int32_t>(from + (to - from) * num / den);
}

// Point of a-b at x = edge (vertical side) or y = edge (horizontal side).
ClipPoint cutAtX(const ClipPoint &a, const ClipPoint &b, std::int32_t x) {
    const std::int64_t den = static_cast<std::int64_t>(b.x) - a.x;
    const std::int64_t num = static_cast<std::int64_t>(x) - a.x;
    return ClipPoint{x, interpolate(a.y, b.y, num, den), interpolate(a.z, b.z, num, den)};
}

ClipPoint cutAtY(const ClipPoint &a, const ClipPoint &b, std::int32_t y) {
    const std::int64_t den = static_cast<std::int64_t>(b.y) - a.y;
    const std::int64_t num = static_cast<std::int64_t>(y) - a.y;
    return ClipPoint{interpolate(a.x, b.x, num, den), y, interpolate(a.z, b.z, num, den)};
}

ClipPoint cutAtSide(const ClipRect &rect, int side, const ClipPoint &a, const ClipPoint &b) {
    switch (side) {
        case Outcode::Left:
            return cutAtX(a, b, rect.x0);
        case Outcode::Right:
            return cutAtX(a, b, rect.x1);
        case Outcode::Below:
            return cutAtY(a, b, rect.y0);
        default:
            return cutAtY(a, b, rect.y1);
    }
}

int clipSide(const ClipRect &rect, int side, const ClipPoint *in, int count, ClipPoint *out,
             int capacity) {
    int written = 0;
    auto put = [&](const ClipPoint &p) {
        if (written < capacity) out[written++] = p;
    };
    for (int i = 0; i < count; ++i) {
        const ClipPoint &cur = in[i];
        // For i = 0 this wraps to the last point, so the closing edge is clipped like the others.
        const ClipPoint &prev = in[(i + count - 1) % count];
        const bool curIn = (outcode(rect, cur.x, cur.y) & side) == 0;
        const bool prevIn = (outcode(rect, prev.x, prev.y) & side) == 0;
        // The cut is computed from the outside end to the inside end in both directions. Since
        // interpolation truncates, this gives an edge the same cut point whichever way round it is
        // walked.
        if (curIn != prevIn)
            put(curIn ? cutAtSide(rect, side, prev, cur) : cutAtSide(rect, side, cur, prev));
        if (curIn) put(cur);
    }
    return written;
}

}  // namespace

int outcode(const ClipRect &rect, std::int32_t x, std::int32_t y) {
    int code = Outcode::Inside;
    if (x < rect.x0)
        code |= Outcode::Left;
    else if (x > rect.x1)
        code |= Outcode::Right;
    if (y < rect.y0)
        code |= Outcode::Below;
    else if (y > rect.y1)
        code |= Outcode::Above;
    return code;
}

bool clipLine(const ClipRect &rect, ClipPoint &a, ClipPoint &b, bool *startClipped,
              bool *endClipped) {
    *startClipped = *endClipped = false;
    int codeA = outcode(rect, a.x, a.y);
    int codeB = outcode(rect, b.x, b.y);
    for (;;) {
        // No bit set in either code means both ends are inside; a shared bit means both lie beyond
        // the same side.
        if ((codeA | codeB) == 0) return true;
        if ((codeA & codeB) != 0) return false;
        const bool moveStart = codeA != 0;
        const int code = moveStart ? codeA : codeB;
        int side = Outcode::Above;
        if (code & Outcode::Left)
            side = Outcode::Left;
        else if (code & Outcode::Right)
            side = Outcode::Right;
        else if (code & Outcode::Below)
            side = Outcode::Below;
        // The side's own coordinate is set exactly, the other is interpolated and coded again.
        // With a square of 0 to 15, (-10, 0)-(10, 20) first becomes (0, 10)-(10, 20), then (0,
        // 10)-(5, 15).
        const ClipPoint cut = cutAtSide(rect, side, a, b);
        if (moveStart) {
            a = cut;
            codeA = outcode(rect, a.x, a.y);
            *startClipped = true;
        } else {
            b = cut;
            codeB = outcode(rect, b.x, b.y);
            *endClipped = true;
        }
    }
}

int clipPolygon(const ClipRect &rect, const ClipPoint *in, int count, ClipPoint *out, int capacity,
                ClipWorkspace &workspace) {
    if (count <= 0) return 0;
    ClipPoint *ringA = workspace.ringA;
    ClipPoint *ringB = workspace.ringB;
    // Input points beyond the ring's capacity are dropped before clipping.
    int n = std::min(count, kRingCapacity);
    std::copy(in, in + n, ringA);
    // Each pass reads one ring and writes the other, so after four passes the result is back in
    // ringA. A pass that leaves no points makes the later ones do nothing.
    n = clipSide(rect, Outcode::Left, ringA, n, ringB, kRingCapacity);
    n = clipSide(rect, Outcode::Right, ringB, n, ringA, kRingCapacity);
    n = clipSide(rect, Outcode::Below, ringA, n, ringB, kRingCapacity);
    n = clipSide(rect, Outcode::Above, ringB, n, ringA, kRingCapacity);
    n = std::min(n, capacity);
    std::copy(ringA, ringA + n, out);
    return n;
}

}  // namespace qor::render
