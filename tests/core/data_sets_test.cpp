// Value blocks, value-text parsing, implicit appearances and the storing of
// loaded data values.
#include "core/data_sets.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::objectsOf;
using qor::test::SessionTest;
namespace DT = DataSetField;
namespace PS = PieSegmentField;

// Copies the values alone. They start at element 1, so the loop runs to blockCount(block)
// inclusive and stops before the two limits that follow the last value.
std::vector<float> valuesOf(const float *block) {
    std::vector<float> values;
    for (int i = 1; i <= blockCount(block); ++i) values.push_back(block[i]);
    return values;
}

// Helpers that look the document and its current chart up again on each call. chart() dereferences
// the result unchecked, so a test must have a current chart before it uses chart() or setType().
class DataSets : public SessionTest {
  protected:
    Template &doc() { return currentDocument(); }
    ChartObject &chart() { return *currentChart(doc()); }
    // Writes the two fields directly instead of going through ggChartType, so nothing but the type
    // and subtype changes before the function under test runs.
    void setType(int type, int subtype = 1) {
        chart().integer(ChartField::Type) = type;
        chart().integer(ChartField::Subtype) = subtype;
    }
    // Numbers of the chart's objects of kind, newest first.
    std::vector<int> numbers(int kind) {
        // Field 2 is the set number in both kinds listed here. There is no filter by chart: an
        // appearance of chart 2 shows up in the list as well.
        std::vector<int> list;
        for (ChartObject *o : objectsOf(doc(), kind)) list.push_back(o->integer(2));
        return list;
    }
};

struct ParseCase {
    const char *text;
    std::vector<float> values;
    float minimum, maximum;
};

TEST_F(DataSets, ParseValueText) {
    // The number of values comes from the number of tokens, and a token that cannot be read leaves
    // itself and all later ones at 0. "1 x 3" has three tokens, reads 1, stops at x and gives 1,
    // 0, 0 with limits 0 and 1. Text without tokens still gives one value, 0. Numbers too large
    // for a float are held at plus or minus FLT_MAX, while inf and nan count as unreadable.
    const ParseCase cases[] = {
        {"1 2 3", {1, 2, 3}, 1, 3},
        {"", {0}, 0, 0},
        {" \t\n ", {0}, 0, 0},
        {"1 x 3", {1, 0, 0}, 0, 1},
        {"  -2.5\t+4e1\n.5  ", {-2.5f, 40, 0.5f}, -2.5f, 40},
        {"7 inf 3", {7, 0, 0}, 0, 7},
        {"nan", {0}, 0, 0},
        {"0x10 5", {0, 0}, 0, 0},  // the 0 is read, then "x10" stops everything
        {"1,5 2", {1, 0}, 0, 1},
        {"1e999 -1e999 1e-999", {FLT_MAX, -FLT_MAX, 0}, -FLT_MAX, FLT_MAX},
        {"3e39 4", {FLT_MAX, 4}, 4, FLT_MAX},
        {"\xe9\xe8 2", {0, 0}, 0, 0},  // characters above 127 are token characters
    };
    for (const ParseCase &c : cases) {
        float *block = parseValueText(c.text);
        EXPECT_EQ(valuesOf(block), c.values) << '"' << c.text << '"';
        int n = blockCount(block);
        // The limits sit directly behind the values, the minimum at n + 1 and the maximum at n +
        // 2. The zeros left by unread tokens take part in them.
        EXPECT_EQ(block[n + 1], c.minimum) << c.text;
        EXPECT_EQ(block[n + 2], c.maximum) << c.text;
        // parseValueText hands the block to its caller, so each row must free its own.
        freeRealArray(block);
    }
    // A null text is treated like an empty one: a block with a single 0, not a null block.
    float *none = parseValueText(nullptr);
    EXPECT_EQ(valuesOf(none), std::vector<float>{0});
    freeRealArray(none);
}

