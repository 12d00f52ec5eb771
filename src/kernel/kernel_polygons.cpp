// Polygon methods 1, 2 and 3.
#include "kernel/kernel_polygons.h"

#include "kernel/hatch_fill.h"
#include "kernel/kernel_attributes.h"
#include "kernel/kernel_lines.h"
#include "kernel/kernel_state.h"

namespace qor::kernel {

namespace N = device::NumCap;
namespace S = device::StrCap;

namespace {

constexpr int kDeviceFillOutline = 2;
constexpr int kCollectAll = 3;
// Four corners and the first one repeated to close the outline.
constexpr int kBoxVertices = 5;
constexpr int kBoxGroup = 4;
constexpr int kBoxFill = 4;
// dt 2: only solid polygons are recognised as boxes in method 3.
constexpr int kSolidBoxesOnly = 2;
// pf 1 and 2: the device fills solid polygons itself.
constexpr int kDeviceSolidFill1 = 1, kDeviceSolidFill2 = 2;

// An attribute never set holds -1, which must count as off just like 0.
bool isOn(std::int32_t value) {
    return value != 0 && value != kUnset;
}

// Values of pl other than 2 and 3 mean method 1, so 0 or 7 also ends up there.
int method(const KernelState &s) {
    const int pl = cap(s, N::pl);
    return pl == kDeviceFillOutline || pl == kCollectAll ? pl : 1;
}

// An unfilled polygon in methods 1 and 2 is not stored: its points go straight into the polyline
// batch. The answer holds for the whole polygon because filled is fixed when the collection
// starts.
bool storesVertices(const KernelState &s) {
    return s.filled || method(s) == kCollectAll;
}

// Slot 0 stays unused, so vertexCount is also the index of the last vertex. A point equal to that
// one is dropped, which lets a square with a doubled corner still count five vertices. Once 600
// are stored, further points are ignored to stay inside the buffer.
void storeVertex(KernelState &s, DevicePoint p) {
    if (s.vertexCount > 0 && s.polygonXs[s.vertexCount] == p.x && s.polygonYs[s.vertexCount] == p.y)
        return;
    if (s.vertexCount == kMaxPoints) return;
    ++s.vertexCount;
    s.polygonXs[s.vertexCount] = p.x;
    s.polygonYs[s.vertexCount] = p.y;
}

// The last vertex travels with ge and is not counted in gb: a closed square of five vertices sends
// gb 4, four gs and one ge. Callers make sure that there are at least two vertices.
void sendDeviceFill(const KernelState &s) {
    const int n = s.vertexCount;
    sendIntegers(S::gb, {n - 1});
    for (int i = 1; i < n; ++i) sendIntegers(S::gs, {s.polygonXs[i], s.polygonYs[i]});
    sendIntegers(S::ge, {s.polygonXs[n], s.polygonYs[n]});
    flushDevice();
}

bool recognisedBox(const KernelState &s) {
    return cap(s, N::mp) == kBoxGroup && isAxisParallelBox(s.polygonXs, s.polygonYs, s.vertexCount);
}

void sendBox(const KernelState &s) {
    // Vertices 1 and 3 are opposite corners: (0,0), (10,0), (10,5), (0,5), (0,0) sends 0, 0, 10,
    // 5.
    sendIntegers(S::bx, {s.polygonXs[1], s.polygonYs[1], s.polygonXs[3], s.polygonYs[3]});
}

void outlineWithDeviceLines(const KernelState &s) {
    kernelDeviceMove(s.polygonXs[1], s.polygonYs[1]);
    // Each line starts at the device position the previous call left, so the move to vertex 1 has
    // to come first. No closing edge is added; the outline closes only if the last vertex repeats
    // the first.
    for (int i = 2; i <= s.vertexCount; ++i) kernelDeviceLine(s.polygonXs[i], s.polygonYs[i]);
    flushDevice();
}

void endDeviceFilled(KernelState &s) {
    if (!s.filled) {
        // The points went into the polyline group as they arrived, so only its end is left to
        // send.
        endPolyline();
        return;
    }
    if (s.vertexCount <= 1) return;
    sendDeviceFill(s);
    sendAttribute(Attribute::LineColour);
    if (method(s) != kDeviceFillOutline || s.noOutline) return;
    if (cap(s, N::nv) != 0 && cap(s, N::nb) != 0 && recognisedBox(s)) sendBox(s);
    if (cap(s, N::pw) != 0) {
        // beginPolyline takes the group's start from the device position, so the move must precede
        // it; the loop then begins at vertex 2.
        kernelDeviceMove(s.polygonXs[1], s.polygonYs[1]);
        beginPolyline(true);
        for (int i = 2; i <= s.vertexCount; ++i)
            addPolylinePoint(DevicePoint{s.polygonXs[i], s.polygonYs[i]});
        endPolyline();
        return;
    }
    sendAttribute(Attribute::LineColour);
    sendAttribute(Attribute::Device2);
    sendAttributeValue(Attribute::LineStyle, 0);
    sendAttribute(Attribute::LineWidth);
    // With pw 0 the edges go out as single ds lines, with no pb or pe around them.
    kernelDeviceMove(s.polygonXs[1], s.polygonYs[1]);
    for (int i = 2; i <= s.vertexCount; ++i) kernelDeviceLine(s.polygonXs[i], s.polygonYs[i]);
    flushDevice();
}

// Outline skipped for a filled, patterned polygon without outline.
bool outlineHidden(const KernelState &s) {
    // The pattern counts too: a filled polygon whose pattern is 0 or unset keeps its outline even
    // when noOutline is set.
    return s.filled && isOn(s.attributes[Attribute::FillPattern]) && s.noOutline;
}

void endCollected(KernelState &s) {
    if (s.vertexCount < 2) return;
    const std::int32_t pattern = s.attributes[Attribute::FillPattern];
    const std::int32_t pf = cap(s, N::pf);
    if (s.filled) {
        // With dt 2 a rectangle in another pattern than the solid one is not sent as a box and
        // falls through to hatching.
        const bool box = s.vertexCount == kBoxVertices && pf == kBoxFill &&
                         (cap(s, N::dt) != kSolidBoxesOnly || pattern == kSolidPattern) &&
                         recognisedBox(s);
        // The fill is drawn with the line pen in the fill colour; the line
        // colour the renderer asked for comes back afterwards.
        const std::int32_t savedLine = s.attributes[Attribute::LineColour];
        const Rgb savedRgb = s.lineRgb;
        // Colour number and components are swapped together so that both describe the same colour.
        s.attributes[Attribute::LineColour] = s.attributes[Attribute::FillColour];
        s.lineRgb = s.fillRgb;
        sendAttribute(Attribute::LineColour);
        sendAttributeValue(Attribute::Device2, 0);
        sendAttributeValue(Attribute::LineStyle, 0);
        sendAttribute(Attribute::LineWidth);
        if (box) {
            sendBox(s);
        } else if ((pf == kDeviceSolidFill1 || pf == kDeviceSolidFill2) &&
                   pattern == kSolidPattern) {
            // Method 3 sends no attributes when the polygon begins, so the fill settings have to
            // go out before the device fills.
            sendAttribute(Attribute::FillType);
            sendAttribute(Attribute::FillColour);
            sendAttribute(Attribute::FillPattern);
            sendDeviceFill(s);
        } else {
            // Also reached with pf 4 when the polygon is not a recognised box, even if its pattern
            // is solid.
            hatchPolygon(s.polygonXs, s.polygonYs, s.vertexCount);
        }
        flushDevice();
        if (!outlineHidden(s)) {
            sendAttribute(Attribute::LineColour);
            sendAttributeValue(Attribute::Device2, 0);
            sendAttributeValue(Attribute::LineStyle, 0);
            sendAttributeValue(Attribute::LineWidth, 0);
            outlineWithDeviceLines(s);
        }
        // Only the table is restored and nothing is sent; beginPolyline passes the line colour to
        // the device again when the next polyline starts.
        s.attributes[Attribute::LineColour] = savedLine;
        s.lineRgb = savedRgb;
        return;
    }
    sendAttribute(Attribute::LineColour);
    sendAttributeValue(Attribute::Device2, 0);
    sendAttributeValue(Attribute::LineStyle, 0);
    sendAttributeValue(Attribute::LineWidth, 0);
    outlineWithDeviceLines(s);
}

}  // namespace

void startPolygonCollection() {
    KernelState &s = kernelState();
    setMode(s, KernelMode::Polygon);
    s.vertexCount = 0;
    s.firstVertexPending = true;
    // Fill and outline settings are fixed here, so changing these attributes during the collection
    // does not alter how its vertices are handled.
    s.filled = isOn(s.attributes[Attribute::FillType]);
    // An odd value means no outline. Unset needs its own test because -1 % 2 is -1 in C++, which
    // would otherwise pass as odd.
    s.noOutline =
        s.attributes[Attribute::Outline] != kUnset && s.attributes[Attribute::Outline] % 2 != 0;
}

bool isAxisParallelBox(const std::int32_t *xs, const std::int32_t *ys, int count) {
    if (count != kBoxVertices) return false;
    // Each of the four edges must keep x or y: (0,0) to (10,0) passes, (0,0) to (10,1) fails. The
    // arrays are read from index 1 to 5.
    for (int i = 1; i < kBoxVertices; ++i)
        if (xs[i] != xs[i + 1] && ys[i] != ys[i + 1]) return false;
    return true;
}

void kernelPolygonBegin() {
    KernelState &s = kernelState();
    if (s.mode == KernelMode::Closed) return;
    if (s.mode == KernelMode::Polygon) {
        abandonPolygon();
        return;
    }
    // This must come before the mode changes: kernelEndPolyline acts only in Polyline mode, and
    // the buffered points would otherwise stay unsent.
    kernelEndPolyline();
    startPolygonCollection();
    // Method 2 leaves the line attributes until the outline is drawn, and method 3 leaves all
    // attributes until the polygon ends.
    switch (method(s)) {
        case 1:
            sendAttribute(Attribute::LineColour);
            sendAttribute(Attribute::Device2);
            sendAttributeValue(Attribute::LineStyle, 0);
            sendAttribute(Attribute::LineWidth);
            sendAttribute(Attribute::Outline);
            sendAttribute(Attribute::FillType);
            sendAttribute(Attribute::FillColour);
            sendAttribute(Attribute::FillPattern);
            sendAttribute(Attribute::Device11);
            break;
        case kDeviceFillOutline:
            sendAttribute(Attribute::FillType);
            sendAttribute(Attribute::FillColour);
            sendAttribute(Attribute::FillPattern);
            sendAttribute(Attribute::Device11);
            break;
        default:
            break;
    }
}

void addPolygonFirstVertex(DevicePoint p) {
    KernelState &s = kernelState();
    // A later move inside the collection is just another vertex, joined to the one before it.
    if (!s.firstVertexPending) {
        addPolygonVertex(p);
        return;
    }
    s.firstVertexPending = false;
    if (method(s) == kCollectAll) {
        storeVertex(s, p);
        if (!outlineHidden(s)) kernelDeviceMove(p.x, p.y);
        return;
    }
    if (s.filled) {
        storeVertex(s, p);
        penUp();
        sendIntegers(S::gm, {p.x, p.y});
        penDown();
        // gm bypasses kernelDeviceMove, so the new position has to be recorded by hand.
        s.device = p;
        s.deviceValid = true;
        return;
    }
    kernelDeviceMove(p.x, p.y);
    beginPolyline(false);
}

void addPolygonVertex(DevicePoint p) {
    KernelState &s = kernelState();
    // A polygon may begin with a line instead of a move. The two functions hand over to each other
    // on opposite values of the flag, so they cannot loop.
    if (s.firstVertexPending) {
        addPolygonFirstVertex(p);
        return;
    }
    if (storesVertices(s))
        storeVertex(s, p);
    else
        addPolylinePoint(p);
}

void abandonPolygon() {
    KernelState &s = kernelState();
    flushDevice();
    // Stored vertices are dropped unsent; operations already sent are not taken back.
    s.vertexCount = 0;
    setMode(s, KernelMode::Idle);
}

void kernelPolygonEnd() {
    KernelState &s = kernelState();
    if (s.mode != KernelMode::Polygon) {
        if (s.mode != KernelMode::Closed) flushDevice();
        return;
    }
    if (method(s) == kCollectAll)
        endCollected(s);
    else if (!s.firstVertexPending)
        endDeviceFilled(s);
    // Buffer and mode are reset only after sending, which reads the vertices and publishes state 4
    // meanwhile.
    s.vertexCount = 0;
    setMode(s, KernelMode::Idle);
}

}  // namespace qor::kernel
