// Interface operations that load and query the numbers of a chart: its data
// sets and the separate data-values set 0.
#include <cstddef>

#include "core/chart_types.h"
#include "core/data_sets.h"
#include "core/entry.h"
#include "qor32.h"

namespace {

using namespace qor::core;

// Number of values of the data set that a pie chart shows, when the loaded
// list has a block for it; 0 otherwise.
int shownSetCount(const Template &doc, const ValueBlockList &blocks) {
    const ChartObject *pie = obFind(doc, kPieAttributes, doc.currentChart);
    // Without pie attributes the pie shows set 1; a stored number below 1 is treated as 1 too,
    // which also keeps the cast to an unsigned type valid.
    int shown = pie != nullptr ? pie->integer(PieAttributesField::DataSet) : 1;
    if (shown < 1) shown = 1;
    // With three loaded blocks and set 5 chosen, the result is 0.
    if (static_cast<std::size_t>(shown) > blocks.size()) return 0;
    return blockCount(blocks.at(static_cast<std::size_t>(shown)));
}

// Replaces the data sets of the current chart by the blocks of the list.
void loadDataSets(Template &doc, const ChartObject &chart, ValueBlockList &blocks) {
    // The old values go only now, when the callers have already built the whole new list. A load
    // that fails while parsing or allocating therefore does not get as far as clearing.
    clearDataValues(doc);
    int n = static_cast<int>(blocks.size());
    // A pie needs one appearance for each value of the set it shows, other types one for each set.
    // Three sets of five values ask for 5 on a pie and 3 elsewhere.
    ensureAppearances(
        doc, chart,
        chart.integer(ChartField::Type) == ChartType::Pie ? shownSetCount(doc, blocks) : n);
    storeDataValues(doc, blocks);
}

// Loads n sets of m points each from values (set after set), each value
// converted to a float.
template <typename T>
int loadPoints(int n, int m, const T *values) {
    return withDocument([&](Template &doc) {
        if (n < 0 || n > kMaxDataSetNumber) return -2;
        if (m < 0 || m > kMaxValueCount) return -3;
        // A null pointer is fine when there is nothing to read, that is, when n or m is 0.
        if (n > 0 && m > 0 && values == nullptr) return -4;
        const ChartObject *chart = currentChart(doc);
        if (chart == nullptr) return -5;
        ValueBlockList blocks(static_cast<std::size_t>(n));
        const auto points = static_cast<std::size_t>(m);
        for (std::size_t k = 1; k <= blocks.size(); ++k) {
            float *block = newValueBlock(m);
            blocks.put(k, block);
            // With n = 2 and m = 3, set 2 starts at values + 3, and its numbers land in block[1]
            // to block[3]. Element 0 of a block is not a value.
            const T *set = values + (k - 1) * points;
            // A float holds integers exactly only up to 16777216, so 16777217 from ggIntData is
            // stored as 16777216.
            for (std::size_t i = 0; i < points; ++i) block[i + 1] = static_cast<float>(set[i]);
            // Needs the filled block, so it has to follow the copy.
            setBlockLimits(block, BlockLimits::AllValues);
        }
        loadDataSets(doc, *chart, blocks);
        return Result::Ok;
    });
}

// The caller gets a pointer into the block, not a copy, so it is good only as long as the block. A
// null block yields a null pointer instead of an offset from null.
void giveValues(const float *block, int *count, float **first) {
    if (count != nullptr) *count = blockCount(block);
    if (first != nullptr) *first = block != nullptr ? const_cast<float *>(block) + 1 : nullptr;
}

}  // namespace

extern "C" {

QOR_API int ggData(int n, char **texts) {
    return withDocument([&](Template &doc) {
        if (n < 0 || n > kMaxDataSetNumber) return -2;
        if (n > 0 && texts == nullptr) return -3;
        const ChartObject *chart = currentChart(doc);
        if (chart == nullptr) return -4;
        ValueBlockList blocks(static_cast<std::size_t>(n));
        // A null entry leaves its block unset but still counts as a set: with n = 3 and texts[1]
        // null, sets 1 and 3 get values and the list keeps size 3.
        for (std::size_t k = 1; k <= blocks.size(); ++k)
            if (texts[k - 1] != nullptr) blocks.put(k, parseValueText(texts[k - 1]));
        loadDataSets(doc, *chart, blocks);
        return Result::Ok;
    });
}

QOR_API int ggIntData(int n, int m, int *values) {
    return loadPoints(n, m, values);
}

QOR_API int ggFloatData(int n, int m, float *values) {
    return loadPoints(n, m, values);
}

QOR_API int ggIdata(const char *text) {
    return withDocument([&](Template &doc) {
        if (text == nullptr) return -2;
        if (currentChart(doc) == nullptr) return -3;
        // Set 0 lies outside the range that grData accepts; grIdata reads it back.
        attachValues(doc, 0, parseValueText(text));
        return Result::Ok;
    });
}

QOR_API int grData(int set, int *count, float **first) {
    return withDocument([&](Template &doc) {
        // The same code -2 stands for a number out of range and for a gap below the highest set.
        if (set < 1 || set > highestDataSet(doc)) return -2;
        const ChartObject *values = findDataValues(doc, set);
        if (values == nullptr) return -2;
        giveValues(values->array(DataValuesField::Values), count, first);
        return Result::Ok;
    });
}

QOR_API int grIdata(int *count, float **first) {
    return withDocument([&](Template &doc) {
        const ChartObject *values = findDataValues(doc, 0);
        if (values == nullptr) return -2;
        giveValues(values->array(DataValuesField::Values), count, first);
        return Result::Ok;
    });
}

QOR_API int grNumDataSets(void) {
    // This is the upper limit that grData accepts, which need not equal the number of sets when
    // there are gaps.
    return withDocument([](Template &doc) { return highestDataSet(doc); });
}

QOR_API int grCreateData(int set) {
    return withDocument([&](Template &doc) {
        if (!validDataSet(set)) return -2;
        const ChartObject *chart = currentChart(doc);
        if (chart == nullptr || chart->integer(ChartField::Type) == ChartType::Page) return -4;
        if (findDataValues(doc, set) != nullptr) return -3;
        ChartObject *values = obNew(doc, kDataValues);
        values->integer(DataValuesField::Chart) = doc.currentChart;
        values->integer(DataValuesField::Set) = set;
        // A pie gets only the values object, because its appearances go by value and not by set.
        if (chart->integer(ChartField::Type) != ChartType::Pie) createDataSet(doc, set);
        return Result::Ok;
    });
}

}  // extern "C"
