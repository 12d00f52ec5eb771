// Error bars: appearance, error values, the exclusion of sides, queries and
// explicit creation.
#include "core/error_bars.h"

#include <gtest/gtest.h>

#include <vector>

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
namespace EB = ErrorBarField;

constexpr int kNoColour = 18;  // one above the built-in palette

// Bars are looked up in the document by bar() and sides(), whereas values() goes through the
// public query, so both views of the same state get checked.
class ErrorBars : public SessionTest {
  protected:
    Template &doc() { return currentDocument(); }
    // Gives null when the bar is absent, so callers that read a field need to know that it exists.
    ChartObject *bar(int set, int direction, int side) {
        return findErrorBar(doc(), set, direction, side);
    }
    // Sides present for (set, direction), in increasing order.
    std::vector<int> sides(int set, int direction) {
        std::vector<int> list;
        for (int s = 0; s <= 2; ++s)
            if (bar(set, direction, s) != nullptr) list.push_back(s);
        return list;
    }
    // The result is a copy, so it stays valid after the bar's values are replaced. An empty result
    // can mean a failed query or a bar with zero values; a test that cares about the difference
    // must check the code of grErrorBarValues.
    std::vector<float> values(int set, int direction, int side) {
        int count = 0;
        float *first = nullptr;
        if (grErrorBarValues(set, direction, side, &count, &first) != 0) return {};
        return std::vector<float>(first, first + count);
    }
    // Wraps a call without running it, so that the row runs it later while the chart has type 2.
    static auto pie(std::function<int()> call) {
        return [call] { return withChartType(2, call); };
    }
};

// Within a group the arguments are mostly wrong from the tested one onwards, so the code shows
// which check comes first. With set 0, direction 2 and side 3 the answer is -2; once the set is 1
// it becomes -3. The first row has every argument wrong and still gives -8, so the appearance
// setter looks at the chart type before them. Value 1000 passes and 1001 does not.
TEST_F(ErrorBars, CodesInCheckingOrder) {
    float one = 1;
    expectCodes({
        {"appear pie first", pie([] { return ggErrorBarAppear(0, 2, 3, kNoColour, -1, -1); }), -8},
        {"appear set", [] { return ggErrorBarAppear(0, 2, 3, kNoColour, -1, -1); }, -2},
        {"appear direction", [] { return ggErrorBarAppear(1, 2, 3, kNoColour, -1, -1); }, -3},
        {"appear side", [] { return ggErrorBarAppear(1, 1, 3, kNoColour, -1, -1); }, -4},
        {"appear colour", [] { return ggErrorBarAppear(1, 1, 2, kNoColour, -1, -1); }, -5},
        {"appear value 1", [] { return ggErrorBarAppear(1, 1, 2, 1, 1001, -1); }, -6},
        {"appear value 2", [] { return ggErrorBarAppear(1, 1, 2, 1, 1000, -1); }, -7},
        {"values set", [] { return ggErrorBarValues(0, 2, 3, nullptr); }, -2},
        {"values direction", [] { return ggErrorBarValues(1, 2, 3, nullptr); }, -3},
        {"values side", [] { return ggErrorBarValues(1, 0, -1, nullptr); }, -4},
        {"values pie", pie([] { return ggErrorBarValues(1, 0, 0, "1"); }), -5},
        {"values null text", [] { return ggErrorBarValues(1, 0, 0, nullptr); }, -6},
        {"floats set", [] { return ggErrorBarFloatVals(0, 0, 0, -1, nullptr); }, -2},
        {"floats direction", [] { return ggErrorBarFloatVals(1, -1, 0, -1, nullptr); }, -3},
        {"floats side", [] { return ggErrorBarFloatVals(1, 0, 3, -1, nullptr); }, -4},
        {"floats pie", pie([&] { return ggErrorBarFloatVals(1, 0, 0, 1, &one); }), -5},
        {"floats count", [] { return ggErrorBarFloatVals(1, 0, 0, -1, nullptr); }, -6},
        {"floats null", [] { return ggErrorBarFloatVals(1, 0, 0, 1, nullptr); }, -7},
        {"query appear set", [] { return grErrorBarAppear(0, 2, 3, 0, 0, 0); }, -2},
        {"query appear direction 2", [] { return grErrorBarAppear(1, 2, 3, 0, 0, 0); }, -3},
        {"query appear side", [] { return grErrorBarAppear(1, 1, 3, 0, 0, 0); }, -4},
        {"query appear absent", [] { return grErrorBarAppear(1, 1, 2, 0, 0, 0); }, -5},
        {"query values set", [] { return grErrorBarValues(0, 0, 0, 0, 0); }, -2},
        {"query values direction", [] { return grErrorBarValues(1, 2, 0, 0, 0); }, -3},
        {"query values side", [] { return grErrorBarValues(1, 0, 3, 0, 0); }, -4},
        {"query values absent", [] { return grErrorBarValues(1, 0, 0, 0, 0); }, -5},
        {"create set", [] { return grCreateErrorBar(0, 3, 3); }, -2},
        {"create direction", [] { return grCreateErrorBar(1, 3, 3); }, -3},
        {"create side", [] { return grCreateErrorBar(1, 2, 3); }, -4},
    });
}

