/*
 * Announces drawn objects to the observers of the session in use and hands them polygons. A scope
 * asks each observer for a region and for its interest in shapes, then publishes the object and
 * the combined answer, which the shape functions read. Its end puts the previous values back.
 */
#include "render/drawn_object.h"

#include <algorithm>

#include "render/render_state.h"

namespace qor::render {

void addObjectObserver(ObjectObserver *observer) {
    ObjectObservers &o = renderState().observers;
    // A null observer, or one beyond the four slots, is ignored without a report.
    if (observer == nullptr || o.count == kMaxObjectObservers) return;
    o.list[static_cast<std::size_t>(o.count++)] = observer;
}

void removeObjectObserver(ObjectObserver *observer) {
    ObjectObservers &o = renderState().observers;
    auto end = o.list.begin() + o.count;
    // Closes the gap and keeps the order, so the first count slots stay the ones in use.
    auto kept = std::remove(o.list.begin(), end, observer);
    o.count = static_cast<int>(kept - o.list.begin());
    std::fill(kept, end, nullptr);
}

bool shapesTaken() {
    const ObjectObservers &o = renderState().observers;
    return o.open != nullptr && o.shapesTaken;
}

void observeShape(std::span<const ShapePoint> polygon) {
    const ObjectObservers &o = renderState().observers;
    if (o.open == nullptr) return;
    for (int i = 0; i < o.count; ++i) {
        ObjectObserver *observer = o.list[static_cast<std::size_t>(i)];
        if (observer->takesShapes(*o.open)) observer->shape(*o.open, polygon);
    }
}

bool shapesOnly() {
    return renderState().observers.shapesOnly;
}

ObjectScope::ObjectScope(const DrawnObject &object)
    : object_(object),
      previousOpen_(renderState().observers.open),
      previousTaken_(renderState().observers.shapesTaken) {
    ObjectObservers &o = renderState().observers;
    for (int i = 0; i < o.count; ++i) {
        ObjectObserver *observer = o.list[static_cast<std::size_t>(i)];
        if (observer->begin(object_)) regionBegun_ = true;
        if (observer->takesShapes(object_)) shapesTaken_ = true;
    }
    // Published only after the begin calls, so a polygon sent from begin is not reported under
    // this object.
    o.open = &object_;
    o.shapesTaken = shapesTaken_;
}

ObjectScope::~ObjectScope() {
    ObjectObservers &o = renderState().observers;
    o.open = previousOpen_;
    o.shapesTaken = previousTaken_;
    for (int i = o.count - 1; i >= 0; --i) o.list[static_cast<std::size_t>(i)]->end(object_);
}

ShapesOnly::ShapesOnly() : previous_(renderState().observers.shapesOnly) {
    renderState().observers.shapesOnly = true;
}

ShapesOnly::~ShapesOnly() {
    renderState().observers.shapesOnly = previous_;
}

}  // namespace qor::render
