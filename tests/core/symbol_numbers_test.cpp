// Symbols and custom symbols: argument codes in checking order, the stored
// fields, and the number space the two kinds share.
#include <gtest/gtest.h>

#include <string>

#include "core/kinds.h"
#include "core_test_support.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::objectsOf;
using qor::test::SessionTest;

namespace SY = SymbolField;
namespace SM = CustomSymbolField;

using Symbols = SessionTest;

// Arguments that are accepted as they stand; a row changes one or two of them.
struct SymbolArgs {
    int number = 5, code = 20, colour1 = 1, colour2 = 2, x = 100, y = 200, size = 50, layer = 1,
        angle = 45;
    int set() const { return ggSymbol(number, code, colour1, colour2, x, y, size, layer, angle); }
};

// The codes run from -2 for the number to -10 for the angle in the order of the arguments, and
// with two bad arguments the earlier one decides. Number -2 is refused, but -1 is not among the
// rows because it asks for the next free number.
TEST_F(Symbols, SetterCodesInCheckingOrder) {
    struct Row {
        const char *what;
        void (*change)(SymbolArgs &);
        int code;
    } rows[] = {
        {"number 0", [](SymbolArgs &a) { a.number = 0; }, -2},
        {"number 200", [](SymbolArgs &a) { a.number = 200; }, -2},
        {"number -2", [](SymbolArgs &a) { a.number = -2; }, -2},
        {"number before code", [](SymbolArgs &a) { a.number = 0, a.code = 0; }, -2},
        {"code 0", [](SymbolArgs &a) { a.code = 0; }, -3},
        {"code 129", [](SymbolArgs &a) { a.code = 129; }, -3},
        {"code before colour", [](SymbolArgs &a) { a.code = 0, a.colour1 = 99; }, -3},
        {"first colour", [](SymbolArgs &a) { a.colour1 = 99; }, -4},
        {"second colour", [](SymbolArgs &a) { a.colour2 = -1; }, -5},
        {"x", [](SymbolArgs &a) { a.x = 1001; }, -6},
        {"y", [](SymbolArgs &a) { a.y = -1; }, -7},
        {"size", [](SymbolArgs &a) { a.size = 1001; }, -8},
        {"layer", [](SymbolArgs &a) { a.layer = 4; }, -9},
        {"angle", [](SymbolArgs &a) { a.angle = 360; }, -10},
        {"angle before nothing", [](SymbolArgs &a) { a.angle = -1; }, -10},
    };
    for (const Row &row : rows) {
        SymbolArgs args;
        row.change(args);
        EXPECT_EQ(args.set(), row.code) << row.what;
    }
    // Nothing was stored before the rows ran, so an empty list shows that no refused call left an
    // object behind.
    EXPECT_TRUE(objectsOf(currentDocument(), kChartSymbol).empty());
    EXPECT_EQ(grNumSymbols(), 0);
}

TEST_F(Symbols, StoredFieldsAndQuery) {
    SymbolArgs args;
    ASSERT_EQ(args.set(), 0);
    Template &doc = currentDocument();
    auto symbols = objectsOf(doc, kChartSymbol);
    ASSERT_EQ(symbols.size(), 1u);
    const ChartObject &s = *symbols[0];
    EXPECT_EQ(s.integer(SY::Chart), 1);
    EXPECT_EQ(s.integer(SY::Number), 5);
    EXPECT_EQ(s.integer(SY::Code), 20);
    // The group is not an argument but is worked out from the code: (20 - 1) / 16 + 1 = 2.
    EXPECT_EQ(s.integer(SY::Group), 2);
    EXPECT_EQ(s.integer(SY::FirstColour), 1);
    EXPECT_EQ(s.integer(SY::SecondColour), 2);
    EXPECT_EQ(s.integer(SY::X), 100);
    EXPECT_EQ(s.integer(SY::Y), 200);
    EXPECT_EQ(s.integer(SY::Size), 50);
    EXPECT_EQ(s.integer(SY::Layer), 1);
    EXPECT_EQ(s.integer(SY::Angle), 45);
    // The index entry is the listed object itself, not a copy.
    EXPECT_EQ(doc.symbolIndex[5], symbols[0]);
    EXPECT_EQ(doc.highestSymbol, 5);

    // The query returns the eight arguments after the number, in the setter's order; the derived
    // group is not among them.
    int v[8] = {};
    ASSERT_EQ(grSymbol(5, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]), 0);
    EXPECT_EQ(v[0], 20);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[2], 2);
    EXPECT_EQ(v[3], 100);
    EXPECT_EQ(v[4], 200);
    EXPECT_EQ(v[5], 50);
    EXPECT_EQ(v[6], 1);
    EXPECT_EQ(v[7], 45);
    // A caller may pass null for results it does not want, even for all of them.
    EXPECT_EQ(grSymbol(5, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
              0);
    // As with primitives, -2 means a number out of range and -3 a valid number without a symbol.
    EXPECT_EQ(grSymbol(0, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]), -2);
    EXPECT_EQ(grSymbol(6, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]), -3);

    // Writing the same number again reuses the object.
    args.code = 128;
    ASSERT_EQ(args.set(), 0);
    ASSERT_EQ(objectsOf(doc, kChartSymbol).size(), 1u);
    // The pointer from before the second write still shows the new values, and the group has
    // followed the code: (128 - 1) / 16 + 1 = 8.
    EXPECT_EQ(symbols[0]->integer(SY::Group), 8);
}

