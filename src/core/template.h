// The chart document ("template"): per-kind object lists, the current chart
// and text attributes, the index tables of the current chart, the colour table
// and the device, window, image and URL settings.
#pragma once

#include <cstdint>

#include "core/chart_object.h"
#include "core/kinds.h"

namespace qor::core {

struct ProcessContext;
struct UrlTag;

struct KindTableEntry {
    ChartObject *head;
    int fieldCount;
};

// Storage of the current attribute buffer: shaped like a TextAttributes object.
inline constexpr int kAttributeFieldCount = TextAttributesField::FaceName;
struct AttributeBuffer {
    ChartObject header;
    FieldSlot fields[kAttributeFieldCount];
};

inline constexpr int kIndexSize = 200;
inline constexpr int kAttributeTableSize = 100;
inline constexpr int kMaxAttributeId = 99;
inline constexpr int kImageConfigurationCount = 7;

struct Template {
    KindTableEntry kinds[kKindCount + 1];
    std::int32_t currentChart;
    std::int32_t currentAttributes;
    ChartObject *attributes;  // always &attributeBuffer.header
    AttributeBuffer attributeBuffer;
    std::int32_t textQuality;

    char deviceName[40];
    char outputName[201];
    char windowTitle[128];
    std::int32_t aspectX, aspectY;
    std::int32_t locationSet, locTop, locLeft, locBottom, locRight;

    std::int32_t urlTolerance;
    char *defaultUrlTag;  // counted text; null stands for the empty text
    std::int32_t imageConfiguration[kImageConfigurationCount];
    UrlTag *urlTags[2];  // the specific and all-category lists (core/url_tags.h)

    std::int32_t windowMode;
    intptr_t windowParam1, windowParam2;

    ChartObject *attributeTable[kAttributeTableSize];
    ChartObject *textLineIndex[kIndexSize];
    ChartObject *symbolIndex[kIndexSize];
    ChartObject *customSymbolIndex[kIndexSize];
    ChartObject *primitiveIndex[kIndexSize];
    std::int32_t highestTextLine;
    std::int32_t highestAttributes;
    std::int32_t highestSymbol;
    std::int32_t highestCustomSymbol;
    std::int32_t highestPrimitive;

    ChartObject **colours;
    std::int32_t colourCount;
    std::int32_t colourCapacity;

    Template *next;
};

// ---- Object store ----------------------------------------------------------

// A new object of kind with the defaults of its kind, pushed at the list head.
ChartObject *obNew(Template &doc, int kind);
// First object whose field 1 equals id; a negative id finds nothing.
ChartObject *obFind(const Template &doc, int kind, int id);
// First object with field 1 = chart and field k = value.
ChartObject *obFindBy(const Template &doc, int kind, int k, int value, int chart);
// First object with field k = value in any chart.
ChartObject *obFindByField(const Template &doc, int kind, int k, int value);
// Stores each object of the chart (-1: every chart) whose field k lies in
// 0..limit-1 at array[field k]; the object nearest the tail wins. Returns the
// largest index stored, 0 if none. The caller clears the array.
int obCollect(const Template &doc, int kind, int k, int chart, ChartObject **array, int limit);
// Largest field k among the chart's objects, 0 if none or all are <= 0.
int obMaxField(const Template &doc, int kind, int k, int chart);
void obUnlink(Template &doc, ChartObject *object, int kind);
// Unlinks and frees the record only (its texts and arrays stay the caller's).
void obRelease(Template &doc, ChartObject *object, int kind);
// Frees the text and array fields of an object.
void obFreeContents(ChartObject *object);
// Releases every object of kind with its texts and arrays.
void obFreeKind(Template &doc, int kind);
// Releases every object; keep resets the kind table to its static state.
void obFreeAll(Template &doc, bool keep);
// Number of objects in a kind's list.
int obCount(const Template &doc, int kind);

// A float array with room for count elements after element 0 (which holds
// count); null for a negative count.
float *newRealArray(int count);
void freeRealArray(float *array);

// ---- Document --------------------------------------------------------------

// Creates a template, appends it to the context's list and makes it current.
Template *createTemplate(ProcessContext &context);
// Unlinks (choosing a new current one when needed) and releases a template.
void removeTemplate(ProcessContext &context, Template *doc);
bool isTemplateOf(const ProcessContext &context, const Template *doc);
// Clears the document back to one chart, keeping device, window, URL and
// image settings.
void clearDocument(Template &doc);

// Creates Chart n and its defaults (newChartDefaults) and makes it current.
ChartObject *createChart(Template &doc, int n);
// Defaults of a chart object just created with number n.
void newChartDefaults(Template &doc, ChartObject *chart, int n);
// Rebuilds the four index tables and the attribute table for chart n.
void chartIndexRebuild(Template &doc, int n);
// The current chart object, or null.
ChartObject *currentChart(const Template &doc);

}  // namespace qor::core
