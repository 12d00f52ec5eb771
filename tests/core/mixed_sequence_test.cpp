// Long mixed sequences of interface operations: charts of every type, type
// conversions in every direction, data, labels, symbols, primitives, generic
// fields and removal with and without renumbering. After every step the
// document must keep the invariants of the store: the index tables describe
// the current chart, every text-attribute reference names an existing set,
// lists run newest first, each chart has the elements its type allows, and no
// object belongs to a chart that does not exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/kinds.h"
#include "core/memory.h"
#include "core_test_support.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::core::testing::failAllocation;
using qor::test::currentDocument;
using qor::test::objectsOf;

// Types 2 and 5 get branches of their own in checkCharts; types 1, 3 and 4 share the branch with
// axes. kPage is also the highest type, so the random choices and the conversion loops take it as
// their upper bound.
constexpr int kPie = 2;
constexpr int kPage = 5;

// Every kind whose field 1 names the owning chart.
constexpr int kOwnedKinds[] = {
    kDataSetAppearance, kPieSegment,   kAxis,     kTickMark,  kLegend,
    kPieAttributes,     kDataSpace,    kTextLine, kPrimitive, kChartSymbol,
    kDataValues,        kCustomSymbol, kErrorBar};

// Reads field 1 as the chart number, so it gives a meaningful count just for kinds that keep their
// chart there. It searches the whole document, not only the current chart.
int countIn(const Template &doc, int kind, int chart) {
    int n = 0;
    for (ChartObject *o : objectsOf(doc, kind))
        if (o->integer(1) == chart) ++n;
    return n;
}

// Checks the sets against the table in both directions: first each set must be found in its slot,
// then each filled slot must have a set. A failing ASSERT leaves this function alone, and
// checkDocument goes on with its other checks.
void checkAttributeSets(const Template &doc) {
    std::set<int> ids;
    int largest = 0;
    for (ChartObject *set : objectsOf(doc, kTextAttributes)) {
        int id = set->integer(TextAttributesField::Id);
        // These two bounds are ASSERTs because the id is used as an index into attributeTable a
        // few lines further down.
        ASSERT_GE(id, 1);
        ASSERT_LE(id, kMaxAttributeId);
        EXPECT_TRUE(ids.insert(id).second) << "two sets with id " << id;
        EXPECT_EQ(doc.attributeTable[id], set) << "table entry of id " << id;
        largest = std::max(largest, id);
    }
    EXPECT_EQ(ids.count(1), 1u) << "set 1 exists";
    // The highest id must match exactly, unlike the highest numbers in checkIndex, which may lie
    // above the largest object.
    EXPECT_EQ(doc.highestAttributes, largest);
    // The reverse direction finds a slot that is still filled although its set is no longer in the
    // list.
    for (int id = 1; id < kAttributeTableSize; ++id)
        if (doc.attributeTable[id] != nullptr) {
            EXPECT_EQ(ids.count(id), 1u) << id;
        }
    ASSERT_GE(doc.currentAttributes, 1);
    ASSERT_LE(doc.currentAttributes, kMaxAttributeId);
    EXPECT_NE(doc.attributeTable[doc.currentAttributes], nullptr);

    // Each entry of kAttributeReferences names a kind and the field in which it stores a set id. A
    // new kind that refers to a set is checked here as soon as it has an entry there.
    for (const AttributeReference &ref : kAttributeReferences)
        for (ChartObject *o : objectsOf(doc, ref.kind)) {
            int id = o->integer(ref.field);
            ASSERT_GE(id, 1) << "kind " << ref.kind;
            ASSERT_LE(id, kMaxAttributeId) << "kind " << ref.kind;
            EXPECT_NE(doc.attributeTable[id], nullptr) << "kind " << ref.kind << " id " << id;
        }
}

