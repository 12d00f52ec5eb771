// Shapes and their decomposition into primitive polygons.
#include "graphics.h"

#include <cmath>

#include "scan_conversion.h"

namespace qor::images {

// Breaks pen shapes into primitive polygons of one colour. Once the points are added, prepare()
// rebuilds the parts: a PenPolygon yields its interior and a nested PenPolyline, and a PenPolyline
// yields either a thin outline or the filled polygon from wideStroke(). The nested PenPolyline has
// no parts until its own prepare() runs. Each SimplePolygon in turn offers a colour-run interface,
// which the polygon creates on request, caches and owns.
Interface::~Interface() = default;

InterfaceableObject::~InterfaceableObject() = default;

Interface *InterfaceableObject::getInterface(const InterfaceKind *kind) {
    // There is one slot for all kinds: asking for another kind destroys the interface handed out
    // before.
    if (!interface_ || interfaceKind_ != kind) {
        interface_ = createInterface(kind);
        interfaceKind_ = kind;
    }
    return interface_.get();
}

std::unique_ptr<Interface> InterfaceableObject::createInterface(const InterfaceKind *) {
    return nullptr;
}

void Polygraphic::addPoint(const Point &p) {
    if (!points_.empty() && points_.back() == p) return;
    points_.push_back(p);
}

SimplePolygon::SimplePolygon(const PointList &points, const Color &color, int outline)
    : color_(color), outline_(outline) {
    reservePoints(points.size());
    for (const auto &p : points) addPoint(p);
}

std::unique_ptr<Interface> SimplePolygon::createInterface(const InterfaceKind *kind) {
    if (kind != ColorRunInterface::kind()) return nullptr;
    return std::make_unique<ColorRunInterface_SimplePolygon>(*this);
}

SmartPtr<SimplePolygon> wideStroke(const Pen &pen, const PointList &points) {
    PointList outline;
    pen.strokeOutline(points, outline);
    double h = round3(pen.width() / 2.0);
    auto polygon = makeCounted<SimplePolygon>(PointList{}, pen.lineColor(), 0);
    std::size_t size = outline.size();
    polygon->reservePoints(size);
    // The two triples in the middle would join the phantom end points.
    std::size_t skipFirst = size / 2 - 2;
    std::size_t skipSecond = size / 2 - 1;
    for (std::size_t i = 0; i + 2 < size; ++i) {
        // With size 8 the triples start at 0 to 5; leaving out 2 and 3 gives at most four
        // vertices.
        if (i == skipFirst || i == skipSecond) continue;
        const Point &a = outline[i];
        const Point &b = outline[i + 1];
        const Point &c = outline[i + 2];
        PlaneTransform frame = PlaneTransform::localFrame(b, c);
        Point local = frame.apply(a);
        Angle angle = directionAngle(local.x, local.y);
        // The formula below divides by sin and tan, both zero at this angle, so the triple adds no
        // vertex.
        if (angle.isZero()) continue;
        Point offset{0.0, h};
        if (!angle.isPi()) {
            // Where the offset lines of BA and BC meet; no mitre limit.
            double r = angle.radians();
            // A right angle with h = 2 gives 2 + 0 = 2; the sharper the angle, the further out the
            // corner lies.
            offset.x = h / std::sin(r) + h / std::tan(r);
        }
        polygon->addPoint(frame.inverse(offset));
    }
    return polygon;
}

void PenPolyline::prepare() {
    // Without this a second prepare() would add the same parts again.
    parts().clear();
    stroke();
}

void PenPolyline::stroke() {
    constexpr double kThinWidth = 1.0;
    if (pen().width() == kThinWidth)
        parts().push_back(makeCounted<SimplePolygon>(pointList(), pen().lineColor(), 1));
    else
        parts().push_back(wideStroke(pen(), pointList()));
}

void PenPolygon::prepare() {
    parts().clear();
    // The interior is always painted; a transparent fill paints transparent
    // pixels.
    parts().push_back(makeCounted<SimplePolygon>(pointList(), pen().fillColor(), 0));
    stroke();
}

void PenPolygon::stroke() {
    auto outline = makeCounted<PenPolyline>(pen());
    for (const auto &p : strokePoints()) outline->addPoint(p);
    parts().push_back(outline);
}

PointList PenPolygon::strokePoints() const {
    PointList points = pointList();
    // A, B, C becomes A, B, C, A; a single point is its own end and is not repeated.
    if (!points.empty() && !(points.back() == points.front())) points.push_back(points.front());
    return points;
}

}  // namespace qor::images
