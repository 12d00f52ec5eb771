#include "render/circle_points.h"

#include <cmath>
#include <cstdlib>

namespace qor::render {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int kFullTurn = 360;
constexpr double kMaxArcRadius = 1 << 24;

int wholeDegrees(double dy, double dx) {
    return static_cast<int>(std::atan2(dy, dx) * kDegreesPerRadian);
}

int turnBetween(int from, int to) {
    return reduceDegrees(to - from);
}

}  // namespace

int circleRadius(int cx, int cy, int x, int y) {
    const long long dx = static_cast<long long>(x) - cx;
    const long long dy = static_cast<long long>(y) - cy;
    if (dx == 0) return static_cast<int>(std::llabs(dy));
    if (dy == 0) return static_cast<int>(std::llabs(dx));
    return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

ArcThroughPoints arcThroughPoints(int x1, int y1, int x2, int y2, int x3, int y3) {
    ArcThroughPoints arc{};
    // Twice the signed area of the triangle; zero when the points are on a line.
    const long long d = 2LL * (static_cast<long long>(x1) * (static_cast<long long>(y2) - y3) +
                               static_cast<long long>(x2) * (static_cast<long long>(y3) - y1) +
                               static_cast<long long>(x3) * (static_cast<long long>(y1) - y2));
    if (d == 0) {
        arc.collinear = true;
        return arc;
    }
    const double s1 = static_cast<double>(x1) * x1 + static_cast<double>(y1) * y1;
    const double s2 = static_cast<double>(x2) * x2 + static_cast<double>(y2) * y2;
    const double s3 = static_cast<double>(x3) * x3 + static_cast<double>(y3) * y3;
    const double cx = (s1 * (y2 - y3) + s2 * (y3 - y1) + s3 * (y1 - y2)) / static_cast<double>(d);
    const double cy = (s1 * (x3 - x2) + s2 * (x1 - x3) + s3 * (x2 - x1)) / static_cast<double>(d);
    const double radius = std::hypot(x1 - cx, y1 - cy);
    // Points that are nearly on a line lie on a circle so large that its arc
    // between them differs from the straight line by less than a unit of the
    // page; such an arc is drawn like collinear points, which also keeps its
    // centre and radius within the integers.
    if (!(radius <= kMaxArcRadius && std::fabs(cx) <= 2 * kMaxArcRadius &&
          std::fabs(cy) <= 2 * kMaxArcRadius)) {
        arc.collinear = true;
        return arc;
    }
    arc.centreX = static_cast<int>(cx);
    arc.centreY = static_cast<int>(cy);
    arc.radius = static_cast<int>(radius);
    const int a1 = wholeDegrees(y1 - cy, x1 - cx);
    const int a2 = wholeDegrees(y2 - cy, x2 - cx);
    const int a3 = wholeDegrees(y3 - cy, x3 - cx);
    arc.startDegrees = a1;
    // Counter-clockwise when the second point comes first on the way round.
    const int toEnd = turnBetween(a1, a3);
    if (turnBetween(a1, a2) <= toEnd)
        arc.sweepDegrees = toEnd;
    else
        arc.sweepDegrees = toEnd - kFullTurn;
    return arc;
}

}  // namespace qor::render
