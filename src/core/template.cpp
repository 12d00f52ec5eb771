/*
 * Creates, clears and destroys chart documents, and maintains the tables that give direct access
 * to one chart's objects by number. createTemplate and clearDocument share the same last steps:
 * load the palette, create attribute set 1, then create chart 1. That order matters because the
 * tick marks of a new chart derive their label attributes from set 1. createChart hands over to
 * newChartDefaults, which rebuilds the tables from the object lists and then adds what the chart
 * type needs. The tables only point at objects held in the lists, so they must be rebuilt after
 * objects are released.
 */
#include "core/template.h"

#include "core/chart_types.h"
#include "core/counted_text.h"
#include "core/memory.h"
#include "core/palette.h"
#include "core/process_context.h"
#include "core/punctuation_defaults.h"
#include "core/text_attributes.h"
#include "core/url_tags.h"

namespace qor::core {

namespace {

// Heads are overwritten without releasing anything, so this suits only a template that has no
// objects yet. The extra entry at kKindCount has no list and zero fields.
void resetKindTable(Template &doc) {
    for (int kind = 0; kind < kKindCount; ++kind)
        doc.kinds[kind] = KindTableEntry{nullptr, kindInfo(kind).fieldCount};
    doc.kinds[kKindCount] = KindTableEntry{nullptr, 0};
}

// Drops the pointers but releases no objects, which stay in their kind lists. The attribute table
// is left alone because it serves the whole document, not one chart.
void clearIndexTables(Template &doc) {
    for (int i = 0; i < kIndexSize; ++i) {
        doc.textLineIndex[i] = nullptr;
        doc.symbolIndex[i] = nullptr;
        doc.customSymbolIndex[i] = nullptr;
        doc.primitiveIndex[i] = nullptr;
    }
    doc.highestTextLine = 0;
    doc.highestSymbol = 0;
    doc.highestCustomSymbol = 0;
    doc.highestPrimitive = 0;
}

// Creates TextAttributes 1 and makes the current buffer equal to it.
void createFirstAttributeSet(Template &doc) {
    // The table and the highest id are reset first, so that newAttributeSet hands out id 0 + 1 =
    // 1.
    for (auto &entry : doc.attributeTable) entry = nullptr;
    doc.highestAttributes = 0;
    ChartObject *first = newAttributeSet(doc);
    loadAttributeBuffer(doc, *first);
    doc.currentAttributes = 1;
}

ChartObject *newAxis(Template &doc, int chart, int axis) {
    ChartObject *o = obNew(doc, kAxis);
    o->integer(AxisField::Chart) = chart;
    o->integer(AxisField::Axis) = axis;
    return o;
}

ChartObject *newTickMark(Template &doc, int chart, int axis) {
    ChartObject *o = obNew(doc, kTickMark);
    o->integer(TickMarkField::Chart) = chart;
    o->integer(TickMarkField::Key) = axis;
    o->integer(TickMarkField::TickStyle) = 1;
    namespace TM = TickMarkField;
    giveDefaultPunctuation(*o);
    // The labels use set 1 with the justification of this axis, for example horizontal 3 and
    // vertical 2 for axis 1. taDerive returns 0 when no id is free, and the mark then uses set 1
    // itself.
    int id = taDerive(doc, 1, axis, 1);
    o->integer(TM::LabelAttributes) = id > 0 ? id : 1;
    return o;
}

}  // namespace

void chartIndexRebuild(Template &doc, int n) {
    // obCollect expects cleared arrays and returns the largest number it stored, which becomes the
    // highest number of that kind.
    clearIndexTables(doc);
    doc.highestTextLine =
        obCollect(doc, kTextLine, TextLineField::Line, n, doc.textLineIndex, kIndexSize);
    rebuildAttributeTable(doc);
    doc.highestPrimitive =
        obCollect(doc, kPrimitive, PrimitiveField::Number, n, doc.primitiveIndex, kIndexSize);
    doc.highestSymbol =
        obCollect(doc, kChartSymbol, SymbolField::Number, n, doc.symbolIndex, kIndexSize);
    doc.highestCustomSymbol = obCollect(doc, kCustomSymbol, CustomSymbolField::Number, n,
                                        doc.customSymbolIndex, kIndexSize);
    // Number 0 is outside 1..199 and stays out of the tables.
    doc.textLineIndex[0] = doc.primitiveIndex[0] = nullptr;
    doc.symbolIndex[0] = doc.customSymbolIndex[0] = nullptr;
}

ChartObject *currentChart(const Template &doc) {
    return obFind(doc, kChart, doc.currentChart);
}

void newChartDefaults(Template &doc, ChartObject *chart, int n) {
    clearIndexTables(doc);
    // A document without attribute sets gets one before the rebuild, so that the rebuilt attribute
    // table includes it.
    if (doc.kinds[kTextAttributes].head == nullptr) newAttributeSet(doc);
    chartIndexRebuild(doc, n);
    if (doc.kinds[kVersionRecord].head == nullptr) obNew(doc, kVersionRecord);

    int type = chart->integer(ChartField::Type);
    if (type != ChartType::Pie && type != ChartType::Page) {
        // The three axes and their tick marks are added as a group, and only when the chart has
        // neither axis 1 nor axis 2.
        if (obFindBy(doc, kAxis, AxisField::Axis, 1, n) == nullptr &&
            obFindBy(doc, kAxis, AxisField::Axis, 2, n) == nullptr) {
            newAxis(doc, n, 0)->integer(AxisField::Position) = 1;
            newTickMark(doc, n, 0);
            newAxis(doc, n, 1)->integer(AxisField::Direction) = 1;
            newTickMark(doc, n, 1);
            newAxis(doc, n, 2)->integer(AxisField::Direction) = 1;
            newTickMark(doc, n, 2);
        }
        if (obFind(doc, kDataSpace, n) == nullptr)
            obNew(doc, kDataSpace)->integer(DataSpaceField::Chart) = n;
    }
    // Pie attributes are looked up and filed under doc.currentChart, not n, so chart n must
    // already be current, as createChart arranges.
    if (type == ChartType::Pie && obFind(doc, kPieAttributes, doc.currentChart) == nullptr) {
        ChartObject *pie = obNew(doc, kPieAttributes);
        pie->integer(PieAttributesField::Chart) = doc.currentChart;
        giveDefaultPunctuation(*pie);
    }
}

ChartObject *createChart(Template &doc, int n) {
    ChartObject *chart = obNew(doc, kChart);
    chart->integer(ChartField::Number) = n;
    doc.currentChart = n;
    newChartDefaults(doc, chart, n);
    return chart;
}

Template *createTemplate(ProcessContext &context) {
    auto *doc = static_cast<Template *>(allocateZeroed(sizeof(Template)));
    Template *previous = context.currentTemplate;
    Template **tail = &context.firstTemplate;
    while (*tail != nullptr) tail = &(*tail)->next;
    *tail = doc;
    // The template joins the list before it is filled, so that the handler below can undo
    // everything through removeTemplate.
    context.currentTemplate = doc;

    resetKindTable(*doc);
    // This pointer leads into the same allocation, so a Template must not be copied or moved byte
    // by byte.
    doc->attributes = &doc->attributeBuffer.header;
    doc->attributes->kind = kTextAttributes;
    doc->attributes->fieldCount = kAttributeFieldCount;
    doc->currentChart = 1;
    doc->aspectX = 10;
    doc->aspectY = 7;
    for (auto &value : doc->imageConfiguration) value = -1;
    doc->windowParam2 = 1;
    doc->textQuality = 1;

    // A template is either whole (palette, attribute set 1, chart 1) or gone.
    try {
        loadPalette(*doc);
        createFirstAttributeSet(*doc);
        createChart(*doc, obCount(*doc, kChart) + 1);
    } catch (...) {
        removeTemplate(context, doc);
        // removeTemplate makes the first template current, which need not be the one that was
        // current before.
        context.currentTemplate = previous;
        throw;
    }
    return doc;
}

bool isTemplateOf(const ProcessContext &context, const Template *doc) {
    for (const Template *t = context.firstTemplate; t != nullptr; t = t->next)
        if (t == doc) return true;
    return false;
}

void removeTemplate(ProcessContext &context, Template *doc) {
    for (Template **link = &context.firstTemplate; *link != nullptr; link = &(*link)->next) {
        if (*link == doc) {
            *link = doc->next;
            break;
        }
    }
    // doc is already unlinked here, so the fallback is another template, or null when the list is
    // empty.
    if (context.currentTemplate == doc) context.currentTemplate = context.firstTemplate;
    emptyColourTable(*doc);
    obFreeAll(*doc, false);
    // The attribute buffer is part of the Template and in no kind list, so its face name is
    // released separately.
    txtFree(doc->attributes->text(TextAttributesField::FaceName));
    txtFree(doc->defaultUrlTag);
    clearUrlTags(*doc);
    memFree(doc);
}

void clearDocument(Template &doc) {
    emptyColourTable(doc);
    // From here until createFirstAttributeSet and createChart have reset them, the attribute and
    // index tables may point at released objects, so nothing may look objects up through them in
    // between.
    obFreeAll(doc, true);
    loadPalette(doc);
    createFirstAttributeSet(doc);
    createChart(doc, obCount(doc, kChart) + 1);
}

}  // namespace qor::core