TEST_F(DataSets, BlockLimitsCanSkipMissingValues) {
    // With three values, elements 1 to 3 hold the data and elements 4 and 5 the minimum and
    // maximum.
    float *block = newValueBlock(3);
    block[1] = 5;
    block[2] = kMissingValue;
    block[3] = 9;
    setBlockLimits(block, BlockLimits::SkipMissing);
    EXPECT_EQ(block[4], 5);
    EXPECT_EQ(block[5], 9);
    // kMissingValue is a tiny positive number, near 1.23e-05, so once it counts as an ordinary
    // value it becomes the minimum, below 5.
    setBlockLimits(block, BlockLimits::AllValues);
    EXPECT_EQ(block[4], kMissingValue);
    // With no value left to compare, both limits fall back to 0 instead of keeping those of the
    // previous call.
    block[1] = block[3] = kMissingValue;
    setBlockLimits(block, BlockLimits::SkipMissing);
    EXPECT_EQ(block[4], 0);
    EXPECT_EQ(block[5], 0);
    freeRealArray(block);
    // The test for a missing value allows a small tolerance: 1.2312e-05 still matches, but
    // 1.22e-05 and 1.24e-05 are already ordinary data.
    EXPECT_TRUE(isMissingValue(1.2312e-05f));
    EXPECT_FALSE(isMissingValue(1.22e-05f));
    EXPECT_FALSE(isMissingValue(1.24e-05f));
    // A count outside 0 to kMaxValueCount yields null, so there is nothing to free here.
    EXPECT_EQ(newValueBlock(-1), nullptr);
    EXPECT_EQ(newValueBlock(kMaxValueCount + 1), nullptr);
}

struct DefaultsCase {
    int type, k;
    int pattern, colour, lineStyle, marker, style;
};

TEST_F(DataSets, DefaultsOfImplicitAppearances) {
    // The built-in palette has 18 colours: colours 1..17 in turn.
    ASSERT_EQ(doc().colourCount, 18);
    // Each property cycles with its own period. The pattern is (18 + k) mod 48, the colour runs
    // through 1 to 17, the line style through 1 to 5 and the marker through 1 to 15. For k = 30
    // that gives pattern 48 mod 48 = 0, colour 13, line style 5 and marker 15. The style depends
    // on the type: type 4 uses 7 to 10 for its first four keys, and its key 2 shares colour 1 with
    // key 1.
    const DefaultsCase cases[] = {
        {1, 1, 19, 1, 1, 1, 1},    {1, 2, 20, 2, 2, 2, 1},   {1, 5, 23, 5, 5, 5, 1},
        {1, 15, 33, 15, 5, 15, 1}, {1, 17, 35, 17, 2, 2, 1}, {1, 29, 47, 12, 4, 14, 1},
        {1, 30, 0, 13, 5, 15, 1},  {1, 47, 17, 13, 2, 2, 1}, {1, 48, 18, 14, 3, 3, 1},
        {1, 34, 4, 17, 4, 4, 1},   {4, 1, 19, 1, 1, 1, 7},   {4, 2, 20, 1, 2, 2, 8},
        {4, 4, 22, 4, 4, 4, 10},   {4, 5, 23, 5, 5, 5, 1},   {3, 1, 19, 1, 1, 1, 3},
        {3, 6, 24, 6, 1, 6, 3},
    };
    for (const DefaultsCase &c : cases) {
        // The type is passed as an argument, so the rows need no change to the chart itself.
        ChartObject *o = obNew(doc(), kDataSetAppearance);
        dataSetDefaults(doc(), c.type, kDataSetAppearance, c.k, *o);
        EXPECT_EQ(o->integer(DT::FillPattern), c.pattern) << c.type << "/" << c.k;
        EXPECT_EQ(o->integer(DT::Colour), c.colour) << c.type << "/" << c.k;
        EXPECT_EQ(o->integer(DT::LineStyle), c.lineStyle) << c.type << "/" << c.k;
        EXPECT_EQ(o->integer(DT::Marker), c.marker) << c.type << "/" << c.k;
        EXPECT_EQ(o->integer(DT::Style), c.style) << c.type << "/" << c.k;
    }
    ChartObject *segment = obNew(doc(), kPieSegment);
    // Segments follow the same cycles: key 31 gives colour 30 mod 17 + 1 = 14 and pattern 49 mod
    // 48 = 1.
    dataSetDefaults(doc(), 2, kPieSegment, 31, *segment);
    EXPECT_EQ(segment->integer(PS::FillColour), 14);
    EXPECT_EQ(segment->integer(PS::FillPattern), 1);
    EXPECT_EQ(segment->integer(PS::EdgeColour), 0);
}