// Entry k of table holds the current chart's object numbered k, every such
// object is in the table, and the highest number is at least the largest one.
void checkIndex(const Template &doc, ChartObject *const *table, int kind, int highest) {
    // Comparing field 1 with currentChart matters after a chart switch: an entry left from the
    // previous chart may have the right kind and number and still be wrong.
    for (int k = 1; k < kIndexSize; ++k) {
        if (table[k] == nullptr) continue;
        EXPECT_EQ(table[k]->kind, kind);
        EXPECT_EQ(table[k]->integer(2), k) << "kind " << kind;
        EXPECT_EQ(table[k]->integer(1), doc.currentChart) << "kind " << kind;
    }
    // Numbers start at 1, so slot 0 has to stay empty.
    EXPECT_EQ(table[0], nullptr);
    for (ChartObject *o : objectsOf(doc, kind)) {
        int k = o->integer(2);
        // Objects of other charts, and numbers that have no slot in the table, are legal in the
        // document but cannot be looked up, so they are passed over.
        if (o->integer(1) != doc.currentChart || k < 1 || k >= kIndexSize) continue;
        EXPECT_EQ(table[k], o) << "kind " << kind << " number " << k;
        // The highest number may exceed the largest object, because a removal need not lower it to
        // the next number in use. With objects 1 and 4 left and a highest of 5, this holds.
        EXPECT_GE(highest, k) << "kind " << kind;
    }
    EXPECT_GE(highest, 0);
    EXPECT_LT(highest, kIndexSize);
}

// Chart numbers are unique and no object belongs to a missing chart; with
// elements, each chart also has exactly the elements its type allows.
void checkCharts(const Template &doc, bool elements) {
    std::set<int> charts;
    for (ChartObject *chart : objectsOf(doc, kChart)) {
        int n = chart->integer(ChartField::Number);
        EXPECT_TRUE(charts.insert(n).second) << "two charts numbered " << n;
        // The uniqueness of chart numbers and the ownership check at the end apply even without
        // elements; just the checks by type are skipped.
        if (!elements) continue;
        int type = chart->integer(ChartField::Type);
        ASSERT_GE(type, 1);
        ASSERT_LE(type, kPage);
        // At most one of these per chart is the rule for every type; the branches below tighten it
        // to exactly one or none where the type demands it.
        for (int kind : {kLegend, kPieAttributes, kDataSpace})
            EXPECT_LE(countIn(doc, kind, n), 1) << "chart " << n << " kind " << kind;
        // A pie chart may still have a legend and any number of segments, so neither is counted
        // here.
        if (type == kPie) {
            for (int kind : {kAxis, kTickMark, kDataSpace, kDataSetAppearance})
                EXPECT_EQ(countIn(doc, kind, n), 0) << "pie chart " << n << " kind " << kind;
            EXPECT_EQ(countIn(doc, kPieAttributes, n), 1) << "pie chart " << n;
        } else if (type == kPage) {
            // Text lines, symbols, primitives and data values are not in this list: a page chart
            // may keep them.
            for (int kind : {kAxis, kTickMark, kLegend, kPieSegment, kDataSetAppearance,
                             kPieAttributes, kDataSpace, kErrorBar})
                EXPECT_EQ(countIn(doc, kind, n), 0) << "page chart " << n << " kind " << kind;
        } else {
            // Compares which axis numbers occur, so a missing axis and an axis numbered outside
            // 0..2 both fail. The number of objects behind each axis number is not part of the
            // comparison.
            std::set<int> axes;
            for (ChartObject *axis : objectsOf(doc, kAxis))
                if (axis->integer(1) == n) axes.insert(axis->integer(AxisField::Axis));
            EXPECT_EQ(axes, (std::set<int>{0, 1, 2})) << "chart " << n;
            EXPECT_EQ(countIn(doc, kDataSpace, n), 1) << "chart " << n;
            for (int kind : {kPieAttributes, kPieSegment})
                EXPECT_EQ(countIn(doc, kind, n), 0) << "chart " << n << " kind " << kind;
        }
    }
    // Catches objects left behind when a chart is removed or renumbered: their field 1 then names
    // a number that is not in charts.
    for (int kind : kOwnedKinds)
        for (ChartObject *o : objectsOf(doc, kind))
            EXPECT_EQ(charts.count(o->integer(1)), 1u)
                << "kind " << kind << " belongs to missing chart " << o->integer(1);
    // The version record belongs to the document and not to a chart, so it must outlast even the
    // removal of the last chart.
    EXPECT_FALSE(objectsOf(doc, kVersionRecord).empty());
}

