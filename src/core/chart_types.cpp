/*
 * Changes a chart's elements to suit a type already written to its type field. convertChartType
 * drives the work: it makes the chart current, copies out the category labels, removes elements of
 * the old type, creates appearances or pie segments, and puts the labels where the new type keeps
 * them. The order matters, because removal releases the texts the labels are read from, and the
 * creating helpers work on doc.currentChart. KeptLabels carries the labels across the gap. A
 * change among the types with axes removes nothing and goes through restyleAppearances.
 */
#include "core/chart_types.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/chart_elements.h"
#include "core/counted_text.h"
#include "core/data_sets.h"
#include "core/legends.h"
#include "core/memory.h"
#include "core/numbered_objects.h"

namespace qor::core {

namespace {

namespace DT = DataSetField;
namespace PS = PieSegmentField;
namespace TM = TickMarkField;

using DocumentString = std::basic_string<char, std::char_traits<char>, DocumentAllocator<char>>;

// Character labels of a tick mark.
constexpr int kCharacterLabels = 2;

// These types keep their category labels in tick mark key 0, so a change from one to another needs
// no label hand-over.
bool hasAxes(int type) {
    return type == ChartType::Bar || type == ChartType::Pairs || type == ChartType::HighLow;
}

// The category labels and their attribute id, kept while the elements that
// held them are removed. The copy is released when the conversion ends.
struct KeptLabels {
    // Separate from text, because a tick mark may have character labels and a null text; that
    // still counts as labels and is handed over as an empty text.
    bool labels = false;
    char *text = nullptr;
    bool attributes = false;
    int id = 0;
    KeptLabels() = default;
    // A copied object would hold the same text pointer, and both destructors would release it.
    KeptLabels(const KeptLabels &) = delete;
    KeptLabels &operator=(const KeptLabels &) = delete;
    ~KeptLabels() { txtFree(text); }
};

// Objects of a kind on chart n, in list order.
std::vector<ChartObject *, DocumentAllocator<ChartObject *>> objectsOfChart(const Template &doc,
                                                                            int kind, int n) {
    // The pointers are borrowed from the template's list, so an entry is valid only until its
    // object is released.
    std::vector<ChartObject *, DocumentAllocator<ChartObject *>> list;
    for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next)
        if (o->integer(OwnedField::Chart) == n) list.push_back(o);
    return list;
}

// The labels of the chart's pie segments joined with "|", piece k holding the
// label of segment k (empty for a missing segment or label); cut to the
// longest counted text.
void joinSegmentLabels(const Template &doc, int n, KeptLabels &kept) {
    auto segments = objectsOfChart(doc, kPieSegment, n);
    // The stable sort keeps list order among equal numbers, so the one nearer the head is used and
    // the number == last test skips the rest.
    std::stable_sort(segments.begin(), segments.end(), [](ChartObject *a, ChartObject *b) {
        return a->integer(PS::Segment) < b->integer(PS::Segment);
    });
    DocumentString joined;
    int last = 0;  // number of the segment labelled last
    for (ChartObject *segment : segments) {
        int number = segment->integer(PS::Segment);
        // Numbers below 1 label nothing; of two equal numbers the newer counts.
        if (number < 1 || number == last) continue;
        // Segments 2 "a" and 5 "b" give one separator, "a", three separators, "b": "|a|||b", whose
        // pieces 2 and 5 are the labels again.
        int separators = last == 0 ? number - 1 : number - last;
        // The break below keeps joined shorter than the limit here, so the subtraction cannot
        // wrap. The cap counts for sparse numbers: a lone segment 100000 asks for 99999 separators
        // and gets 65532.
        std::size_t room = kMaxTextLength - joined.size();
        joined.append(std::min<std::size_t>(static_cast<std::size_t>(separators), room),
                      kLabelSeparator);
        last = number;
        if (const char *label = segment->text(PS::Label)) joined.append(label);
        if (joined.size() >= kMaxTextLength) break;
    }
    kept.labels = true;
    // The last label may have pushed joined past the limit; txtCopy makes the final cut. Without
    // segments the result is an empty text, not null.
    kept.text = txtCopy(joined.c_str());
}

// Splits labels at "|" into the labels of segments 1, 2, ...; a piece is cut
// to kMaxSegmentLabel characters. Segments beyond the last piece get an empty
// label; an empty piece creates no segment.
void labelSegments(Template &doc, int n, const char *labels) {
    std::string_view rest = labels != nullptr ? labels : "";
    const int pieces = labelPieceCount(rest, kMaxDataSetNumber);
    // Built once before the loop. Segments created later need no entry, because k only grows and
    // no number is looked up twice.
    NumberIndex segments(doc, kPieSegment, pieces);
    int k = 0;
    while (true) {
        ++k;
        std::size_t cut = rest.find(kLabelSeparator);
        std::string_view piece = rest.substr(0, cut);
        piece = piece.substr(0, kMaxSegmentLabel);
        ChartObject *segment = segments.at(k);
        if (segment == nullptr && !piece.empty()) segment = createPieSegment(doc, k);
        // The length is passed because a piece inside labels has no zero after it. An empty piece
        // still clears the label of an existing segment.
        if (segment != nullptr) txtAssign(segment->text(PS::Label), piece.data(), piece.size());
        // For "a||b" the loop handles "a", an empty piece and "b", and ends with k = 3 because no
        // separator is left.
        if (cut == std::string_view::npos || k == pieces) break;
        rest.remove_prefix(cut + 1);
    }
    for (ChartObject *segment : objectsOfChart(doc, kPieSegment, n))
        if (segment->integer(PS::Segment) > k) txtAssign(segment->text(PS::Label), "");
}

// Both ends of the range are included. Sets without an appearance are passed over; none is created
// here.
void setStyles(Template &doc, int n, int firstSet, int lastSet, int style) {
    for (ChartObject *o = doc.kinds[kDataSetAppearance].head; o != nullptr; o = o->next) {
        int set = o->integer(DT::Set);
        if (o->integer(DT::Chart) == n && set >= firstSet && set <= lastSet)
            o->integer(DT::Style) = style;
    }
}

// Sets 1..4 take the fixed styles 7..10; set 2 takes the colour of set 1.
void giveFixedStyles(Template &doc, int n) {
    for (int set = 1; set <= kFixedStyleSets; ++set)
        setStyles(doc, n, set, set, set + kFixedStyleOffset);
    ChartObject *first = obFindBy(doc, kDataSetAppearance, DT::Set, 1, n);
    ChartObject *second = obFindBy(doc, kDataSetAppearance, DT::Set, 2, n);
    if (first != nullptr && second != nullptr)
        second->integer(DT::Colour) = first->integer(DT::Colour);
}

// Going back to bars undoes just what the old type imposed: pairs styled every set, high-low only
// sets 1 to 4, so higher sets keep their style there. Combinations not listed change nothing.
void restyleAppearances(Template &doc, int n, int oldType, int newType) {
    constexpr int kEverySet = std::numeric_limits<int>::max();
    if (newType == ChartType::Pairs && (oldType == ChartType::Bar || oldType == ChartType::HighLow))
        setStyles(doc, n, 1, kEverySet, kPairStyle);
    else if (newType == ChartType::HighLow &&
             (oldType == ChartType::Bar || oldType == ChartType::Pairs))
        giveFixedStyles(doc, n);
    else if (newType == ChartType::Bar && oldType == ChartType::Pairs)
        setStyles(doc, n, 1, kEverySet, kBarStyle);
    else if (newType == ChartType::Bar && oldType == ChartType::HighLow)
        setStyles(doc, n, 1, kFixedStyleSets, kBarStyle);
}

// Appearances for the data the chart holds: for a pie, one segment per value
// of the data set it shows (when that set exists); otherwise one appearance
// per data set.
void ensureChartAppearances(Template &doc, ChartObject &chart, int n) {
    if (chart.integer(ChartField::Type) == ChartType::Pie) {
        // Without pie attributes, or with a set number below 1, set 1 is taken. If the pie shows
        // set 2 and that set holds 5 values, segments 1 to 5 are ensured.
        const ChartObject *pie = obFind(doc, kPieAttributes, n);
        int shown = pie != nullptr ? pie->integer(PieAttributesField::DataSet) : 1;
        if (shown < 1) shown = 1;
        if (const ChartObject *values = findDataValues(doc, shown)) {
            ensureAppearances(doc, chart, blockCount(values->array(DataValuesField::Values)));
            return;
        }
    }
    ensureAppearances(doc, chart, highestDataSet(doc));
}

void handOverLabels(Template &doc, ChartObject &chart, int n, const KeptLabels &kept) {
    if (chart.integer(ChartField::Type) == ChartType::Pie) {
        if (kept.labels) labelSegments(doc, n, kept.text);
        // The attribute id has a place only in the pie attributes object; if there is none, the id
        // is dropped.
        ChartObject *pie = obFind(doc, kPieAttributes, n);
        if (kept.attributes && pie != nullptr)
            pie->integer(PieAttributesField::LabelAttributes) = kept.id;
        return;
    }
    if (!kept.labels) return;
    ChartObject *tick = findOrCreateTickMark(doc, 0, 0);
    txtAssign(tick->text(TM::LabelTexts), kept.text != nullptr ? kept.text : "");
    tick->integer(TM::LabelType) = kCharacterLabels;
    if (kept.attributes) tick->integer(TM::LabelAttributes) = kept.id;
}

}  // namespace

