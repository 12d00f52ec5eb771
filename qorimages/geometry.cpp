// Pixel-space geometry.
#include "geometry.h"

#include <cmath>
#include <numbers>

namespace qor::images {

namespace {
// Normalises angles and maps points between pixel space and a shifted, turned frame. A transform
// takes its sine and cosine once, and apply() and inverse() both reuse them.
constexpr double kFullTurn = 2.0 * std::numbers::pi;
}  // namespace

Angle::Angle(double radians) {
    double r = std::fmod(radians, kFullTurn);
    if (r < 0) r += kFullTurn;
    // isZero() compares exactly, so values near either end snap to 0: 0.0005 does, and so does
    // 6.2830.
    if (r < kAngleTolerance || kFullTurn - r < kAngleTolerance) r = 0.0;
    radians_ = r;
}

bool Angle::isPi() const {
    return std::fabs(radians_ - std::numbers::pi) < kAngleTolerance;
}

Angle directionAngle(double x, double y) {
    return Angle(std::atan2(y, x));
}

PlaneTransform::PlaneTransform(Point t1, Angle theta, Point t2)
    : t1_(t1), cos_(std::cos(theta.radians())), sin_(std::sin(theta.radians())), t2_(t2) {}

PlaneTransform PlaneTransform::localFrame(const Point &b, const Point &c) {
    Angle direction = directionAngle(c.x - b.x, c.y - b.y);
    // Turning by the negated direction lays c on the positive x-axis: b = (1, 1) and c = (1, 3)
    // map c to (2, 0).
    return PlaneTransform({-b.x, -b.y}, Angle(-direction.radians()), {0.0, 0.0});
}

Point PlaneTransform::apply(const Point &p) const {
    double x = p.x + t1_.x;
    double y = p.y + t1_.y;
    return {round3(x * cos_ - y * sin_ + t2_.x), round3(x * sin_ + y * cos_ + t2_.y)};
}

Point PlaneTransform::inverse(const Point &p) const {
    double x = p.x - t2_.x;
    double y = p.y - t2_.y;
    return {round3(x * cos_ + y * sin_ - t1_.x), round3(-x * sin_ + y * cos_ - t1_.y)};
}

}  // namespace qor::images