// Within one data set and direction, side 2 cannot stand beside side 0 or 1 when values are set.
// Writing side 2 removes both single sides, and writing side 0 afterwards removes side 2. Bars of
// another direction are not affected.
TEST_F(ErrorBars, SideTwoAndTheSingleSidesExcludeEachOther) {
    ASSERT_EQ(ggErrorBarValues(1, 0, 0, "1 2"), 0);
    ASSERT_EQ(ggErrorBarValues(1, 0, 1, "3"), 0);
    ASSERT_EQ(ggErrorBarValues(1, 1, 0, "9"), 0);  // the other direction stays
    EXPECT_EQ(sides(1, 0), (std::vector<int>{0, 1}));
    ASSERT_EQ(ggErrorBarValues(1, 0, 2, "5 6 7"), 0);
    EXPECT_EQ(sides(1, 0), std::vector<int>{2});
    EXPECT_EQ(values(1, 0, 2), (std::vector<float>{5, 6, 7}));
    ASSERT_EQ(ggErrorBarValues(1, 0, 0, "8"), 0);
    EXPECT_EQ(sides(1, 0), std::vector<int>{0});
    EXPECT_EQ(sides(1, 1), std::vector<int>{0});

    // Explicit creation excludes as well; the appearance setter does not.
    ASSERT_EQ(grCreateErrorBar(1, 0, 2), 0);
    EXPECT_EQ(sides(1, 0), std::vector<int>{2});
    // Creating a bar that already exists is refused with -5 and does not replace it.
    EXPECT_EQ(grCreateErrorBar(1, 0, 2), -5);
    ASSERT_EQ(ggErrorBarAppear(1, 0, 1, 3, 4, 5), 0);
    EXPECT_EQ(sides(1, 0), (std::vector<int>{1, 2}));
    // Creation takes direction 2, but the queries reject it with -3, so the new bar has to be read
    // from the document.
    ASSERT_EQ(grCreateErrorBar(1, 2, 0), 0);  // direction 2 is accepted here
    EXPECT_EQ(bar(1, 2, 0)->integer(EB::Colour), 1);
}

// A new bar copies its look from another side of the same set and direction if there is one.
// Otherwise its colour comes from the appearance of the data set, and without an appearance it is
// 1.
TEST_F(ErrorBars, NewSideTakesItsLookFromAnExistingSideOrTheDataSet) {
    ASSERT_EQ(ggErrorBarAppear(2, 1, 1, 6, 7, 8), 0);
    // Null is accepted because the count is 0; with count 1 it would give -7. The bar is created
    // with an empty list of values.
    ASSERT_EQ(ggErrorBarFloatVals(2, 1, 0, 0, nullptr), 0);
    const ChartObject *side0 = bar(2, 1, 0);
    ASSERT_NE(side0, nullptr);
    EXPECT_EQ(side0->integer(EB::Colour), 6);
    EXPECT_EQ(side0->integer(EB::Value1), 7);
    EXPECT_EQ(side0->integer(EB::Value2), 8);
    EXPECT_TRUE(values(2, 1, 0).empty());
    // Side 1 exists through its appearance alone. Having no value array is an error for the query,
    // while the empty array of side 0 is not.
    EXPECT_EQ(grErrorBarValues(2, 1, 1, 0, 0), -5);  // side 1 has no values

    // The fourth argument, 5, is the colour that the bar of set 3 picks up below.
    ASSERT_EQ(ggDataAppear(3, 1, 1, 5, 0, 1, 1, 0, 0), 0);
    ASSERT_EQ(ggErrorBarValues(3, 0, 2, "1"), 0);
    EXPECT_EQ(bar(3, 0, 2)->integer(EB::Colour), 5);
    EXPECT_EQ(bar(3, 0, 2)->integer(EB::Value1), 1);
    // None of the arguments given to ggDataAppear is 10, so this value is a default of the bar.
    EXPECT_EQ(bar(3, 0, 2)->integer(EB::Value2), 10);
    ASSERT_EQ(ggErrorBarValues(4, 0, 2, "1"), 0);  // no appearance: the default colour
    EXPECT_EQ(bar(4, 0, 2)->integer(EB::Colour), 1);
}

TEST_F(ErrorBars, ValuesReplaceAndQueries) {
    float floats[] = {0.5f, 1.5f};
    ASSERT_EQ(ggErrorBarFloatVals(1, 0, 1, 2, floats), 0);
    EXPECT_EQ(values(1, 0, 1), (std::vector<float>{0.5f, 1.5f}));
    // Element 0 is the count and the values follow it, so this array is 2, 0.5, 1.5.
    const float *array = bar(1, 0, 1)->array(EB::Values);
    EXPECT_EQ(array[0], 2);  // a float array holds count and values only
    // The new text replaces both old values. A piece that is not a number counts as 0 and keeps
    // its place, so "4 x" gives 4 and 0.
    ASSERT_EQ(ggErrorBarValues(1, 0, 1, "4 x"), 0);
    EXPECT_EQ(values(1, 0, 1), (std::vector<float>{4, 0}));
    ASSERT_EQ(ggErrorBarAppear(1, 0, 1, 2, 3, 4), 0);
    int colour = 0, value1 = 0, value2 = 0;
    ASSERT_EQ(grErrorBarAppear(1, 0, 1, &colour, &value1, &value2), 0);
    EXPECT_EQ(colour, 2);
    EXPECT_EQ(value1, 3);
    EXPECT_EQ(value2, 4);
    EXPECT_EQ(values(1, 0, 1), (std::vector<float>{4, 0}));  // appearance keeps the values
    // The three setter calls all worked on the same bar instead of adding new ones.
    EXPECT_EQ(obCount(doc(), kErrorBar), 1);
}

}  // namespace
