/*
 * Builds value blocks from text, attaches them to the DataValues of the current chart, and creates
 * appearances and pie segments with defaults derived from their number. A load fills a
 * ValueBlockList and passes it to storeDataValues, which moves each block into its object, so a
 * block has one owner at a time. Lookups and creations go by doc.currentChart, which the caller
 * must set first. ensureAppearances fills gaps in the numbering, while the create functions make
 * one object without looking for an existing one.
 */
#include "core/data_sets.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "core/chart_elements.h"
#include "core/chart_types.h"
#include "core/palette.h"

namespace qor::core {

namespace {

namespace DT = DataSetField;
namespace DV = DataValuesField;
namespace PS = PieSegmentField;

// Patterns of implicit appearances: 18..47 first, then 0..17.
constexpr int kPatternCount = 48;
constexpr int kPatternWrap = 30;
constexpr int kPatternOffset = 18;
constexpr int kLineStyleCycle = 5;
constexpr int kMarkerCycle = 15;
constexpr int kHighLowPartner = 2;
constexpr int kHighLowColour = 1;

bool blank(char c) {
    // The cast keeps bytes above 127 from counting as blanks where char is signed.
    return static_cast<unsigned char>(c) <= ' ';
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Reads one decimal number at text[pos..end): leading blanks and a sign are
// skipped. On success pos moves past the number; otherwise it stays.
float readNumber(const char *text, std::size_t end, std::size_t &pos) {
    // Work goes on in a copy, so that an unchanged pos tells the caller that nothing was read.
    std::size_t at = pos;
    while (at < end && blank(text[at])) ++at;
    // The sign is taken here because from_chars does not accept a leading plus.
    bool negative = false;
    if (at < end && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Only digits and a point may begin the mantissa (no "inf", "nan", hex).
    bool mantissa =
        at < end && (digit(text[at]) || (text[at] == '.' && at + 1 < end && digit(text[at + 1])));
    if (!mantissa) return 0.0f;
    double value = 0.0;
    auto [next, error] = std::from_chars(text + at, text + end, value, std::chars_format::general);
    if (error == std::errc::invalid_argument) return 0.0f;
    // Only the numeric part is consumed: "12abc" yields 12 and leaves pos at "a", where the next
    // read fails.
    pos = static_cast<std::size_t>(next - text);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves value alone: tell overflow from underflow by the exponent.
        const char *e = std::find_if(text + at, next, [](char c) { return c == 'e' || c == 'E'; });
        // "1e-400" becomes 0, while "1e400" becomes DBL_MAX and is cut to FLT_MAX below.
        bool tiny = e != next && e + 1 < next && e[1] == '-';
        value = tiny ? 0.0 : DBL_MAX;
    }
    // Converting a double beyond the float range would be undefined. value has no sign yet, so an
    // upper bound is enough.
    if (value > FLT_MAX) value = FLT_MAX;
    return static_cast<float>(negative ? -value : value);
}

int safeModulo(int k, int m) {
    // The remainder takes the sign of k: -1 % 48 is -1, which becomes 47.
    int r = k % m;
    return r < 0 ? r + m : r;
}

// Releases, in one walk of the list, every DataValues for which release(o)
// holds, with its block.
template <typename Predicate>
void releaseDataValuesWhere(Template &doc, Predicate &&release) {
    // link points at the pointer that leads to the current object, so the head and later objects
    // are unlinked in the same way. The predicate runs once per object, in list order, and
    // storeDataValues records objects from inside it.
    for (ChartObject **link = &doc.kinds[kDataValues].head; *link != nullptr;) {
        ChartObject *o = *link;
        if (release(*o)) {
            *link = o->next;
            obFreeContents(o);
            memFree(o);
        } else {
            link = &o->next;
        }
    }
}

}  // namespace

// ---- Value blocks ------------------------------------------------------------

float *newValueBlock(int n) {
    if (n < 0 || n > kMaxValueCount) return nullptr;
    float *block = newRealArray(n + 2);
    block[0] = static_cast<float>(n);
    return block;
}

int blockCount(const float *block) {
    if (block == nullptr) return 0;
    return static_cast<int>(block[0]);
}

void setBlockLimits(float *block, BlockLimits limits) {
    // The block must not be null: a null one counts 0 values, but the limits are still written.
    // newValueBlock returns null for a count out of range.
    int n = blockCount(block);
    bool found = false;
    float low = 0.0f, high = 0.0f;
    for (int i = 1; i <= n; ++i) {
        float v = block[i];
        // For the values 3, missing, 7 the limits are 3 and 7 with SkipMissing; with AllValues the
        // marker itself becomes the minimum.
        if (limits == BlockLimits::SkipMissing && isMissingValue(v)) continue;
        // found makes the first counted value set both limits, so the starting zeros never take
        // part in the comparison.
        if (!found || v < low) low = v;
        if (!found || v > high) high = v;
        found = true;
    }
    block[n + 1] = low;
    block[n + 2] = high;
}

float *parseValueText(const char *text) {
    if (text == nullptr) text = "";
    std::size_t end = std::strlen(text);
    // A first pass counts the tokens so that the block is allocated once at its final size; the
    // second pass reads the values.
    int tokens = 0;
    for (std::size_t i = 0; i < end && tokens < kMaxValueCount;) {
        while (i < end && blank(text[i])) ++i;
        if (i == end) break;
        ++tokens;
        while (i < end && !blank(text[i])) ++i;
    }
    int n = std::max(tokens, 1);
    float *block = newValueBlock(n);
    std::size_t pos = 0;
    for (int i = 1; i <= n; ++i) {
        std::size_t before = pos;
        // "1 2 x 4" has four tokens but stores 1, 2, 0, 0, because the read stops for good at "x".
        // The limits are then 0 and 2.
        block[i] = readNumber(text, end, pos);
        // A read that consumed nothing fails the same way for every later
        // value, which stays 0: stop instead of skipping the same blanks again.
        if (pos == before) break;
    }
    setBlockLimits(block, BlockLimits::AllValues);
    return block;
}

ValueBlockList::ValueBlockList(std::size_t sets) : blocks_(sets, nullptr) {}

ValueBlockList::~ValueBlockList() {
    for (float *block : blocks_) freeRealArray(block);
}

void ValueBlockList::put(std::size_t k, float *block) {
    // k must lie in 1..size(); neither this nor the other accessors check it.
    freeRealArray(blocks_[k - 1]);
    blocks_[k - 1] = block;
}

float *ValueBlockList::take(std::size_t k) {
    float *block = blocks_[k - 1];
    // Clearing the slot keeps the destructor from releasing a block that the caller now owns.
    blocks_[k - 1] = nullptr;
    return block;
}

// ---- Data values of the current chart -----------------------------------------

ChartObject *findDataValues(const Template &doc, int set) {
    return obFindBy(doc, kDataValues, DV::Set, set, doc.currentChart);
}

int highestDataSet(const Template &doc) {
    return obMaxField(doc, kDataValues, DV::Set, doc.currentChart);
}

void clearDataValues(Template &doc) {
    int chart = doc.currentChart;
    releaseDataValuesWhere(doc, [chart](const ChartObject &o) {
        // The number test spares set 0, which storeDataValues leaves alone too.
        return o.integer(DV::Chart) == chart && o.integer(DV::Set) != 0;
    });
}

void attachValues(Template &doc, int set, float *block) {
    ChartObject *values = findDataValues(doc, set);
    if (values == nullptr) {
        // The block must not be lost when the object cannot be made.
        try {
            values = obNew(doc, kDataValues);
        } catch (...) {
            // The function owns block from the moment of the call, so a caller must not release it
            // after an exception.
            freeRealArray(block);
            throw;
        }
        values->integer(DV::Chart) = doc.currentChart;
        values->integer(DV::Set) = set;
    }
    // The old block goes first, so block must not be the one the object already holds.
    freeRealArray(values->array(DV::Values));
    values->array(DV::Values) = block;
}

void storeDataValues(Template &doc, ValueBlockList &blocks) {
    const int chart = doc.currentChart;
    // Blocks above the highest accepted number are never attached; they stay in the list and are
    // released with it.
    const auto n = std::min<std::size_t>(blocks.size(), kMaxDataSetNumber);
    // One pass finds the DataValues of sets 1..n (the newest of each) and
    // releases those above n and those of sets without a block, so that a
    // load of many sets stays linear.
    std::vector<ChartObject *, DocumentAllocator<ChartObject *>> existing(n + 1, nullptr);
    // With blocks for sets 1 and 3 and DataValues 1, 2 and 5, this pass releases 2 and 5 and
    // records 1; the loop below then refills 1 and creates 3.
    releaseDataValuesWhere(doc, [&](ChartObject &o) {
        if (o.integer(DV::Chart) != chart || o.integer(DV::Set) < 1) return false;
        auto set = static_cast<std::size_t>(o.integer(DV::Set));
        if (set > n || blocks.at(set) == nullptr) return true;
        if (existing[set] == nullptr) existing[set] = &o;
        return false;
    });
    for (std::size_t k = 1; k <= n; ++k) {
        if (blocks.at(k) == nullptr) continue;
        ChartObject *values = existing[k];
        if (values == nullptr) {
            values = obNew(doc, kDataValues);
            values->integer(DV::Chart) = chart;
            values->integer(DV::Set) = static_cast<int>(k);
        }
        freeRealArray(values->array(DV::Values));
        // take comes last: if obNew throws, the block is still in the list, whose destructor
        // releases it.
        values->array(DV::Values) = blocks.take(k);
    }
}

// ---- Appearances --------------------------------------------------------------

void dataSetDefaults(const Template &doc, int chartType, int kind, int k, ChartObject &object) {
    // Number 1 gets pattern 19, number 29 gets 47, number 30 starts again at 0, and number 48 is
    // back at 18.
    int m = safeModulo(k, kPatternCount);
    int pattern = m < kPatternWrap ? m + kPatternOffset : m - kPatternWrap;
    // Colours 1..C-1 in turn; colour 0 only when the palette has no other.
    int cycle = doc.colourCount - 1;
    int colour = 0;
    if (cycle > 0) {
        // With 8 colours the cycle is 7: numbers 1 to 7 get colours 1 to 7, and number 8 gets
        // colour 1 again.
        colour = safeModulo(k, cycle);
        if (colour == 0) colour = cycle;
    }
    if (kind == kPieSegment) {
        object.integer(PS::FillColour) = colour;
        object.integer(PS::FillPattern) = pattern;
        // A segment has no line style, marker or style to set, and the DT field numbers below
        // belong to the other kind.
        return;
    }
    // Both run from 1, with remainder 0 standing for the top value: number 5 gets line style 5 and
    // number 6 gets 1.
    int lineStyle = safeModulo(k, kLineStyleCycle);
    int marker = safeModulo(k, kMarkerCycle);
    object.integer(DT::FillPattern) = pattern;
    object.integer(DT::Colour) = colour;
    object.integer(DT::LineStyle) = lineStyle == 0 ? kLineStyleCycle : lineStyle;
    object.integer(DT::Marker) = marker == 0 ? kMarkerCycle : marker;
    // Numbers above 4 keep the style that obNew gave them, as do all numbers on a bar chart.
    if (chartType == ChartType::HighLow && k >= 1 && k <= kFixedStyleSets) {
        object.integer(DT::Style) = k + kFixedStyleOffset;
        // Set 2 of a high-low chart is drawn in the colour that set 1 gets.
        if (k == kHighLowPartner) object.integer(DT::Colour) = kHighLowColour;
    }
    if (chartType == ChartType::Pairs) object.integer(DT::Style) = kPairStyle;
}

void ensureAppearances(Template &doc, const ChartObject &chart, int n) {
    int type = chart.integer(ChartField::Type);
    if (type == ChartType::Page) return;
    int kind = type == ChartType::Pie ? kPieSegment : kDataSetAppearance;
    // Held in 64 bits so that the increments below cannot overflow when n is the largest int.
    std::int64_t wanted = std::max(n, 0);
    if (type == ChartType::Pairs) ++wanted;
    // Five sets on such a chart ask for six appearances, so that every pair is complete.
    if (type == ChartType::Bar && chart.integer(ChartField::Subtype) == kPairedBarSubtype &&
        wanted % 2 != 0)
        ++wanted;
    // chart supplies just the type and subtype; objects are counted and created on the current
    // chart, so the two must be the same chart.
    int chartNumber = doc.currentChart;
    const int limit = kind == kPieSegment ? kMaxDataSetNumber : kMaxAppearanceNumber;
    const int highest = obMaxField(doc, kind, OwnedField::Number, chartNumber);
    // Taking the higher of the two closes gaps: with n = 3 and an existing number 7, whichever of
    // 1 to 7 are missing get created. The limit is applied last, so a huge existing number cannot
    // raise it.
    int last =
        static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(wanted, highest), limit));
    if (last <= 0) return;

