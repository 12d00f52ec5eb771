// Loading and querying the numbers of a chart: ggData, ggIntData,
// ggFloatData, ggIdata and their queries.
#include <gtest/gtest.h>

#include <vector>

#include "core/data_sets.h"
#include "core_test_support.h"
#include "document_fingerprint.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::expectCodes;
using qor::test::objectsOf;
using qor::test::SessionTest;
using qor::test::withChartType;
namespace DT = DataSetField;

class DataValues : public SessionTest {
  protected:
    Template &doc() { return currentDocument(); }
    // Values, minimum and maximum of data set (0 for set 0).
    std::vector<float> block(int set) {
        // An empty result means that the set has no object or no array. A set with zero values
        // still gives its two limits, so the two cases can be told apart.
        const ChartObject *o = findDataValues(doc(), set);
        if (o == nullptr || o->array(DataValuesField::Values) == nullptr) return {};
        const float *b = o->array(DataValuesField::Values);
        // Skips element 0 and takes the two limits along: for three values the range covers
        // elements 1 to 5.
        return std::vector<float>(b + 1, b + blockCount(b) + 3);
    }
    // texts is a copy that lives until ggData returns, so the pointer array stays valid during the
    // call. The cast only fits the char ** parameter.
    int load(std::vector<const char *> texts) {
        return ggData(static_cast<int>(texts.size()), const_cast<char **>(texts.data()));
    }
};

TEST_F(DataValues, LoadCodes) {
    int ints[] = {1, 2};
    float floats[] = {1, 2};
    // One text is enough even for the row that passes kMaxDataSetNumber + 1: the count must be
    // refused before the array is read.
    char *texts[] = {const_cast<char *>("1")};
    expectCodes({
        {"ggData n", [] { return ggData(-1, nullptr); }, -2},
        {"ggData too many", [&] { return ggData(kMaxDataSetNumber + 1, texts); }, -2},
        {"ggData null array", [] { return ggData(1, nullptr); }, -3},
        {"ggIntData n", [&] { return ggIntData(-1, 1, ints); }, -2},
        {"ggIntData m", [&] { return ggIntData(1, -1, ints); }, -3},
        {"ggIntData m too large", [&] { return ggIntData(1, kMaxValueCount + 1, ints); }, -3},
        {"ggIntData null", [] { return ggIntData(1, 2, nullptr); }, -4},
        {"ggFloatData n", [&] { return ggFloatData(-3, 1, floats); }, -2},
        {"ggFloatData m", [&] { return ggFloatData(1, -1, floats); }, -3},
        {"ggFloatData null", [] { return ggFloatData(2, 1, nullptr); }, -4},
        {"ggIdata null", [] { return ggIdata(nullptr); }, -2},
    });
    // The arguments below are valid, so the missing chart is the only reason left to fail. Its
    // code comes after those of the arguments, which is why it differs between the functions.
    doc().currentChart = 9;  // a chart number without a chart
    expectCodes({
        {"ggData no chart", [&] { return ggData(1, texts); }, -4},
        {"ggIntData no chart", [&] { return ggIntData(1, 2, ints); }, -5},
        {"ggFloatData no chart", [&] { return ggFloatData(1, 2, floats); }, -5},
        {"ggIdata no chart", [] { return ggIdata("1"); }, -3},
    });
}

