/*
 * Checks the object store from the bottom up: the table of kinds, the lists of objects built from
 * it, the index tables over those lists, and the texts and real arrays that fields hold. A new
 * object takes its field values from the kind table and goes to the head of its kind's list, and
 * that order decides which of two equal objects a search returns. The index tables are a view of
 * one chart's objects and have to be rebuilt after objects are added directly to the lists. The
 * store tests run inside a session and work on its current document; the table tests need none.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "core/counted_text.h"
#include "core/kinds.h"
#include "core_test_support.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::objectsOf;
using qor::test::SessionTest;

TEST(KindTable, CodesAndFieldCounts) {
    struct Row {
        int kind;
        const char *code;
        int fields;
    } rows[] = {
        {0, "TS", 14}, {1, "PC", 6},  {2, "CT", 11},  {3, "DT", 15}, {4, "PS", 7},
        {5, "AX", 12}, {6, "TM", 21}, {7, "LG", 11},  {8, "PI", 26}, {9, "DS", 12},
        {10, "TL", 6}, {11, "PR", 10}, {12, "LI", 8}, {13, "SY", 11}, {14, "DV", 3},
        {15, "SM", 10}, {16, "EB", 8}, {17, "PA", 5}, {18, "VR", 1},
    };
    // Collects the codes so that the size check below proves all 19 different; a repeated code
    // would make the set smaller.
    std::set<std::string> codes;
    for (const Row &row : rows) {
        const KindInfo &info = kindInfo(row.kind);
        EXPECT_STREQ(info.code, row.code);
        EXPECT_EQ(info.fieldCount, row.fields);
        EXPECT_EQ(info.defaults.size(), static_cast<std::size_t>(row.fields));
        EXPECT_EQ(kindFromCode(row.code), row.kind);
        codes.insert(info.code);
    }
    EXPECT_EQ(codes.size(), 19u);
    EXPECT_EQ(kindFromCode("XX"), -1);
    // A code has to match in full: the single letter T begins several codes but names no kind.
    // Empty and null codes give -1 as well.
    EXPECT_EQ(kindFromCode("T"), -1);
    EXPECT_EQ(kindFromCode(""), -1);
    EXPECT_EQ(kindFromCode(nullptr), -1);
}

TEST(KindTable, FieldTypesAndDefaults) {
    using T = FieldType;
    // The default is an integer whatever the field's type; the real field of kVersionRecord, for
    // example, has 4 here and reads as 4.0f in a new object. Text and array fields are listed with
    // 0.
    struct Row {
        int kind, field;
        FieldType type;
        int value;
    } rows[] = {
        {kTextAttributes, 7, T::Integer, 20},   {kTextAttributes, 14, T::Text, 0},
        {kDataSetAppearance, 4, T::Integer, 1}, {kDataSetAppearance, 5, T::Integer, 0},
        {kDataSetAppearance, 9, T::Integer, -1}, {kDataSetAppearance, 10, T::Integer, -1},
        {kDataSetAppearance, 12, T::Integer, 1}, {kDataSetAppearance, 13, T::Text, 0},
        {kDataSetAppearance, 14, T::Integer, 1}, {kAxis, 4, T::Real, 0},
        {kAxis, 12, T::Integer, 17},            {kTickMark, 12, T::Real, 0},
        {kTickMark, 18, T::Integer, 12312},     {kTickMark, 17, T::Text, 0},
        {kLegend, 6, T::Integer, 3},            {kLegend, 11, T::Position, 0},
        {kPieAttributes, 3, T::Position, 500},  {kPieAttributes, 14, T::Integer, 120},
        {kPieAttributes, 24, T::Integer, 12312}, {kPieAttributes, 26, T::Text, 0},
        {kDataSpace, 5, T::Position, 0},        {kDataSpace, 7, T::Position, 0},
        {kTextLine, 5, T::Position, 0},         {kPrimitive, 9, T::Integer, 3},
        {kPrimitive, 10, T::RealArray, 0},      {kKindLI, 4, T::Position, 0},
        {kKindLI, 6, T::Position, 0},           {kChartSymbol, 5, T::Integer, 100},
        {kChartSymbol, 7, T::Position, 500},    {kDataValues, 3, T::RealArray, 0},
        {kCustomSymbol, 1, T::Integer, 0},      {kCustomSymbol, 7, T::Position, 500},
        {kErrorBar, 7, T::Integer, 10},         {kErrorBar, 8, T::RealArray, 0},
        {kPaletteColor, 5, T::Text, 0},         {kVersionRecord, 1, T::Real, 4},
    };
    for (const Row &row : rows) {
        // Fields are numbered from 1 and the defaults are indexed from 0, hence the minus one.
        const FieldDefault &d = kindInfo(row.kind).defaults[row.field - 1];
        EXPECT_EQ(d.type, row.type) << kindInfo(row.kind).code << " field " << row.field;
        EXPECT_EQ(d.value, row.value) << kindInfo(row.kind).code << " field " << row.field;
    }
}

class Store : public SessionTest {};

TEST_F(Store, NewObjectsTakeTheDefaultsAndGoFirst) {
    Template &doc = currentDocument();
    ChartObject *a = obNew(doc, kErrorBar);
    ChartObject *b = obNew(doc, kErrorBar);
    auto list = objectsOf(doc, kErrorBar);
    ASSERT_EQ(list.size(), 2u);
    // The newest object is at the head, so the list runs from newest to oldest.
    EXPECT_EQ(list[0], b);
    EXPECT_EQ(list[1], a);
    EXPECT_EQ(a->integer(ErrorBarField::Value2), 10);
    // An array field starts as null, not as an array with a count of 0.
    EXPECT_EQ(a->array(ErrorBarField::Values), nullptr);
    ChartObject *version = obNew(doc, kVersionRecord);
    EXPECT_EQ(version->real(1), 4.0f);
}

TEST_F(Store, FindCollectAndMaximum) {
    Template &doc = currentDocument();
    // Empties the list first, so that the counts below depend on nothing but the five lines added
    // here.
    obFreeKind(doc, kTextLine);
    // Each call puts its line in front of the earlier ones. From the head the numbers end up as
    // -3, 250, 7, 5 (x 200), 5 (x 100).
    auto line = [&](int chart, int number, int x) {
        ChartObject *o = obNew(doc, kTextLine);
        o->integer(TextLineField::Chart) = chart;
        o->integer(TextLineField::Line) = number;
        o->integer(TextLineField::X) = x;
        return o;
    };
    ChartObject *older = line(1, 5, 100);
    line(1, 5, 200);
    line(2, 7, 300);
    ChartObject *big = line(1, 250, 400);
    line(1, -3, 500);

    EXPECT_EQ(obFind(doc, kTextLine, -1), nullptr);
    EXPECT_EQ(obFind(doc, kTextLine, 2)->integer(TextLineField::Line), 7);
    // Two lines of chart 1 have number 5. The search stops at the one nearest the head, the newer
    // one with x 200.
    EXPECT_EQ(obFindBy(doc, kTextLine, TextLineField::Line, 5, 1)->integer(TextLineField::X), 200);
    EXPECT_EQ(obFindBy(doc, kTextLine, TextLineField::Line, 7, 1), nullptr);
    EXPECT_EQ(obFindByField(doc, kTextLine, TextLineField::X, 300)->integer(1), 2);

    ChartObject *table[200] = {};
    // Equal keys: the object nearest the tail (the older one) is stored.
    EXPECT_EQ(obCollect(doc, kTextLine, TextLineField::Line, 1, table, 200), 5);
    // The opposite choice to obFindBy, which returned the newer of the two lines.
    EXPECT_EQ(table[5], older);
    ChartObject *all[9999] = {};
    EXPECT_EQ(obCollect(doc, kTextLine, TextLineField::Line, -1, all, 9999), 250);
    EXPECT_EQ(all[250], big);
    EXPECT_EQ(all[7]->integer(1), 2);

    EXPECT_EQ(obMaxField(doc, kTextLine, TextLineField::Line, 1), 250);
    // Chart 3 has no lines, and the maximum of nothing is 0.
    EXPECT_EQ(obMaxField(doc, kTextLine, TextLineField::Line, 3), 0);

    // Unlinking takes the object off the list but keeps it alive, so its contents and the object
    // itself are still to be freed. obRelease is then used both on this unlinked object and on one
    // still in the list: 5 - 1 - 1 leaves 3.
    obUnlink(doc, big, kTextLine);
    EXPECT_EQ(obCount(doc, kTextLine), 4);
    obFreeContents(big);
    obRelease(doc, big, kTextLine);
    obRelease(doc, older, kTextLine);
    EXPECT_EQ(obCount(doc, kTextLine), 3);
    obFreeKind(doc, kTextLine);
    EXPECT_EQ(doc.kinds[kTextLine].head, nullptr);
}

// The objects are made with obNew and filled by hand, so the index tables learn of them through
// chartIndexRebuild.
TEST_F(Store, IndexTablesDescribeTheCurrentChart) {
    Template &doc = currentDocument();
    struct Item {
        int kind, chart, number;
    } items[] = {{kTextLine, 1, 3}, {kTextLine, 2, 4}, {kPrimitive, 1, 199}, {kPrimitive, 1, 200},
                 {kChartSymbol, 1, 0}, {kChartSymbol, 1, 9}, {kCustomSymbol, 2, 1}};
    for (const Item &item : items) {
        ChartObject *o = obNew(doc, item.kind);
        // In the four kinds used here field 1 is the chart and field 2 the number.
        o->integer(1) = item.chart;
        o->integer(2) = item.number;
    }
    chartIndexRebuild(doc, 1);
    EXPECT_EQ(doc.highestTextLine, 3);
    EXPECT_NE(doc.textLineIndex[3], nullptr);
    EXPECT_EQ(doc.textLineIndex[4], nullptr);
    // Number 200 is also in chart 1 but lies outside the table, so 199 counts as the highest.
    // Symbol number 0 is likewise left out of the index below.
    EXPECT_EQ(doc.highestPrimitive, 199);
    EXPECT_NE(doc.primitiveIndex[199], nullptr);
    EXPECT_EQ(doc.symbolIndex[0], nullptr);
    EXPECT_EQ(doc.highestSymbol, 9);
    EXPECT_EQ(doc.highestCustomSymbol, 0);
    chartIndexRebuild(doc, 2);
    EXPECT_EQ(doc.highestTextLine, 4);
    // A rebuild clears what the previous chart had put in: chart 2 has no primitives, so the
    // highest goes from 199 back to 0.
    EXPECT_EQ(doc.highestPrimitive, 0);
    EXPECT_EQ(doc.highestCustomSymbol, 1);
    EXPECT_EQ(doc.highestAttributes, 4);
}

TEST_F(Store, CountedTextsAreReusedWhenTheyHaveRoom) {
    currentDocument();
    char *slot = nullptr;
    char *first = txtAssign(slot, "hello world");
    EXPECT_STREQ(slot, "hello world");
    // The room counts characters without the closing zero: 11 for the text just stored.
    EXPECT_EQ(textRoom(slot), 11u);
    // Five characters fit into the room for 11, so the same block comes back.
    EXPECT_EQ(txtAssign(slot, "short"), first);
    EXPECT_STREQ(slot, "short");
    // A null source keeps the old characters of a text that has room.
    EXPECT_EQ(txtAssign(slot, nullptr), first);
    EXPECT_STREQ(slot, "short");
    // These 32 characters exceed the room for 11. From here on the text is read through slot,
    // since first may no longer be its address.
    txtAssign(slot, "a text longer than the first one");
    EXPECT_STREQ(slot, "a text longer than the first one");
    std::string huge(100000, 'z');
    txtAssign(slot, huge.c_str());
    // An overlong source is cut to kMaxTextLength, not refused.
    EXPECT_EQ(std::strlen(slot), kMaxTextLength);
    txtFree(slot);
    // With no old text to keep, a null source gives an empty string, whereas txtCopy below passes
    // null through.
    char *empty = nullptr;
    txtAssign(empty, nullptr);
    EXPECT_STREQ(empty, "");
    txtFree(empty);
    EXPECT_EQ(txtCopy(nullptr), nullptr);
}

TEST_F(Store, RealArraysCarryTheirCount) {
    currentDocument();
    float *array = newRealArray(3);
    // Element 0 is the count and the values are elements 1 to 3, which start at zero; an array of
    // 3 therefore takes four floats.
    EXPECT_EQ(array[0], 3.0f);
    EXPECT_EQ(array[3], 0.0f);
    freeRealArray(array);
    EXPECT_EQ(newRealArray(-1), nullptr);
}

}  // namespace
