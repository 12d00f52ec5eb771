// ggRemove: codes in checking order, every kind of removal with and without
// renumbering, and the index tables afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/kinds.h"
#include "core_test_support.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::objectsOf;
using qor::test::SessionTest;

using Removal = SessionTest;

// The numbers (field 2) of a kind's objects in chart, sorted.
std::vector<int> numbersOf(int kind, int chart = 1, int field = 2) {
    // Duplicates are kept, so two objects with one number make the comparison fail. Pass another
    // field to see, for example, the sides of error bars.
    std::vector<int> numbers;
    for (ChartObject *o : objectsOf(currentDocument(), kind))
        if (o->integer(1) == chart) numbers.push_back(o->integer(field));
    // The lists run newest first, so sorting makes the result independent of the order in which
    // objects were made.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

using Numbers = std::vector<int>;

// Every entry of an index table holds the object with that number, and every
// object of the chart with a number 1..199 is in it.
void expectIndexDescribesChart(ChartObject *const *table, int kind) {
    // The table is compared with the current chart only; a test that wants to check another chart
    // has to select it first.
    const Template &doc = currentDocument();
    for (int k = 1; k < kIndexSize; ++k) {
        if (table[k] == nullptr) continue;
        EXPECT_EQ(table[k]->integer(2), k);
        EXPECT_EQ(table[k]->integer(1), doc.currentChart);
    }
    for (ChartObject *o : objectsOf(doc, kind)) {
        int k = o->integer(2);
        if (o->integer(1) == doc.currentChart && k >= 1 && k < kIndexSize) {
            EXPECT_EQ(table[k], o);
        }
    }
}

TEST_F(Removal, CodesInCheckingOrder) {
    // Rows with two bad arguments fix the order of the checks: {10, 0, 0, 0, 5} gives -2, so the
    // kind comes before the renumber flag, and {1, 0, 0, 0, 2} gives -6, so the flag comes before
    // the number.
    struct Row {
        int what, first, second, third, renumber, code;
    } rows[] = {
        {-1, 1, 0, 0, 0, -2},
        {10, 1, 0, 0, 0, -2},
        {10, 0, 0, 0, 5, -2},
        {1, 0, 0, 0, 2, -6},
        {0, 0, 0, 0, -1, -6},
        {1, 0, 0, 0, 0, -3},
        {1, 200, 0, 0, 1, -3},
        {2, 0, 0, 0, 0, -3},
        {3, 200, 0, 0, 0, -3},
        {4, -1, 0, 0, 0, -3},
        {4, 7, 0, 0, 0, -3},
        {4, 3, -1, 0, 0, -4},
        {4, 3, 200, 0, 0, -4},
        {4, 5, 0, 0, 0, -3},  // no pie attributes
        {5, 3, 0, 0, 0, -3},
        {5, -1, 0, 0, 0, -3},
        {5, 1, -1, 0, 0, -4},
        {6, 0, 0, 0, 0, -3},
        {7, 0, 0, 0, 0, -3},
        {7, 1, 2, 0, 0, -4},
        {7, 1, -1, 0, 0, -4},
        {7, 1, 0, 3, 0, -5},
        {8, 0, 0, 0, 0, -3},
        // Nothing there.
        {1, 1, 0, 0, 0, -7},
        {2, 1, 0, 0, 1, -7},
        {3, 1, 0, 0, 0, -7},
        {4, 3, 8, 0, 0, -7},
        {4, 4, 0, 0, 0, -7},
        {4, 6, 0, 0, 0, -7},
        {5, 1, 1, 0, 0, -7},
        {5, 1, 50, 0, 0, -7},
        {6, 1, 0, 0, 0, -7},
        {7, 1, 0, 0, 0, -7},
        {8, 1, 0, 0, 1, -7},
        {9, 0, 0, 0, 0, -7},
    };
    // All rows run on one document, which works because every call is refused and so changes
    // nothing. The two checks after the loop confirm that the chart and its three tick marks are
    // still there.
    for (const Row &r : rows)
        EXPECT_EQ(ggRemove(r.what, r.first, r.second, r.third, r.renumber), r.code)
            << r.what << " " << r.first << " " << r.second << " " << r.third << " " << r.renumber;
    EXPECT_EQ(grNumCharts(), 1);
    EXPECT_EQ(objectsOf(currentDocument(), kTickMark).size(), 3u);
}

TEST_F(Removal, TextLinesWithAndWithoutRenumbering) {
    for (int line = 1; line <= 5; ++line)
        ASSERT_EQ(ggTextLine(line, ("line " + std::to_string(line)).c_str(), 10, 10 * line), 0);
    Template &doc = currentDocument();
    // Keeping the pointer shows that renumbering changes the number inside the object and does not
    // replace the object.
    ChartObject *fourth = doc.textLineIndex[4];
    ASSERT_EQ(ggRemove(1, 3, 0, 0, 1), 0);
    EXPECT_EQ(numbersOf(kTextLine), (Numbers{1, 2, 3, 4}));
    EXPECT_EQ(doc.textLineIndex[3], fourth);
    EXPECT_EQ(fourth->integer(TextLineField::Line), 3);
    EXPECT_STREQ(fourth->text(TextLineField::Text), "line 4");
    EXPECT_EQ(doc.textLineIndex[5], nullptr);
    EXPECT_EQ(grNumTextLines(), 4);
    expectIndexDescribesChart(doc.textLineIndex, kTextLine);

    ASSERT_EQ(ggRemove(1, 2, 0, 0, 0), 0);
    EXPECT_EQ(numbersOf(kTextLine), (Numbers{1, 3, 4}));
    EXPECT_EQ(doc.textLineIndex[2], nullptr);
    // Three lines are left but the result is still 4: it follows the highest number in use, not
    // the count of lines.
    EXPECT_EQ(grNumTextLines(), 4);
    expectIndexDescribesChart(doc.textLineIndex, kTextLine);
}

TEST_F(Removal, SymbolsAndCustomSymbolsShareTheRenumbering) {
    Template &doc = currentDocument();
    ASSERT_EQ(ggSymbol(2, 1, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(ggSymbolCustom(4, "lib", "a", 0, 0, 0, 0), 0);
    ASSERT_EQ(ggSymbol(5, 2, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(ggSymbolCustom(7, "lib", "b", 0, 0, 0, 0), 0);

    // The numbers were 2, 4, 5 and 7, with 4 and 7 custom. Removing 4 moves both kinds above it
    // down by one: chart symbol 5 becomes 4 and custom symbol 7 becomes 6.
    ASSERT_EQ(ggRemove(2, 4, 0, 0, 1), 0);  // the custom symbol
    EXPECT_EQ(numbersOf(kChartSymbol), (Numbers{2, 4}));
    EXPECT_EQ(numbersOf(kCustomSymbol), (Numbers{6}));
    EXPECT_EQ(doc.highestCustomSymbol, 6);
    EXPECT_EQ(doc.highestSymbol, 4);
    EXPECT_EQ(grSymbolType(4), 0);
    EXPECT_EQ(grSymbolType(6), 1);
    expectIndexDescribesChart(doc.symbolIndex, kChartSymbol);
    expectIndexDescribesChart(doc.customSymbolIndex, kCustomSymbol);

    ASSERT_EQ(ggRemove(2, 6, 0, 0, 1), 0);  // the highest custom symbol
    EXPECT_TRUE(objectsOf(doc, kCustomSymbol).empty());
    // The highest number drops by one from 6 to 5 although no custom symbol is left, so it is an
    // upper bound and not a number in use.
    EXPECT_EQ(doc.highestCustomSymbol, 5);
    EXPECT_EQ(doc.highestSymbol, 4);

    ASSERT_EQ(ggRemove(2, 2, 0, 0, 0), 0);
    EXPECT_EQ(numbersOf(kChartSymbol), (Numbers{4}));
    // This one counts symbols: the one that is left has number 4, yet the result is 1.
    EXPECT_EQ(grNumSymbols(), 1);
    expectIndexDescribesChart(doc.symbolIndex, kChartSymbol);
}

TEST_F(Removal, Primitives) {
    for (int n : {1, 2, 3}) ASSERT_EQ(grCreatePrimitive(n), 0);
    Template &doc = currentDocument();
    ChartObject *third = doc.primitiveIndex[3];
    ASSERT_EQ(ggRemove(3, 1, 0, 0, 1), 0);
    EXPECT_EQ(numbersOf(kPrimitive), (Numbers{1, 2}));
    EXPECT_EQ(doc.primitiveIndex[2], third);
    EXPECT_EQ(grNumPrimitives(), 2);
    ASSERT_EQ(ggRemove(3, 2, 0, 0, 0), 0);
    // Primitive 2 was the highest, and without renumbering the highest number stays at 2 even
    // though just primitive 1 is left.
    EXPECT_EQ(grNumPrimitives(), 2);
    expectIndexDescribesChart(doc.primitiveIndex, kPrimitive);
}

TEST_F(Removal, LabelTexts) {
    Template &doc = currentDocument();
    ASSERT_EQ(ggAxisLabel(1, "Value", 2), 0);
    // A tick mark key is the axis plus four times the level: axis 1 with level 2 gives 1 + 4 * 2 =
    // 9.
    ASSERT_EQ(ggTickLabelChar(1, 2, "a|b"), 0);  // key 9
    char a[] = "1 2", b[] = "3 4";
    char *texts[] = {a, b};
    ASSERT_EQ(ggData(2, texts), 0);
    ASSERT_EQ(ggDataLabel(1, "first"), 0);
    ASSERT_EQ(ggDataLabel(2, "second"), 0);

    ASSERT_EQ(ggRemove(4, 1, 0, 0, 0), 0);
    // Starts with a pointer that is not null, so the null found afterwards must have been written
    // by grAxisLabel.
    char *title = reinterpret_cast<char *>(a);
    int position = 0;
    ASSERT_EQ(grAxisLabel(1, &title, &position), 0);
    EXPECT_EQ(title, nullptr);
    // Key 5 is in the legal range, but no tick mark has it, so the answer is -7 and not a range
    // error.
    EXPECT_EQ(ggRemove(4, 3, 5, 0, 0), -7);
    ASSERT_EQ(ggRemove(4, 3, 9, 0, 0), 0);
    EXPECT_EQ(obFindBy(doc, kTickMark, 2, 9, 1)->text(TickMarkField::LabelTexts), nullptr);
    // Takes the labels of all data sets in one call. The data sets themselves stay, as the count
    // of 2 below shows, even with the renumber flag set.
    ASSERT_EQ(ggRemove(4, 6, 0, 0, 1), 0);
    for (ChartObject *o : objectsOf(doc, kDataSetAppearance))
        EXPECT_EQ(o->text(DataSetField::Label), nullptr);
    EXPECT_EQ(objectsOf(doc, kDataSetAppearance).size(), 2u);

    // The remaining two kinds of label text belong to pie charts, so the chart has to be converted
    // before they can be set and removed.
    ASSERT_EQ(ggChartType(2, 0, 1, 0), 0);
    ASSERT_EQ(ggPieCharLabels("x|y"), 0);
    ChartObject *pie = objectsOf(doc, kPieAttributes).at(0);
    // This text is separate from the segment labels: removal 5 clears it in the pie attributes,
    // and removal 4 clears the labels of the segments.
    ASSERT_EQ(ggSetField(kPieAttributes, 0, PieAttributesField::OldLabelText,
                         reinterpret_cast<intptr_t>("old")),
              0);
    ASSERT_EQ(ggRemove(4, 5, 0, 0, 0), 0);
    EXPECT_EQ(pie->text(PieAttributesField::OldLabelText), nullptr);
    ASSERT_EQ(ggRemove(4, 4, 0, 0, 0), 0);
    for (ChartObject *o : objectsOf(doc, kPieSegment))
        EXPECT_EQ(o->text(PieSegmentField::Label), nullptr);
    // A pie chart has no axes to take titles from.
    EXPECT_EQ(ggRemove(4, 0, 0, 0, 0), -7);
}

TEST_F(Removal, TickMarksOfOneAxisMoveDown) {
    ASSERT_EQ(grCreateTickMark(1, 1), 0);  // key 5
    ASSERT_EQ(grCreateTickMark(1, 2), 0);  // key 9
    ASSERT_EQ(grCreateTickMark(2, 1), 0);  // key 6
    ChartObject *key9 = obFindBy(currentDocument(), kTickMark, 2, 9, 1);
    // Moving down one level lowers a key by 4, so key 9 becomes 5. Key 6 belongs to axis 2 and
    // must not change.
    ASSERT_EQ(ggRemove(5, 1, 1, 0, 1), 0);
    EXPECT_EQ(numbersOf(kTickMark), (Numbers{0, 1, 2, 5, 6}));
    EXPECT_EQ(key9->integer(TickMarkField::Key), 5);
    EXPECT_EQ(grNumTickMarks(1), 2);
    ASSERT_EQ(ggRemove(5, 1, 0, 0, 0), 0);
    EXPECT_EQ(numbersOf(kTickMark), (Numbers{0, 2, 5, 6}));
    // Key 5 still exists, but level 0 of the axis is gone, and the query then gives 0.
    EXPECT_EQ(grNumTickMarks(1), 0);
}

TEST_F(Removal, DataValuesAndSetZero) {
    char a[] = "1", b[] = "2 2", c[] = "3 3 3";
    char *texts[] = {a, b, c};
    ASSERT_EQ(ggData(3, texts), 0);
    ASSERT_EQ(ggIdata("9 9"), 0);
    // Set 3 becomes set 2, and set 0 keeps its number.
    ASSERT_EQ(ggRemove(6, 2, 0, 0, 1), 0);
    EXPECT_EQ(numbersOf(kDataValues), (Numbers{0, 1, 2}));
    int count = 0;
    float *first = nullptr;
    ASSERT_EQ(grData(2, &count, &first), 0);
    // The set now numbered 2 has three values, which identifies it as the former set 3.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ggRemove(6, 3, 0, 0, 0), -7);  // above the highest
    ASSERT_EQ(ggRemove(6, 1, 0, 0, 0), 0);
    EXPECT_EQ(numbersOf(kDataValues), (Numbers{0, 2}));
    // The renumber flag has no effect for set 0: set 2 keeps its number.
    ASSERT_EQ(ggRemove(9, 0, 0, 0, 1), 0);
    EXPECT_EQ(numbersOf(kDataValues), (Numbers{2}));
    EXPECT_EQ(grIdata(&count, &first), -2);
    EXPECT_EQ(ggRemove(9, 0, 0, 0, 0), -7);
}

TEST_F(Removal, ErrorBarsKeepTheirIdentity) {
    char a[] = "1 2", b[] = "3 4";
    char *texts[] = {a, b};
    ASSERT_EQ(ggData(2, texts), 0);
    ASSERT_EQ(grCreateErrorBar(1, 0, 0), 0);
    ASSERT_EQ(grCreateErrorBar(2, 0, 1), 0);
    // Renumbering is asked for, yet the other error bar keeps number 2, because that number names
    // its data set and not a position in a list.
    ASSERT_EQ(ggRemove(7, 1, 0, 0, 1), 0);
    EXPECT_EQ(numbersOf(kErrorBar), (Numbers{2}));
    EXPECT_EQ(numbersOf(kErrorBar, 1, ErrorBarField::Side), (Numbers{1}));
    // The third argument selects the side. Set 2 has an error bar on side 1 only, so side 0 finds
    // nothing.
    EXPECT_EQ(ggRemove(7, 2, 0, 0, 0), -7);
    ASSERT_EQ(ggRemove(7, 2, 0, 1, 0), 0);
    EXPECT_TRUE(objectsOf(currentDocument(), kErrorBar).empty());
}

TEST_F(Removal, PieSegments) {
    ASSERT_EQ(ggChartType(2, 0, 1, 0), 0);
    ASSERT_EQ(ggPieCharLabels("a|b|c|d"), 0);
    // Segments 3 and 4 move down to 2 and 3, so the joined labels close up without a gap and
    // number 4 is free afterwards.
    ASSERT_EQ(ggRemove(8, 2, 0, 0, 1), 0);
    char *joined = nullptr;
    ASSERT_EQ(grPieCharLabels(&joined), 0);
    EXPECT_STREQ(joined, "a|c|d");
    grFree(joined);
    EXPECT_EQ(ggRemove(8, 4, 0, 0, 0), -7);
    ASSERT_EQ(ggRemove(8, 1, 0, 0, 0), 0);
    EXPECT_EQ(numbersOf(kPieSegment), (Numbers{2, 3}));
}

// Charts 1, 2 and 3, each with one object of every kind a chart can own.
void fillCharts() {
    for (int chart = 1; chart <= 3; ++chart) {
        ASSERT_EQ(ggChart(chart), 0);
        char values[] = "1 2";
        char *texts[] = {values};
        ASSERT_EQ(ggData(1, texts), 0);
        ASSERT_EQ(ggTextLine(1, "t", 1, 1), 0);
        // The symbol code is the chart number, which later tells from which chart a symbol came.
        ASSERT_EQ(ggSymbol(1, chart, 0, 0, 0, 0, 0, 0, 0), 0);
        // Number 2, because number 1 is already taken by the chart symbol and both kinds share
        // their numbers.
        ASSERT_EQ(ggSymbolCustom(2, "lib", "c", 0, 0, 0, 0), 0);
        ASSERT_EQ(grCreatePrimitive(1), 0);
        ASSERT_EQ(grCreateErrorBar(1, 0, 0), 0);
        ASSERT_EQ(grCreateLegend(), 0);
    }
}

TEST_F(Removal, CurrentChartWithRenumbering) {
    fillCharts();
    // Chart 2 has a neighbour on each side: chart 1 must stay as it is, and chart 3 must move
    // down.
    ASSERT_EQ(ggChart(2), 0);
    ASSERT_EQ(ggRemove(0, 0, 0, 0, 1), 0);
    Template &doc = currentDocument();
    EXPECT_EQ(grNumCharts(), 2);
    EXPECT_EQ(doc.currentChart, 2);
    // Every kind of the former chart 3 is now chart 2; nothing of the removed one is left.
    for (int kind : {kChart, kDataSetAppearance, kAxis, kTickMark, kLegend, kDataSpace, kTextLine,
                     kPrimitive, kChartSymbol, kDataValues, kCustomSymbol, kErrorBar}) {
        int inChart[4] = {};
        for (ChartObject *o : objectsOf(doc, kind)) {
            // The two ASSERTs also keep the index into inChart within its four entries.
            ASSERT_GE(o->integer(1), 1) << kind;
            ASSERT_LE(o->integer(1), 2) << kind;
            ++inChart[o->integer(1)];
        }
        // All charts were filled in the same way, so equal counts show that chart 3 moved
        // completely and that nothing of the old chart 2 was mixed in.
        EXPECT_EQ(inChart[1], inChart[2]) << kind;
        EXPECT_GT(inChart[2], 0) << kind;
    }
    // The index tables describe the chart that moved in.
    ASSERT_NE(doc.symbolIndex[1], nullptr);
    // Code 3 proves that the table points to the symbol of the former chart 3.
    EXPECT_EQ(doc.symbolIndex[1]->integer(SymbolField::Code), 3);
    expectIndexDescribesChart(doc.symbolIndex, kChartSymbol);
    expectIndexDescribesChart(doc.customSymbolIndex, kCustomSymbol);
    expectIndexDescribesChart(doc.textLineIndex, kTextLine);
    expectIndexDescribesChart(doc.primitiveIndex, kPrimitive);
}

TEST_F(Removal, CurrentChartWithoutRenumbering) {
    fillCharts();
    ASSERT_EQ(ggChart(2), 0);
    ASSERT_EQ(ggRemove(0, 0, 0, 0, 0), 0);
    Template &doc = currentDocument();
    EXPECT_EQ(grNumCharts(), 2);
    for (int kind = kKindPC; kind <= kErrorBar; ++kind)
        for (ChartObject *o : objectsOf(doc, kind)) EXPECT_NE(o->integer(1), 2) << kind;
    // The current number has no chart now, so the tables must be empty too and not still hold
    // removed objects.
    EXPECT_EQ(grNumSymbols(), 0);
    EXPECT_EQ(grNumTextLines(), 0);
    EXPECT_EQ(ggRemove(0, 0, 0, 0, 0), -7);  // the number names no chart now
    // Chart 3 kept its number. Selecting it must fill the tables again, so its symbol 1 is found.
    ASSERT_EQ(ggChart(3), 0);
    EXPECT_EQ(grSymbolType(1), 0);
}

TEST_F(Removal, CurrentChartTakesEveryCopyOfItsSingleObjects) {
    // A chart file may hold two legends (or data spaces, pie attributes) for
    // one chart; removing the chart must not leave one behind for the chart
    // that moves into its number.
    Template &doc = currentDocument();
    ASSERT_EQ(grCreateLegend(), 0);
    // obNew adds the copies directly to the store, with field 1 set to chart 1. Together with the
    // existing ones, this gives three charts numbered 1 and at least three legends.
    for (int kind : {kLegend, kDataSpace, kPieAttributes, kChart})
        for (int copy = 0; copy < 2; ++copy) obNew(doc, kind)->integer(1) = 1;
    ASSERT_EQ(ggRemove(0, 0, 0, 0, 1), 0);
    // The removal has to go through each list to its end; stopping at the first match would leave
    // a copy here.
    for (int kind = kKindPC; kind <= kErrorBar; ++kind)
        EXPECT_TRUE(objectsOf(doc, kind).empty()) << kind;
}

}  // namespace
