#include "render/drawn_object.h"

#include <algorithm>

#include "render/render_state.h"

namespace qor::render {

void addObjectObserver(ObjectObserver *observer) {
    ObjectObservers &o = renderState().observers;
    if (observer == nullptr || o.count == kMaxObjectObservers) return;
    o.list[static_cast<std::size_t>(o.count++)] = observer;
}

void removeObjectObserver(ObjectObserver *observer) {
    ObjectObservers &o = renderState().observers;
    auto end = o.list.begin() + o.count;
    auto kept = std::remove(o.list.begin(), end, observer);
    o.count = static_cast<int>(kept - o.list.begin());
    std::fill(kept, end, nullptr);
}

ObjectScope::ObjectScope(const DrawnObject &object) : object_(object) {
    const ObjectObservers &o = renderState().observers;
    for (int i = 0; i < o.count; ++i)
        if (o.list[static_cast<std::size_t>(i)]->begin(object_)) regionBegun_ = true;
}

ObjectScope::~ObjectScope() {
    const ObjectObservers &o = renderState().observers;
    for (int i = o.count - 1; i >= 0; --i) o.list[static_cast<std::size_t>(i)]->end(object_);
}

}  // namespace qor::render
