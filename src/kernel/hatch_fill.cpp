// Hatching with an active-edge scan: the polygon is turned so that its hatch
// lines run horizontally, each line is cut with the active edges, and the
// spans between pairs of crossings are drawn back in device space.
#include "kernel/hatch_fill.h"

#include <algorithm>
#include <cstdlib>

#include "kernel/kernel_coordinates.h"
#include "kernel/kernel_lines.h"
#include "kernel/kernel_polygons.h"
#include "kernel/kernel_state.h"

namespace qor::kernel {

namespace N = device::NumCap;
namespace S = device::StrCap;

namespace {

constexpr int kMaxActiveEdges = 300;
// At most this many hatch lines per pass: twice the rows of the virtual space,
// more than any device mapped from it can show. Only a viewport far outside
// the virtual range could ask for more.
constexpr std::int64_t kMaxHatchLines = 2 * 32768;
constexpr int kBoxGroup = 4;
constexpr int kAlwaysSolid = 3;
constexpr double kHalfSqrt2 = 0.70710678118654752440;
constexpr int kQuarterTurn = 90;

struct Edge {
    std::int64_t x1, y1, x2, y2;  // y1 < y2
};

// The transform between device space and the scan space of one angle.
struct ScanSpace {
    int angle;
    double c, s;

