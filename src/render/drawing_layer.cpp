// World and page coordinates to virtual units, clipped moves, lines and
// polygons, and line and fill attributes for the device.
#include "render/drawing_layer.h"

#include <algorithm>
#include <cmath>

#include "device/capability_codes.h"
#include "kernel/kernel.h"
#include "render/clipping.h"
#include "render/render_state.h"
#include "render/sine_table.h"
#include "render/view3d.h"

namespace qor::render {

namespace N = device::NumCap;

namespace {

constexpr std::int32_t kVirtualMax = 32767;
constexpr double kReplacementScale = 32767.0;
constexpr int kMaxLineWidth = 100;
constexpr std::int32_t kThousandths = 1000;
// Converts virtual units back to page thousandths, so 32767 becomes 1000.
constexpr double kPageScale = static_cast<double>(kThousandths) / kVirtualMax;
constexpr int kOutlineHiddenValue = 1;
constexpr int kFlatElevation = 90;
// Points off the page keep their place up to this distance, so that a line
// to a point far outside is clipped along its own direction; the product of
// two coordinate differences still fits 64 bits in the clipping arithmetic.
constexpr std::int64_t kWideLimit = std::int64_t{1} << 30;

// The state belongs to the draw session in use, so a session must be put in use before any
// function of the layer runs.
DrawingLayerState &layerState() {
    return renderState().layer;
}

DrawingLayerWork &layerWork() {
    return renderState().layerWork;
}

std::int32_t limit(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, kVirtualMax));
}

// NaN is the one value that differs from itself. It becomes 0 here because clamping would let it
// through to an integer cast with no defined result.
std::int32_t limitDouble(double v) {
    if (!(v == v)) return 0;
    return static_cast<std::int32_t>(std::clamp(v, 0.0, static_cast<double>(kVirtualMax)));
}

std::int32_t wide(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp(v, -kWideLimit, kWideLimit));
}

// Truncates toward zero and clamps while still a double, since casting a value beyond 32 bits is
// undefined. NaN becomes 0.
std::int32_t wideDouble(double v) {
    if (!(v == v)) return 0;
    const double limit = static_cast<double>(kWideLimit);
    return static_cast<std::int32_t>(std::clamp(std::trunc(v), -limit, limit));
}

std::int32_t wideWorldX(double x) {
    return wideDouble(x * layerState().sx + layerState().ox);
}
std::int32_t wideWorldY(double y) {
    return wideDouble(y * layerState().sy + layerState().oy);
}

// Widened to 64 bits so that products with the result do not overflow. It is negative for a
// reversed viewport.
std::int64_t span(std::int32_t from, std::int32_t to) {
    return static_cast<std::int64_t>(to) - from;
}

// A zero, negative or non-finite quotient gives way to 32767, the scale of a 0..1 window on the
// full range. A window or viewport reversed alone is therefore not mirrored, while both reversed
// together give a positive scale that is kept.
double scaleOf(double span, double extent) {
    const double s = extent == 0 ? 0 : span / extent;
    return std::isfinite(s) && s > 0 ? s : kReplacementScale;
}

// Must follow every change of window or viewport. The offsets make the window's start land on the
// viewport's start: a window 10..20 on a viewport 0..32767 gives sx 3276.7 and ox -32767, so x =
// 15 maps to 16383.5, cut to 16383.
void recomputeScale() {
    DrawingLayerState &l = layerState();
    l.sx = scaleOf(static_cast<double>(l.viewport.x1) - l.viewport.x0,
                   static_cast<double>(l.window.x1) - l.window.x0);
    l.sy = scaleOf(static_cast<double>(l.viewport.y1) - l.viewport.y0,
                   static_cast<double>(l.window.y1) - l.window.y0);
    l.ox = l.viewport.x0 - l.window.x0 * l.sx;
    l.oy = l.viewport.y0 - l.window.y0 * l.sy;
}

// Orders the edges, since a viewport may be set with its ends reversed.
ClipRect clipRect() {
    const Viewport &v = layerState().viewport;
    return ClipRect{std::min(v.x0, v.x1), std::max(v.x0, v.x1), std::min(v.y0, v.y1),
                    std::max(v.y0, v.y1)};
}

