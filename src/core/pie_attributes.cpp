/*
 * Finds or creates the pie attributes of the current chart and carries segment labels between one
 * "|"-separated string and the separate segment objects. storePieLabels splits the string and
 * joinSegmentLabels builds it again. Both work on doc.currentChart, so the right chart has to be
 * current before a call. Text attributes travel as an id: storing copies doc.currentAttributes
 * into the pie, and makePieLabelAttributesCurrent turns the id that applies into the current set.
 */
#include "core/pie_attributes.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/chart_elements.h"
#include "core/counted_text.h"
#include "core/data_sets.h"
#include "core/legends.h"
#include "core/memory.h"
#include "core/numbered_objects.h"
#include "core/punctuation_defaults.h"
#include "core/text_state.h"

namespace qor::core {

namespace {

namespace PI = PieAttributesField;
namespace PS = PieSegmentField;
namespace LG = LegendField;

constexpr char kSeparator = '|';
// Segment-label mode that shows the labels in the legend, and the placement
// a legend created for them gets.
constexpr int kLabelsInLegend = 3;
constexpr int kLegendPlacementForPie = 3;

}  // namespace

bool currentChartIsPie(const Template &doc) {
    return currentChartType(doc) == ChartType::Pie;
}

ChartObject *findPieAttributes(const Template &doc) {
    return obFind(doc, kPieAttributes, doc.currentChart);
}

ChartObject *createPieAttributes(Template &doc) {
    ChartObject *pie = obNew(doc, kPieAttributes);
    pie->integer(PI::Chart) = doc.currentChart;
    giveDefaultPunctuation(*pie);
    return pie;
}

ChartObject *findOrCreatePieAttributes(Template &doc) {
    ChartObject *pie = findPieAttributes(doc);
    return pie != nullptr ? pie : createPieAttributes(doc);
}

void storePieLabels(Template &doc, ChartObject &pie, const char *labels) {
    pie.integer(PI::LabelAttributes) = doc.currentAttributes;
    if (pie.integer(PI::SegmentLabelMode) == kLabelsInLegend) {
        // A legend that already exists keeps its placements; only one created here gets them. The
        // attribute id is written in both cases.
        ChartObject *legend = findLegend(doc);
        if (legend == nullptr) {
            legend = findOrCreateLegend(doc);
            legend->integer(LG::Placement1) = kLegendPlacementForPie;
            legend->integer(LG::Placement2) = kLegendPlacementForPie;
        }
        legend->integer(LG::Attributes) = doc.currentAttributes;
    }
    if (labels == nullptr) return;
    std::string_view rest(labels);
    int pieces = labelPieceCount(rest, kMaxDataSetNumber);
    // Looked up once per number, so segments created during the loop need not appear in it.
    NumberIndex segments(doc, kPieSegment, pieces);
    for (int k = 1; k <= pieces; ++k) {
        std::size_t end = rest.find(kSeparator);
        // For the last piece end is npos and substr takes the whole rest. "a||c" gives segment 1
        // "a", segment 2 an empty label and segment 3 "c".
        std::string_view piece = rest.substr(0, end);
        ChartObject *segment = segments.at(k);
        if (segment == nullptr) segment = createPieSegment(doc, k);
        txtAssign(segment->text(PS::Label), piece.data(), piece.size());
        // Without this exit npos + 1 would wrap to 0, and the rest would never get shorter.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

char *joinSegmentLabels(const Template &doc, ProcessContext &context) {
    int count =
        std::min(obMaxField(doc, kPieSegment, PS::Segment, doc.currentChart), kMaxDataSetNumber);
    // One walk of the list finds every label; the newest segment of a number wins.
    std::vector<const char *, DocumentAllocator<const char *>> labels(
        static_cast<std::size_t>(count) + 1, nullptr);
    for (const ChartObject *o = doc.kinds[kPieSegment].head; o != nullptr; o = o->next) {
        int k = o->integer(PS::Segment);
        if (o->integer(PS::Chart) != doc.currentChart || k < 1 || k > count) continue;
        // A segment without text is entered as "", not null, so an older segment of the same
        // number cannot take its slot.
        if (labels[k] == nullptr)
            labels[k] = o->text(PS::Label) != nullptr ? o->text(PS::Label) : "";
    }
    // Starts with the count - 1 separators; the test keeps a count of 0 from wrapping. Labels
    // "ab", absent and "c" need 2 + 3 characters for "ab||c", plus the terminator.
    std::size_t length = count > 0 ? static_cast<std::size_t>(count) - 1 : 0;
    for (int k = 1; k <= count; ++k)
        if (labels[k] != nullptr) length += std::strlen(labels[k]);
    auto *joined = static_cast<char *>(chainedAlloc(context, length + 1));
    if (joined == nullptr) throw OutOfMemory{};
    char *out = joined;
    for (int k = 1; k <= count; ++k) {
        if (k > 1) *out++ = kSeparator;
        if (labels[k] == nullptr) continue;
        std::size_t size = std::strlen(labels[k]);
        std::memcpy(out, labels[k], size);
        out += size;
    }
    *out = '\0';
    return joined;
}

void makePieLabelAttributesCurrent(Template &doc, const ChartObject &pie) {
    int id = pie.integer(PI::LabelAttributes);
    int fromElement = 0;
    // A result of 0 means the id delivered in fromElement replaces the one stored in the pie.
    if (elementAttributes(doc, static_cast<int>(TextElement::PieLabels), 0, fromElement) == 0)
        id = fromElement;
    makeAttributesCurrent(doc, id);
}

}  // namespace qor::core
