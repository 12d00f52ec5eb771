#include "render/trend_lines.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/data_sets.h"

namespace qor::render {

namespace {

// Neighbourhoods hold at least two points.
constexpr int kMinNeighbours = 2;
// Guards the truncation of fraction x n against the fraction's own rounding.
constexpr double kCountGuard = 1e-7;
// Robustness weights vanish at six median absolute residuals.
constexpr double kResidualCut = 6.0;
// Residuals this small against their mean leave nothing to reweight.
constexpr double kNegligibleScale = 1e-7;
// A neighbourhood whose x values spread less than this share of the whole
// range fits a constant instead of a line.
constexpr double kFlatSpread = 1e-3;

double cube(double v) {
    return v * v * v;
}

double tricube(double u) {
    return u >= 1.0 ? 0.0 : cube(1.0 - cube(u));
}

double bisquare(double u) {
    if (u >= 1.0) return 0.0;
    const double s = 1.0 - u * u;
    return s * s;
}

double median(std::vector<double> v) {
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + mid, v.end());
    const double upper = v[mid];
    if (v.size() % 2 == 1) return upper;
    const double lower = *std::max_element(v.begin(), v.begin() + mid);
    return (lower + upper) / 2.0;
}

// The locally weighted fit at point i of the x-sorted points, from the
// neighbourhood [left, left + q) widened by the points tied with its ends.
// Returns false when every weight is zero.
bool localFit(const std::vector<double> &x, const std::vector<double> &y,
              const std::vector<double> &robust, int i, int left, int q, double range,
              double &fit) {
    const int n = static_cast<int>(x.size());
    const double h = std::max(x[i] - x[left], x[left + q - 1] - x[i]);
    int first = left, last = left + q - 1;
    while (first > 0 && x[i] - x[first - 1] <= h) --first;
    while (last + 1 < n && x[last + 1] - x[i] <= h) ++last;

    double sum = 0.0, sx = 0.0, sy = 0.0;
    std::vector<double> w(static_cast<std::size_t>(last - first + 1));
    for (int j = first; j <= last; ++j) {
        const double d = std::fabs(x[j] - x[i]);
        const double near = h > 0.0 ? tricube(d / h) : (d == 0.0 ? 1.0 : 0.0);
        const double wj = near * robust[j];
        w[j - first] = wj;
        sum += wj;
        sx += wj * x[j];
        sy += wj * y[j];
    }
    if (!(sum > 0.0)) return false;
    const double mx = sx / sum, my = sy / sum;
    double sxx = 0.0, sxy = 0.0;
    for (int j = first; j <= last; ++j) {
        const double dx = x[j] - mx;
        sxx += w[j - first] * dx * dx;
        sxy += w[j - first] * dx * (y[j] - my);
    }
    fit = my;
    if (std::sqrt(sxx / sum) > kFlatSpread * range) fit += sxy / sxx * (x[i] - mx);
    return true;
}

// One pass over the sorted points: the fitted value of each. Points within
// delta of the last fitted one are interpolated between fitted points; the
// points tied with a fitted one share its fit.
void fitAll(const std::vector<double> &x, const std::vector<double> &y,
            const std::vector<double> &robust, int q, double range, double delta,
            std::vector<double> &fits) {
    const int n = static_cast<int>(x.size());
    int left = 0;
    int last = -1;
    for (int i = 0; i < n;) {
        // Slide the window right while that brings its far end nearer.
        while (left + q < n && x[i] - x[left] > x[left + q] - x[i]) ++left;
        double fit;
        fits[i] = localFit(x, y, robust, i, left, q, range, fit) ? fit : y[i];
        for (int j = last + 1; j < i; ++j) {
            const double share = (x[j] - x[last]) / (x[i] - x[last]);
            fits[j] = fits[last] + share * (fits[i] - fits[last]);
        }
        last = i;
        int next = i + 1;
        while (next < n && x[next] <= x[last] + delta) {
            if (x[next] == x[last]) {
                fits[next] = fits[last];
                last = next;
            }
            ++next;
        }
        // The point before the first one beyond delta is the next to fit.
        i = std::max(last + 1, next - 1);
    }
}

}  // namespace