// Points are limited to the virtual space after clipping, before they are
// projected and sent.
ViewPoint projectLimited(const ClipPoint &p) {
    return project(limit(p.x), limit(p.y), p.z);
}

void sendMove(const ClipPoint &p) {
    const ViewPoint q = projectLimited(p);
    kernel::kernelMoveTo(q.x, q.y);
    layerState().lastSent = q;
    layerState().sentValid = true;
}

// Drops a line that ends where the last one did once limited and projected. The validity flag
// matters at the start of a draw, when the remembered point is only a default and must not
// suppress a real line.
void sendLine(const ClipPoint &p) {
    const ViewPoint q = projectLimited(p);
    if (layerState().sentValid && q == layerState().lastSent) return;
    kernel::kernelLineTo(q.x, q.y);
    layerState().lastSent = q;
    layerState().sentValid = true;
}

ClipPoint widePoint(std::int32_t x, std::int32_t y, std::int32_t z) {
    return ClipPoint{wide(x), wide(y), wide(z)};
}

// The polygon as the device gets it, in page thousandths and closed, for
// the observers of the object being drawn.
void observePolygon(const ClipPoint *points, int n) {
    // Clipping can leave no vertex, and the closing test below reads the first and last entries.
    if (n <= 0) return;
    ShapePoint *shape = layerWork().shape;
    for (int i = 0; i < n; ++i) {
        const ViewPoint q = projectLimited(points[i]);
        shape[i] = {q.x * kPageScale, q.y * kPageScale};
    }
    int m = n;
    if (shape[m - 1].x != shape[0].x || shape[m - 1].y != shape[0].y) shape[m++] = shape[0];
    observeShape({shape, static_cast<std::size_t>(m)});
}

// Sends the polygon in[0..count-1] between polygon begin and end: clipped to
// the viewport while clipping is on, closed back to its first vertex.
void sendPolygon(const ClipPoint *in, int count) {
    if (count <= 0) return;
    const ClipPoint *points = in;
    int n = count;
    if (layerState().clipping) {
        DrawingLayerWork &work = layerWork();
        // The input stays untouched in its own buffer; the result goes to a second one, and n may
        // become 0 or exceed count.
        n = clipPolygon(clipRect(), in, count, work.clipped, kClippedCapacity, work.workspace);
        points = work.clipped;
    }
    // Observers run while the working buffers hold this polygon, so one that sent a polygon of its
    // own from here would overwrite points still to be sent.
    if (shapesTaken()) observePolygon(points, n);
    // Leaves before the pen state changes, because the kernel has received nothing.
    if (shapesOnly()) return;
    // Begin and end are sent as a pair even when clipping left no vertex between them.
    kernel::kernelPolygonBegin();
    if (n > 0) {
        sendMove(points[0]);
        for (int i = 1; i < n; ++i) sendLine(points[i]);
        // A polygon whose caller already repeated the first vertex, as rectangleWorld does, needs
        // no closing line.
        if (!(points[n - 1] == points[0])) sendLine(points[0]);
    }
    kernel::kernelPolygonEnd();
    // The pen now rests on a polygon vertex, not on the layer's current point, so the next line
    // has to start with a move.
    layerState().penAtCurrent = false;
}

}  // namespace

void setWindow(float x0, float x1, float y0, float y1) {
    layerState().window = Window{x0, x1, y0, y1};
    recomputeScale();
}

// The current point is kept in virtual units and does not move with the viewport; only later
// conversions use the new mapping.
void setViewport(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1) {
    layerState().viewport = Viewport{x0, x1, y0, y1};
    recomputeScale();
}

void setPage(std::int32_t width, std::int32_t height) {
    layerState().pageW = width;
    layerState().pageH = height;
    // A zero width has no aspect ratio, so the kernel's picture then keeps its earlier fit.
    if (width > 0) kernel::kernelFitPage(static_cast<double>(height) / width);
}