// Pass false where an operation may have stopped half-way, since a chart can then lack elements of
// its type. The tables and references are checked in either case.
void checkDocument(bool elements = true) {
    const Template &doc = currentDocument();
    checkAttributeSets(doc);
    checkCharts(doc, elements);
    checkIndex(doc, doc.textLineIndex, kTextLine, doc.highestTextLine);
    checkIndex(doc, doc.symbolIndex, kChartSymbol, doc.highestSymbol);
    checkIndex(doc, doc.customSymbolIndex, kCustomSymbol, doc.highestCustomSymbol);
    checkIndex(doc, doc.primitiveIndex, kPrimitive, doc.highestPrimitive);
    // Chart symbols and custom symbols draw their numbers from one common range, so a number may
    // be filled in one of the two tables but not in both.
    for (int k = 1; k < kIndexSize; ++k)
        EXPECT_FALSE(doc.symbolIndex[k] != nullptr && doc.customSymbolIndex[k] != nullptr)
            << "number " << k << " holds both kinds";
}

// Lists run newest first: an object that an operation created is at the head.
void expectNewestAtHead(int kind, const ChartObject *created) {
    // Call this directly after the operation, before another object of the same kind is made. It
    // suits new objects only, which is why callers work out beforehand whether the number was
    // free: an update adds nothing to the list.
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(currentDocument().kinds[kind].head, created) << "kind " << kind;
}

// One random step of the mixed sequence.
class MixedSequence {
  public:
    // The seed determines all random choices, so a failing run can be repeated by its seed.
    // Adding, dropping or moving a call of pick changes every later step of that seed.
    explicit MixedSequence(unsigned seed) : rng_(seed) {}

    void step() {
        // Removal has two of the sixteen cases, which keeps the document from just growing. Case
        // 15 mostly does nothing: ggNew runs in 1 of 320 steps on average, about twice in 600, so
        // that long histories can build up.
        switch (pick(16)) {
            case 0:
                selectChart();
                break;
            case 1:
                changeType();
                break;
            case 2:
                setTypeField();
                break;
            case 3:
                loadData();
                break;
            case 4:
                textLine();
                break;
            case 5:
                symbol();
                break;
            case 6:
                primitive();
                break;
            case 7:
                labels();
                break;
            case 8:
                textAttributes();
                break;
            case 9:
                attributeField();
                break;
            case 10:
            case 11:
                removeSomething();
                break;
            case 12:
                pieSettings();
                break;
            case 13:
                errorBar();
                break;
            case 14:
                separateValues();
                break;
            case 15:
                if (pick(20) == 0) {
                    ASSERT_EQ(ggNew(), 0);
                }
                break;
        }
    }

  private:
    // Uses the remainder and no standard distribution, whose results may differ between libraries.
    // Where one argument list has several calls of pick, the compiler chooses their order, so a
    // seed may give another sequence with another compiler.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    bool chance() { return pick(2) == 0; }

    void selectChart() {
        int n = 1 + pick(4);
        // Has to be read before ggChart, which makes the chart if the number is free; afterwards
        // the chart would be found in both cases.
        bool fresh = obFind(currentDocument(), kChart, n) == nullptr;
        ASSERT_EQ(ggChart(n), 0);
        if (fresh) expectNewestAtHead(kChart, obFind(currentDocument(), kChart, n));
    }

