#include "render/smooth_curve.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace qor::render {

namespace {

constexpr int kMaxCurveSetting = 1000;
constexpr int kPermille = 1000;

// Control points are held within this bound, far outside any viewport, so
// that the spline's integer arithmetic cannot overflow.
constexpr double kCoordinateLimit = 1 << 30;

// Every segment is sampled at t = k / 20 in thousandths.
constexpr std::int64_t kStepThousandths = kPermille / kCurveSteps;
// A product in millionths back to thousandths rounds up above half a unit.
constexpr std::int64_t kRoundingHalf = 500;

// Samples after this one take the number of the next control entry when the
// two entries belong to different points.
constexpr int kAttributionSwitch = 10;

// Copies added around the entries: two of the first point in front, two of
// the last entry at the end.
constexpr int kLeadingCopies = 2;
constexpr int kTrailingCopies = 2;
constexpr int kSplineOrder = 4;

int toVirtual(double v) {
    if (!(v > -kCoordinateLimit)) v = -kCoordinateLimit;
    if (!(v < kCoordinateLimit)) v = kCoordinateLimit;
    return static_cast<int>(v);
}

int sign(int v) {
    return (v > 0) - (v < 0);
}

std::int64_t rescale(std::int64_t v) {
    return v / kPermille + (v % kPermille > kRoundingHalf ? 1 : 0);
}

// One coordinate of the uniform cubic B-spline over q0..q3 at u thousandths.
int splineAt(std::int64_t q0, std::int64_t q1, std::int64_t q2, std::int64_t q3, std::int64_t u) {
    const std::int64_t a = (3 * (q1 - q2) - q0 + q3) / 6;
    const std::int64_t b = (q0 - 2 * q1 + q2) / 2;
    const std::int64_t c = (q2 - q0) / 2;
    const std::int64_t d = (4 * q1 + q0 + q2) / 6;
    std::int64_t v = a * u;
    v = rescale(v) + b;
    v *= u;
    v = rescale(v) + c;
    v *= u;
    return static_cast<int>(rescale(v) + d);
}

}  // namespace

int curveSetting(const char *text) {
    if (text == nullptr) return kDefaultCurveSetting;
    const char *end = text + std::strlen(text);
    int value = 0;
    const auto r = std::from_chars(text, end, value);
    if (text == end || r.ec != std::errc() || r.ptr != end || value < 0 || value > kMaxCurveSetting)
        return kDefaultCurveSetting;
    return value;
}

std::vector<ControlEntry> controlList(std::span<const float> xs, std::span<const float> ys,
                                      int direction, int setting, const CurveFrame &frame) {
    const int n = static_cast<int>(std::min(xs.size(), ys.size()));
    std::vector<ControlEntry> list;
    if (n == 0) return list;
    const bool alongX = direction == CurveDirection::CategoriesAlongX;
    const std::int64_t extent = alongX ? frame.viewportWidth : frame.viewportHeight;
    const int spread = static_cast<int>(extent / n * setting / kPermille);
    const int sx = alongX ? spread : 0, sy = alongX ? 0 : spread;

    std::vector<ControlEntry> points(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        points[i] = {toVirtual(xs[i] * frame.sx + frame.ox), toVirtual(ys[i] * frame.sy + frame.oy),
                     i + 1};

    list.reserve(static_cast<std::size_t>(3 * n + kLeadingCopies + kTrailingCopies));
    list.push_back(points[0]);
    list.push_back(points[0]);
    list.push_back(points[0]);
    int previous = 0;
    for (int i = 1; i < n; ++i) {
        const ControlEntry &p = points[i - 1];
        const int d = alongX ? sign(points[i].y - p.y) : sign(points[i].x - p.x);
        if (i >= 2) {
            if (d == previous) {
                list.push_back({p.x, p.y, i});
                list.push_back({p.x, p.y, i + 1});
            } else {
                list.push_back({p.x - sx, p.y - sy, i});
                list.push_back({p.x, p.y, i});
                list.push_back({p.x + sx, p.y + sy, i + 1});
            }
        }
        if (i == n - 1) list.push_back(points[n - 1]);
        previous = d;
    }
    // The first point as first written belongs to the entry after it.
    if (list.size() > kLeadingCopies + 1)
        list[kLeadingCopies].point = list[kLeadingCopies + 1].point;
    const ControlEntry last = list.back();
    for (int k = 0; k < kTrailingCopies; ++k) list.push_back(last);
    return list;
}

std::vector<CurveSegment> smoothCurve(std::span<const float> xs, std::span<const float> ys,
                                      int direction, int setting, const CurveFrame &frame) {
    const std::vector<ControlEntry> list = controlList(xs, ys, direction, setting, frame);
    std::vector<CurveSegment> segments;
    if (list.size() < kSplineOrder) return segments;
    const bool hits = frame.sx != 0.0 && frame.sy != 0.0;
    for (std::size_t j = 0; j + kSplineOrder <= list.size(); ++j) {
        const ControlEntry &q0 = list[j], &q1 = list[j + 1], &q2 = list[j + 2], &q3 = list[j + 3];
        CurveSegment segment{};
        segment.point = q0.point;
        for (int k = 0; k < kCurveSteps; ++k) {
            const std::int64_t u = k * kStepThousandths;
            segment.steps[k] = {splineAt(q0.x, q1.x, q2.x, q3.x, u),
                                splineAt(q0.y, q1.y, q2.y, q3.y, u)};
        }
        if (hits) {
            for (int p = 0; p + 1 < kCurveSteps; ++p) {
                const CurvePoint &a = segment.steps[p], &b = segment.steps[p + 1];
                if (a.x == b.x && a.y == b.y) continue;
                const int point =
                    q0.point != q1.point && p > kAttributionSwitch ? q1.point : q0.point;
                segment.hits.push_back({(a.x - frame.ox) / frame.sx, (a.y - frame.oy) / frame.sy,
                                        (b.x - frame.ox) / frame.sx, (b.y - frame.oy) / frame.sy,
                                        point});
            }
        }
        segments.push_back(std::move(segment));
    }
    return segments;
}

}  // namespace qor::render
