// The pick store of a process: the records of the last draw that recorded
// them, kept in order of chart and shape type (data items also of data set
// and point), the filter that decided which records a draw adds, the
// tolerance of the hit tests, and the query that hands out the records under
// a point one after the other.
//
// The store has records from the start of a recording until they are
// released; queries without records have nothing to run on. Records keep
// what was drawn whatever happens to the documents afterwards.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/memory.h"
#include "feedback/pick_record.h"

namespace qor::feedback {

// What a query hands out for one record (or for the records of one data
// item drawn as several outlines): the hit test's flags and, by shape type,
// the position inside the chart (thousandths of its rectangle), the values
// of the three axes at the point, the data set and point, or the primitive.
struct PickHit {
    bool inside = false;
    bool near = false;
    std::int32_t chart = 0;
    std::int32_t type = PickType::Chart;
    std::int32_t x = 0, y = 0;
    std::array<float, kAxisCount> values{};
    std::int32_t set = 0, point = 0;
    std::int32_t primitive = 0;
};

enum class QueryStep { Found, NoQuery, NoFurther };

class PickStore {
  public:
    // Whether there are records to query (a recording began and they were
    // not released since).
    bool hasRecords() const { return records_.has_value(); }
    bool recording() const { return recording_; }

    // Starts recording a draw. Unless recording is on already, the previous
    // records and any query go first; filter selects what the draw adds.
    void beginRecording(const PickFilter &filter);
    void endRecording() { recording_ = false; }
    // Releases the records and the query; nothing while recording is on.
    void release();

    // Adds a record that the recording filter passes (by chart and type), after
    // every record whose keys are lower or equal, so that records of equal
    // keys stay in the order they came. Without records to add to, or when
    // the filter refuses it, the record is dropped.
    void add(PickRecord record);

    // Starts a query of the records that filter passes and point hits; a
    // query without a point hands out every record that filter passes.
    void startQuery(const PickFilter &filter, std::optional<PickPoint> point);
    // The next hit of the running query. The records that follow a data item
    // with the same data set and point are the same item drawn in several
    // outlines: they make one hit, inside when any is inside and near only
    // when each that is hit is near. NoFurther ends the query.
    QueryStep next(PickHit &hit);

    int tolerance() const { return tolerance_; }
    // False (and the tolerance kept) outside 0..kMaxTolerance.
    bool setTolerance(int tolerance);

    // The records in their order; empty without records.
    std::span<const PickRecord> records() const;

  private:
    using RecordList = std::vector<PickRecord, core::DocumentAllocator<PickRecord>>;

    struct Query {
        PickFilter filter;
        std::optional<PickPoint> point;
        std::size_t next = 0;  // the first record not yet looked at
    };

    HitTest test(const Query &query, const PickRecord &record) const;

    std::optional<RecordList> records_;
    PickFilter recordingFilter_;
    std::optional<Query> query_;
    int tolerance_ = kDefaultTolerance;
    bool recording_ = false;
};

// The value of an axis at coordinate p of a data space that starts at start
// and is length long along the axis: interpolated between the axis's
// minimum and maximum, on their logarithms for a logarithmic axis. 0 for an
// absent axis, the minimum for a data space of no length.
double axisValueAt(const AxisRange &axis, double p, double start, double length);

}  // namespace qor::feedback
