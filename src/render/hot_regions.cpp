/*
 * Keeps the identities of drawn objects and opens a device region for those that have a URL tag.
 * begin fills the slot of the object's category, and beginRegion then looks up the tag, expands
 * its URL from that slot and starts the region; end closes it. regionOpen_ carries the outcome
 * from begin to end, so the two belong together.
 */
#include "render/hot_regions.h"

#include "render/device_regions.h"
#include "render/render_state.h"

namespace qor::render {

// begin copies the object's region mode into the slot unconverted, so both constants must have the
// same value.
static_assert(kRegionMapOnly == feedback::kRegionMapOnly);

void HotRegions::reset() {
    slots_.fill(feedback::ObjectIdentity{});
    category_ = 0;
    regionOpen_ = false;
}

const feedback::ObjectIdentity &HotRegions::identity(std::uint16_t category) const {
    return slots_[static_cast<std::size_t>(feedback::categoryIndex(category))];
}

bool HotRegions::begin(const DrawnObject &object) {
    // A chart frame passes its chart number to the slots of all categories, before its own slot is
    // refilled.
    if (object.category == ObjectCategory::Chart && object.chart != kNoIdentity)
        for (feedback::ObjectIdentity &slot : slots_) slot.chart = object.chart;
    feedback::ObjectIdentity &slot =
        slots_[static_cast<std::size_t>(feedback::categoryIndex(object.category))];
    feedback::resetIdentity(slot);
    if (object.chart != kNoIdentity) slot.chart = object.chart;
    slot.axis = object.axis;
    slot.dataIndex = object.dataIndex;
    slot.dataSet = object.dataSet;
    slot.dataValue = object.dataValue;
    slot.legendItem = object.legendItem;
    slot.primitive = object.primitive;
    slot.pieSegment = object.pieSegment;
    slot.symbol = object.symbol;
    slot.tickMark = object.tickMark;
    slot.tickValue = object.tickValue;
    slot.textLine = object.textLine;
    slot.regionMode = object.regionMode;
    category_ = object.category;
    return beginRegion();
}

bool HotRegions::beginRegion() {
    // Cleared first, so that each early return below leaves end with nothing to close.
    regionOpen_ = false;
    const core::Template *doc = renderState().doc;
    if (doc == nullptr || !imageDevice()) return false;
    const feedback::CategoryEntry &entry =
        feedback::kCategoryTable[static_cast<std::size_t>(feedback::categoryIndex(category_))];
    feedback::ObjectIdentity &slot =
        slots_[static_cast<std::size_t>(feedback::categoryIndex(category_))];
    slot.objectType = entry.objectType;
    // The category's table entry names the two keys whose values, taken from the slot, select the
    // tag within the chart.
    const core::UrlTag *tag =
        core::findUrlTag(*doc, entry.category, slot.chart, feedback::keyOf(slot, entry.key1),
                         feedback::keyOf(slot, entry.key2));
    if (tag == nullptr) return false;
    // A URL longer than the room would link somewhere else when cut: the
    // object then gets no region.
    if (feedback::expandUrl(tag->url, slot, url_) == feedback::kDoesNotFit) return false;
    regionOpen_ = true;
    beginDeviceRegion(url_, slot.regionMode);
    return true;
}

void HotRegions::end(const DrawnObject &) {
    if (!regionOpen_) return;
    regionOpen_ = false;
    endDeviceRegion(true);
}

const char *HotRegions::defaultUrl(const core::Template &doc) {
    if (doc.defaultUrlTag == nullptr) return nullptr;
    // Expanded into a buffer of its own, so the URL of an object's region is not overwritten. The
    // next call reuses the buffer.
    feedback::expandUrl(doc.defaultUrlTag, feedback::ObjectIdentity{}, defaultUrl_);
    return defaultUrl_;
}

std::int32_t urlTolerance() {
    const core::Template *doc = renderState().doc;
    return doc == nullptr ? 0 : doc->urlTolerance;
}

}  // namespace qor::render