    void changeType() {
        int type = 1 + pick(kPage);
        // Types 2, 3 and 5 get 0 as their second argument, the others a value from 1 to 7. All
        // calls are therefore valid, and the result must be 0.
        bool fixed = type == 2 || type == 3 || type == 5;
        ASSERT_EQ(ggChartType(type, fixed ? 0 : 1 + pick(7), 1 + pick(2), pick(2)), 0);
    }

    // Writing the type through the generic field must convert the chart just as ggChartType does,
    // since checkDocument then expects the elements of the new type.
    void setTypeField() { ASSERT_EQ(ggSetField(kChart, 0, ChartField::Type, 1 + pick(kPage)), 0); }

    void loadData() {
        // Gives 0 to 4 sets of 0 to 5 values each, so a call without sets and sets with an empty
        // text both occur.
        int sets = pick(5);
        std::vector<std::string> texts;
        for (int s = 0; s < sets; ++s) {
            std::string text;
            int points = pick(6);
            for (int p = 0; p < points; ++p) text += std::to_string(pick(100)) + " ";
            texts.push_back(text);
        }
        // The pointers are taken after the last push_back: a growing vector moves its strings, and
        // a short string keeps its characters inside the object, so earlier pointers would dangle.
        std::vector<char *> pointers;
        for (std::string &t : texts) pointers.push_back(t.data());
        ASSERT_EQ(ggData(sets, pointers.data()), 0);
    }

    void textLine() {
        // With -1 the library chooses the number. The test does not know which one it took, so the
        // check for the newest object is limited to explicit numbers.
        int line = chance() ? -1 : 1 + pick(12);
        bool fresh = line > 0 && currentDocument().textLineIndex[line] == nullptr;
        int result = ggTextLine(line, "line", pick(1001), pick(1001));
        // Code -2 is accepted for -1 alone; an explicit number from 1 to 12 must always succeed.
        ASSERT_TRUE(result == 0 || (line == -1 && result == -2)) << result;
        if (fresh) expectNewestAtHead(kTextLine, currentDocument().textLineIndex[line]);
    }

    void symbol() {
        int number = chance() ? -1 : 1 + pick(12);
        Template &doc = currentDocument();
        if (chance()) {
            // Looks at the table of chart symbols only. If a custom symbol holds the number, a
            // chart symbol is still made anew and must be at the head of its own list.
            bool fresh = number > 0 && doc.symbolIndex[number] == nullptr;
            int result = ggSymbol(number, 1 + pick(128), pick(18), pick(18), pick(1001), pick(1001),
                                  pick(1001), pick(4), pick(360));
            ASSERT_TRUE(result == 0 || (number == -1 && result == -2)) << result;
            if (fresh) expectNewestAtHead(kChartSymbol, doc.symbolIndex[number]);
        } else {
            bool fresh = number > 0 && doc.customSymbolIndex[number] == nullptr;
            int result = ggSymbolCustom(number, "lib.qsf", "name", pick(1001), pick(1001),
                                        pick(1001), pick(4));
            ASSERT_TRUE(result == 0 || (number == -1 && result == -2)) << result;
            if (fresh) expectNewestAtHead(kCustomSymbol, doc.customSymbolIndex[number]);
        }
    }

    void primitive() {
        int number = chance() ? -1 : 1 + pick(12);
        bool fresh = number > 0 && currentDocument().primitiveIndex[number] == nullptr;
        // The -1 ends the x coordinates, so ys needs no end mark and has one entry less: two
        // points here.
        int xs[] = {pick(1001), pick(1001), -1};
        int ys[] = {pick(1001), pick(1001)};
        int result = ggPrimitive(number, 1 + pick(5), pick(18), pick(18), pick(48), pick(6),
                                 pick(101), pick(4), xs, ys);
        // Unlike for text lines, -2 is also accepted for an explicit number. The check for the
        // newest object therefore needs a result of 0 as well.
        ASSERT_TRUE(result == 0 || result == -2) << result;
        if (fresh && result == 0)
            expectNewestAtHead(kPrimitive, currentDocument().primitiveIndex[number]);
    }

