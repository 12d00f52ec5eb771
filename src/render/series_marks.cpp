/*
 * Turns the settings and values of a chart's series into geometry in axis units, and draws nothing
 * itself. Error-bar records are first copied out of the template, then combined with point
 * positions and values into lines and caps, or into a range in data units. High-low ticks, value
 * labels and area outlines are built from a loaded SeriesChart or from its stacked values. The
 * functions share no state: scales, page mappings and window ranges come in with each call.
 * Missing values travel through as a marker, and a point that carries one is skipped instead of
 * being treated as zero.
 */
#include "render/series_marks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/data_sets.h"
#include "core/kinds.h"
#include "render/text_style.h"

namespace qor::render {

namespace {

namespace EF = core::ErrorBarField;

constexpr float kPercent = 0.01f;

bool missing(float v) {
    return core::isMissingValue(v);
}

// A value in axis units back in data units, and the other way.
double fromAxisUnits(float v, const ValueAxisScale &axis) {
    // Logarithmic axis units count decades from decadeOrigin, so the origin is added back before
    // raising 10 to the power. With origin 1, 0.5 axis units stand for 10^1.5, about 31.6.
    return axis.logarithmic ? std::pow(10.0, static_cast<double>(v) + axis.decadeOrigin) : v;
}

// The end of an error bar in axis units, or missing.
float errorEnd(float from, float amount, int sign, const ValueAxisScale &axis) {
    // Linear axis units are data units, so the amount can be added directly.
    if (!axis.logarithmic) return from + static_cast<float>(sign) * amount;
    // The error amount is in data units and cannot be added to a logarithm, so the point goes back
    // to data units first. With origin 1, a point at 1 stands for 100; an amount of 50 on the
    // minus side ends at 50, which is about 0.699 in axis units.
    const double end = fromAxisUnits(from, axis) + sign * static_cast<double>(amount);
    // Written as a negated test so that a NaN end is rejected together with zero and negative
    // ones, before the logarithm is taken.
    if (!(end > 0.0)) return core::kMissingValue;
    return static_cast<float>(std::log10(end) - axis.decadeOrigin);
}

// Half of the cap, in the units of the axis the cap lies along.
float halfCap(float capPage, const AxisMapping &along) {
    // The sign of the scale gives the axis direction and has no bearing on a length. A scale of
    // zero yields a cap of no length instead of a division by zero.
    const float scale = std::fabs(along.scale);
    return scale > 0.0f ? capPage / scale / 2.0f : 0.0f;
}

// Page length of a cap: its share of the data-space extent per category step.
float capLength(const ErrorBarSettings &bar, std::span<const float> as,
                const ErrorBarFrame &frame) {
    // First and last end up as the outer positions in list order that are not missing. If there
    // are none, both stay 0 and the span is 0.
    float first = 0.0f, last = 0.0f;
    bool found = false;
    for (float a : as) {
        if (missing(a)) continue;
        if (!found) first = a;
        last = a;
        found = true;
    }
    const double span = static_cast<double>(last) - first;
    // At least one step is assumed, which covers a single point, positions closer than 1 and
    // positions that run downwards. For positions 1 to 5, a cap width of 50 and an extent of 8000,
    // the result is 50 * 0.01 * 8000 / 4 = 1000.
    const double steps = std::max(1.0, std::trunc(span));
    return static_cast<float>(bar.capWidth * kPercent * frame.dataSpaceExtent0 / steps);
}

// The high-low members.
namespace Member {
constexpr int High = 1, Low = 2, Open = 3, Close = 4;
}
// Half widths of the ticks in percent of the category width when the set
// leaves its bar width automatic.
constexpr int kHighLowTickWidth = 10;
constexpr int kOpenCloseTickWidth = 30;
constexpr float kHalfPercent = 0.005f;
constexpr int kAutomaticWidth = -1;

bool hasMember(const SeriesChart &chart, int set) {
    // The bound is tested before the index, since a chart may have fewer appearance entries than
    // the four members. A member needs both an appearance record and at least one value.
    return set <= chart.highestSet() && chart.sets[set].present && pointCount(chart, set) > 0;
}

// Takes the set's own bar width, or the fallback when that is automatic or the set has no entry.
// The factor turns percent into a fraction and halves it, so a width of 30 reaches 0.15 to each
// side of the category position.
float tickHalfWidth(const SeriesChart &chart, int set, int fallback) {
    const int width = set <= chart.highestSet() && chart.sets[set].present
                          ? chart.sets[set].barWidth
                          : kAutomaticWidth;
    return kHalfPercent * static_cast<float>(width == kAutomaticWidth ? fallback : width);
}

// An axis number other than the secondary one selects the primary scale, so the index stays inside
// the span. The returned reference points into the caller's scales.
const ValueAxisScale &axisOf(const SeriesChart &chart, int set,
                             std::span<const ValueAxisScale, kValueAxes> axes) {
    const int axis = set <= chart.highestSet() ? chart.sets[set].valueAxis : kPrimaryValueAxis;
    return axes[axis == kSecondaryValueAxis ? 1 : 0];
}

// Data-value labels: seven significant digits, as the C library's %.7g
// writes them in the "C" locale.
constexpr int kLabelDigits = 7;
constexpr int kLabelBuffer = 32;

std::string labelText(float value) {
    char buffer[kLabelBuffer];
    // The result has no terminating zero, so the string is built up to r.ptr. Seven digits with
    // sign, point and exponent fit well within the buffer. A float such as 0.1f, widened to
    // double, still prints as 0.1 at this precision.
    const auto r = std::to_chars(buffer, buffer + kLabelBuffer, static_cast<double>(value),
                                 std::chars_format::general, kLabelDigits);
    return std::string(buffer, r.ptr);
}

int mirrored(int justification) {
    if (justification == Justify::Left) return Justify::Right;
    if (justification == Justify::Right) return Justify::Left;
    return justification;
}

constexpr double kLabelOffsetPermille = 0.001;

}  // namespace

WindowSegment windowSegment(const MarkSegment &s, bool axis0Vertical) {
    if (axis0Vertical) return {s.v0, s.a0, s.v1, s.a1};
    return {s.a0, s.v0, s.a1, s.v1};
}

// ---- Error bars ----------------------------------------------------------------

std::vector<ErrorBarSettings> loadErrorBars(const core::Template &doc, int chart) {
    std::vector<ErrorBarSettings> bars;
    for (const core::ChartObject *o = doc.kinds[core::kErrorBar].head; o != nullptr; o = o->next) {
        if (o->integer(EF::Chart) != chart) continue;
        ErrorBarSettings s;
        s.set = o->integer(EF::Set);
        s.direction = o->integer(EF::Direction);
        s.side = o->integer(EF::Side);
        s.colour = o->integer(EF::Colour);
        s.lineWidth = o->integer(EF::Value1);
        s.capWidth = o->integer(EF::Value2);
        // The first float of the block carries the count and the amounts start after it. A record
        // without a block keeps an empty list, which later yields no marks and no range.
        if (const float *values = o->array(EF::Values)) {
            const int n = core::blockCount(values);
            s.values.assign(values + 1, values + 1 + n);
        }
        bars.push_back(std::move(s));
    }
    return bars;
}

bool drawsErrorBars(const SeriesChart &chart) {
    return chart.subtype != Subtype::Paired && chart.subtype != Subtype::Percent;
}

std::vector<ErrorBarMark> errorBarMarks(const ErrorBarSettings &bar, std::span<const float> as,
                                        std::span<const float> vs, float aOffset,
                                        const ErrorBarFrame &frame) {
    std::vector<ErrorBarMark> marks;
    const bool alongValues = bar.direction == ErrorDirection::ValueAxis;
    // An unknown direction yields no marks.
    if (!alongValues && bar.direction != ErrorDirection::Axis0) return marks;
    const float cap = capLength(bar, as, frame);
    // The cap lies across the bar, so its page length is converted with the mapping of the other
    // axis, while the end of the bar uses the scale of the axis the bar runs along.
    const float half = halfCap(cap, alongValues ? frame.axis0Page : frame.valuePage);
    const ValueAxisScale &scale = alongValues ? frame.valueAxis : frame.axis0;

    // The shortest of the three lists decides, so surplus positions, values or amounts are
    // ignored.
    const std::size_t n = std::min({as.size(), vs.size(), bar.values.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const float e = bar.values[i];
        if (missing(as[i]) || missing(vs[i]) || missing(e)) continue;
        const float a = as[i] + aOffset;
        const float v = vs[i];
        // The minus side comes before the plus side. A value of 2 with an amount of 0.5 and both
        // sides set gives two marks on a linear axis, ending at 1.5 and 2.5.
        for (int sign : {-1, 1}) {
            const bool wanted =
                bar.side == ErrorSide::Both ||
                (sign < 0 ? bar.side == ErrorSide::Minus : bar.side == ErrorSide::Plus);
            if (!wanted) continue;
            const float end = errorEnd(alongValues ? v : a, e, sign, scale);
            // Drops this side alone; the other side of the same point can still get its mark.
            if (missing(end)) continue;
            ErrorBarMark m{static_cast<int>(i) + 1, {}, {}};
            if (alongValues) {
                m.line = {a, v, a, end};
                m.cap = {a - half, end, a + half, end};
            } else {
                m.line = {a, v, end, v};
                m.cap = {end, v - half, end, v + half};
            }
            marks.push_back(m);
        }
    }
    return marks;
}

ValueRange errorBarRange(const ErrorBarSettings &bar, std::span<const float> values) {
    ValueRange r;
    const std::size_t n = std::min(values.size(), bar.values.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float v = values[i], e = bar.values[i];
        if (missing(v) || missing(e)) continue;
        // A side that is not drawn keeps the value itself as its limit. For a value of 10 and an
        // error of 3, the plus side gives 10 to 13 and both sides give 7 to 13.
        const float low = bar.side == ErrorSide::Plus ? v : v - e;
        const float high = bar.side == ErrorSide::Minus ? v : v + e;
        // The first usable point replaces the initial zeros, which would otherwise pull the range
        // to 0.
        r.minimum = r.found ? std::min(r.minimum, low) : low;
        r.maximum = r.found ? std::max(r.maximum, high) : high;
        r.found = true;
    }
    return r;
}

// ---- High-low marks -------------------------------------------------------------

std::vector<HighLowMark> highLowMarks(const SeriesChart &chart,
                                      std::span<const ValueAxisScale, kValueAxes> axes) {
    std::vector<HighLowMark> marks;
    const bool open = hasMember(chart, Member::Open);
    const bool close = hasMember(chart, Member::Close);
    const float f = tickHalfWidth(chart, Member::High, kHighLowTickWidth);
    // Open and close ticks share one width, taken from the open set when there is one, so that the
    // two halves match.
    const float g = tickHalfWidth(chart, open ? Member::Open : Member::Close, kOpenCloseTickWidth);
    const auto value = [&](int set, int i) {
        return toAxisUnits(valueAt(chart, set, i), axisOf(chart, set, axes));
    };

    const std::vector<float> xs = categoryPositions(chart, Member::High);
    // The positions come from the member with the most points, so categories beyond the end of the
    // high set are still visited. There valueAt returns missing for the shorter members.
    std::vector<float> positions = xs;
    for (int set : {Member::Low, Member::Open, Member::Close})
        if (pointCount(chart, set) > static_cast<int>(positions.size()))
            positions = categoryPositions(chart, set);

    for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
        const float x = positions[i];
        if (missing(x)) continue;
        const int category = i + 1;
        const float high = value(Member::High, i), low = value(Member::Low, i);
        // The high and low ticks and their joining line appear together or not at all; open and
        // close below do not depend on them.
        if (!missing(high) && !missing(low)) {
            marks.push_back({Member::Low, category, {x - f, low, x + f, low}});
            marks.push_back({Member::High, category, {x - f, high, x + f, high}});
            marks.push_back({Member::High, category, {x, high, x, low}});
        }
        const float o = open ? value(Member::Open, i) : core::kMissingValue;
        // With both members present, open points left and close points right: at x = 3 and g =
        // 0.15 they cover 2.85 to 3 and 3 to 3.15. A member on its own spans both sides.
        if (!missing(o))
            marks.push_back({Member::Open, category, {x - g, o, close ? x : x + g, o}});
        const float c = close ? value(Member::Close, i) : core::kMissingValue;
        if (!missing(c))
            marks.push_back({Member::Close, category, {open ? x : x - g, c, x + g, c}});
    }
    return marks;
}

// ---- Data-value labels ---------------------------------------------------------

float backMappedValue(float stored, int e) {
    const float base = static_cast<float>(std::pow(10.0, e));
    // The base is rounded to float above so that this equality can hold for a stored float. The
    // negated test also sends NaN to 0.
    if (!(stored > 0.0f) || stored == base) return 0.0f;
    // Reflects the value about the base in logarithms, which equals -(base * base / stored). With
    // e = 0, a stored 0.01 becomes -100.
    if (stored < base)
        return static_cast<float>(
            -std::pow(10.0, 2.0 * e - std::log10(static_cast<double>(stored))));
    return stored;
}

std::vector<ValueLabel> valueLabels(int mode, std::span<const float> stored,
                                    std::span<const float> plotted, std::span<const float> as,
                                    float aOffset, const ValueLabelFrame &frame) {
    std::vector<ValueLabel> labels;
    if (mode != ValueLabelMode::Inside && mode != ValueLabelMode::Outside) return labels;
    const bool outside = mode == ValueLabelMode::Outside;
    int horizontal, vertical;
    if (!frame.axis0Vertical && !frame.rotatedText) {
        horizontal = Justify::Centre;
        vertical = outside ? Justify::Bottom : Justify::Top;
    } else {
        horizontal = outside ? Justify::Left : Justify::Right;
        vertical = Justify::Middle;
    }
    const double range = static_cast<double>(frame.value.high) - frame.value.low;
    // The gap grows with the character height and the value range: height 20 on a range of 50
    // gives 1 axis unit. Inside labels use the same gap with its sign reversed, which moves them
    // back towards zero.
    float d = static_cast<float>(kLabelOffsetPermille * frame.charHeight * range);
    if (!outside) d = -d;
    // Axis 0 may run from high to low, so the limits are sorted before the window test. That test
    // uses the position without the bar offset.
    const float aLow = std::min(frame.axis0.low, frame.axis0.high);
    const float aHigh = std::max(frame.axis0.low, frame.axis0.high);

    const std::size_t n = std::min({stored.size(), plotted.size(), as.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const float p = plotted[i];
        if (missing(as[i]) || missing(stored[i]) || missing(p)) continue;
        if (as[i] < aLow || as[i] > aHigh) continue;
        // The text comes from the stored value, while the place comes from the plotted one, which
        // on a stacked chart includes the sets below.
        const float shown =
            frame.logarithmic ? backMappedValue(stored[i], frame.logExponent) : stored[i];
        ValueLabel label{static_cast<int>(i) + 1, as[i] + aOffset, 0.0f,
                         labelText(shown),        horizontal,      vertical};
        if (p >= 0.0f) {
            // Limiting the value first keeps the label at the edge of the window when the mark
            // runs beyond it. With p = 60, a high end of 50 and d = 1, the label sits at 51.
            // Negative values do the same at the low end with the gap reversed.
            label.v = std::min(p, frame.value.high) + d;
        } else {
            label.v = std::max(p, frame.value.low) - d;
            label.horizontal = mirrored(horizontal);
            label.vertical = mirrored(vertical);
        }
        labels.push_back(std::move(label));
    }
    return labels;
}

bool valueLabelsDeferred(const SeriesChart &chart, int set) {
    if (set < 1 || set > chart.highestSet()) return false;
    // The effective style and subtype are compared, so an area that is drawn as bars is judged as
    // bars.
    const int style = effectiveStyle(chart, chart.sets[set]);
    if (style == SeriesStyle::Area) return true;
    const int subtype = effectiveSubtype(chart.subtype);
    return style == SeriesStyle::Bars &&
           (subtype == Subtype::Stacked || subtype == Subtype::FullWidth ||
            subtype == Subtype::Percent);
}

// ---- Areas ----------------------------------------------------------------------

std::vector<int> thinnedAreaPoints(int n) {
    std::vector<int> kept;
    if (n <= kAreaPointLimit) {
        for (int j = 0; j < n; ++j) kept.push_back(j);
        return kept;
    }
    kept.reserve(kAreaPointLimit);
    long long accumulator = 0;
    for (int j = 0; j < n; ++j) {
        // Spreads the kept points evenly without fractions: each index adds the limit, and one is
        // kept whenever the sum reaches n. This keeps exactly kAreaPointLimit points, among them
        // the last but not the first. For n = 596 the indexes are 1, 3, 5 and so on up to 595.
        accumulator += kAreaPointLimit;
        if (accumulator >= n) {
            kept.push_back(j);
            accumulator -= n;
        }
    }
    return kept;
}

// The run must lie inside both as and series.plotted, which are indexed without a check. A run of
// three kept points starting at 2 visits 2, 3, 4 and then 4, 3, 2; the first vertex is not
// repeated at the end.
AreaOutline areaOutline(std::span<const float> as, const StackedSeries &series, bool accumulated,
                        float ground, PointRun run) {
    AreaOutline outline;
    const std::vector<int> kept = thinnedAreaPoints(run.count);
    outline.as.reserve(2 * kept.size());
    outline.vs.reserve(2 * kept.size());
    for (int j : kept) {
        outline.as.push_back(as[run.first + j]);
        outline.vs.push_back(series.plotted[run.first + j]);
    }
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        const std::size_t i = static_cast<std::size_t>(run.first + *it);
        float base = ground;
        // On a logarithmic axis the baseline of a set standing on zero is missing, because zero
        // has no logarithm, and the ground takes its place.
        if (accumulated && i < series.baseline.size() && !missing(series.baseline[i]))
            base = series.baseline[i];
        outline.as.push_back(as[i]);
        outline.vs.push_back(base);
    }
    return outline;
}

}  // namespace qor::render
