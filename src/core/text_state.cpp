/*
 * Links the document's current text attributes to the interned sets, and finds the set that a
 * given text element uses. internCurrentAttributes goes from the attribute buffer to an id, and
 * makeAttributesCurrent from an id back to the buffer. elementAttributes writes its answer to id
 * and returns 0, or returns a negative code and leaves id unchanged.
 */
#include "core/text_state.h"

#include "core/chart_elements.h"
#include "core/text_attributes.h"

namespace qor::core {

namespace {

namespace TA = TextAttributesField;

// A missing text line, axis, tick mark or data set gives -3, whereas a missing legend or missing
// pie attributes give -2, as does an unknown element.
constexpr int kMissing = -3;
constexpr int kNoElement = -2;
constexpr int kWrongChartType = -4;
constexpr int kPieLabelsInLegend = 3;

struct QualityEntry {
    int quality;
    int stored;
};
constexpr QualityEntry kTextQualities[] = {{1, 4}, {2, 2}, {3, 2}};

// Searches the object list, not the id table, so it does not depend on the table's limit of 99.
const ChartObject *attributeSet(const Template &doc, int id) {
    return obFind(doc, kTextAttributes, id);
}

int fromObject(const ChartObject *o, int field, int &id) {
    if (o == nullptr) return kMissing;
    id = o->integer(field);
    return 0;
}

}  // namespace

bool internCurrentAttributes(Template &doc) {
    int id = taIntern(doc, *doc.attributes);
    // Zero means that no id is free even after compaction; the buffer's settings then stay without
    // an id.
    if (id == 0) return false;
    doc.currentAttributes = id;
    return true;
}

void makeAttributesCurrent(Template &doc, int id) {
    const ChartObject *set = id > 0 ? attributeSet(doc, id) : nullptr;
    // Unknown and non-positive ids fall back to set 1. If that is missing too, currentAttributes
    // still becomes 1 but the buffer keeps its contents.
    if (set == nullptr) {
        id = 1;
        set = attributeSet(doc, id);
    }
    doc.currentAttributes = id;
    if (set == nullptr) return;
    loadAttributeBuffer(doc, *set);
    // loadAttributeBuffer does not copy the id, so it is set here.
    doc.attributes->integer(TA::Id) = id;
}

int attributeField(const Template &doc, int id, int field, int def) {
    const ChartObject *set = id > 0 ? attributeSet(doc, id) : nullptr;
    return set != nullptr ? set->integer(field) : def;
}

int elementAttributes(const Template &doc, int element, int number, int &id) {
    int chart = doc.currentChart;
    switch (static_cast<TextElement>(element)) {
        case TextElement::TextLine: {
            const ChartObject *line =
                number > 0 && number < kIndexSize ? doc.textLineIndex[number] : nullptr;
            return fromObject(line, TextLineField::Attributes, id);
        }
        case TextElement::AxisTitle:
            if (!currentChartHasAxes(doc)) return kWrongChartType;
            return fromObject(findAxis(doc, number), AxisField::TitleAttributes, id);
        case TextElement::TickLabels: {
            if (!currentChartHasAxes(doc)) return kWrongChartType;
            // number packs two values, split by remainder and quotient; one below kTickKeyStride
            // gives itself and 0. The range test comes first because a negative number would give
            // a negative remainder.
            const ChartObject *mark =
                number >= 0 && number < kTickMarkKeyLimit
                    ? findTickMark(doc, number % kTickKeyStride, number / kTickKeyStride)
                    : nullptr;
            return fromObject(mark, TickMarkField::LabelAttributes, id);
        }
        case TextElement::Legend: {
            if (!currentChartHasLegend(doc)) return kWrongChartType;
            const ChartObject *legend = findLegend(doc);
            if (legend == nullptr) return kNoElement;
            id = legend->integer(LegendField::Attributes);
            return 0;
        }
        case TextElement::PieLabels: {
            if (currentChartType(doc) != ChartType::Pie) return kWrongChartType;
            const ChartObject *pie = obFind(doc, kPieAttributes, chart);
            if (pie == nullptr) return kNoElement;
            const ChartObject *legend = findLegend(doc);
            // Labels shown in the legend take the legend's set, but only if a legend exists;
            // otherwise the pie's own label set applies.
            if (pie->integer(PieAttributesField::SegmentLabelMode) == kPieLabelsInLegend &&
                legend != nullptr)
                id = legend->integer(LegendField::Attributes);
            else
                id = pie->integer(PieAttributesField::LabelAttributes);
            return 0;
        }
        case TextElement::DataValues:
            if (!currentChartHasAxes(doc)) return kWrongChartType;
            return fromObject(obFindBy(doc, kDataSetAppearance, DataSetField::Set, number, chart),
                              DataSetField::ValueLabelAttributes, id);
    }
    // Reached only when element matches none of the cases, since each of them returns.
    return kNoElement;
}

int textQualityValue(int quality) {
    // Qualities 2 and 3 both give 2, and a quality outside 1..3 gives 0.
    for (const QualityEntry &entry : kTextQualities)
        if (entry.quality == quality) return entry.stored;
    return 0;
}

}  // namespace qor::core