    // The results are ignored because the calls run on whatever type the chart has, and pie
    // labels, for one, are refused without a pie. What counts is that a refused call also leaves
    // the invariants intact.
    void labels() {
        switch (pick(4)) {
            case 0:
                ggTickLabelChar(0, 0, "a|b|c");
                break;
            case 1:
                ggPieCharLabels(chance() ? "x|y|z" : nullptr);
                break;
            case 2:
                ggLegendLabels("title", "one||three");
                break;
            case 3:
                ggSegmentLabel(1 + pick(4), "segment");
                break;
        }
    }

    void textAttributes() {
        if (chance())
            ASSERT_EQ(ggTextSize(pick(1001)), 0);
        else
            ASSERT_EQ(ggTextFont(pick(18), pick(32), pick(18)), 0);
    }

    void attributeField() {
        int field = 102 + pick(12);  // the integer fields 2..13
        switch (pick(3)) {
            case 0:
                ggSetField(kAxis, pick(3), field, pick(50));
                break;
            case 1:
                ggSetField(kTextLine, 1 + pick(12), field, pick(50));
                break;
            case 2:
                ggSetField(kPieAttributes, 0, field, pick(50));
                break;
        }
    }

    void removeSomething() {
        int what = pick(10);
        // Three of four draws of 0 become 1, so a whole chart goes in about 1 of 40 removals.
        // Otherwise charts would seldom live long enough to collect many objects.
        if (what == 0 && pick(4) != 0) what = 1;  // the whole chart less often
        // The defaults suit the kinds that are numbered 1 to 12. The switch below narrows the
        // ranges for the others, so that a removal often finds something and the second and third
        // arguments stay legal.
        int first = 1 + pick(12), second = pick(3), third = pick(3);
        switch (what) {
            case 4:
                first = pick(7);
                second = pick(12);
                break;
            case 5:
                first = pick(3);
                break;
            case 6:
            case 8:
                first = 1 + pick(4);
                break;
            case 7:
                first = 1 + pick(3);
                second = pick(2);
                break;
        }
        // The number 200 lies just past the last legal object number, which brings the range check
        // into the sequence.
        if (pick(12) == 0) first = 200;
        int result = ggRemove(what, first, second, third, pick(2));
        // Codes -4 and -5 would mean a bad second or third argument. The ranges above do not
        // produce these, so such a code counts as a failure.
        ASSERT_TRUE(result == 0 || result == -3 || result == -7) << what << ": " << result;
        if (what == 0 && result == 0) {
            // Removing the current chart leaves its number without a chart;
            // select a chart again.
            ChartObject *any = currentDocument().kinds[kChart].head;
            // Takes the newest chart that is left. If the list is empty, ggChart(1) makes a new
            // chart, so the next step again has a current chart to work on.
            ASSERT_EQ(ggChart(any != nullptr ? any->integer(ChartField::Number) : 1), 0);
        }
    }

    // Runs on charts of all types, so a refusal is normal and the results are not looked at.
    void pieSettings() {
        switch (pick(3)) {
            case 0:
                ggPieAppear(pick(1001), pick(1001), pick(1001), pick(360), 1, 1, 1);
                break;
            case 1:
                ggPieSegment(1 + pick(5), pick(18), pick(18), pick(48), pick(4));
                break;
            case 2:
                ggPieQuantityFormat(pick(8), pick(4), "<", ">");
                break;
        }
    }

    void errorBar() { ggErrorBarValues(1 + pick(3), pick(2), pick(3), "1 2 3"); }

    void separateValues() {
        // The values from ggIdata are stored as the data set with number 0 in field 2, beside the
        // sets from 1 up that ggData makes.
        bool fresh = obFindBy(currentDocument(), kDataValues, 2, 0,
                              currentDocument().currentChart) == nullptr;
        ASSERT_EQ(ggIdata("4 5 6"), 0);
        if (fresh)
            expectNewestAtHead(kDataValues, obFindBy(currentDocument(), kDataValues, 2, 0,
                                                     currentDocument().currentChart));
    }

