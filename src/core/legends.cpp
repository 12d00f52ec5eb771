#include "core/legends.h"

#include <algorithm>
#include <string_view>

#include "core/chart_elements.h"
#include "core/counted_text.h"
#include "core/data_sets.h"
#include "core/memory.h"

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
    if (currentChartType(doc) == kPieChartType)
        return {kPieSegment, PieSegmentField::Segment, PieSegmentField::Label};
    return {kDataSetAppearance, DataSetField::Set, DataSetField::Label};
}

ChartObject *findOwner(const Template &doc, const LabelOwners &owners, int number) {
    return obFindBy(doc, owners.kind, owners.numberField, number, doc.currentChart);
}

// A missing segment or appearance is created with the defaults of its number.
ChartObject *createOwner(Template &doc, const LabelOwners &owners, int number) {
    if (owners.kind == kPieSegment) return findOrCreatePieSegment(doc, number);
    return createAppearance(doc, number);
}

ChartObject *findOrCreateOwner(Template &doc, const LabelOwners &owners, int number) {
    ChartObject *o = findOwner(doc, owners, number);
    return o != nullptr ? o : createOwner(doc, owners, number);
}

void clearText(char *&slot) {
    char *old = slot;
    slot = nullptr;
    txtFree(old);
}

int highestOwner(const Template &doc, const LabelOwners &owners) {
    return obMaxField(doc, owners.kind, owners.numberField, doc.currentChart);
}

}  // namespace

void storeLegendTexts(Template &doc, int n, const char *const *texts) {
    LabelOwners owners = labelOwners(doc);
    int highest = highestOwner(doc, owners);
    for (int k = 1; k <= highest; ++k) {
        char *&label = findOrCreateOwner(doc, owners, k)->text(owners.labelField);
        if (k <= n)
            txtAssign(label, texts[k - 1]);
        else
            clearText(label);
    }
    findOrCreateLegend(doc)->integer(LG::Attributes) = doc.currentAttributes;
}

void storeLegendLabels(Template &doc, const char *title, const char *labels) {
    ChartObject *legend = findOrCreateLegend(doc);
    if (title != nullptr) {
        char *copy = txtCopy(title);
        clearText(legend->text(LG::Title));
        legend->text(LG::Title) = copy;
    }
    legend->integer(LG::Attributes) = doc.currentAttributes;
    if (labels == nullptr) return;

    LabelOwners owners = labelOwners(doc);
    bool pie = owners.kind == kPieSegment;
    bool paired = !pie && currentChartPairsSets(doc);
    bool pairChart = currentChartType(doc) == kPairChartType;
    std::string_view rest(labels);
    for (int k = 1;; ++k) {
        std::size_t end = rest.find(kLabelSeparator);
        std::string_view piece = rest.substr(0, end);
        int key = paired ? 2 * k - 1 : k;
        ChartObject *owner = findOwner(doc, owners, key);
        if (owner == nullptr) {
            owner = createOwner(doc, owners, key);
            if (pairChart && findOwner(doc, owners, key + 1) == nullptr)
                createOwner(doc, owners, key + 1);
        }
        char *&label = owner->text(owners.labelField);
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
    int count = highestOwner(doc, owners);
    bool paired = owners.kind == kDataSetAppearance && currentChartPairsSets(doc);
    // Appearances 2k-1 and 2k make set k; an unpaired last appearance still counts.
    if (paired) count = (count + 1) / 2;
    auto labelOf = [&](int k) -> std::string_view {
        const ChartObject *o = findOwner(doc, owners, paired ? 2 * k - 1 : k);
        const char *text = o != nullptr ? o->text(owners.labelField) : nullptr;
        return text != nullptr ? std::string_view(text) : std::string_view();
    };
    std::size_t length = 0;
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

int legendLabelAttributes(const Template &doc, const ChartObject &legend) {
    if (currentChartType(doc) == kPieChartType)
        if (const ChartObject *pie = obFind(doc, kPieAttributes, doc.currentChart))
            return pie->integer(PieAttributesField::LabelAttributes);
    return legend.integer(LG::Attributes);
}

}  // namespace qor::core
