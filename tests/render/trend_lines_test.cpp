// The least-squares trend line and LOWESS smoothing.
#include "render/trend_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/data_sets.h"

namespace qor::render {
namespace {

// Marks a gap that can be filled from its neighbours. NaN is a different case: it is not filled
// and keeps lowess from smoothing.
constexpr float kMissing = core::kMissingValue;

TEST(TrendLines, LeastSquaresLine) {
    // The scattered row by hand: both means are 2.5, the products of the deviations sum to 4 and
    // the squares of x to 5, so the slope is 0.8 and the intercept 2.5 - 0.8 x 2.5 = 0.5. With
    // equal x values the level is the first y, 2, and not the mean, 5.
    const struct {
        const char *name;
        std::vector<float> xs, ys;
        double slope, intercept;
    } cases[] = {
        {"exact line", {1, 2, 3, 4}, {3, 5, 7, 9}, 2.0, 1.0},
        {"scattered", {1, 2, 3, 4}, {1, 3, 2, 4}, 0.8, 0.5},
        {"x values all equal: level at the first y", {5, 5, 5}, {2, 9, 4}, 0.0, 2.0},
        {"one point", {3}, {7}, 0.0, 7.0},
        // Large x values far from 0 keep their precision.
        {"far from the origin",
         {1e6f, 1e6f + 1, 1e6f + 2, 1e6f + 3},
         {5, 8, 11, 14},
         3.0,
         5.0 - 3e6},
    };
    for (const auto &c : cases) {
        const LineFit fit = leastSquaresLine(c.xs, c.ys);
        EXPECT_NEAR(fit.slope, c.slope, 1e-9) << c.name;
        // The tolerance is wider than for the slope because a slope error is multiplied by the
        // distance of the points from 0: at x = 1e6 an error of 1e-12 already moves the intercept
        // by 1e-6.
        EXPECT_NEAR(fit.intercept, c.intercept, 1e-6) << c.name;
    }
    // No points give a level line at 0 and no division by the count.
    const LineFit empty = leastSquaresLine({}, {});
    EXPECT_EQ(empty.slope, 0.0);
    EXPECT_EQ(empty.intercept, 0.0);
}

TEST(TrendLines, TrendSegmentCrossesTheAxisWindow) {
    // The line y = 2x + 1 taken at both ends of the window: 2 x 0.5 + 1 = 2 and 2 x 3.5 + 1 = 8.
    const TrendSegment s = trendSegment({2.0, 1.0}, 0.5f, 3.5f);
    EXPECT_FLOAT_EQ(s.x0, 0.5f);
    EXPECT_FLOAT_EQ(s.y0, 2.0f);
    EXPECT_FLOAT_EQ(s.x1, 3.5f);
    EXPECT_FLOAT_EQ(s.y1, 8.0f);
}

TEST(TrendLines, MissingValuesTakeTheMeanOfTheirNeighbours) {
    // Gaps at the ends copy the only neighbour they have. Both gaps in the middle take (2 + 8) / 2
    // = 5; a run is not interpolated step by step to 4 and 6.
    std::vector<float> v = {kMissing, 2, kMissing, kMissing, 8, kMissing};
    ASSERT_TRUE(fillMissing(v));
    EXPECT_EQ(v, (std::vector<float>{2, 2, 5, 5, 8, 8}));
    // Without a single known value the call reports false and leaves the vector as it was.
    std::vector<float> none = {kMissing, kMissing};
    EXPECT_FALSE(fillMissing(none));
    EXPECT_TRUE(core::isMissingValue(none[0]));
}

// The x values 1 to n, so index i holds x = i + 1; the tests below rely on this when they pick a
// point.
std::vector<float> ramp(int n) {
    std::vector<float> xs(n);
    for (int i = 0; i < n; ++i) xs[i] = static_cast<float>(i + 1);
    return xs;
}

// A weighted local line through points of one line is that line whatever the weights, so only
// rounding may separate the results.
TEST(TrendLines, LowessReproducesALine) {
    const std::vector<float> xs = ramp(12);
    std::vector<float> ys;
    for (float x : xs) ys.push_back(2 * x + 1);
    const LowessResult r = lowess(xs, ys);
    ASSERT_TRUE(r.smoothed);
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(r.ys[i], ys[i], 1e-4) << i;
}

TEST(TrendLines, LowessFirstFitUsesTricubeWeightsOfTheNearestPoints) {
    // Ten points of y = x^2: the neighbourhood of x = 5 holds six points,
    // reaching 3 units; the weights are symmetric there, so the local line at
    // the centre is the weighted mean.
    const std::vector<float> xs = ramp(10);
    std::vector<float> ys;
    for (float x : xs) ys.push_back(x * x);
    // The braces hold the share of points in a neighbourhood and the number of robustness passes.
    // 0.667 x 10 is cut to 6 points, and 0 passes leave the first fit as it is.
    const LowessResult r = lowess(xs, ys, {0.667, 0});
    ASSERT_TRUE(r.smoothed);
    // Tricube weight (1 - (d / 3)^3)^3 for the distances 1 and 2. At distance 3 it is 0, so the
    // sixth point adds nothing to the mean.
    const double w1 = std::pow(1.0 - 1.0 / 27.0, 3.0);
    const double w2 = std::pow(1.0 - 8.0 / 27.0, 3.0);
    const double expected = (25.0 + (16.0 + 36.0) * w1 + (9.0 + 49.0) * w2) / (1 + 2 * w1 + 2 * w2);
    EXPECT_NEAR(r.ys[4], expected, 1e-4);
}

TEST(TrendLines, LowessRobustnessDiscountsAnOutlier) {
    const std::vector<float> xs = ramp(20);
    std::vector<float> ys;
    for (float x : xs) ys.push_back(2 * x + 1 + 0.25f * std::sin(3.0f * x));
    // Index 9 is x = 10, where the line stands at 21.
    ys[9] = 200.0f;
    const LowessResult plain = lowess(xs, ys, {0.667, 0});
    const LowessResult robust = lowess(xs, ys);
    ASSERT_TRUE(robust.smoothed);
    // Neighbours on both sides of the outlier: without robustness passes it drags them more than 5
    // off the line, with them they stay near the ripple of 0.25.
    for (int i : {6, 8, 10, 12}) {
        const double line = 2.0 * xs[i] + 1.0;
        EXPECT_GT(std::fabs(plain.ys[i] - line), 5.0) << i;
        EXPECT_LT(std::fabs(robust.ys[i] - line), 0.5) << i;
    }
    // The outlier itself is smoothed towards the line.
    EXPECT_LT(std::fabs(robust.ys[9] - 21.0), 1.0);
}

TEST(TrendLines, LowessLeavesPointsItCannotSmooth) {
    // Three points are the fewest that can be smoothed at the default share: 0.667 x 3 = 2.001
    // still gives two points per neighbourhood, 0.667 x 2 = 1.334 does not.
    const struct {
        const char *name;
        std::vector<float> xs, ys;
        bool smoothed;
    } cases[] = {
        {"one point", {1}, {4}, false},
        {"two points: 0.667 x 2 is below 2", {1, 2}, {4, 6}, false},
        {"three points", {1, 2, 3}, {4, 6, 5}, true},
        {"x values all coincide", {2, 2, 2, 2}, {1, 2, 3, 4}, false},
        {"nothing to fill from", {1, 2, 3}, {kMissing, kMissing, kMissing}, false},
        {"a value that is no number", {1, 2, 3, 4}, {1, NAN, 3, 4}, false},
    };
    for (const auto &c : cases) {
        const LowessResult r = lowess(c.xs, c.ys);
        EXPECT_EQ(r.smoothed, c.smoothed) << c.name;
        ASSERT_EQ(r.ys.size(), c.ys.size()) << c.name;
        // An unsmoothed result returns the y values it was given. Rows that begin with a gap are
        // left out of this check.
        if (!c.smoothed && !core::isMissingValue(c.ys[0])) {
            for (std::size_t i = 0; i < c.ys.size(); ++i) {
                // NaN is unequal even to itself, so it cannot be compared.
                if (!std::isnan(c.ys[i])) {
                    EXPECT_EQ(r.ys[i], c.ys[i]) << c.name;
                }
            }
        }
    }
    // Gaps are filled before smoothing, also when too few points remain.
    const float xs[] = {1, kMissing};
    const float ys[] = {kMissing, 6};
    const LowessResult filled = lowess(xs, ys);
    EXPECT_FALSE(filled.smoothed);
    EXPECT_EQ(filled.xs, (std::vector<float>{1, 1}));
    EXPECT_EQ(filled.ys, (std::vector<float>{6, 6}));
}

TEST(TrendLines, LowessKeepsEachSmoothedValueWithItsPoint) {
    const std::vector<float> xs = ramp(10);
    std::vector<float> ys;
    for (float x : xs) ys.push_back(x * x);
    const LowessResult ordered = lowess(xs, ys);
    const std::vector<int> order = {3, 9, 0, 5, 1, 8, 2, 7, 4, 6};
    std::vector<float> sx, sy;
    for (int i : order) {
        sx.push_back(xs[i]);
        sy.push_back(ys[i]);
    }
    // Results come back in the order of the input, not sorted by x: place k of the shuffled series
    // is point order[k] of the ordered one.
    const LowessResult shuffled = lowess(sx, sy);
    for (std::size_t k = 0; k < order.size(); ++k)
        EXPECT_FLOAT_EQ(shuffled.ys[k], ordered.ys[order[k]]) << k;
}

TEST(TrendLines, LowessFillsAMissingValueBeforeSmoothing) {
    const std::vector<float> xs = ramp(8);
    std::vector<float> ys;
    for (float x : xs) ys.push_back(3 * x);
    ys[4] = kMissing;
    const LowessResult r = lowess(xs, ys);
    ASSERT_TRUE(r.smoothed);
    EXPECT_NEAR(r.ys[4], 15.0, 1e-4);  // the mean of 12 and 18 lies on the line
}

TEST(TrendLines, LowessWithADeltaFitsFewPointsAndInterpolatesTheRest) {
    // A wavy series of 3000 points spanning 100, fitted everywhere and at
    // about 100 places: the curves agree within a quarter of a percent.
    const std::vector<float> xs = ramp(3000);
    std::vector<float> ys;
    for (float x : xs) ys.push_back(std::sin(x / 400.0f) * 50.0f + 0.5f * std::sin(7.0f * x));
    const LowessResult exact = lowess(xs, ys);
    // The delta of 30 is in x units; over a range of 2999 it leaves about 100 fitted places.
    const LowessResult spaced = lowess(xs, ys, {0.667, 3, 30.0});
    ASSERT_TRUE(spaced.smoothed);
    // ASSERT stops at the first point that is off, which avoids up to 3000 messages.
    for (std::size_t i = 0; i < xs.size(); ++i) ASSERT_NEAR(spaced.ys[i], exact.ys[i], 0.25) << i;
    // Points tied in x share one fit, also without a delta.
    const float tx[] = {1, 2, 2, 3, 4, 5}, ty[] = {1, 2, 4, 3, 5, 6};
    const LowessResult ties = lowess(tx, ty, {0.667, 0, 0.0});
    EXPECT_EQ(ties.ys[1], ties.ys[2]);
}

}  // namespace
}  // namespace qor::render
