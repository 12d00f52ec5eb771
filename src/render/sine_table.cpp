// Whole-degree sines by quadrant symmetry from the first-quadrant table.
#include "render/sine_table.h"

namespace qor::render {

namespace {
constexpr int kQuarter = 90;
constexpr int kHalf = 180;
constexpr int kThreeQuarters = 270;
constexpr int kFull = 360;
}  // namespace

double isin(int degrees) {
    // Reducing first keeps every index below within 0..90: 210 takes the third branch and gives
    // -kSineTable[30], or -0.5.
    int a = reduceDegrees(degrees);
    if (a <= kQuarter) return kSineTable[a];
    if (a <= kHalf) return kSineTable[kHalf - a];
    if (a <= kThreeQuarters) return -kSineTable[a - kHalf];
    return -kSineTable[kFull - a];
}

double icos(int degrees) {
    // Reducing before adding the quarter turn keeps the sum at most 449, so angles near the int
    // limit cannot overflow.
    return isin(reduceDegrees(degrees) + kQuarter);
}

std::int32_t rsin(std::int32_t r, int degrees) {
    return static_cast<std::int32_t>(r * isin(degrees));
}

std::int32_t rcos(std::int32_t r, int degrees) {
    return static_cast<std::int32_t>(r * icos(degrees));
}

}  // namespace qor::render