Window window() {
    return layerState().window;
}
Viewport viewport() {
    return layerState().viewport;
}
std::int32_t pageWidth() {
    return layerState().pageW;
}
std::int32_t pageHeight() {
    return layerState().pageH;
}
void saveViewport() {
    layerState().savedViewport = layerState().viewport;
}
void restoreViewport() {
    // Goes through the setter so that scale and offset are recomputed with the restored values.
    setViewport(layerState().savedViewport.x0, layerState().savedViewport.x1,
                layerState().savedViewport.y0, layerState().savedViewport.y1);
}
void saveWindow() {
    layerState().savedWindow = layerState().window;
}
void restoreWindow() {
    setWindow(layerState().savedWindow.x0, layerState().savedWindow.x1, layerState().savedWindow.y0,
              layerState().savedWindow.y1);
}

void setClipping(bool on) {
    layerState().clipping = on;
}
bool clipping() {
    return layerState().clipping;
}

// Unlike the conversion used for moves and lines, this one pulls the result to the virtual range
// at once, so the direction to a far point is lost.
std::int32_t worldToVirtualX(double x) {
    return limitDouble(std::trunc(x * layerState().sx + layerState().ox));
}
std::int32_t worldToVirtualY(double y) {
    return limitDouble(std::trunc(y * layerState().sy + layerState().oy));
}

double scaleX() {
    return layerState().sx;
}
double scaleY() {
    return layerState().sy;
}
double offsetX() {
    return layerState().ox;
}
double offsetY() {
    return layerState().oy;
}

// Maps across the whole viewport and ignores the window. Multiplying before dividing keeps the
// precision: on a page 1000 wide and a viewport 0..32767, 500 gives 16383. A page without width
// yields the viewport's start.
std::int32_t pageToVirtualX(std::int32_t x) {
    const Viewport &v = layerState().viewport;
    if (layerState().pageW == 0) return v.x0;
    return kernel::toCoordinate(
        static_cast<std::int64_t>(x) * span(v.x0, v.x1) / layerState().pageW + v.x0);
}

std::int32_t pageToVirtualY(std::int32_t y) {
    const Viewport &v = layerState().viewport;
    if (layerState().pageH == 0) return v.y0;
    return kernel::toCoordinate(
        static_cast<std::int64_t>(y) * span(v.y0, v.y1) / layerState().pageH + v.y0);
}

// Depth has no viewport of its own: it is scaled by the view's depth scale over the page width,
// with no offset added.
std::int32_t pageToVirtualZ(std::int32_t z) {
    if (layerState().pageW == 0) return 0;
    return kernel::toCoordinate(static_cast<std::int64_t>(z) * depthScale() / layerState().pageW);
}

void move3(std::int32_t x, std::int32_t y, std::int32_t z) {
    DrawingLayerState &l = layerState();
    l.current = widePoint(x, y, z);
    l.outcode = outcode(clipRect(), l.current.x, l.current.y);
    // A move outside the viewport only records the point: the line that
    // leaves it starts where it enters the viewport.
    l.penAtCurrent = !l.clipping || l.outcode == Outcode::Inside;
    if (l.penAtCurrent) sendMove(l.current);
}

// Clips copies of the end points, so the current point keeps its true place outside the viewport.
// With a viewport 0..32767, a move to (-1000, 500) sends nothing. A line to (1000, 500) then sends
// a move to (0, 500) and the line. A further line to (40000, 500) sends only a line to (32767,
// 500) and marks the pen as away from the current point.
void line3(std::int32_t x, std::int32_t y, std::int32_t z) {
    DrawingLayerState &l = layerState();
    const ClipPoint to = widePoint(x, y, z);
    if (!l.clipping) {
        if (!l.penAtCurrent) sendMove(l.current);
        sendLine(to);
        l.penAtCurrent = true;
    } else {
        ClipPoint a = l.current, b = to;
        bool startClipped = false, endClipped = false;
        if (clipLine(clipRect(), a, b, &startClipped, &endClipped)) {
            if (startClipped || !l.penAtCurrent) sendMove(a);
            sendLine(b);
            l.penAtCurrent = !endClipped;
        } else {
            // Nothing was visible, yet the current point still advances below, so the next line
            // starts from the right place.
            l.penAtCurrent = false;
        }
    }
    l.current = to;
    l.outcode = outcode(clipRect(), to.x, to.y);
}

