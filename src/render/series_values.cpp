/*
 * Loads the data of a chart from the template and converts it into the values that are plotted.
 * Loading yields a SeriesChart whose appearance entries and value lists are indexed by set number,
 * and the other functions read it without changing it. Small predicates decide which sets are
 * drawn and which of them stack. Stacking adds up in data units and converts to axis units last,
 * whereas x-y pairs are converted point by point. Missing values are kept in place, so indexes
 * still match the categories, and splitRuns later cuts the points into unbroken stretches.
 */
#include "render/series_values.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/chart_types.h"
#include "core/kinds.h"

namespace qor::render {

namespace {

namespace CF = core::ChartField;
namespace DF = core::DataSetField;
namespace VF = core::DataValuesField;

// Sets 1..4 of a high-low chart are its high, low, open and close members.
constexpr int kHighLowMembers = 4;
// Explicit category positions are data-values set 0.
constexpr int kPositionSet = 0;

// A logarithmic x axis snaps results this close below 0 to 0.
constexpr float kLogZeroTolerance = 1e-08f;

// Styles that never stack on the sets before them.
constexpr bool neverAccumulated(int style) {
    return style == SeriesStyle::Trend || style == SeriesStyle::Smooth ||
           (style >= SeriesStyle::High && style <= SeriesStyle::Close);
}

// Sets stack only on sets of the same class; lines and areas form one.
constexpr int styleClass(int style) {
    return style == SeriesStyle::Area ? SeriesStyle::Line : style;
}

DataSetEntry entryOf(const core::ChartObject &o) {
    DataSetEntry e;
    // Gaps in the set numbering keep a default entry, and this flag is what tells them apart from
    // a real record.
    e.present = true;
    e.valueAxis = o.integer(DF::ValueAxis);
    e.style = o.integer(DF::Style);
    e.colour = o.integer(DF::Colour);
    e.lineStyle = o.integer(DF::LineStyle);
    e.fillPattern = o.integer(DF::FillPattern);
    e.marker = o.integer(DF::Marker);
    e.barWidth = o.integer(DF::BarWidth);
    e.barOffset = o.integer(DF::BarOffset);
    e.valueLabels = o.integer(DF::ValueLabels);
    e.valueLabelStyle = o.integer(DF::ValueLabelAttributes);
    e.lineWidth = o.integer(DF::LineWidth);
    e.edgeColour = o.integer(DF::EdgeColour);
    return e;
}

// Walks the objects of kind on chart whose set number lies in
// 0..kMaxSeriesSet, newest first, as the store's lookups find them.
template <typename Visit>
void forEachNumbered(const core::Template &doc, int kind, int chartField, int setField, int chart,
                     Visit &&visit) {
    for (const core::ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next) {
        if (o->integer(chartField) != chart) continue;
        const int number = o->integer(setField);
        // Skipping numbers out of range bounds the tables that the callers size from them and
        // keeps the index from going negative.
        if (number < 0 || number > kMaxSeriesSet) continue;
        visit(number, *o);
    }
}

bool validAxis(int axis) {
    return axis == kPrimaryValueAxis || axis == kSecondaryValueAxis;
}

}  // namespace

SeriesChart loadSeriesChart(const core::Template &doc, int chart) {
    SeriesChart s;
    const core::ChartObject *c = core::obFind(doc, core::kChart, chart);
    // An unknown chart gives a default SeriesChart, not an error.
    if (c == nullptr) return s;
    s.type = c->integer(CF::Type);
    s.subtype = c->integer(CF::Subtype);
    s.threeD = c->integer(CF::ThreeD) != 0;

    int highest = 0;
    // Two passes are needed: the first finds the highest set number so that the table can be
    // sized, the second fills it. Slot 0 exists even without records, which lets set numbers serve
    // directly as indexes.
    forEachNumbered(doc, core::kDataSetAppearance, DF::Chart, DF::Set, chart,
                    [&](int k, const core::ChartObject &) { highest = std::max(highest, k); });
    s.sets.resize(static_cast<std::size_t>(highest) + 1);
    forEachNumbered(doc, core::kDataSetAppearance, DF::Chart, DF::Set, chart,
                    [&](int k, const core::ChartObject &o) {
                        // Records come newest first, so keeping the first one found for a set lets
                        // the newest win over older duplicates.
                        if (k > 0 && !s.sets[k].present) s.sets[k] = entryOf(o);
                    });

    int highestValues = 0;
    forEachNumbered(
        doc, core::kDataValues, VF::Chart, VF::Set, chart,
        [&](int k, const core::ChartObject &) { highestValues = std::max(highestValues, k); });
    s.values.sets.resize(static_cast<std::size_t>(highestValues) + 1);
    forEachNumbered(doc, core::kDataValues, VF::Chart, VF::Set, chart,
                    [&](int k, const core::ChartObject &o) {
                        SetValues &v = s.values.sets[k];
                        const float *block = o.array(VF::Values);
                        // A record without a block does not claim the slot, so an older record of
                        // the same set can still supply the values.
                        if (v.present || block == nullptr) return;
                        const int n = core::blockCount(block);
                        v.present = true;
                        // The first float of the block is the count, so the values start one after
                        // it.
                        v.values.assign(block + 1, block + 1 + n);
                        // Positions are left out, so a long position list does not add categories
                        // that have no values.
                        if (k != kPositionSet)
                            s.values.largestCount = std::max(s.values.largestCount, n);
                    });
    return s;
}

int effectiveSubtype(int subtype) {
    return subtype == Subtype::FullWidthSingle ? Subtype::FullWidth : subtype;
}

// Pass the chart's own subtype here, not the result of effectiveSubtype: FullWidthSingle is drawn
// like FullWidth but its sets do not stack, and the mapping would lose that difference.
bool isAccumulated(int subtype) {
    return subtype != Subtype::Clustered && subtype != Subtype::Rows &&
           subtype != Subtype::FullWidthSingle;
}

int effectiveStyle(const SeriesChart &chart, const DataSetEntry &set) {
    if (set.style == SeriesStyle::Area && effectiveSubtype(chart.subtype) == Subtype::FullWidth)
        return SeriesStyle::Bars;
    return set.style;
}

bool isPaired(const SeriesChart &chart) {
    return chart.type == core::ChartType::Pairs || chart.subtype == Subtype::Paired;
}

int firstSeriesSet(const SeriesChart &chart) {
    // The first four sets of a high-low chart are drawn as ticks, so ordinary series begin at set
    // 5.
    return chart.type == core::ChartType::HighLow ? kHighLowMembers + 1 : 1;
}

bool drawsAsSeries(const SeriesChart &chart, int set) {
    if (set < firstSeriesSet(chart) || set > chart.highestSet()) return false;
    // In a paired chart the odd sets hold the x values of the even set that follows, so they are
    // not series themselves.
    if (isPaired(chart) && set % 2 == 1) return false;
    const DataSetEntry &e = chart.sets[set];
    // The axis check matters to callers that use valueAxis - 1 as an index. Check a set here
    // before indexing the scales that way.
    return e.present && validAxis(e.valueAxis) && pointCount(chart, set) > 0;
}

int pointCount(const SeriesChart &chart, int set) {
    if (set < 1 || set >= static_cast<int>(chart.values.sets.size())) return 0;
    const SetValues &v = chart.values.sets[set];
    // The limit by largestCount keeps point indexes inside the per-category arrays that
    // stackSeries sizes from it. Set 0 and sets without a value list count as empty.
    return std::min(static_cast<int>(v.values.size()), chart.values.largestCount);
}

float valueAt(const SeriesChart &chart, int set, int i) {
    // Reading past the end gives missing, so callers can walk sets of different lengths with one
    // index.
    if (i < 0 || i >= pointCount(chart, set)) return core::kMissingValue;
    return chart.values.sets[set].values[i];
}

std::vector<float> categoryPositions(const SeriesChart &chart, int set) {
    const int n = pointCount(chart, set);
    std::vector<float> xs(static_cast<std::size_t>(std::max(n, 0)));
    if (isPaired(chart) && set % 2 == 0) {
        // If the x set is the shorter one, the remaining positions are missing.
        for (int i = 0; i < n; ++i) xs[i] = valueAt(chart, set - 1, i);
        return xs;
    }
    const std::vector<SetValues> &sets = chart.values.sets;
    // Without explicit positions the points sit at 1, 2, 3 and so on. With them, a short list
    // leaves the rest missing: five values and three positions leave points 4 and 5 without a
    // place.
    const bool explicitPositions = !sets.empty() && sets[kPositionSet].present;
    for (int i = 0; i < n; ++i) {
        if (!explicitPositions)
            xs[i] = static_cast<float>(i + 1);
        else if (i < static_cast<int>(sets[kPositionSet].values.size()))
            xs[i] = sets[kPositionSet].values[i];
        else
            xs[i] = core::kMissingValue;
    }
    return xs;
}

int decadeOrigin(float axisMinimum) {
    // Zero and non-finite minimums have no usable logarithm and fall back to origin 0.
    if (axisMinimum == 0.0f || !std::isfinite(axisMinimum)) return 0;
    // Rounding down, not towards zero, matters below 1: 250 gives 2, while 0.05 has a logarithm of
    // about -1.3 and gives -2.
    return static_cast<int>(std::floor(std::log10(std::fabs(axisMinimum))));
}

float toAxisUnits(float value, const ValueAxisScale &axis) {
    if (core::isMissingValue(value)) return core::kMissingValue;
    if (!axis.logarithmic) return value;
    // Zero, negative and NaN values have no place on a logarithmic axis and become missing. With
    // origin 1, a value of 250 becomes about 1.398.
    if (!(value > 0.0f)) return core::kMissingValue;
    return static_cast<float>(std::log10(static_cast<double>(value)) - axis.decadeOrigin);
}

std::vector<StackedSeries> stackSeries(const SeriesChart &chart,
                                       std::span<const ValueAxisScale, kValueAxes> axes) {
    const int highest = chart.highestSet();
    const int points = chart.values.largestCount;
    // Indexed by set number; the slots of sets that are not drawn are left as they were created.
    std::vector<StackedSeries> result(static_cast<std::size_t>(highest) + 1);
    // Pairs are points at x values of their own: the y values of one pair do
    // not stand on those of another, as the axis scales take them.
    const bool accumulated = isAccumulated(chart.subtype) && !isPaired(chart);
    const bool percent = chart.subtype == Subtype::Percent;

    // Trend, smooth and high-low styles may be drawn in a stacked chart, but they neither add to
    // the sums nor stand on them.
    const auto stacks = [&](int k) {
        return drawsAsSeries(chart, k) && !neverAccumulated(effectiveStyle(chart, chart.sets[k]));
    };

    // Percentage stacking: per value axis, the total of |value| at each
    // category over the sets that stack.
    std::array<std::vector<double>, kValueAxes> totals;
    // Shares need the complete total of a category, so this pass has to finish before any set is
    // placed.
    if (accumulated && percent) {
        for (auto &t : totals) t.assign(static_cast<std::size_t>(points), 0.0);
        for (int k = firstSeriesSet(chart); k <= highest; ++k) {
            if (!stacks(k)) continue;
            std::vector<double> &t = totals[chart.sets[k].valueAxis - 1];
            for (int i = 0; i < pointCount(chart, k); ++i) {
                const float v = valueAt(chart, k, i);
                // Absolute values are summed, so negative values enlarge the total instead of
                // cancelling positive ones.
                if (!core::isMissingValue(v)) t[i] += std::fabs(v);
            }
        }
    }

    // The running sums per value axis, style class and sign: the baseline
    // each later set of that kind stands on.
    struct Sums {
        int axis, styleClass;
        std::vector<double> positive, negative;
    };
    std::vector<Sums> sums;
    const auto sumsFor = [&](int axis, int cls) -> Sums & {
        for (Sums &s : sums)
            if (s.axis == axis && s.styleClass == cls) return s;
        // Adding an entry can move the existing ones, so a returned reference holds only until the
        // next call. The loop below asks once per set and drops the reference before the next set.
        sums.push_back({axis, cls, std::vector<double>(points), std::vector<double>(points)});
        return sums.back();
    };

    for (int k = firstSeriesSet(chart); k <= highest; ++k) {
        if (!drawsAsSeries(chart, k)) continue;
        const DataSetEntry &e = chart.sets[k];
        const ValueAxisScale &scale = axes[e.valueAxis - 1];
        const int n = pointCount(chart, k);
        StackedSeries &out = result[k];
        out.plotted.assign(static_cast<std::size_t>(n), core::kMissingValue);
        // The baseline starts at zero in axis units, which on a logarithmic axis is missing.
        out.baseline.assign(static_cast<std::size_t>(n), toAxisUnits(0.0f, scale));
        if (!accumulated || !stacks(k)) {
            for (int i = 0; i < n; ++i) out.plotted[i] = toAxisUnits(valueAt(chart, k, i), scale);
            continue;
        }
        Sums &s = sumsFor(e.valueAxis, styleClass(effectiveStyle(chart, e)));
        for (int i = 0; i < n; ++i) {
            const float v = valueAt(chart, k, i);
            // A missing point adds nothing to the sums, so the next set stands on whatever lies
            // below the gap.
            if (core::isMissingValue(v)) continue;
            double base, top;
            if (percent) {
                const double total = totals[e.valueAxis - 1][i];
                // When all stacking values of the category are zero there is no share to compute;
                // the point stays missing and no division by zero takes place.
                if (total == 0.0) continue;
                const double share = std::fabs(v) / total * 100.0;
                // Shares are never negative, so they all pile up on the positive sums. Values 30
                // and -10 in sets of one style class have a total of 40 and cover 0 to 75 and 75
                // to 100.
                base = s.positive[i];
                top = base + share;
                s.positive[i] = top;
            } else {
                // Positive and negative values stack away from zero separately. The values 3, -2
                // and 4 cover 0 to 3, 0 to -2 and 3 to 7.
                std::vector<double> &side = v >= 0.0f ? s.positive : s.negative;
                base = side[i];
                top = base + v;
                side[i] = top;
            }
            // The sums stay in data units and are converted here, since adding logarithms would
            // multiply the values.
            out.baseline[i] = toAxisUnits(static_cast<float>(base), scale);
            out.plotted[i] = toAxisUnits(static_cast<float>(top), scale);
        }
    }
    return result;
}

std::vector<XYSeries> xySeries(const SeriesChart &chart, const ValueAxisScale &xAxis,
                               std::span<const ValueAxisScale, kValueAxes> axes) {
    std::vector<XYSeries> pairs;
    for (int x = 1; x <= chart.highestSet(); x += 2) {
        const int y = x + 1;
        // The x set supplies the presence flag and the value axis for the whole pair. The y set
        // may lie beyond the value lists, in which case its count is 0 and the pair is skipped.
        const DataSetEntry &e = chart.sets[x];
        if (!e.present || !validAxis(e.valueAxis)) continue;
        const int n = std::min(pointCount(chart, x), pointCount(chart, y));
        if (n == 0) continue;
        // Pairs are numbered from 1, so sets 3 and 4 form pair 2.
        XYSeries s{(x + 1) / 2, x, std::vector<float>(n), std::vector<float>(n)};
        for (int i = 0; i < n; ++i) {
            float xv = toAxisUnits(valueAt(chart, x, i), xAxis);
            // A value meant to fall exactly on the origin decade can come out slightly negative
            // through rounding, which would put it just left of the axis start.
            if (xAxis.logarithmic && xv < 0.0f && xv >= -kLogZeroTolerance) xv = 0.0f;
            s.xs[i] = xv;
            s.ys[i] = toAxisUnits(valueAt(chart, y, i), axes[e.valueAxis - 1]);
        }
        pairs.push_back(std::move(s));
    }
    return pairs;
}

std::vector<PointRun> splitRuns(std::span<const float> xs, std::span<const float> ys) {
    std::vector<PointRun> runs;
    const int n = static_cast<int>(std::min(xs.size(), ys.size()));
    int start = -1;
    // Runs one step past the last point, where present is false, so that a run reaching the end is
    // closed too. Present, present, missing, present gives the runs {0, 2} and {3, 1}, each a
    // start and a length.
    for (int i = 0; i <= n; ++i) {
        const bool present = i < n && !core::isMissingValue(xs[i]) && !core::isMissingValue(ys[i]);
        if (present && start < 0) start = i;
        if (!present && start >= 0) {
            runs.push_back({start, i - start});
            start = -1;
        }
    }
    return runs;
}

}  // namespace qor::render