TEST_F(DataSets, DefaultsWithAPaletteOfOneColour) {
    // The slots must be cleared before the count is lowered, because the loop takes its start from
    // colourCount.
    for (int n = doc().colourCount - 1; n >= 1; --n) doc().colours[n] = nullptr;
    doc().colourCount = 1;
    ChartObject *o = obNew(doc(), kDataSetAppearance);
    dataSetDefaults(doc(), 1, kDataSetAppearance, 3, *o);
    // The usual cycle leaves out colour 0, which is impossible when it is the only colour, so 0 is
    // used. The pattern does not depend on the palette and stays 18 + 3 = 21.
    EXPECT_EQ(o->integer(DT::Colour), 0);
    EXPECT_EQ(o->integer(DT::FillPattern), 21);
}

struct EnsureCase {
    int type, subtype, n;
    int expectedCount;
};

TEST_F(DataSets, EnsureAppearancesCountsPairs) {
    // Type 3, and type 1 with subtype 3, use appearances in pairs, so an odd n is rounded up: 3
    // gives 4, while 4 stays 4. Type 2 makes pie segments instead, type 5 makes nothing, and
    // neither does an n of zero or less.
    const EnsureCase cases[] = {
        {1, 1, 3, 3}, {1, 3, 3, 4}, {1, 3, 4, 4}, {3, 1, 3, 4},  {4, 1, 2, 2},
        {2, 1, 3, 3}, {5, 1, 3, 0}, {1, 1, 0, 0}, {1, 1, -4, 0},
    };
    for (const EnsureCase &c : cases) {
        // Existing appearances are kept by ensureAppearances, so leftovers of the previous row
        // would spoil the count.
        obFreeKind(doc(), kDataSetAppearance);
        obFreeKind(doc(), kPieSegment);
        setType(c.type, c.subtype);
        ensureAppearances(doc(), chart(), c.n);
        int kind = c.type == 2 ? kPieSegment : kDataSetAppearance;
        EXPECT_EQ(obCount(doc(), kind), c.expectedCount)
            << c.type << "/" << c.subtype << " " << c.n;
        EXPECT_EQ(obCount(doc(), c.type == 2 ? kDataSetAppearance : kPieSegment), 0);
    }
}

TEST_F(DataSets, EnsureAppearancesFillsGapsUpToTheHighestAndKeepsExisting) {
    ChartObject *seventh = createAppearance(doc(), 7);
    seventh->integer(DT::Colour) = 9;
    createAppearance(doc(), 2)->integer(DT::Colour) = 9;
    // An appearance of another chart counts for nothing here.
    ChartObject *other = obNew(doc(), kDataSetAppearance);
    other->integer(DT::Chart) = 2;
    other->integer(DT::Set) = 12;
    ensureAppearances(doc(), chart(), 3);
    // Read from the right, this is the order of creation: 7, 2 and the foreign 12 came first, then
    // the gaps 1, 3, 4, 5 and 6 in rising order. Filling goes up to 7, the highest number present,
    // although only 3 were asked for. Had the 12 of chart 2 counted, 8 to 11 would appear too.
    EXPECT_EQ(numbers(kDataSetAppearance), (std::vector<int>{6, 5, 4, 3, 1, 12, 2, 7}));
    EXPECT_EQ(findAppearance(doc(), 2)->integer(DT::Colour), 9);
    EXPECT_EQ(findAppearance(doc(), 6)->integer(DT::Colour), 6);
    EXPECT_EQ(findAppearance(doc(), 6)->integer(DT::Chart), 1);
}

