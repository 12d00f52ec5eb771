// Page fitting and the mapping between virtual and device coordinates.
#include "kernel/kernel_coordinates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "kernel/kernel_state.h"

namespace qor::kernel {

namespace N = device::NumCap;

namespace {

constexpr std::int64_t kHalfScale = kVirtualMax / 2;

// Caps the upper end at kVirtualMax; negative values pass through, bounded only by the 32-bit
// range.
std::int32_t limit(std::int64_t v) {
    return v >= kVirtualMax ? kVirtualMax : toCoordinate(v);
}

// Gives a fitted size the direction of the viewport, so one whose top lies below its bottom stays
// flipped.
double signedLike(double magnitude, double sign) {
    return sign < 0 ? -magnitude : magnitude;
}

void recomputeExtents(KernelState &s) {
    s.xExt = toCoordinate(static_cast<std::int64_t>(s.right) - s.left);
    s.yExt = toCoordinate(static_cast<std::int64_t>(s.top) - s.bottom);
}

}  // namespace

std::int32_t toCoordinate(double value) {
    // NaN is the one value unequal to itself, and clamping would not remove it.
    if (!(value == value)) return 0;
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // Clamping happens while the value is still a double, because converting one outside the
    // 32-bit range is undefined.
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), kLow, kHigh));
}

std::int32_t toCoordinate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void kernelResetFittedArea() {
    KernelState &s = kernelState();
    s.left = cap(s, N::lv);
    s.right = cap(s, N::rv);
    s.bottom = cap(s, N::bv);
    s.top = cap(s, N::tv);
    recomputeExtents(s);
}

void kernelFitPage(double ratio) {
    KernelState &s = kernelState();
    const double aspect = s.caps->pixelAspect;
    // Leaves the area of the previous fit in place and avoids dividing by zero.
    if (ratio == 0.0 || aspect == 0.0) return;
    const double r = ratio / aspect;
    // Starting from the whole viewport keeps repeated fits from building on each other.
    kernelResetFittedArea();
    const double lv = cap(s, N::lv), rv = cap(s, N::rv);
    const double bv = cap(s, N::bv), tv = cap(s, N::tv);
    if (cap(s, N::vs) == 1) {
        const double vw = rv - lv + 1;
        const double vh = tv - bv + 1;
        if (vw == 0) return;
        const double d = std::fabs(vh / vw);
        // A page flatter than the viewport keeps the full width and is centred vertically. With x
        // 0 to 999, y 0 to 799 and r 0.5, d is 0.8 and h is 500, so bottom is 150 and top 650.
        if (r < d) {
            const double h = signedLike(std::fabs(std::trunc(vw * r)), vh);
            s.bottom = toCoordinate((vh - h) / 2 + bv);
            s.top = toCoordinate((vh + h) / 2 + bv);
        } else if (r > d) {
            const double w = signedLike(std::fabs(std::trunc(vh / r)), vw);
            s.left = toCoordinate((vw - w) / 2 + lv);
            s.right = toCoordinate((vw + w) / 2 + lv);
        }
    } else {
        // Without centring, the full height is kept and the width follows from it, measured from
        // the left edge and not limited to rv.
        s.right = toCoordinate(s.left +
                               std::fabs(std::trunc((static_cast<double>(s.top) - s.bottom) / r)));
    }
    recomputeExtents(s);
}

DevicePoint kernelToDevice(std::int32_t x, std::int32_t y) {
    const KernelState &s = kernelState();
    // The product needs 64 bits, and the added half scale rounds non-negative products to the
    // nearest unit.
    const std::int64_t xd = (static_cast<std::int64_t>(x) * s.xExt + kHalfScale) / kVirtualMax;
    const std::int64_t yd = (static_cast<std::int64_t>(y) * s.yExt + kHalfScale) / kVirtualMax;
    return DevicePoint{limit(xd + s.left), limit(yd + s.bottom)};
}

DevicePoint kernelFromDevice(std::int32_t xd, std::int32_t yd) {
    const KernelState &s = kernelState();
    // A zero extent has no inverse, so its coordinate is given as 0.
    const std::int64_t x =
        s.xExt == 0 ? 0 : (static_cast<std::int64_t>(xd) - s.left) * kVirtualMax / s.xExt;
    const std::int64_t y =
        s.yExt == 0 ? 0 : (static_cast<std::int64_t>(yd) - s.bottom) * kVirtualMax / s.yExt;
    return DevicePoint{limit(x), limit(y)};
}

FittedArea kernelFittedArea() {
    const KernelState &s = kernelState();
    return FittedArea{s.left, s.right, s.bottom, s.top};
}

}  // namespace qor::kernel
