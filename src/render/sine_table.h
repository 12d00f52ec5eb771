// Whole-degree sines and cosines. Every angle of the drawing layer is a whole
// number of degrees, so a 91-entry table of the first quadrant answers every
// sine by symmetry and no trigonometric function runs while a chart is drawn.
#pragma once

#include <array>
#include <cstdint>

namespace qor::render {

inline constexpr int kSineTableSize = 91;

namespace sine_detail {

inline constexpr long double kPi = 3.14159265358979323846264338327950288L;

// Taylor series of sin on [0, pi/2] in extended precision, so that the table
// holds the nearest doubles (sin 30 is exactly one half).
constexpr long double sineSeries(long double x) {
    constexpr int kTerms = 24;
    long double term = x;
    long double sum = x;
    for (int k = 1; k < kTerms; ++k) {
        term *= -x * x / ((2.0L * k) * (2.0L * k + 1.0L));
        sum += term;
    }
    return sum;
}

constexpr std::array<double, kSineTableSize> makeSineTable() {
    std::array<double, kSineTableSize> table{};
    for (int degree = 0; degree < kSineTableSize; ++degree)
        table[degree] = static_cast<double>(sineSeries(degree * kPi / 180.0L));
    table[kSineTableSize - 1] = 1.0;
    return table;
}

}  // namespace sine_detail

// sin(d) for d = 0..90 degrees.
inline constexpr std::array<double, kSineTableSize> kSineTable = sine_detail::makeSineTable();

// Brings any whole-degree angle into 0..359.
constexpr int reduceDegrees(int degrees) {
    int reduced = degrees % 360;
    return reduced < 0 ? reduced + 360 : reduced;
}

double isin(int degrees);
double icos(int degrees);
// trunc(r sin a) and trunc(r cos a).
std::int32_t rsin(std::int32_t r, int degrees);
std::int32_t rcos(std::int32_t r, int degrees);

}  // namespace qor::render