TEST_F(DataSets, EnsureAppearancesFillsNoFurtherThanTheHighestNumbers) {
    // An appearance numbered beyond the interface's range (a chart file may
    // hold one) is kept, but the gaps are filled only up to the last key a
    // setter can make: 2 * kMaxDataSetNumber, the pair of the last set.
    createAppearance(doc(), kMaxAppearanceNumber + 1000);
    ensureAppearances(doc(), chart(), 1);
    // All numbers from 1 to kMaxAppearanceNumber, plus the one beyond the range.
    EXPECT_EQ(obCount(doc(), kDataSetAppearance), kMaxAppearanceNumber + 1);
    EXPECT_EQ(obMaxField(doc(), kDataSetAppearance, DT::Set, 1), kMaxAppearanceNumber + 1000);
    // A pie gets segments for its first kMaxDataSetNumber values only.
    setType(2);
    ensureAppearances(doc(), chart(), kMaxDataSetNumber + 7);
    EXPECT_EQ(obCount(doc(), kPieSegment), kMaxDataSetNumber);
}

TEST_F(DataSets, StoreDataValuesAttachesReleasesAndTrims) {
    for (int set = 0; set <= 5; ++set) attachValues(doc(), set, parseValueText("9"));
    ValueBlockList blocks(3);
    // Slot 2 stays null on purpose: a null slot within the list must release the old values of
    // that set.
    blocks.put(1, parseValueText("1 2"));
    blocks.put(3, parseValueText("3"));
    storeDataValues(doc(), blocks);
    // The document now owns the blocks. The list gives up its pointers, so they have one owner
    // only.
    EXPECT_EQ(blocks.at(1), nullptr);
    EXPECT_EQ(blocks.at(3), nullptr);
    // Sets 4 and 5 lie beyond the list and are released. Set 0 is not part of the numbered sets
    // and survives both this call and clearDataValues below.
    EXPECT_EQ(highestDataSet(doc()), 3);
    EXPECT_EQ(valuesOf(findDataValues(doc(), 1)->array(DataValuesField::Values)),
              (std::vector<float>{1, 2}));
    EXPECT_EQ(findDataValues(doc(), 2), nullptr);
    EXPECT_EQ(valuesOf(findDataValues(doc(), 0)->array(DataValuesField::Values)),
              std::vector<float>{9});
    clearDataValues(doc());
    EXPECT_EQ(numbers(kDataValues), std::vector<int>{0});
}

TEST_F(DataSets, CreateDataSetMakesThePairOnChartType3) {
    setType(3, 1);
    // On type 3, set s owns the keys 2s - 1 and 2s, so set 2 has 3 and 4 and set 1 has 1 and 2.
    // The lower key is created first and therefore comes last in the newest-first list.
    EXPECT_EQ(pairedKey(doc(), 2), 3);
    createDataSet(doc(), 2);
    EXPECT_EQ(numbers(kDataSetAppearance), (std::vector<int>{4, 3}));
    createDataSet(doc(), 1);
    EXPECT_EQ(numbers(kDataSetAppearance), (std::vector<int>{2, 1, 4, 3}));
    setType(1, 3);
    // Type 1 with subtype 3 rounds its appearance count to pairs, yet here a set's key remains its
    // own number.
    EXPECT_EQ(pairedKey(doc(), 2), 2);
    EXPECT_TRUE(validDataSet(kMaxDataSetNumber));
    EXPECT_FALSE(validDataSet(kMaxDataSetNumber + 1));
    EXPECT_FALSE(validDataSet(0));
}

}  // namespace
