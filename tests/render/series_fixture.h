// Series charts built as plain records for the tests of the data-series
// computations.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/data_sets.h"
#include "render/series_values.h"

namespace qor::render::test {

// Turns a few literal sets into a SeriesChart without needing a document. Each set is written at
// the same index into the chart's set entries and its value table, so the two stay in step.
inline constexpr float kMissing = core::kMissingValue;

struct TestSet {
    int style = SeriesStyle::Bars;
    int axis = kPrimaryValueAxis;
    std::vector<float> values;
    int barWidth = -1, barOffset = -1;
};

// A chart whose set k (from 1) is sets[k - 1].
inline SeriesChart seriesChart(int type, int subtype, std::initializer_list<TestSet> sets,
                               bool threeD = false) {
    SeriesChart c;
    c.type = type;
    c.subtype = subtype;
    c.threeD = threeD;
    // One slot more than there are sets, because sets count from 1 and index 0 stays unused.
    c.sets.resize(sets.size() + 1);
    c.values.sets.resize(sets.size() + 1);
    int k = 1;
    for (const TestSet &s : sets) {
        DataSetEntry &e = c.sets[k];
        e.present = true;
        e.style = s.style;
        e.valueAxis = s.axis;
        e.barWidth = s.barWidth;
        e.barOffset = s.barOffset;
        c.values.sets[k].present = true;
        c.values.sets[k].values = s.values;
        // Sets may differ in length, so the longest one decides: lengths 1 and 3 give 3.
        c.values.largestCount = std::max(c.values.largestCount, static_cast<int>(s.values.size()));
        ++k;
    }
    return c;
}

inline constexpr ValueAxisScale kLinearAxes[kValueAxes] = {};

}  // namespace qor::render::test
