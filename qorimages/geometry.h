// Pixel-space geometry: points, normalised angles and the local frames in
// which the stroker computes end caps and mitre points. Results are kept to
// three decimals so that stroking is reproducible.
#pragma once

#include <cmath>
#include <vector>

namespace qor::images {

// x is the pixel column (0 = left), y the row (0 = first row of the file).
struct Point {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Point &, const Point &) = default;
};

using PointList = std::vector<Point>;

inline constexpr double kRound3Scale = 1000.0;
inline constexpr double kRoundingHalf = 0.5;

// floor(1000 v + 0.5) / 1000
inline double round3(double v) {
    return std::floor(kRound3Scale * v + kRoundingHalf) / kRound3Scale;
}
// floor(v + 0.5)
inline double roundHalfUp(double v) {
    return std::floor(v + kRoundingHalf);
}

// Radians in [0, 2pi); values within kAngleTolerance of 0 or 2pi become 0.
class Angle {
  public:
    Angle() = default;
    explicit Angle(double radians);
    double radians() const { return radians_; }
    bool isZero() const { return radians_ == 0.0; }
    bool isPi() const;

    static constexpr double kAngleTolerance = 0.001;

  private:
    double radians_ = 0.0;
};

// The angle from the positive x-axis to the vector (x, y).
Angle directionAngle(double x, double y);

// rotate(p + t1, theta) + t2, rounded to three decimals; inverse undoes it.
class PlaneTransform {
  public:
    PlaneTransform(Point t1, Angle theta, Point t2);
    // Origin at b, x-axis pointing from b towards c.
    static PlaneTransform localFrame(const Point &b, const Point &c);

    Point apply(const Point &p) const;
    Point inverse(const Point &p) const;

  private:
    Point t1_;
    double cos_;
    double sin_;
    Point t2_;
};

}  // namespace qor::images