    std::mt19937 rng_;
};

class MixedSequences : public ::testing::TestWithParam<unsigned> {
  protected:
    void SetUp() override { ASSERT_EQ(ggBegin(), 0); }
    // Runs after an early return from the test body too, so each seed begins with a session of its
    // own.
    void TearDown() override { ggEnd(); }
};

TEST_P(MixedSequences, KeepTheInvariants) {
    constexpr int kSteps = 600;
    MixedSequence sequence(GetParam());
    for (int i = 0; i < kSteps; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        sequence.step();
        // Stops at the first failure, because later steps would work on a damaged document and
        // bury the cause. The test is needed here as well as after the check, since an ASSERT
        // inside step() returns from that method only.
        if (HasFatalFailure() || HasNonfatalFailure()) return;
        checkDocument();
        if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MixedSequences,
                         ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u));

using Conversions = qor::test::SessionTest;

// Every conversion a -> b, and back, on a chart with data, labels, a legend,
// symbols and a second chart beside it.
TEST_F(Conversions, EveryDirectionKeepsTheInvariants) {
    // Follows the same rule for the second argument as changeType: 0 for types 2, 3 and 5.
    auto typeArgs = [](int type) {
        bool fixed = type == 2 || type == 3 || type == 5;
        return ggChartType(type, fixed ? 0 : 2, 1, 0);
    };
    for (int from = 1; from <= kPage; ++from) {
        for (int to = 1; to <= kPage; ++to) {
            if (from == to) continue;
            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
            // Starts each of the 20 pairs from an empty document, so one conversion cannot affect
            // the next pair.
            ASSERT_EQ(ggNew(), 0);
            // Chart 2 is made first, so that chart 1 is the current one when the conversions run.
            // A conversion that touched the elements of chart 2 would show up in checkDocument.
            ASSERT_EQ(ggChart(2), 0);
            ASSERT_EQ(ggChart(1), 0);
            ASSERT_EQ(typeArgs(from), 0);
            // Arrays and not literals, because ggData takes pointers to characters that are not
            // const.
            char a[] = "1 2 3", b[] = "4 5 6", c[] = "7 8 9";
            char *texts[] = {a, b, c};
            ASSERT_EQ(ggData(3, texts), 0);
            // Not all of these three label calls suit every type in from, so their results are not
            // checked.
            ggTickLabelChar(0, 0, "q1|q2|q3");
            ggPieCharLabels("s1|s2|s3");
            ggLegendLabels("legend", "l1|l2|l3");
            ASSERT_EQ(ggSymbol(1, 5, 1, 2, 100, 100, 50, 0, 0), 0);
            ASSERT_EQ(ggSymbolCustom(2, "lib.qsf", "star", 100, 100, 50, 0), 0);
            checkDocument();
            ASSERT_EQ(typeArgs(to), 0);
            checkDocument();
            ASSERT_EQ(typeArgs(from), 0);
            checkDocument();
            // The symbols do not depend on the chart type.
            EXPECT_EQ(grSymbolType(1), 0);
            // The type query gives 0 for a chart symbol and 1 for a custom symbol, so both must
            // still be found under their numbers after the two conversions.
            EXPECT_EQ(grSymbolType(2), 1);
            if (HasFatalFailure()) return;
        }
    }
}