    // Numbers present are marked in one walk of the list, instead of searching the list for each
    // number. Entry 0 stays unused.
    std::vector<bool, DocumentAllocator<bool>> present(static_cast<std::size_t>(last) + 1);
    for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next) {
        int number = o->integer(OwnedField::Number);
        if (o->integer(OwnedField::Chart) == chartNumber && number >= 1 && number <= last)
            present[static_cast<std::size_t>(number)] = true;
    }
    for (int k = 1; k <= last; ++k) {
        if (present[static_cast<std::size_t>(k)]) continue;
        ChartObject *o = obNew(doc, kind);
        o->integer(OwnedField::Chart) = chartNumber;
        o->integer(OwnedField::Number) = k;
        dataSetDefaults(doc, type, kind, k, *o);
    }
}

ChartObject *findAppearance(const Template &doc, int key) {
    return obFindBy(doc, kDataSetAppearance, DT::Set, key, doc.currentChart);
}

ChartObject *createAppearance(Template &doc, int key) {
    const ChartObject *chart = currentChart(doc);
    // Without a current chart the bar type is assumed, which imposes no style.
    int type = chart != nullptr ? chart->integer(ChartField::Type) : ChartType::Bar;
    ChartObject *o = obNew(doc, kDataSetAppearance);
    o->integer(DT::Chart) = doc.currentChart;
    o->integer(DT::Set) = key;
    dataSetDefaults(doc, type, kDataSetAppearance, key, *o);
    return o;
}