void removeChartKind(Template &doc, int chart, int kind) {
    if (kind == kLegend || kind == kPieAttributes || kind == kDataSpace) {
        // These kinds have one object per chart, so a single lookup is enough.
        if (ChartObject *o = obFind(doc, kind, chart)) {
            obFreeContents(o);
            obRelease(doc, o, kind);
        }
        return;
    }
    ChartObject *o = doc.kinds[kind].head;
    while (o != nullptr) {
        // Read before the release, since o must not be used afterwards.
        ChartObject *next = o->next;
        if (o->integer(OwnedField::Chart) == chart) {
            obFreeContents(o);
            obRelease(doc, o, kind);
        }
        o = next;
    }
}

void convertChartType(Template &doc, ChartObject &chart, int oldType) {
    int n = chart.integer(ChartField::Number);
    int newType = chart.integer(ChartField::Type);
    // findDataValues, ensureAppearances and createPieSegment look at the current chart and take no
    // chart number, so this must come before them.
    doc.currentChart = n;
    newChartDefaults(doc, &chart, n);

    KeptLabels kept;
    if (newType == ChartType::Page) {
        // For a page the steps after this chain do nothing: ensureAppearances returns at once and
        // kept is empty.
        for (int kind : {kAxis, kTickMark, kLegend, kPieSegment, kDataSetAppearance, kPieAttributes,
                         kDataSpace, kDataValues, kErrorBar})
            removeChartKind(doc, n, kind);
    } else if (oldType == ChartType::Page) {
        ensureAppearances(doc, chart, highestDataSet(doc));
        return;
    } else if (newType == ChartType::Pie && hasAxes(oldType)) {
        // The text and id must be copied before the tick marks are removed below. Labels of
        // another type are not carried over.
        const ChartObject *tick = findTickMark(doc, 0, 0);
        if (tick != nullptr && tick->integer(TM::LabelType) == kCharacterLabels) {
            kept.labels = true;
            kept.text = txtCopy(tick->text(TM::LabelTexts));
            kept.attributes = true;
            kept.id = tick->integer(TM::LabelAttributes);
        }
        for (int kind : {kAxis, kTickMark, kLegend, kDataSpace, kDataSetAppearance})
            removeChartKind(doc, n, kind);
    } else if (oldType == ChartType::Pie && hasAxes(newType)) {
        // Segments and pie attributes are read first, because the loop below releases both.
        joinSegmentLabels(doc, n, kept);
        if (const ChartObject *pie = obFind(doc, kPieAttributes, n)) {
            kept.attributes = true;
            kept.id = pie->integer(PieAttributesField::LabelAttributes);
        }
        for (int kind : {kPieSegment, kLegend, kPieAttributes}) removeChartKind(doc, n, kind);
    } else {
        restyleAppearances(doc, n, oldType, newType);
    }

    // Runs before the labels are handed over, so that labelSegments finds the segments for the
    // data in place and adds one only for a non-empty label beyond them.
    ensureChartAppearances(doc, chart, n);
    handOverLabels(doc, chart, n, kept);
}

}  // namespace qor::core
