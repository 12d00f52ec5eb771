// Lines fitted to the points of a series: the least-squares trend line of
// style 4 and the LOWESS smoothing of style 11 (locally weighted linear
// regression with tricube neighbourhood weights and bisquare robustness
// iterations). Inputs and results are in axis units.
#pragma once

#include <span>
#include <vector>

namespace qor::render {

// y = slope x + intercept.
struct LineFit {
    double slope = 0.0;
    double intercept = 0.0;
};

// The least-squares line through the points of one run (none missing), from
// running means, which keep their precision for long runs and large values.
// When the x values do not vary the line is horizontal at the first y; no
// points give the line y = 0.
LineFit leastSquaresLine(std::span<const float> xs, std::span<const float> ys);

// The trend line drawn across the axis-0 window from low to high.
struct TrendSegment {
    float x0, y0, x1, y1;
};
TrendSegment trendSegment(const LineFit &fit, float windowLow, float windowHigh);

// Replaces every missing value by the mean of the nearest present values on
// either side (by the one side there is at the ends). Returns false, leaving
// the values as they were, when none is present.
bool fillMissing(std::vector<float> &values);

// The share of the points in each neighbourhood and the number of
// robustness iterations after the first fit; style 11 uses the defaults.
// With a delta above 0 a point within delta (along x) of the last fitted
// point gets no fit of its own but the straight line between the fitted
// points on either side, so that a long series costs a bounded number of
// fits; with 0 every point is fitted.
struct LowessParameters {
    double fraction = 0.667;
    int iterations = 3;
    double delta = 0.0;
};

struct LowessResult {
    std::vector<float> xs, ys;
    bool smoothed = false;  // false: the points with their gaps filled, unsmoothed
};

// Smooths the points of a series. Missing x or y values are first filled
// (fillMissing); with fewer than 2 points, a fraction that leaves fewer than
// 2 points per neighbourhood, x values that all coincide, values that are
// not finite or nothing left to fill from, the points come back unsmoothed. Points need not be
// ordered by x; each smoothed y stays with its point.
LowessResult lowess(std::span<const float> xs, std::span<const float> ys,
                    const LowessParameters &parameters = {});

}  // namespace qor::render