ChartObject *findOrCreateAppearance(Template &doc, int key) {
    ChartObject *o = findAppearance(doc, key);
    return o != nullptr ? o : createAppearance(doc, key);
}

ChartObject *findPieSegment(const Template &doc, int k) {
    return obFindBy(doc, kPieSegment, PS::Segment, k, doc.currentChart);
}

ChartObject *findOrCreatePieSegment(Template &doc, int k) {
    if (ChartObject *o = findPieSegment(doc, k)) return o;
    return createPieSegment(doc, k);
}

ChartObject *createPieSegment(Template &doc, int k) {
    // No search for an existing segment k is made, so the caller must know there is none, or the
    // number will occur twice. labelSegments checks its index first.
    ChartObject *o = obNew(doc, kPieSegment);
    o->integer(PS::Chart) = doc.currentChart;
    o->integer(PS::Segment) = k;
    dataSetDefaults(doc, ChartType::Pie, kPieSegment, k, *o);
    return o;
}

bool validDataSet(int set) {
    return set >= 1 && set <= kMaxDataSetNumber;
}

namespace {

bool currentChartIsPairType(const Template &doc) {
    const ChartObject *chart = currentChart(doc);
    // No current chart counts as not paired, so keys then equal set numbers.
    return chart != nullptr && chart->integer(ChartField::Type) == ChartType::Pairs;
}

}  // namespace

int pairedKey(const Template &doc, int set) {
    // On a pairs chart set 3 has key 5 and its partner key 6; elsewhere its key is 3.
    return currentChartIsPairType(doc) ? 2 * set - 1 : set;
}

ChartObject *createDataSet(Template &doc, int set) {
    bool pairs = currentChartIsPairType(doc);
    int key = pairs ? 2 * set - 1 : set;
    ChartObject *appearance = findOrCreateAppearance(doc, key);
    // The partner is created as well but not returned; callers get the appearance with the odd
    // key.
    if (pairs) findOrCreateAppearance(doc, key + 1);
    return appearance;
}

}  // namespace qor::core