void moveWorld(double x, double y) {
    move3(wideWorldX(x), wideWorldY(y), 0);
}
void lineWorld(double x, double y) {
    line3(wideWorldX(x), wideWorldY(y), 0);
}

void movePage3(std::int32_t x, std::int32_t y, std::int32_t z) {
    move3(pageToVirtualX(x), pageToVirtualY(y), pageToVirtualZ(z));
}

void linePage3(std::int32_t x, std::int32_t y, std::int32_t z) {
    line3(pageToVirtualX(x), pageToVirtualY(y), pageToVirtualZ(z));
}

// Takes page thousandths and adds only the scaled distance, without the viewport's start: 100 on a
// page 1000 wide and a full viewport adds 3276. Depth is kept, and a zero page extent counts as 1
// to avoid dividing by zero.
void moveRelative(std::int32_t dx, std::int32_t dy) {
    const Viewport &v = layerState().viewport;
    const std::int64_t w = layerState().pageW == 0 ? 1 : layerState().pageW;
    const std::int64_t h = layerState().pageH == 0 ? 1 : layerState().pageH;
    const ClipPoint c = layerState().current;
    move3(kernel::toCoordinate(c.x + dx * span(v.x0, v.x1) / w),
          kernel::toCoordinate(c.y + dy * span(v.y0, v.y1) / h), c.z);
}

void polylineWorld(const float *xs, const float *ys, int count) {
    if (count <= 0) return;
    moveWorld(xs[0], ys[0]);
    for (int i = 1; i < count; ++i) lineWorld(xs[i], ys[i]);
}

// Vertices past the 600th are dropped to fit the working buffer, and a count of zero or less sends
// nothing. The other polygon functions share this buffer and limit.
void polygonWorld(const float *xs, const float *ys, int count) {
    const int n = std::min(count, kMaxPolygonPoints);
    for (int i = 0; i < n; ++i) layerWork().polygon[i] = {wideWorldX(xs[i]), wideWorldY(ys[i]), 0};
    sendPolygon(layerWork().polygon, n);
}

void polygonPage(const std::int32_t *xs, const std::int32_t *ys, int count) {
    const int n = std::min(count, kMaxPolygonPoints);
    for (int i = 0; i < n; ++i)
        layerWork().polygon[i] = widePoint(pageToVirtualX(xs[i]), pageToVirtualY(ys[i]), 0);
    sendPolygon(layerWork().polygon, n);
}

// The points are already virtual units, so window and viewport do not scale them; the viewport
// still clips them while clipping is on.
void polygonVirtual(const std::int32_t *xs, const std::int32_t *ys, int count) {
    const int n = std::min(count, kMaxPolygonPoints);
    for (int i = 0; i < n; ++i) layerWork().polygon[i] = widePoint(xs[i], ys[i], 0);
    sendPolygon(layerWork().polygon, n);
}

void polygonVirtual3D(const std::int32_t *xs, const std::int32_t *ys, const std::int32_t *zs,
                      int count) {
    const int n = std::min(count, kMaxPolygonPoints);
    for (int i = 0; i < n; ++i) layerWork().polygon[i] = widePoint(xs[i], ys[i], zs[i]);
    sendPolygon(layerWork().polygon, n);
}

void rectangleWorld(float x0, float y0, float x1, float y1) {
    const float xs[] = {x0, x1, x1, x0, x0};
    const float ys[] = {y0, y0, y1, y1, y0};
    polygonWorld(xs, ys, 5);
}

void faces3D(const std::int32_t *xs, const std::int32_t *ys, const std::int32_t *zs, int count) {
    const int n = std::min(count, kMaxPolygonPoints);
    for (int i = 0; i < n; ++i)
        layerWork().polygon[i] =
            widePoint(pageToVirtualX(xs[i]), pageToVirtualY(ys[i]), pageToVirtualZ(zs[i]));
    sendPolygon(layerWork().polygon, n);
}