// Codes come in groups of 16: 1 to 16 are group 1, 17 starts group 2, and 113 to 128 are group 8.
// The loop rewrites symbol 1 each time, so the group has to be worked out anew on every write.
TEST_F(Symbols, GroupOfEveryCode) {
    for (int code = 1; code <= 128; ++code) {
        ASSERT_EQ(ggSymbol(1, code, 0, 0, 0, 0, 0, 0, 0), 0);
        EXPECT_EQ(currentDocument().symbolIndex[1]->integer(SY::Group), (code - 1) / 16 + 1);
    }
}

// The two texts have no code of their own, so x gives -3 directly after -2 for the number, and the
// layer ends at -6. The row with both x = -1 and y = 1001 shows that x is checked first.
TEST_F(Symbols, CustomSymbolCodesFieldsAndTexts) {
    struct Row {
        int number, x, y, size, layer, code;
    } rows[] = {
        {0, 1, 1, 1, 0, -2},     {200, 1, 1, 1, 0, -2},  {3, 1001, 1, 1, 0, -3},
        {3, -1, 1001, 1, 0, -3}, {3, 1, 1001, 1, 0, -4}, {3, 1, 1, -1, 0, -5},
        {3, 1, 1, 1, 4, -6},
    };
    for (const Row &r : rows)
        EXPECT_EQ(ggSymbolCustom(r.number, "lib", "name", r.x, r.y, r.size, r.layer), r.code)
            << r.number << " " << r.x << " " << r.y << " " << r.size << " " << r.layer;
    EXPECT_EQ(grNumSymbols(), 0);

    ASSERT_EQ(ggSymbolCustom(3, "arrows.qsf", "up", 10, 20, 30, 2), 0);
    // Null texts keep the stored ones.
    ASSERT_EQ(ggSymbolCustom(3, nullptr, nullptr, 11, 21, 31, 3), 0);
    char *library = nullptr, *name = nullptr;
    int x = 0, y = 0, size = 0, layer = 0;
    ASSERT_EQ(grSymbolCustom(3, &library, &name, &x, &y, &size, &layer), 0);
    EXPECT_STREQ(library, "arrows.qsf");
    EXPECT_STREQ(name, "up");
    // The numbers are those of the second call, so null texts hold back just the texts and not the
    // rest of the write.
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 21);
    EXPECT_EQ(size, 31);
    EXPECT_EQ(layer, 3);
    EXPECT_EQ(grSymbolCustom(4, &library, &name, &x, &y, &size, &layer), -3);
    // In the query -1 is simply out of range; its meaning as the next free number belongs to the
    // setters.
    EXPECT_EQ(grSymbolCustom(-1, &library, &name, &x, &y, &size, &layer), -2);

    const ChartObject &c = *objectsOf(currentDocument(), kCustomSymbol).at(0);
    EXPECT_EQ(c.integer(SM::Chart), 1);
    EXPECT_EQ(c.integer(SM::Number), 3);
    // Type 1 is a custom symbol, type 0 an ordinary one.
    EXPECT_EQ(grSymbolType(3), 1);
}