// A mixed sequence of the pie, symbol, primitive, field and removal operations
// with each allocation failing in turn: every step succeeds or reports -50,
// and the document keeps its invariants either way.
TEST(MixedSequenceOutOfMemory, EveryAllocationFailingInTurn) {
    // Besides 0 and -50, a step may give the codes listed: those of an
    // object that an earlier step could not make.
    struct Step {
        const char *name;
        std::function<int()> run;
        std::vector<int> accepted = {};
    };
    // Static, so that the lambdas below can use it without a capture.
    static const char kLabels[] = "north|south|east|west";
    std::vector<Step> steps = {
        {"symbol", [] { return ggSymbol(-1, 3, 1, 2, 10, 20, 30, 1, 0); }},
        {"custom symbol", [] { return ggSymbolCustom(3, "arrows.qsf", "up", 1, 2, 3, 0); }},
        {"symbol over custom", [] { return ggSymbol(3, 9, 0, 0, 0, 0, 0, 0, 0); }},
        {"primitive",
         [] {
             int xs[] = {1, 2, 3, -1}, ys[] = {4, 5, 6};
             return ggPrimitive(-1, 2, 0, 0, 0, 0, 0, 0, xs, ys);
         }},
        {"primitive query",
         [] {
             int count = 0;
             // Starts as null, so that grFree does not get a stray pointer when the query fails
             // before it sets one.
             int *coords = nullptr;
             int r = grPrimitive(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 &count, &coords);
             grFree(coords);
             return r;
         },
         {-3}},
        {"text size", [] { return ggTextSize(44); }},
        {"attribute field", [] { return ggSetField(kAxis, 1, 107, 33); }},
        {"title field",
         [] {
             // The generic setter has one integer parameter for all field types, so a text is
             // passed as its address.
             return ggSetField(kAxis, 2, AxisField::Title, reinterpret_cast<intptr_t>("Title"));
         }},
        {"pie", [] { return ggChartType(kPie, 0, 1, 0); }},
        {"pie labels", [] { return ggPieCharLabels(kLabels); }, {-2}},
        {"pie label query",
         [] {
             char *joined = nullptr;
             int r = grPieCharLabels(&joined);
             grFree(joined);
             return r;
         },
         {-2}},
        {"quantity format", [] { return ggPieQuantityFormat(2, 1, "(", ")"); }, {-4}},
        {"punctuation", [] { return ggPieLabelPunctuation("EUR", 1, ".", ","); }, {-3}},
        {"segment", [] { return ggPieSegment(6, 1, 2, 3, 1); }, {-7}},
        {"remove segment",
         [] {
             // Code -7 says that there is nothing to remove, which is expected when an earlier
             // step ran out of memory before it made the segment. It counts as success here, as it
             // does for the symbol below.
             int r = ggRemove(8, 2, 0, 0, 1);
             return r == -7 ? 0 : r;
         }},
        {"remove symbol",
         [] {
             int r = ggRemove(2, 1, 0, 0, 1);
             return r == -7 ? 0 : r;
         }},
        {"second chart", [] { return ggChart(2); }},
        {"remove chart", [] { return ggRemove(0, 0, 0, 0, 1); }, {-7}},
        {"select", [] { return ggChart(1); }},
    };
    // Steps that run out of memory half-way keep what they made (nothing is
    // rolled back), so a chart may lack elements of its type; the store
    // itself must stay consistent.
    for (long n = 1;; ++n) {
        // The session is opened before the failure is armed, so the count starts with the first
        // step and ggBegin itself cannot fail.
        ASSERT_EQ(ggBegin(), 0);
        failAllocation(n);
        for (const Step &step : steps) {
            int result = step.run();
            bool known = result == 0 || result == -50 ||
                         std::find(step.accepted.begin(), step.accepted.end(), result) !=
                             step.accepted.end();
            EXPECT_TRUE(known) << step.name << " gave " << result;
            // Also runs after steps that succeeded, since they may be working on what a failed
            // step left unfinished.
            checkDocument(false);
            if (HasFailure()) {
                ADD_FAILURE() << "allocation " << n << " failing, at step " << step.name;
                // The failure is switched off before the session is closed, so that it cannot
                // strike later code or the next test.
                failAllocation(0);
                ggEnd();
                return;
            }
        }
        // Switching off returns how many allocations ran in this round. If n is larger, the chosen
        // one was never reached and the round went through without a failure. With 40 allocations,
        // rounds 1 to 40 each fail one and round 41 ends the loop.
        long ran = failAllocation(0);
        ggEnd();
        if (n > ran) break;
    }
}

}  // namespace
