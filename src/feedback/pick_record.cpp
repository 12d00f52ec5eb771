#include "feedback/pick_record.h"

#include <cmath>
#include <cstddef>

namespace qor::feedback {

namespace {

bool insideRectangle(const PickRecord &r, PickPoint p) {
    const std::int64_t px = p.x, py = p.y;
    return r.x <= px && px <= std::int64_t{r.x} + r.width && r.y <= py &&
           py <= std::int64_t{r.y} + r.height;
}

bool nearEdgeOfRectangle(const PickRecord &r, PickPoint p, int tolerance) {
    const std::int64_t px = p.x, py = p.y;
    return px - r.x <= tolerance || std::int64_t{r.x} + r.width - px <= tolerance ||
           py - r.y <= tolerance || std::int64_t{r.y} + r.height - py <= tolerance;
}

// An upward ray from the point crosses an odd number of edges. An edge
// counts over the half-open stretch [left, right) of x, so that a ray
// through a vertex counts the two edges meeting there once.
bool insideOutline(const VertexList &v, double px, double py) {
    bool inside = false;
    for (std::size_t i = 1; i < v.size(); ++i) {
        const Vertex &a = v[i - 1], &b = v[i];
        if (a.x == b.x) continue;
        const bool spans = std::fmin(a.x, b.x) <= px && px < std::fmax(a.x, b.x);
        if (!spans) continue;
        const double edgeY = a.y + (b.y - a.y) * (px - a.x) / (b.x - a.x);
        if (py < edgeY) inside = !inside;
    }
    return inside;
}

bool nearOutline(const VertexList &v, double px, double py, double tolerance) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (std::hypot(px - v[i].x, py - v[i].y) <= tolerance) return true;
        if (i == 0) continue;
        const Vertex &a = v[i - 1], &b = v[i];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        if (length2 == 0.0) continue;
        const double t = ((px - a.x) * dx + (py - a.y) * dy) / length2;
        if (t < 0.0 || t > 1.0) continue;
        if (std::fabs((px - a.x) * dy - (py - a.y) * dx) / std::sqrt(length2) <= tolerance)
            return true;
    }
    return false;
}

// An outline has an inside when it is closed: at least three vertices, the
// last the first.
bool closedOutline(const VertexList &vertices) {
    return vertices.size() >= 3 && vertices.front() == vertices.back();
}

}  // namespace

HitTest hitTest(const PickRecord &record, PickPoint point, int tolerance) {
    HitTest t;
    if (record.type == PickType::Chart || record.type == PickType::DataSpace) {
        t.inside = insideRectangle(record, point);
        t.near = t.inside && nearEdgeOfRectangle(record, point, tolerance);
        t.hit = t.inside;
        return t;
    }
    const double px = point.x, py = point.y;
    t.inside = closedOutline(record.vertices) && insideOutline(record.vertices, px, py);
    t.near = nearOutline(record.vertices, px, py, tolerance);
    t.hit = t.inside || t.near;
    return t;
}

}  // namespace qor::feedback