// Both kinds share one set of numbers within a chart. Storing one kind under a number therefore
// has to remove the other kind's object from its list and its index.
TEST_F(Symbols, PlacingOneKindReplacesTheOther) {
    Template &doc = currentDocument();
    ASSERT_EQ(ggSymbolCustom(5, "lib", "a", 1, 1, 1, 0), 0);
    ASSERT_EQ(ggSymbolCustom(4, "lib", "b", 1, 1, 1, 0), 0);
    EXPECT_EQ(doc.highestCustomSymbol, 5);

    ASSERT_EQ(ggSymbol(5, 1, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(grSymbolType(5), 0);
    EXPECT_EQ(doc.customSymbolIndex[5], nullptr);
    EXPECT_EQ(objectsOf(doc, kCustomSymbol).size(), 1u);
    // Number 5 was the highest custom symbol; with it gone the value falls to 4, which is still in
    // use.
    EXPECT_EQ(doc.highestCustomSymbol, 4);
    EXPECT_EQ(doc.highestSymbol, 5);
    // Counts the symbols of both kinds, here 5 and 4, so the answer is 2. grNumPrimitives differs
    // in giving the highest number.
    EXPECT_EQ(grNumSymbols(), 2);

    // grCreateSymbol: an existing symbol is refused, a custom symbol replaced.
    EXPECT_EQ(grCreateSymbol(5), -3);
    EXPECT_EQ(grCreateSymbol(4), 0);
    EXPECT_EQ(grSymbolType(4), 0);
    EXPECT_TRUE(objectsOf(doc, kCustomSymbol).empty());
    // The value is now 4 - 1 = 3 although no custom symbol is left. It is an upper limit for the
    // numbers in use and does not show that number 3 exists.
    EXPECT_EQ(doc.highestCustomSymbol, 3);
    EXPECT_EQ(doc.symbolIndex[4]->integer(SY::Code), 1);  // the defaults

    // The replacement works in the other direction too: symbol 4 makes way for a custom symbol.
    // The second call is refused because the number now holds the same kind.
    EXPECT_EQ(grCreateSymbolCustom(4), 0);
    EXPECT_EQ(grCreateSymbolCustom(4), -3);
    EXPECT_EQ(grSymbolType(4), 1);
    EXPECT_EQ(objectsOf(doc, kChartSymbol).size(), 1u);
    EXPECT_EQ(grCreateSymbol(0), -2);
    EXPECT_EQ(grCreateSymbol(200), -2);
    EXPECT_EQ(grCreateSymbolCustom(-1), -2);
    EXPECT_EQ(grNumSymbols(), 2);

    // grSymbolType gives -2 for an unused number as well as for one out of range, where grSymbol
    // would tell them apart with -3 and -2.
    EXPECT_EQ(grSymbolType(6), -2);
    EXPECT_EQ(grSymbolType(0), -2);
    EXPECT_EQ(grSymbolType(250), -2);
}

// The next number is one more than the highest of either kind, so a new symbol cannot replace one
// of the other kind by accident. With custom symbol 3 and symbol 5 in place, the next symbol gets
// 6 and the next custom symbol 7.
TEST_F(Symbols, NextNumberIsFreeInBothKinds) {
    Template &doc = currentDocument();
    ASSERT_EQ(ggSymbolCustom(3, "lib", "a", 1, 1, 1, 0), 0);
    ASSERT_EQ(ggSymbol(5, 1, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(ggSymbol(-1, 2, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_NE(doc.symbolIndex[6], nullptr);
    EXPECT_EQ(doc.symbolIndex[6]->integer(SY::Code), 2);
    ASSERT_EQ(ggSymbolCustom(-1, "lib", "b", 1, 1, 1, 0), 0);
    EXPECT_NE(doc.customSymbolIndex[7], nullptr);
    EXPECT_EQ(doc.highestCustomSymbol, 7);
    EXPECT_EQ(doc.highestSymbol, 6);

    ASSERT_EQ(ggSymbol(199, 1, 0, 0, 0, 0, 0, 0, 0), 0);
    // With 199 taken there is no next number for either kind, although many lower ones are free.
    EXPECT_EQ(ggSymbol(-1, 1, 0, 0, 0, 0, 0, 0, 0), -2);
    EXPECT_EQ(ggSymbolCustom(-1, "lib", "c", 1, 1, 1, 0), -2);
    // The five are 3, 5, 6, 7 and 199; the two refused calls added nothing.
    EXPECT_EQ(grNumSymbols(), 5);
}

// The shared numbers are kept apart by chart: custom symbol 2 of chart 2 leaves symbol 2 of chart
// 1 in place.
TEST_F(Symbols, BelongToTheCurrentChart) {
    ASSERT_EQ(ggSymbol(2, 1, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(ggChart(2), 0);
    EXPECT_EQ(grSymbolType(2), -2);
    EXPECT_EQ(grNumSymbols(), 0);
    ASSERT_EQ(ggSymbolCustom(2, "lib", "a", 1, 1, 1, 0), 0);
    EXPECT_EQ(objectsOf(currentDocument(), kChartSymbol).size(), 1u);
    EXPECT_EQ(objectsOf(currentDocument(), kCustomSymbol).at(0)->integer(SM::Chart), 2);
    ASSERT_EQ(ggChart(1), 0);
    // Switching back brings chart 1's own symbol into view again, so the type is 0 and not the 1
    // that number 2 has in chart 2.
    EXPECT_EQ(grSymbolType(2), 0);
}

// Plain TEST without the session fixture: the missing context is reported as -1, ahead of any code
// about the arguments.
TEST(SymbolsWithoutSession, NeedAContext) {
    EXPECT_EQ(ggSymbol(1, 1, 0, 0, 0, 0, 0, 0, 0), -1);
    EXPECT_EQ(ggSymbolCustom(1, "a", "b", 0, 0, 0, 0), -1);
    EXPECT_EQ(grSymbolType(1), -1);
    EXPECT_EQ(grNumSymbols(), -1);
    EXPECT_EQ(grCreateSymbol(1), -1);
}

}  // namespace
