/*
 * Writes and reads the label texts of the current chart's legend, which sit in the numbered
 * segment or appearance objects and not in the legend object. A chart-type test first picks the
 * object kind and its fields; a NumberIndex then gives access by number, and missing owners are
 * created on the way. The two store functions also create the legend when needed and stamp it with
 * the current attribute id. Joining reverses the split at the separator, using the same
 * set-to-appearance mapping for paired charts.
 */
#include "core/legends.h"

#include <algorithm>
#include <string_view>

#include "core/chart_elements.h"
#include "core/counted_text.h"
#include "core/data_sets.h"
#include "core/memory.h"
#include "core/numbered_objects.h"
#include "core/text_state.h"

namespace qor::core {

namespace {

namespace LG = LegendField;

// Where the labels of the current chart live: pie segments or data-set
// appearances, numbered by field 2.
struct LabelOwners {
    int kind;
    int numberField;
    int labelField;
};

LabelOwners labelOwners(const Template &doc) {
    if (currentChartType(doc) == ChartType::Pie)
        return {kPieSegment, PieSegmentField::Segment, PieSegmentField::Label};
    return {kDataSetAppearance, DataSetField::Set, DataSetField::Label};
}

// A missing segment or appearance is created with the defaults of its number.
ChartObject *createOwner(Template &doc, const LabelOwners &owners, int number) {
    if (owners.kind == kPieSegment) return createPieSegment(doc, number);
    return createAppearance(doc, number);
}

// The last number a setter can give a segment or an appearance.
int ownerLimit(const LabelOwners &owners) {
    return owners.kind == kPieSegment ? kMaxDataSetNumber : kMaxAppearanceNumber;
}

// The slot is emptied before the free, so it never holds a pointer to released text. Labels and
// titles without text are null pointers.
void clearText(char *&slot) {
    char *old = slot;
    slot = nullptr;
    txtFree(old);
}

int highestOwner(const Template &doc, const LabelOwners &owners) {
    return obMaxField(doc, owners.kind, owners.numberField, doc.currentChart);
}

}  // namespace

// The number of existing owners decides how far labels go, not n: with highest 3 and n 2, owners 1
// and 2 get texts and 3 is cleared; with highest 2 and n 5, texts 3 to 5 are unused.
void storeLegendTexts(Template &doc, int n, const char *const *texts) {
    LabelOwners owners = labelOwners(doc);
    int highest = highestOwner(doc, owners);
    // Objects numbered beyond the last one a setter can make (a chart file
    // may hold them) are labelled but never created.
    int limit = std::min(highest, ownerLimit(owners));
    // The index is a snapshot. Owners created in the loop need not be put into it, because each
    // number is visited once.
    NumberIndex index(doc, owners.kind, limit);
    auto labelOf = [&](ChartObject &owner, int k) {
        char *&label = owner.text(owners.labelField);
        if (k <= n)
            txtAssign(label, texts[k - 1]);
        else
            clearText(label);
    };
    for (int k = 1; k <= limit; ++k) {
        ChartObject *owner = index.at(k);
        if (owner == nullptr) owner = createOwner(doc, owners, k);
        labelOf(*owner, k);
    }
    // These owners are outside the index, so the list itself is walked. Here objects that share a
    // number are all labelled, while the loop above reaches just the newest one.
    if (highest > limit) {
        for (ChartObject *o = doc.kinds[owners.kind].head; o != nullptr; o = o->next)
            if (o->integer(OwnedField::Chart) == doc.currentChart &&
                o->integer(owners.numberField) > limit)
                labelOf(*o, o->integer(owners.numberField));
    }
    findOrCreateLegend(doc)->integer(LG::Attributes) = doc.currentAttributes;
}

void storeLegendLabels(Template &doc, const char *title, const char *labels) {
    ChartObject *legend = findOrCreateLegend(doc);
    if (title != nullptr) {
        // The copy is made before the old title is freed, so title may point into the legend's
        // present text.
        char *copy = txtCopy(title);
        clearText(legend->text(LG::Title));
        legend->text(LG::Title) = copy;
    }
    legend->integer(LG::Attributes) = doc.currentAttributes;
    if (labels == nullptr) return;

    LabelOwners owners = labelOwners(doc);
    bool pie = owners.kind == kPieSegment;
    bool paired = !pie && currentChartPairsSets(doc);
    bool pairChart = currentChartType(doc) == ChartType::Pairs;
    std::string_view rest(labels);
    int pieces = labelPieceCount(rest, kMaxDataSetNumber);
    // Sized for the highest key the loop can ask for: 2k-1 for paired sets, k+1 for a second
    // appearance created along with the first.
    NumberIndex index(doc, owners.kind, paired || pairChart ? 2 * pieces : pieces);
    for (int k = 1; k <= pieces; ++k) {
        std::size_t end = rest.find(kLabelSeparator);
        std::string_view piece = rest.substr(0, end);
        // Paired sets keep their label in the odd appearance: pieces 1, 2, 3 go to appearances 1,
        // 3, 5.
        int key = paired ? 2 * k - 1 : k;
        ChartObject *owner = index.at(key);
        if (owner == nullptr) {
            owner = createOwner(doc, owners, key);
            index.put(key, owner);
            // On this chart type a missing appearance brings its successor with it. Recording both
            // in the index lets the next piece find the successor instead of creating a second
            // object with that number.
            if (pairChart && index.at(key + 1) == nullptr)
                index.put(key + 1, createOwner(doc, owners, key + 1));
        }
        char *&label = owner->text(owners.labelField);
        // An empty piece removes the label: "A||C" sets labels 1 and 3 and clears label 2. An
        // empty labels text counts as one empty piece and so clears the first label.
        if (piece.empty())
            clearText(label);
        else
            txtAssign(label, piece.data(), std::min(piece.size(), kMaxLegendLabel));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

char *joinLegendLabels(const Template &doc, ProcessContext &context) {
    LabelOwners owners = labelOwners(doc);
    int count = std::min(highestOwner(doc, owners), ownerLimit(owners));
    bool paired = owners.kind == kDataSetAppearance && currentChartPairsSets(doc);
    // Built before count is halved, since it must cover appearance numbers and not set numbers.
    NumberIndex index(doc, owners.kind, count);
    // Appearances 2k-1 and 2k make set k; an unpaired last appearance still counts.
    if (paired) count = (count + 1) / 2;
    auto labelOf = [&](int k) -> std::string_view {
        const ChartObject *o = index.at(paired ? 2 * k - 1 : k);
        const char *text = o != nullptr ? o->text(owners.labelField) : nullptr;
        return text != nullptr ? std::string_view(text) : std::string_view();
    };
    std::size_t length = 0;
    // Measures exactly what the second loop writes, one separator before each label but the first.
    // Labels A, none and C give "A||C": 2 + 2 characters, plus the terminator. With no owners the
    // result is an empty string.
    for (int k = 1; k <= count; ++k) length += labelOf(k).size() + (k > 1 ? 1 : 0);
    auto *joined = static_cast<char *>(chainedAlloc(context, length + 1));
    if (joined == nullptr) throw OutOfMemory{};
    char *out = joined;
    for (int k = 1; k <= count; ++k) {
        if (k > 1) *out++ = kLabelSeparator;
        std::string_view label = labelOf(k);
        out = std::copy(label.begin(), label.end(), out);
    }
    *out = '\0';
    return joined;
}

int labelPieceCount(std::string_view labels, int limit) {
    int pieces = 1;
    for (char c : labels) {
        // Stopping at the limit keeps the count within it: "a|b|c" gives 3 pieces, or 2 with limit
        // 2. Text without a separator is one piece.
        if (pieces == limit) break;
        if (c == kLabelSeparator) ++pieces;
    }
    return pieces;
}

int legendLabelAttributes(const Template &doc, const ChartObject &legend) {
    int id = 0;
    // Only a zero result makes id valid; otherwise the legend's own attributes apply.
    if (currentChartType(doc) == ChartType::Pie &&
        elementAttributes(doc, static_cast<int>(TextElement::PieLabels), 0, id) == 0)
        return id;
    return legend.integer(LG::Attributes);
}

}  // namespace qor::core
