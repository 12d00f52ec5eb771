/*
 * Turns what is drawn into pick records: outlines of data items and pie slices, data spaces with
 * their axis scales, chart areas and primitives. The records go to the one store of the recorder
 * kept in the render state. After beginPickRecording, drawing feeds that store through
 * PickRecorder::shape and recordDataSpace. endPickRecording stops the recording and, if drawing
 * left records, walks the document's charts to append their areas and primitive outlines;
 * abandonPickRecording stops it and releases the store instead. Begin and end must get the same
 * visible flag, as it decides whether device output is held in between.
 */
#include "render/pick_records.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/kinds.h"
#include "core/memory.h"
#include "core/primitives.h"
#include "device/device_dispatcher.h"
#include "feedback/primitive_outline.h"
#include "render/axis_chart.h"
#include "render/primitives.h"
#include "render/render_state.h"

namespace qor::render {

namespace {

namespace CF = core::ChartField;
namespace PF = core::PrimitiveField;
namespace PA = core::PieAttributesField;
using feedback::PickRecord;
namespace PickType = feedback::PickType;

// addChartRecords hands a primitive's stored type straight to feedback::primitiveOutline, so both
// sides must number the types alike.
static_assert(feedback::PrimitiveShape::Rectangle == PrimitiveType::Rectangle);
static_assert(feedback::PrimitiveShape::Polyline == PrimitiveType::Polyline);
static_assert(feedback::PrimitiveShape::Polygon == PrimitiveType::Polygon);
static_assert(feedback::PrimitiveShape::Circle == PrimitiveType::Circle);
static_assert(feedback::PrimitiveShape::Arc == PrimitiveType::Arc);
// recordDataSpace uses one index for the axes of a record and those of the frame, so the counts
// have to agree.
static_assert(feedback::kAxisCount == kAxisCount);

constexpr std::int64_t kPermille = 1000;
constexpr std::int64_t kVirtualFull = 32767;
// A pie without attributes shows data set 1.
constexpr int kFirstSet = 1;

template <typename T>
using DocVector = std::vector<T, core::DocumentAllocator<T>>;

// Converts a virtual coordinate to thousandths of the page. The 64-bit constants widen the
// product, and the division truncates: 32767 gives 1000, 16384 gives 500.
std::int32_t virtualToPage(std::int32_t v) {
    return static_cast<std::int32_t>(v * kPermille / kVirtualFull);
}

int pieDataSet(int chart) {
    const core::Template *doc = renderState().doc;
    const core::ChartObject *pie =
        doc == nullptr ? nullptr : core::obFind(*doc, core::kPieAttributes, chart);
    // A stored data set below 1 is raised to 1, the same answer as for a pie without attributes or
    // a session without a document.
    return pie == nullptr ? kFirstSet : std::max(pie->integer(PA::DataSet), kFirstSet);
}

// The objects of a kind that keep accepts, in ascending order of field key
// (objects with the same key in the order of the kind's list).
template <typename Keep>
DocVector<const core::ChartObject *> objectsInOrder(const core::Template &doc, int kind, int key,
                                                    Keep &&keep) {
    DocVector<const core::ChartObject *> objects;
    for (const core::ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next)
        if (keep(*o)) objects.push_back(o);
    // The sort has to be stable, or objects with equal keys could lose their list order.
    std::stable_sort(objects.begin(), objects.end(),
                     [key](const core::ChartObject *a, const core::ChartObject *b) {
                         return a->integer(key) < b->integer(key);
                     });
    return objects;
}

void addChartRecords(feedback::PickStore &store, const core::Template &doc,
                     const core::ChartObject &chart, PageExtent page) {
    const int number = chart.integer(CF::Number);
    const feedback::ChartRectangle rectangle{chart.integer(CF::X), chart.integer(CF::Y),
                                             chart.integer(CF::Width), chart.integer(CF::Height)};
    PickRecord area;
    area.chart = number;
    area.type = PickType::Chart;
    area.x = rectangle.x;
    area.y = rectangle.y;
    area.width = rectangle.width;
    area.height = rectangle.height;
    store.add(std::move(area));

    const auto ofChart = [number](const core::ChartObject &p) {
        return p.integer(PF::Chart) == number;
    };
    for (const core::ChartObject *p : objectsInOrder(doc, core::kPrimitive, PF::Number, ofChart)) {
        const int values = core::coordinateCount(*p);
        // Fewer than two values cannot make up one point.
        if (values < 2) continue;
        // The coordinates begin at the second element of the array, so the first is stepped over
        // and is not part of the count.
        const float *coordinates = p->array(PF::Coordinates) + 1;
        PickRecord outline;
        outline.chart = number;
        outline.type = PickType::Primitive;
        outline.primitive = p->integer(PF::Number);
        outline.vertices = feedback::primitiveOutline(
            p->integer(PF::Type), {coordinates, static_cast<std::size_t>(values)}, rectangle,
            {page.width, page.height});
        // A primitive for which no outline results gets no record.
        if (!outline.vertices.empty()) store.add(std::move(outline));
    }
}

}  // namespace

// Lets through data items and pie slices, and only during a recording. shape tests neither
// condition again and treats whatever is not a pie slice as a data item, so this check belongs
// before it.
bool PickRecorder::takesShapes(const DrawnObject &object) const {
    return store_.recording() && (object.category == ObjectCategory::DataItem ||
                                  object.category == ObjectCategory::PieSegment);
}

void PickRecorder::shape(const DrawnObject &object, std::span<const ShapePoint> polygon) {
    PickRecord record;
    record.chart = object.chart;
    record.type = PickType::DataItem;
    if (object.category == ObjectCategory::PieSegment) {
        // A slice is recorded as a data item too: its slice number serves as the point, and the
        // set comes from the pie's attributes because the drawn object is not asked for one.
        record.set = pieDataSet(object.chart);
        record.point = object.pieSegment;
    } else {
        record.set = object.dataSet;
        record.point = object.dataIndex;
    }
    record.vertices.reserve(polygon.size());
    for (const ShapePoint &p : polygon) record.vertices.push_back({p.x, p.y});
    store_.add(std::move(record));
}

PickRecorder &pickRecorder() {
    return renderState().picks;
}

void beginPickRecording(const feedback::PickFilter &filter, bool visible) {
    pickRecorder().store().beginRecording(filter);
    if (!visible) device::holdOutput(true);
}

bool endPickRecording(const core::Template *doc, bool visible) {
    feedback::PickStore &store = pickRecorder().store();
    store.endRecording();
    // The hold is lifted before the early return below, so output resumes even when there is
    // nothing to report.
    if (!visible) device::holdOutput(false);
    // Chart areas and primitives do not count here: if drawing recorded nothing, the result is
    // false and they are not added.
    if (!store.hasRecords() || doc == nullptr) return false;
    const PageExtent page = renderState().page;
    const auto every = [](const core::ChartObject &) { return true; };
    for (const core::ChartObject *chart : objectsInOrder(*doc, core::kChart, CF::Number, every))
        addChartRecords(store, *doc, *chart, page);
    return true;
}

void abandonPickRecording() {
    feedback::PickStore &store = pickRecorder().store();
    store.endRecording();
    // There is no visible flag here, so the hold is lifted whichever way the recording was begun.
    device::holdOutput(false);
    store.release();
}

void recordDataSpace(const AxisChartFrame &frame) {
    feedback::PickStore &store = pickRecorder().store();
    if (!store.recording()) return;
    const Viewport &v = frame.dataViewport;
    PickRecord record;
    record.chart = frame.chart;
    record.type = PickType::DataSpace;
    record.x = virtualToPage(std::min(v.x0, v.x1));
    record.y = virtualToPage(std::min(v.y0, v.y1));
    // The extent is the difference of the converted edges, so x plus width lands exactly on the
    // converted right edge. Edges 50 and 16400 become 1 and 500, giving 499; converting the
    // distance 16350 directly would give 498.
    record.width = virtualToPage(std::max(v.x0, v.x1)) - record.x;
    record.height = virtualToPage(std::max(v.y0, v.y1)) - record.y;
    for (std::size_t a = 0; a < record.axes.size(); ++a) {
        const AxisScale &scale = frame.scales.axes[a];
        // An absent axis keeps its default entry instead of being closed up, so the index still
        // identifies the axis.
        if (!scale.present) continue;
        record.axes[a] = {scale.minimum, scale.maximum, scale.logarithmic, scale.horizontal()};
    }
    store.add(std::move(record));
}

}  // namespace qor::render
