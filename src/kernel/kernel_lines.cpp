// Moves, lines, polyline batching, thick lines and software dashes.
#include "kernel/kernel_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kernel/kernel_attributes.h"
#include "kernel/kernel_coordinates.h"
#include "kernel/kernel_polygons.h"
#include "kernel/kernel_state.h"

namespace qor::kernel {

namespace N = device::NumCap;
namespace S = device::StrCap;

namespace {

constexpr int kSoftwareDashes = 2;
constexpr int kMinimumGroup = 2;  // a group is its start point and one more
constexpr double kCloseRatioLow = 0.5, kCloseRatioHigh = 2.0;
constexpr double kCloseStep = 1.5;
constexpr std::int32_t kThickLineCorners = 4;

// The attributes a polyline carries, sent when it begins.
constexpr int kPolylineAttributes[] = {Attribute::LineColour, Attribute::Device2,
                                       Attribute::LineStyle,  Attribute::LineWidth,
                                       Attribute::Device5,    Attribute::Device11};

bool sendCounted(int attribute, bool solidStyle) {
    if (attribute == Attribute::LineStyle && solidStyle) return sendAttributeValue(attribute, 0);
    return sendAttribute(attribute);
}

// Largest group of points (start plus buffered) that one pb..pe carries.
int groupSize(const KernelState &s) {
    const int mp = cap(s, N::mp);
    return std::clamp(mp, kMinimumGroup, kMaxPoints);
}

// Thick line: the segment P-Q as a polygon of half-width th.
void thickSegment(KernelState &s, DevicePoint p, DevicePoint q) {
    const std::int32_t th = std::min(cap(s, N::th), kVirtualMax);
    const double dx = static_cast<double>(q.x) - p.x;
    const double dy = static_cast<double>(q.y) - p.y;
    DevicePoint o{};
    if (dx == 0) {
        o = {th, 0};
    } else if (dy == 0) {
        o = {0, th};
    } else {
        const double length = std::hypot(dx, dy);
        o = {toCoordinate(std::round(-th * dy / length)),
             toCoordinate(std::round(th * dx / length))};
    }
    auto plus = [](std::int32_t a, std::int32_t b) {
        return toCoordinate(static_cast<std::int64_t>(a) + b);
    };
    const std::int32_t qx0 = plus(q.x, -o.x), qy0 = plus(q.y, -o.y);
    sendFillAsLineColour();
    sendIntegers(S::gb, {kThickLineCorners, 0, 0, 0});
    sendIntegers(S::gs, {qx0, qy0, 0, 0});
    sendIntegers(S::gs, {plus(q.x, o.x), plus(q.y, o.y), 0, 0});
    sendIntegers(S::gs, {plus(p.x, o.x), plus(p.y, o.y), 0, 0});
    sendIntegers(S::gs, {plus(p.x, -o.x), plus(p.y, -o.y), 0, 0});
    sendIntegers(S::ge, {qx0, qy0, 0, 0});
}

// The non-dashed line step in device coordinates.
void lineToDevice(KernelState &s, DevicePoint p) {
    if (s.mode == KernelMode::Polygon) {
        addPolygonVertex(p);
    } else {
        if (s.mode == KernelMode::Idle) {
            if (!s.deviceValid || !(s.device == s.requested))
                kernelDeviceMove(s.requested.x, s.requested.y);
            beginPolyline(false);
        }
        addPolylinePoint(p);
        setMode(s, KernelMode::Polyline);
    }
    s.requested = p;
    s.device = p;
}

void moveToDevice(KernelState &s, DevicePoint p) {
    if (s.mode == KernelMode::Polyline) kernelEndPolyline();
    s.requested = p;
}

DevicePoint along(DevicePoint from, double dx, double dy, double t) {
    return DevicePoint{toCoordinate(std::round(from.x + dx * t)),
                       toCoordinate(std::round(from.y + dy * t))};
}

// A dashed segment from the last virtual point to q, continuing the phase.
void dashedLine(KernelState &s, DevicePoint q) {
    const DevicePoint p = s.lastVirtual;
    const double dx = static_cast<double>(q.x) - p.x;
    const double dy = static_cast<double>(q.y) - p.y;
    const double adx = std::fabs(dx), ady = std::fabs(dy);
    const double major = std::max(adx, ady);
    if (major == 0) return;
    // Step per pattern unit along the major axis; near the diagonal the unit
    // shrinks so that dashes keep their length on the page.
    double stepMajor = kDashUnit;
    if (adx > 0) {
        const double r = ady / adx;
        if (r > kCloseRatioLow && r < kCloseRatioHigh) {
            const double ux = kCloseStep * kDashUnit / (r + 1);
            const double uy = kCloseStep * kDashUnit * r / (r + 1);
            stepMajor = adx >= ady ? ux : uy;
        }
    }
    const auto &elements = kDashTypes[dashType(s.dashCode)];
    const double scale = dashScale(s.dashCode);
    double walked = 0;
    for (;;) {
        const double elementLength = elements[s.dashIndex] * scale * stepMajor;
        const double rest = s.dashRemaining * elementLength;
        const bool drawn = s.dashIndex % 2 == 0;
        // An element that ends exactly at q completes the segment, so that
        // the next element does not start with a dot of zero length there.
        if (elementLength <= 0 || walked + rest >= major) {
            const DevicePoint end = kernelToDevice(q.x, q.y);
            if (drawn)
                lineToDevice(s, end);
            else
                moveToDevice(s, end);
            if (elementLength > 0) s.dashRemaining = (walked + rest - major) / elementLength;
            break;
        }
        walked += rest;
        const DevicePoint v = along(p, dx, dy, walked / major);
        const DevicePoint d = kernelToDevice(v.x, v.y);
        if (drawn)
            lineToDevice(s, d);
        else
            moveToDevice(s, d);
        s.dashIndex = (s.dashIndex + 1) % kDashElements;
        s.dashRemaining = 1.0;
    }
}

}  // namespace

void penUp() {
    KernelState &s = kernelState();
    if (s.pen == PenState::Up) return;
    sendIntegers(S::pu, {});
    s.pen = PenState::Up;
}

void penDown() {
    KernelState &s = kernelState();
    if (s.pen == PenState::Down) return;
    sendIntegers(S::pd, {});
    s.pen = PenState::Down;
}

void kernelDeviceMove(std::int32_t x, std::int32_t y) {
    KernelState &s = kernelState();
    penUp();
    sendIntegers(S::ms, {x, y});
    s.device = {x, y};
    s.deviceValid = true;
}

void kernelDeviceLine(std::int32_t x, std::int32_t y) {
    KernelState &s = kernelState();
    penDown();
    const DevicePoint q{x, y};
    if (cap(s, N::th) > 1) thickSegment(s, s.device, q);
    sendIntegers(S::ds, {s.device.x, s.device.y, x, y});
    s.device = q;
    s.deviceValid = true;
}

void beginPolyline(bool solidStyle) {
    KernelState &s = kernelState();
    // A group left open by a state restored from outside goes out first.
    if (s.lineGroupOpen) endPolyline();
    int sentCount = 0;
    for (int attribute : kPolylineAttributes)
        if (sendCounted(attribute, solidStyle)) ++sentCount;
    s.lineAttributesSent = sentCount;
    s.lineGroupOpen = true;
    s.lineSolid = solidStyle;
    s.lineStart = s.device;
    s.lineCount = 0;
    s.lineLast = {kUnset, kUnset};
}

void addPolylinePoint(DevicePoint p) {
    KernelState &s = kernelState();
    if (p == s.lineLast) return;
    // After a full group the next group starts at its last point, when a point
    // follows (so that no empty group is sent).
    if (!s.lineGroupOpen) beginPolyline(s.lineSolid);
    s.lineLast = p;
    if (cap(s, N::pw) == 0) {
        kernelDeviceLine(p.x, p.y);
        return;
    }
    ++s.lineCount;
    s.lineXs[s.lineCount] = p.x;
    s.lineYs[s.lineCount] = p.y;
    s.device = p;
    s.deviceValid = true;
    if (s.lineCount + 1 >= groupSize(s)) endPolyline();
}

void endPolyline() {
    KernelState &s = kernelState();
    if (!s.lineGroupOpen) return;
    s.lineGroupOpen = false;
    const bool batched = cap(s, N::pw) != 0;
    if (s.lineCount > 0) penDown();
    if (batched || s.lineAttributesSent > 0)
        sendIntegers(S::pb, {s.lineStart.x, s.lineStart.y, s.lineCount + 1});
    if (batched)
        for (int i = 1; i <= s.lineCount; ++i) sendIntegers(S::ps, {s.lineXs[i], s.lineYs[i]});
    const DevicePoint last =
        s.lineCount > 0 ? DevicePoint{s.lineXs[s.lineCount], s.lineYs[s.lineCount]} : s.device;
    sendIntegers(S::pe, {last.x, last.y});
    flushDevice();
    s.lineCount = 0;
}

void kernelEndPolyline() {
    KernelState &s = kernelState();
    if (s.mode != KernelMode::Polyline) return;
    endPolyline();
    setMode(s, KernelMode::Idle);
}

namespace {

// Virtual coordinates are limited to +-32767 (the range is 0..32767; the
// margin lets a point lie off the page without making dash walks unbounded).
DevicePoint limitedVirtual(std::int32_t x, std::int32_t y) {
    return DevicePoint{std::clamp(x, -kVirtualMax, kVirtualMax),
                       std::clamp(y, -kVirtualMax, kVirtualMax)};
}

}  // namespace

void kernelMoveTo(std::int32_t x, std::int32_t y) {
    KernelState &s = kernelState();
    if (s.mode == KernelMode::Closed) return;
    const DevicePoint v = limitedVirtual(x, y);
    const DevicePoint p = kernelToDevice(v.x, v.y);
    s.lastVirtual = v;
    s.dashIndex = 0;
    s.dashRemaining = 1.0;
    if (s.mode == KernelMode::Polygon) {
        s.requested = p;
        s.device = p;
        addPolygonFirstVertex(p);
        return;
    }
    moveToDevice(s, p);
}

void kernelLineTo(std::int32_t x, std::int32_t y) {
    KernelState &s = kernelState();
    if (s.mode == KernelMode::Closed) return;
    const DevicePoint v = limitedVirtual(x, y);
    if (s.mode != KernelMode::Polygon && cap(s, N::hd) == kSoftwareDashes && s.dashCode != 0)
        dashedLine(s, v);
    else
        lineToDevice(s, kernelToDevice(v.x, v.y));
    s.lastVirtual = v;
}

}  // namespace qor::kernel