// Records the request as given, while the kernel gets the width limited to 0..100 and converted to
// virtual units: 10 becomes 327, and 250 is sent as 100, which becomes 3276.
void setLine(int colour, int style, int width) {
    layerState().line = LineSettings{colour, style, width};
    kernel::kernelSetLineColor(colour);
    kernel::kernelSetLineStyle(style);
    const int w = std::clamp(width, 0, kMaxLineWidth);
    kernel::kernelSetLineWidth(w * kVirtualMax / kThousandths);
}

void setFill(int colour, int pattern) {
    layerState().fill.colour = colour;
    layerState().fill.pattern = pattern;
    kernel::kernelSetFillColor(colour);
    // The pattern wraps round the number the device offers: pattern 10 on a device with 8 becomes
    // 2. A device that reports none gets 0, while the record keeps the requested number.
    const std::int32_t patterns = kernel::kernelCapability(N::pg);
    kernel::kernelSetAttribute(kernel::Attribute::FillPattern,
                               patterns > 0 ? pattern % patterns : 0);
}

// The kernel's value is inverted against the fill switch below: here 1 suppresses the outline,
// there 1 shows the fill.
void setOutlineHidden(bool hidden) {
    layerState().fill.outlineHidden = hidden;
    kernel::kernelSetAttribute(kernel::Attribute::Outline, hidden ? kOutlineHiddenValue : 0);
}

void setFillShown(bool shown) {
    layerState().fill.fillShown = shown;
    kernel::kernelSetAttribute(kernel::Attribute::FillType, shown ? 1 : 0);
}

LineSettings lineSettings() {
    return layerState().line;
}
FillSettings fillSettings() {
    return layerState().fill;
}

// Virtual units are stretched differently across and up unless the page is square, so the offset
// is brought to device proportions, turned, and scaled back. On a page 1000 by 500, an offset of
// 1000 across turned by 90 degrees becomes about 2000 up, the same length on paper. The lower
// limit of 1 on both sides keeps the final divisions valid for an empty page.
void rotateTextOffset(std::int32_t dx, std::int32_t dy, int degrees, std::int32_t *rx,
                      std::int32_t *ry) {
    // Device proportions: the page in normalised units, the longer side 32767.
    const std::int64_t w =
        std::max<std::int64_t>(1, std::int64_t{layerState().pageW} * kVirtualMax / kThousandths);
    const std::int64_t h =
        std::max<std::int64_t>(1, std::int64_t{layerState().pageH} * kVirtualMax / kThousandths);
    const auto x = static_cast<std::int32_t>(dx * w / kVirtualMax);
    const auto y = static_cast<std::int32_t>(dy * h / kVirtualMax);
    const std::int64_t xr = static_cast<std::int64_t>(rcos(x, degrees)) - rsin(y, degrees);
    const std::int64_t yr = static_cast<std::int64_t>(rsin(x, degrees)) + rcos(y, degrees);
    *rx = kernel::toCoordinate(xr * kVirtualMax / w);
    *ry = kernel::toCoordinate(yr * kVirtualMax / h);
}

// Page extents and saved copies return to their defaults too, so the page has to be set after this
// call. The scale is recomputed because the default members do not match the default window and
// viewport: sx becomes 32767, not 1. Line and fill records are cleared without sending attributes
// to the kernel.
void resetDrawingLayer() {
    layerState() = DrawingLayerState{};
    recomputeScale();
    set3DView(0, kFlatElevation, 0, 0, 0, 0, 0);
}

// The sent point is already projected, so it is taken over with depth 0. Before anything has been
// sent, the current point stays as it is.
void syncCurrentPointToSent() {
    if (!layerState().sentValid) return;
    layerState().current = ClipPoint{layerState().lastSent.x, layerState().lastSent.y, 0};
    layerState().outcode = outcode(clipRect(), layerState().current.x, layerState().current.y);
}

}  // namespace qor::render
