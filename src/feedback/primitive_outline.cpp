#include "feedback/primitive_outline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace qor::feedback {

namespace {

constexpr double kThousandth = 0.001;
constexpr double kPermille = 1000.0;
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kFullTurn = 2.0 * std::numbers::pi;
constexpr int kCircleVertices = 360;
// A span of whole degrees computed from angles may come out a hair below
// its degree; it counts as that degree.
constexpr double kDegreeSlack = 1e-9;
// Points so nearly on a line that the circle through them is wider than
// this (chart-world units) make the segment between the outer points, as
// they are drawn.
constexpr double kWidestArcRadius = 16777216.0;

struct Point {
    double x, y;
};

// The chart world and the page: a world point over the chart rectangle.
class ChartWorld {
  public:
    ChartWorld(ChartRectangle chart, PageShape page)
        : chart_(chart),
          width_(page.width > 0 ? page.width : kPermille),
          height_(page.height > 0 ? page.height : kPermille) {}

    Point world(double cx, double cy) const {
        return {cx * kThousandth * width_, cy * kThousandth * height_};
    }
    Vertex page(Point w) const {
        return {chart_.x + chart_.width * w.x / width_, chart_.y + chart_.height * w.y / height_};
    }
    // A point of the chart (thousandths of its rectangle) on the page.
    Vertex pageOf(double cx, double cy) const {
        return {chart_.x + kThousandth * chart_.width * cx,
                chart_.y + kThousandth * chart_.height * cy};
    }

  private:
    ChartRectangle chart_;
    double width_, height_;
};

// The angle from a to b reduced to [0, a whole turn).
double turn(double from, double to) {
    const double a = std::fmod(to - from, kFullTurn);
    return a < 0.0 ? a + kFullTurn : a;
}

VertexList circleOutline(const ChartWorld &w, std::span<const float> p) {
    const Point centre = w.world(p[0], p[1]);
    const Point given = w.world(p[2], p[3]);
    const double r = std::hypot(given.x - centre.x, given.y - centre.y);
    const double start = std::atan2(given.y - centre.y, given.x - centre.x);
    const Vertex onCircle = w.pageOf(p[2], p[3]);
    VertexList v;
    v.reserve(kCircleVertices);
    v.push_back(onCircle);
    for (int k = 1; k < kCircleVertices - 1; ++k) {
        const double a = start + k * kDegree;
        v.push_back(w.page({centre.x + r * std::cos(a), centre.y + r * std::sin(a)}));
    }
    v.push_back(onCircle);
    return v;
}

VertexList arcOutline(const ChartWorld &w, std::span<const float> p) {
    const Point a = w.world(p[0], p[1]), b = w.world(p[2], p[3]), c = w.world(p[4], p[5]);
    VertexList v;
    const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    Point centre{0.0, 0.0};
    double r = 0.0;
    if (d != 0.0) {
        const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y,
                     c2 = c.x * c.x + c.y * c.y;
        centre = {(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                  (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
        r = std::hypot(a.x - centre.x, a.y - centre.y);
    }
    const Vertex first = w.pageOf(p[0], p[1]), last = w.pageOf(p[4], p[5]);
    if (d == 0.0 || !(r <= kWidestArcRadius)) {
        v.push_back(first);
        v.push_back(last);
        return v;
    }
    const double angleA = std::atan2(a.y - centre.y, a.x - centre.x);
    const double toB = turn(angleA, std::atan2(b.y - centre.y, b.x - centre.x));
    const double toC = turn(angleA, std::atan2(c.y - centre.y, c.x - centre.x));
    // Counterclockwise from the first point when the second comes before the
    // third that way, else clockwise.
    const bool counterclockwise = toB < toC;
    const double span = counterclockwise ? toC : kFullTurn - toC;
    const int count = std::max(static_cast<int>(span / kDegree + kDegreeSlack) + 1, 2);
    const double step = (counterclockwise ? span : -span) / (count - 1);
    v.reserve(static_cast<std::size_t>(count));
    v.push_back(first);
    for (int k = 1; k < count - 1; ++k) {
        const double angle = angleA + k * step;
        v.push_back(w.page({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)}));
    }
    v.push_back(last);
    return v;
}

}  // namespace

VertexList primitiveOutline(int type, std::span<const float> points, ChartRectangle chart,
                            PageShape page) {
    const ChartWorld w(chart, page);
    const std::size_t n = points.size() / 2;
    VertexList v;
    switch (type) {
        case PrimitiveShape::Rectangle: {
            if (n != 2) break;
            const Vertex p1 = w.pageOf(points[0], points[1]);
            const Vertex p2 = w.pageOf(points[2], points[3]);
            v = {p1, {p2.x, p1.y}, p2, {p1.x, p2.y}, p1};
            break;
        }
        case PrimitiveShape::Polyline:
        case PrimitiveShape::Polygon:
            for (std::size_t i = 0; i < n; ++i)
                v.push_back(w.pageOf(points[2 * i], points[2 * i + 1]));
            if (type == PrimitiveShape::Polygon && !v.empty()) v.push_back(v.front());
            break;
        case PrimitiveShape::Circle:
            if (n == 2) v = circleOutline(w, points);
            break;
        case PrimitiveShape::Arc:
            if (n == 3) v = arcOutline(w, points);
            break;
        default:
            break;
    }
    return v;
}

}  // namespace qor::feedback