LineFit leastSquaresLine(std::span<const float> xs, std::span<const float> ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    LineFit fit;
    if (n == 0) return fit;
    double mx = 0.0, my = 0.0, sxx = 0.0, sxy = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double dx = xs[k] - mx;
        mx += dx / static_cast<double>(k + 1);
        my += (ys[k] - my) / static_cast<double>(k + 1);
        sxx += dx * (xs[k] - mx);
        sxy += dx * (ys[k] - my);
    }
    if (sxx > 0.0) {
        fit.slope = sxy / sxx;
        fit.intercept = my - fit.slope * mx;
    } else {
        fit.intercept = ys[0];
    }
    return fit;
}

TrendSegment trendSegment(const LineFit &fit, float windowLow, float windowHigh) {
    const auto at = [&](float x) { return static_cast<float>(fit.slope * x + fit.intercept); };
    return {windowLow, at(windowLow), windowHigh, at(windowHigh)};
}

bool fillMissing(std::vector<float> &values) {
    const int n = static_cast<int>(values.size());
    std::vector<int> previous(values.size(), -1);
    int last = -1;
    for (int i = 0; i < n; ++i) {
        if (!core::isMissingValue(values[i])) last = i;
        previous[i] = last;
    }
    if (last < 0) return false;
    int next = -1;
    for (int i = n - 1; i >= 0; --i) {
        if (!core::isMissingValue(values[i])) {
            next = i;
            continue;
        }
        const int p = previous[i];
        if (p >= 0 && next >= 0)
            values[i] = static_cast<float>((static_cast<double>(values[p]) + values[next]) / 2.0);
        else
            values[i] = values[p >= 0 ? p : next];
    }
    return true;
}

LowessResult lowess(std::span<const float> xs, std::span<const float> ys,
                    const LowessParameters &parameters) {
    const std::size_t count = std::min(xs.size(), ys.size());
    LowessResult r;
    r.xs.assign(xs.begin(), xs.begin() + count);
    r.ys.assign(ys.begin(), ys.begin() + count);
    const bool filled = fillMissing(r.xs) && fillMissing(r.ys);
    const int n = static_cast<int>(count);
    if (!filled || n < kMinNeighbours || parameters.fraction * n < kMinNeighbours) return r;
    const auto finite = [](float v) { return std::isfinite(v); };
    if (!std::all_of(r.xs.begin(), r.xs.end(), finite) ||
        !std::all_of(r.ys.begin(), r.ys.end(), finite))
        return r;

    // Work on the points in x order; the smoothed values go back to theirs.
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return r.xs[a] < r.xs[b]; });
    std::vector<double> x(count), y(count);
    for (std::size_t k = 0; k < count; ++k) {
        x[k] = r.xs[order[k]];
        y[k] = r.ys[order[k]];
    }
    const double range = x.back() - x.front();
    if (!(range > 0.0)) return r;

    const int q =
        std::clamp(static_cast<int>(parameters.fraction * n + kCountGuard), kMinNeighbours, n);
    std::vector<double> robust(count, 1.0), fits(count), residuals(count);
    for (int iteration = 0;; ++iteration) {
        fitAll(x, y, robust, q, range, std::max(parameters.delta, 0.0), fits);
        if (iteration >= parameters.iterations) break;
        double mean = 0.0;
        for (std::size_t k = 0; k < count; ++k) {
            residuals[k] = std::fabs(y[k] - fits[k]);
            mean += residuals[k];
        }
        mean /= n;
        const double cut = kResidualCut * median(residuals);
        if (cut < kNegligibleScale * mean || !(cut > 0.0)) break;
        for (std::size_t k = 0; k < count; ++k) robust[k] = bisquare(residuals[k] / cut);
    }
    for (std::size_t k = 0; k < count; ++k) r.ys[order[k]] = static_cast<float>(fits[k]);
    r.smoothed = true;
    return r;
}

}  // namespace qor::render