TEST_F(DataValues, DataTextsBecomeBlocksAndAppearances) {
    // Covers a normal text, an empty one, which becomes a single 0, and one that stops at x and
    // keeps zeros for the rest.
    ASSERT_EQ(load({"1 2 3", "", "1 x 3"}), 0);
    EXPECT_EQ(block(1), (std::vector<float>{1, 2, 3, 1, 3}));
    EXPECT_EQ(block(2), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(block(3), (std::vector<float>{1, 0, 0, 0, 1}));
    EXPECT_EQ(grNumDataSets(), 3);
    // Implicit appearances of a new bar chart with the 18 built-in colours.
    for (int k = 1; k <= 3; ++k) {
        const ChartObject *a = findAppearance(doc(), k);
        ASSERT_NE(a, nullptr) << k;
        EXPECT_EQ(a->integer(DT::FillPattern), 18 + k);
        EXPECT_EQ(a->integer(DT::Colour), k);
        EXPECT_EQ(a->integer(DT::LineStyle), k);
        EXPECT_EQ(a->integer(DT::Marker), k);
    }
    // A null text leaves its set without data.
    ASSERT_EQ(load({nullptr, "5"}), 0);
    EXPECT_TRUE(block(1).empty());
    EXPECT_EQ(findDataValues(doc(), 1), nullptr);
    EXPECT_EQ(block(2), (std::vector<float>{5, 5, 5}));
    // This is the highest set number in use, not the count of sets present: set 1 is absent and
    // the result is still 2. Set 3 of the earlier load has been released.
    EXPECT_EQ(grNumDataSets(), 2);
    // A null array is accepted when no sets are given, and the call then removes all numbered
    // sets.
    ASSERT_EQ(ggData(0, nullptr), 0);
    EXPECT_EQ(grNumDataSets(), 0);
}

TEST_F(DataValues, FewerSetsReleaseTheRestButNotSetZero) {
    ASSERT_EQ(ggIdata("7 8"), 0);
    ASSERT_EQ(load({"1", "2", "3", "4"}), 0);
    // Chart 2 gets its own set 1, to show that the shorter load into chart 1 releases sets of that
    // chart only.
    ASSERT_EQ(ggChart(2), 0);
    ASSERT_EQ(load({"9"}), 0);
    ASSERT_EQ(ggChart(1), 0);
    ASSERT_EQ(load({"1", "2"}), 0);
    EXPECT_EQ(grNumDataSets(), 2);
    EXPECT_EQ(findDataValues(doc(), 3), nullptr);
    EXPECT_EQ(findDataValues(doc(), 4), nullptr);
    EXPECT_EQ(block(0), (std::vector<float>{7, 8, 7, 8}));
    EXPECT_EQ(obFindBy(doc(), kDataValues, DataValuesField::Set, 1, 2) != nullptr, true);
    // The appearances stay: data removal does not remove styles.
    EXPECT_NE(findAppearance(doc(), 4), nullptr);
}

TEST_F(DataValues, IntAndFloatDataSetAfterSet) {
    // The values lie set after set: with two sets of three, the first three numbers belong to set
    // 1 and the next three to set 2.
    int ints[] = {3, -1, 2, 10, 20, 30};
    ASSERT_EQ(ggIntData(2, 3, ints), 0);
    EXPECT_EQ(block(1), (std::vector<float>{3, -1, 2, -1, 3}));
    EXPECT_EQ(block(2), (std::vector<float>{10, 20, 30, 10, 30}));
    float floats[] = {0.5f, kMissingValue, -2.0f};
    ASSERT_EQ(ggFloatData(3, 1, floats), 0);
    EXPECT_EQ(block(1), (std::vector<float>{0.5f, 0.5f, 0.5f}));
    // The limits of loaded data include missing values. If they were skipped, this set would have
    // the limits 0 and 0.
    EXPECT_EQ(block(2), (std::vector<float>{kMissingValue, kMissingValue, kMissingValue}));
    EXPECT_EQ(block(3), (std::vector<float>{-2, -2, -2}));
    // With zero values per set a null array is allowed. Both sets then exist with empty blocks and
    // limits of 0, and set 3 is released.
    ASSERT_EQ(ggIntData(2, 0, nullptr), 0);
    EXPECT_EQ(block(1), (std::vector<float>{0, 0}));
    EXPECT_EQ(grNumDataSets(), 2);
}

TEST_F(DataValues, PieChartGetsOneSegmentPerValueOfItsShownSet) {
    ASSERT_EQ(ggChartType(2, 0, 1, 0), 0);
    ASSERT_EQ(load({"1 2 3", "4 5"}), 0);
    // The chart shows set 1 at first, so its three values decide the number of segments, not the
    // two values of set 2.
    EXPECT_EQ(obCount(doc(), kPieSegment), 3);
    EXPECT_EQ(obCount(doc(), kDataSetAppearance), 0);
    // The last argument selects set 3 as the one shown.
    ASSERT_EQ(ggPieAppear(500, 500, 100, 0, 1, 1, 3), 0);
    ASSERT_EQ(load({"1 2 3 4 5", "4 5"}), 0);  // the shown set 3 is not given
    // Without values for set 3 there is nothing to count, so no segments are added for the five
    // values of set 1, and the existing three stay.
    EXPECT_EQ(obCount(doc(), kPieSegment), 3);
}

TEST_F(DataValues, Queries) {
    ASSERT_EQ(load({"1 2 3", "4"}), 0);
    int count = -1;
    float *first = nullptr;
    ASSERT_EQ(grData(1, &count, &first), 0);
    EXPECT_EQ(count, 3);
    // The pointer leads to the first value, not to the start of the block, so callers count from
    // 0.
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(first[2], 3);
    EXPECT_EQ(grData(2, nullptr, nullptr), 0);
    // Set to a value that no query returns, to prove that a failing call leaves the output alone.
    count = -1;
    EXPECT_EQ(grData(0, &count, &first), -2);
    EXPECT_EQ(grData(3, &count, &first), -2);
    EXPECT_EQ(count, -1);
    // Set 0 has its own pair of functions. grData refuses it, and grIdata fails until ggIdata has
    // stored something.
    EXPECT_EQ(grIdata(&count, &first), -2);
    ASSERT_EQ(ggIdata(""), 0);
    ASSERT_EQ(grIdata(&count, &first), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(first[0], 0);
    ASSERT_EQ(load({"1", nullptr, "3"}), 0);
    EXPECT_EQ(grData(2, &count, &first), -2);  // below the highest, but absent
}

TEST_F(DataValues, CreateDataCodesAndObjects) {
    ASSERT_EQ(load({"1", "2"}), 0);
    // Sets 1 and 2 exist beforehand. The page row asks for the absent set 3, so that only the
    // chart type can be the reason for its code.
    expectCodes({
        {"set 0", [] { return grCreateData(0); }, -2},
        {"page chart", [] { return withChartType(5, [] { return grCreateData(3); }); }, -4},
        {"exists", [] { return grCreateData(2); }, -3},
        {"new", [] { return grCreateData(5); }, 0},
    });
    EXPECT_EQ(grNumDataSets(), 5);
    EXPECT_NE(findAppearance(doc(), 5), nullptr);
    // Only the appearance of the new set is made. The gap at 4 is not filled, unlike when data is
    // loaded.
    EXPECT_EQ(findAppearance(doc(), 4), nullptr);
    int count = -1;
    // Starts at a valid address, so the null checked below must have been written by grData. A
    // created set has no values, and the query still succeeds with a count of 0.
    float *first = &doc().attributes->real(1);
    ASSERT_EQ(grData(5, &count, &first), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(first, nullptr);

    ASSERT_EQ(ggChartType(3, 0, 1, 0), 0);
    ASSERT_EQ(grCreateData(7), 0);
    // On type 3 set 7 owns the pair 2 * 7 - 1 = 13 and 14.
    EXPECT_NE(findAppearance(doc(), 13), nullptr);
    EXPECT_NE(findAppearance(doc(), 14), nullptr);
    ASSERT_EQ(ggChartType(2, 0, 1, 0), 0);
    // Counted after the change of type, so that only grCreateData can alter the number. A new set
    // without values needs no segments.
    int segments = obCount(doc(), kPieSegment);
    ASSERT_EQ(grCreateData(9), 0);
    EXPECT_EQ(obCount(doc(), kPieSegment), segments);
}

}  // namespace