    DevicePoint toScan(std::int32_t x, std::int32_t y) const {
        if (angle == 0) return {x, y};
        if (angle == kQuarterTurn) return {y, x};
        return {toCoordinate(x * c - y * s + 0.5), toCoordinate(x * s + y * c + 0.5)};
    }
    DevicePoint toDevice(std::int32_t x, std::int32_t y) const {
        if (angle == 0) return {x, y};
        if (angle == kQuarterTurn) return {y, x};
        return {toCoordinate(x * c + y * s + 0.5), toCoordinate(-x * s + y * c + 0.5)};
    }
};

ScanSpace scanSpace(int angle) {
    const double sine = angle > 0 ? kHalfSqrt2 : -kHalfSqrt2;
    return ScanSpace{angle, kHalfSqrt2, angle == 0 || angle == kQuarterTurn ? 0.0 : sine};
}

// Edge table of the polygon in scan space with the active list and the
// crossings of one hatch line: working storage of one hatched polygon.
struct EdgeTable {
    Edge edges[kPointBufferSize];
    int active[kMaxActiveEdges];
    std::int64_t crossings[kMaxActiveEdges];
};

int buildEdges(EdgeTable &table, const ScanSpace &space, const std::int32_t *xs,
               const std::int32_t *ys, int count, std::int64_t *ymin, std::int64_t *ymax) {
    Edge *edgeList = table.edges;
    int edges = 0;
    *ymin = INT64_MAX;
    *ymax = INT64_MIN;
    DevicePoint first = space.toScan(xs[1], ys[1]);
    DevicePoint prev = first;
    for (int i = 1; i <= count; ++i) {
        const DevicePoint next = i == count ? first : space.toScan(xs[i + 1], ys[i + 1]);
        *ymin = std::min<std::int64_t>(*ymin, prev.y);
        *ymax = std::max<std::int64_t>(*ymax, prev.y);
        if (prev.y != next.y) {
            Edge e = prev.y < next.y ? Edge{prev.x, prev.y, next.x, next.y}
                                     : Edge{next.x, next.y, prev.x, prev.y};
            edgeList[edges++] = e;
        }
        prev = next;
    }
    std::sort(edgeList, edgeList + edges, [](const Edge &a, const Edge &b) { return a.y1 < b.y1; });
    return edges;
}

void hatchPass(EdgeTable &table, int angle, std::int64_t spacing, const std::int32_t *xs,
               const std::int32_t *ys, int count) {
    const ScanSpace space = scanSpace(angle);
    const std::int64_t endShortening = angle == 0 || angle == kQuarterTurn ? 1 : 2;
    std::int64_t ymin = 0, ymax = 0;
    const int edges = buildEdges(table, space, xs, ys, count, &ymin, &ymax);
    const Edge *edgeList = table.edges;
    int *activeList = table.active;
    std::int64_t *crossingList = table.crossings;
    std::int64_t y = ymin > 0 ? (ymin / spacing + 1) * spacing : (ymin / spacing) * spacing;
    int nextEdge = 0;
    int active = 0;
    bool forward = true;
    ymax = std::min(ymax, y + spacing * (kMaxHatchLines - 1));
    for (; y <= ymax; y += spacing) {
        // Edges that ended below this line leave the list before new ones
        // take their places.
        int kept = 0;
        for (int i = 0; i < active; ++i)
            if (edgeList[activeList[i]].y2 > y) activeList[kept++] = activeList[i];
        active = kept;
        while (nextEdge < edges && edgeList[nextEdge].y1 <= y) {
            if (active < kMaxActiveEdges && edgeList[nextEdge].y2 > y) activeList[active++] = nextEdge;
            ++nextEdge;
        }
        int crossings = 0;
        for (int i = 0; i < active; ++i) {
            const Edge &e = edgeList[activeList[i]];
            crossingList[crossings++] = e.x1 + (y - e.y1) * (e.x2 - e.x1) / (e.y2 - e.y1);
        }
        std::sort(crossingList, crossingList + crossings);
        for (int i = 0; i + 1 < crossings; i += 2) {
            const std::int64_t start = crossingList[i] + 1;
            const std::int64_t end = crossingList[i + 1] - endShortening;
            if (end - start <= 1) continue;
            const std::int32_t yy = toCoordinate(y);
            const DevicePoint a = space.toDevice(toCoordinate(start), yy);
            const DevicePoint b = space.toDevice(toCoordinate(end), yy);
            const DevicePoint from = forward ? a : b;
            const DevicePoint to = forward ? b : a;
            kernelDeviceMove(from.x, from.y);
            kernelDeviceLine(to.x, to.y);
        }
        forward = !forward;
    }
}

}  // namespace

void computeHatchTables() {
    KernelState &s = kernelState();
    const std::int32_t base = std::max(cap(s, N::ld), cap(s, N::rd));
    for (int k = 1; k <= kHatchSpacingCount; ++k) {
        std::int32_t spacing = base / (kSpacingDivisor * k);
        if (spacing % 2 == 0) ++spacing;
        s.spacings[k] = spacing;
    }
    s.spacings[0] = s.spacings[1];
    s.solidSpacing = cap(s, N::fd) > 0 ? cap(s, N::fd) : 1;
}

void hatchPolygon(const std::int32_t *xs, const std::int32_t *ys, int count) {
    KernelState &s = kernelState();
    const std::int32_t pattern =
        cap(s, N::pf) == kAlwaysSolid ? kSolidPattern : s.attributes[Attribute::FillPattern];
    if (pattern <= 0 || pattern > kSolidPattern || count < 2) return;
    if (pattern == kSolidPattern && cap(s, N::mp) == kBoxGroup && stringCap(s, S::bx).present() &&
        isAxisParallelBox(xs, ys, count)) {
        sendIntegers(S::bx, {xs[1], ys[1], xs[3], ys[3]});
        return;
    }
    int angleIndex = 1;
    std::int32_t spacing = s.solidSpacing;
    if (pattern != kSolidPattern) {
        spacing = s.spacings[(pattern - 1) / kPatternsPerSpacing + 1];
        angleIndex = (pattern - 1) % kPatternsPerSpacing + 1;
    }
    if (spacing <= 0) return;
    const HatchAngle angles = kHatchAngles[angleIndex];
    EdgeTable table;
    hatchPass(table, angles.first, spacing, xs, ys, count);
    if (angles.second != kNoSecondAngle && spacing != s.solidSpacing)
        hatchPass(table, angles.second, spacing, xs, ys, count);
}

}  // namespace qor::kernel
