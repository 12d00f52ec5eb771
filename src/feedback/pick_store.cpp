/*
 * Keeps drawn records in one sorted list and answers point queries by walking it. A recording
 * creates the list, add inserts each accepted record at its sorted place, and startQuery sets an
 * index to 0 that next moves forward, hit by hit. The sort order is what lets next fold the
 * outlines of one data item, since they lie side by side. List and query are dropped together, so
 * a query exists only while there are records.
 */
#include "feedback/pick_store.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qor::feedback {

namespace {

constexpr std::int64_t kPermille = 1000;

// The order of the records: chart, then type, then for data items data set
// and point.
bool lowerKeys(const PickRecord &a, const PickRecord &b) {
    if (a.chart != b.chart) return a.chart < b.chart;
    if (a.type != b.type) return a.type < b.type;
    if (a.type != PickType::DataItem) return false;
    if (a.set != b.set) return a.set < b.set;
    return a.point < b.point;
}

// Tests the type of b alone; next calls it only once a is known to be a data item.
bool sameItem(const PickRecord &a, const PickRecord &b) {
    return b.type == PickType::DataItem && a.chart == b.chart && a.set == b.set &&
           a.point == b.point;
}

// Thousandths of the rectangle's extent from its start, rounded; a
// rectangle of no extent has every point at 0.
std::int32_t positionIn(std::int32_t p, std::int32_t start, std::int32_t extent) {
    if (extent == 0) return 0;
    // Widened to 64 bits before subtracting, so neither the difference nor its product with 1000
    // can overflow. Half the extent rounds to nearest: p 150, start 100 and extent 300 give (50000
    // + 150) / 300 = 167.
    const std::int64_t from = std::int64_t{p} - start;
    return static_cast<std::int32_t>((from * kPermille + extent / 2) / extent);
}

void fillHit(PickHit &hit, const PickRecord &r, const HitTest &t, std::optional<PickPoint> point) {
    // The caller may pass the same hit again, so fields that the new type does not set must fall
    // back to their defaults.
    hit = PickHit{};
    hit.inside = t.inside;
    hit.near = t.near;
    hit.chart = r.chart;
    hit.type = r.type;
    switch (r.type) {
        case PickType::Chart:
            if (!point) break;
            hit.x = positionIn(point->x, r.x, r.width);
            hit.y = positionIn(point->y, r.y, r.height);
            break;
        case PickType::DataSpace:
            if (!point) break;
            for (std::size_t a = 0; a < hit.values.size(); ++a) {
                const AxisRange &axis = r.axes[a];
                const double value = axis.horizontal ? axisValueAt(axis, point->x, r.x, r.width)
                                                     : axisValueAt(axis, point->y, r.y, r.height);
                hit.values[a] = static_cast<float>(value);
            }
            break;
        case PickType::DataItem:
            hit.set = r.set;
            hit.point = r.point;
            break;
        default:
            hit.primitive = r.primitive;
            break;
    }
}

}  // namespace

double axisValueAt(const AxisRange &axis, double p, double start, double length) {
    if (axis.minimum == 0.0 && axis.maximum == 0.0) return 0.0;
    const double share = length == 0.0 ? 0.0 : (p - start) / length;
    // Logarithms need both limits above zero; otherwise the axis is read linearly. From 1 to 1000
    // the halfway point gives 10^1.5, about 31.6, where the linear formula gives 500.5.
    if (axis.logarithmic && axis.minimum > 0.0 && axis.maximum > 0.0) {
        const double low = std::log10(axis.minimum), high = std::log10(axis.maximum);
        return std::pow(10.0, low + (high - low) * share);
    }
    return axis.minimum + (axis.maximum - axis.minimum) * share;
}

void PickStore::beginRecording(const PickFilter &filter) {
    if (!recording_) {
        query_.reset();
        records_.reset();
    }
    if (!records_) records_.emplace();
    recordingFilter_ = filter;
    recording_ = true;
}

void PickStore::release() {
    if (recording_) return;
    query_.reset();
    records_.reset();
}

void PickStore::add(PickRecord record) {
    if (!records_ || !recordingFilter_.passes(record.chart, record.type)) return;
    // The binary search relies on the list being sorted by lowerKeys, which holds because records
    // are inserted nowhere else.
    const auto at = std::upper_bound(records_->begin(), records_->end(), record, lowerKeys);
    records_->insert(at, std::move(record));
}

void PickStore::startQuery(const PickFilter &filter, std::optional<PickPoint> point) {
    if (!records_) return;
    query_ = Query{filter, point, 0};
}

HitTest PickStore::test(const Query &query, const PickRecord &record) const {
    if (!query.filter.passes(record.chart, record.type)) return {};
    if (!query.point) return HitTest{false, false, true};
    return hitTest(record, *query.point, tolerance_);
}

// Writes to hit only when it returns Found.
QueryStep PickStore::next(PickHit &hit) {
    if (!query_ || !records_) return QueryStep::NoQuery;
    const RecordList &list = *records_;
    for (std::size_t i = query_->next; i < list.size(); ++i) {
        const HitTest t = test(*query_, list[i]);
        if (!t.hit) continue;
        fillHit(hit, list[i], t, query_->point);
        std::size_t last = i;
        if (list[i].type == PickType::DataItem) {
            for (std::size_t j = i + 1; j < list.size() && sameItem(list[i], list[j]); ++j) {
                const HitTest u = test(*query_, list[j]);
                if (u.hit) {
                    hit.inside = hit.inside || u.inside;
                    hit.near = hit.near && u.near;
                }
                // Moves on for missed outlines too, or the same item could be handed out twice. If
                // records 5 and 6 are one item and only 5 is hit, the next search starts at 7.
                last = j;
            }
        }
        query_->next = last + 1;
        return QueryStep::Found;
    }
    // With the query gone, a further call returns NoQuery until startQuery runs again.
    query_.reset();
    return QueryStep::NoFurther;
}

bool PickStore::setTolerance(int tolerance) {
    if (tolerance < 0 || tolerance > kMaxTolerance) return false;
    tolerance_ = tolerance;
    return true;
}

std::span<const PickRecord> PickStore::records() const {
    // The span points into the list itself, so a later add, release or new recording can
    // invalidate it.
    if (!records_) return {};
    return {records_->data(), records_->size()};
}

}  // namespace qor::feedback
