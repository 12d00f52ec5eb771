/*
 * Exercises the process context and the document templates it holds through the public calls, then
 * looks into the internal structures to confirm what those calls left behind. The plain TEST cases
 * call ggBegin and ggEnd themselves, because they check the states before, between and after them.
 * The NewTemplate cases take a running session from SessionTest and inspect its current document.
 * The return codes are layered: -1 stands for no context, and -2 for a context that lacks a
 * current template or does not know the given handle.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/counted_text.h"
#include "core/kinds.h"
#include "core_test_support.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::objectsOf;
using qor::test::SessionTest;

// Calls with a status give -1 and calls with a pointer result give null, whatever their arguments
// are. It is a plain TEST because SessionTest would already supply a context.
TEST(ProcessContext, EverythingNeedsBegin) {
    EXPECT_EQ(ggEnd(), -1);
    EXPECT_EQ(ggNew(), -1);
    EXPECT_EQ(ggColor(-1, 1, 2, 3, "x"), -1);
    EXPECT_EQ(grColorCount(), -1);
    EXPECT_EQ(ggTemplate(nullptr), -1);
    EXPECT_EQ(ggRemoveTemplate(nullptr), -1);
    EXPECT_EQ(ggMemErrorProc(nullptr), -1);
    GGTemplate handle = nullptr;
    EXPECT_EQ(ggNewTemplate(&handle), -1);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(ggGetmem(16), nullptr);
    EXPECT_EQ(_newtxt(nullptr, 10), nullptr);
    // Releasing needs no context: ggRlsmem reports 0 even for an address that was never handed
    // out. grFree has no result, so the next line only shows that the call returns.
    EXPECT_EQ(ggRlsmem(&handle), 0);
    grFree(&handle);
}

// Begins are not counted. The second ggBegin keeps the context, appends a template to the list and
// makes it current, and a single ggEnd then ends everything. After that the local context pointer
// is stale, so the state is looked up again with findProcessContext.
TEST(ProcessContext, SecondBeginAddsACurrentTemplateAndEndRemovesBoth) {
    ASSERT_EQ(ggBegin(), 0);
    ProcessContext *context = findProcessContext();
    Template *first = context->currentTemplate;
    ASSERT_EQ(ggBegin(), 0);
    EXPECT_EQ(findProcessContext(), context);
    EXPECT_NE(context->currentTemplate, first);
    EXPECT_EQ(context->firstTemplate, first);
    EXPECT_EQ(first->next, context->currentTemplate);
    EXPECT_EQ(ggEnd(), 0);
    EXPECT_EQ(findProcessContext(), nullptr);
    EXPECT_EQ(ggEnd(), -1);
}

TEST(Templates, SelectionAndRemoval) {
    ASSERT_EQ(ggBegin(), 0);
    ProcessContext *context = findProcessContext();
    // A handle is the address of the Template itself, which is why it can be compared with
    // currentTemplate after a cast.
    GGTemplate first = reinterpret_cast<GGTemplate>(context->currentTemplate);
    GGTemplate second = nullptr;
    ASSERT_EQ(ggNewTemplate(&second), 0);
    EXPECT_EQ(reinterpret_cast<GGTemplate>(context->currentTemplate), second);

    // Null selects the first template of the list here, while ggRemoveTemplate below refuses null
    // with -2.
    EXPECT_EQ(ggTemplate(nullptr), 0);
    EXPECT_EQ(reinterpret_cast<GGTemplate>(context->currentTemplate), first);
    EXPECT_EQ(ggTemplate(second), 0);
    EXPECT_EQ(reinterpret_cast<GGTemplate>(context->currentTemplate), second);

    // The address of a local variable serves as a handle that cannot be in the template list.
    int local = 0;
    EXPECT_EQ(ggTemplate(reinterpret_cast<GGTemplate>(&local)), -2);
    EXPECT_EQ(ggRemoveTemplate(nullptr), -2);
    EXPECT_EQ(ggRemoveTemplate(reinterpret_cast<GGTemplate>(&local)), -2);

    // Removing the current template makes the first remaining one current.
    EXPECT_EQ(ggRemoveTemplate(second), 0);
    EXPECT_EQ(reinterpret_cast<GGTemplate>(context->currentTemplate), first);
    EXPECT_EQ(ggTemplate(second), -2);
    EXPECT_EQ(ggRemoveTemplate(second), -2);

    // Removing the last template leaves the context alive without a document, so the document
    // calls below answer -2 instead of -1.
    EXPECT_EQ(ggRemoveTemplate(first), 0);
    EXPECT_EQ(context->currentTemplate, nullptr);
    EXPECT_EQ(ggNew(), -2);
    EXPECT_EQ(ggColor(-1, 1, 2, 3, nullptr), -2);
    EXPECT_EQ(grColorCount(), -2);
    EXPECT_EQ(grColorNoFromName("Red"), -2);
    // Selecting the first template succeeds even when the list is empty; a new template then makes
    // the document calls work again.
    EXPECT_EQ(ggTemplate(nullptr), 0);
    ASSERT_EQ(ggNewTemplate(&second), 0);
    EXPECT_EQ(grColorCount(), 18);
    EXPECT_EQ(ggEnd(), 0);
}

class NewTemplate : public SessionTest {};

TEST_F(NewTemplate, HoldsChartOneWithItsDefaults) {
    Template &doc = currentDocument();
    EXPECT_EQ(doc.currentChart, 1);
    auto charts = objectsOf(doc, kChart);
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0]->integer(ChartField::Number), 1);
    EXPECT_EQ(charts[0]->integer(ChartField::Type), 1);
    EXPECT_EQ(charts[0]->integer(ChartField::Width), 1000);

    // Created axis 0, tick 0, axis 1, tick 1, axis 2, tick 2: lists run newest first.
    auto axes = objectsOf(doc, kAxis);
    ASSERT_EQ(axes.size(), 3u);
    // Rows follow the list order, so axes[0] is axis 2. Axis 0 alone has direction 0 and position
    // 1.
    struct AxisCase {
        int number, direction, position;
    } axisCases[] = {{2, 1, 0}, {1, 1, 0}, {0, 0, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(axes[i]->integer(AxisField::Chart), 1);
        EXPECT_EQ(axes[i]->integer(AxisField::Axis), axisCases[i].number);
        EXPECT_EQ(axes[i]->integer(AxisField::Direction), axisCases[i].direction);
        EXPECT_EQ(axes[i]->integer(AxisField::Position), axisCases[i].position);
        EXPECT_EQ(axes[i]->integer(AxisField::ScaleModes), 17);
    }
    auto ticks = objectsOf(doc, kTickMark);
    ASSERT_EQ(ticks.size(), 3u);
    // Tick labels get attribute sets derived from set 1 with the justification
    // of their axis: horizontal 2, 3, 1 and vertical 1, 2, 2 for axes 0, 1, 2.
    struct TickCase {
        // Rows follow the list order as well, so the values named above appear from back to front:
        // the first row is key 2 with horizontal 1 and vertical 2.
        int key, horizontal, vertical;
    } tickCases[] = {{2, 1, 2}, {1, 3, 2}, {0, 2, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        const ChartObject *tick = ticks[i];
        EXPECT_EQ(tick->integer(TickMarkField::Key), tickCases[i].key);
        EXPECT_EQ(tick->integer(TickMarkField::TickStyle), 1);
        EXPECT_EQ(tick->integer(TickMarkField::NumericFormat), kAutomatic);
        ASSERT_NE(tick->text(TickMarkField::Currency), nullptr);
        ASSERT_NE(tick->text(TickMarkField::Decimal), nullptr);
        int id = tick->integer(TickMarkField::LabelAttributes);
        // An id above 1 proves that the label does not share set 1, and it must hold before the id
        // is used as an index into the table.
        ASSERT_GT(id, 1);
        const ChartObject *set = doc.attributeTable[id];
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->integer(TextAttributesField::HorizontalJustification),
                  tickCases[i].horizontal);
        EXPECT_EQ(set->integer(TextAttributesField::VerticalJustification), tickCases[i].vertical);
        EXPECT_EQ(set->integer(TextAttributesField::Orientation), 1);
    }
    auto spaces = objectsOf(doc, kDataSpace);
    ASSERT_EQ(spaces.size(), 1u);
    EXPECT_EQ(spaces[0]->integer(DataSpaceField::Placement), 1);

    ASSERT_NE(doc.attributeTable[1], nullptr);
    EXPECT_EQ(doc.currentAttributes, 1);
    auto versions = objectsOf(doc, kVersionRecord);
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0]->real(VersionRecordField::Version), 4.0f);
    EXPECT_EQ(objectsOf(doc, kPieAttributes).size(), 0u);
    EXPECT_EQ(objectsOf(doc, kPaletteColor).size(), 18u);
}

TEST_F(NewTemplate, InitialSettings) {
    Template &doc = currentDocument();
    EXPECT_EQ(doc.aspectX, 10);
    EXPECT_EQ(doc.aspectY, 7);
    EXPECT_EQ(doc.textQuality, 1);
    EXPECT_EQ(doc.windowMode, 0);
    EXPECT_EQ(doc.windowParam1, 0);
    EXPECT_EQ(doc.windowParam2, 1);
    EXPECT_EQ(doc.locationSet, 0);
    EXPECT_EQ(doc.urlTolerance, 0);
    for (int value : doc.imageConfiguration) EXPECT_EQ(value, -1);
    EXPECT_STREQ(doc.deviceName, "");
    EXPECT_STREQ(doc.outputName, "");
    EXPECT_STREQ(doc.windowTitle, "");
    // The kinds table has one entry past the last kind, and its field count is 0.
    EXPECT_EQ(doc.kinds[kKindCount].fieldCount, 0);
    for (int kind = 0; kind < kKindCount; ++kind)
        EXPECT_EQ(doc.kinds[kind].fieldCount, kindInfo(kind).fieldCount);
}

// Settings and objects are changed first, so that the reset can be told from values that were
// never touched. The added colour 40 must vanish, which brings the count back to 18.
TEST_F(NewTemplate, GgNewClearsObjectsButKeepsSettings) {
    Template &doc = currentDocument();
    std::strcpy(doc.deviceName, "ps");
    doc.aspectX = 3;
    doc.imageConfiguration[2] = 7;
    ASSERT_EQ(ggColor(40, 1, 2, 3, "Extra"), 40);
    // A changed attribute buffer goes back to set 1 in every field.
    doc.attributes->integer(TextAttributesField::Size) = 55;
    doc.attributes->integer(TextAttributesField::UseFaceName) = 1;
    txtAssign(doc.attributes->text(TextAttributesField::FaceName), "Serif");
    doc.currentAttributes = 7;

    ASSERT_EQ(ggNew(), 0);
    EXPECT_STREQ(doc.deviceName, "ps");
    EXPECT_EQ(doc.aspectX, 3);
    EXPECT_EQ(doc.imageConfiguration[2], 7);
    EXPECT_EQ(grColorCount(), 18);
    EXPECT_EQ(doc.currentAttributes, 1);
    EXPECT_EQ(objectsOf(doc, kChart).size(), 1u);
    EXPECT_EQ(objectsOf(doc, kAxis).size(), 3u);
    // Set 1 is fetched after ggNew, because the objects of the old document are gone by then.
    ASSERT_NE(doc.attributeTable[1], nullptr);
    const ChartObject &set1 = *doc.attributeTable[1];
    for (int k = TextAttributesField::Font; k <= TextAttributesField::UseFaceName; ++k)
        EXPECT_EQ(doc.attributes->integer(k), set1.integer(k)) << "field " << k;
    EXPECT_EQ(doc.attributes->text(TextAttributesField::FaceName), nullptr);
}

TEST_F(NewTemplate, MemoryBlocksOfTheContext) {
    EXPECT_EQ(ggGetmem(0), nullptr);
    EXPECT_EQ(ggGetmem(-5), nullptr);
    void *block = ggGetmem(100);
    ASSERT_NE(block, nullptr);
    // The block must suit any ordinary type, although the context keeps its own header in front of
    // it.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    std::memset(block, 0xAB, 100);
    // An address outside the context's blocks is ignored and still gives 0, just like null.
    int foreign = 0;
    EXPECT_EQ(ggRlsmem(&foreign), 0);
    EXPECT_EQ(ggRlsmem(nullptr), 0);
    EXPECT_EQ(ggRlsmem(block), 0);
    // Blocks left over are released by ggEnd (LeakSanitizer watches this).
    ASSERT_NE(ggGetmem(10), nullptr);
}

// The two bytes before the text hold the capacity plus 3: 10 gives 13, and the negative capacity
// -4 counts as 0 and gives 3. The first argument is not copied, so the text starts empty.
TEST_F(NewTemplate, NewTextHasItsCapacityWord) {
    char *text = _newtxt("ignored", 10);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text[0], '\0');
    std::uint16_t word;
    // Copying the bytes avoids reading a 16-bit value through a pointer of another type.
    std::memcpy(&word, text - 2, 2);
    EXPECT_EQ(word, 13);
    std::memset(text, 'x', 10);
    text[10] = '\0';
    char *empty = _newtxt(nullptr, -4);
    ASSERT_NE(empty, nullptr);
    std::memcpy(&word, empty - 2, 2);
    EXPECT_EQ(word, 3);
}

// Only its address matters; the test stores and compares it without provoking a memory error.
void noProcedure() {}

TEST_F(NewTemplate, MemoryErrorProcedureIsSettable) {
    EXPECT_EQ(ggMemErrorProc(&noProcedure), 0);
    EXPECT_EQ(findProcessContext()->memoryErrorProcedure, &noProcedure);
    EXPECT_EQ(ggMemErrorProc(nullptr), 0);
    EXPECT_EQ(findProcessContext()->memoryErrorProcedure, nullptr);
}

}  // namespace
