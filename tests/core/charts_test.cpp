// Charts: selecting and creating them, their type and their frame.
#include <gtest/gtest.h>

#include <vector>

#include "core/chart_elements.h"
#include "core_test_support.h"
#include "document_fingerprint.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::expectCodes;
using qor::test::objectsOf;
using qor::test::SessionTest;
namespace CT = ChartField;

// Checks how charts are selected, created and typed, and how their frame is stored. The tests call
// ggChart, ggChartType and ggChartAppear, then look at the current chart object, its axes and the
// document's index tables, or ask the matching queries. Since these calls act on the current
// chart, ggChart decides what the later steps see. One test takes the template away and puts a new
// one in its place to reach the codes for a missing document or chart.
constexpr int kNoColour = 18;  // one above the built-in palette

// chart() dereferences the result of currentChart without a check, so it may be used only while
// the current number belongs to an existing chart.
class Charts : public SessionTest {
  protected:
    Template &doc() { return currentDocument(); }
    ChartObject &chart() { return *currentChart(doc()); }
    // Lists the directions in the order of axes 0, 1, 2. All three must exist, as the lookup is
    // dereferenced directly, so call it only for a chart type that has axes.
    std::vector<int> axisDirections() {
        std::vector<int> d;
        for (int a = 0; a < 3; ++a) d.push_back(findAxis(doc(), a)->integer(AxisField::Direction));
        return d;
    }
};

TEST_F(Charts, ChartCreatesOnceAndSelects) {
    EXPECT_EQ(grNumCharts(), 1);
    EXPECT_EQ(ggChart(3), 0);
    EXPECT_EQ(doc().currentChart, 3);
    EXPECT_EQ(grNumCharts(), 2);
    EXPECT_EQ(chart().integer(CT::Type), 1);
    // Two charts with three axes each; obCount covers the whole document.
    EXPECT_EQ(obCount(doc(), kAxis), 6);
    EXPECT_NE(obFind(doc(), kDataSpace, 3), nullptr);
    // Sets X to 4 as a mark by which chart 3 can be recognised after switching away and back.
    ASSERT_EQ(ggChartAppear(1, 2, 3, 4, 5, 6, 7), 0);
    EXPECT_EQ(ggChart(1), 0);
    EXPECT_EQ(ggChart(3), 0);
    EXPECT_EQ(grNumCharts(), 2);
    EXPECT_EQ(chart().integer(CT::X), 4);  // the same chart, not a new one
    // Number 0 is accepted and makes a third chart; only negative numbers are refused.
    EXPECT_EQ(ggChart(0), 0);
    EXPECT_EQ(grNumCharts(), 3);
    expectCodes({{"negative chart", [] { return ggChart(-1); }, -2}});
}

TEST_F(Charts, ChartRebuildsTheIndexTablesOfTheNewCurrentChart) {
    ASSERT_EQ(ggChart(2), 0);
    ASSERT_EQ(ggTextLine(5, "two", 10, 10), 0);
    ASSERT_EQ(ggChart(1), 0);
    EXPECT_EQ(doc().highestTextLine, 0);
    EXPECT_EQ(doc().textLineIndex[5], nullptr);
    ASSERT_EQ(ggChart(2), 0);
    EXPECT_EQ(doc().highestTextLine, 5);
    EXPECT_NE(doc().textLineIndex[5], nullptr);
}

// Types run from 1 to 5. Types 2, 3 and 5 refuse subtype 1 and type 1 refuses 0 and 8, while 7
// gets through to the direction check. Directions other than 1 and 2 give -4, and a flag other
// than 0 or 1 gives -5.
TEST_F(Charts, ChartTypeCodesInCheckingOrder) {
    expectCodes({
        {"type 0", [] { return ggChartType(0, 1, 1, 0); }, -2},
        {"type 6", [] { return ggChartType(6, 1, 1, 0); }, -2},
        {"pie subtype 1", [] { return ggChartType(2, 1, 1, 0); }, -3},
        {"pairs subtype 1", [] { return ggChartType(3, 1, 1, 0); }, -3},
        {"page subtype 1", [] { return ggChartType(5, 1, 1, 0); }, -3},
        {"bar subtype 0", [] { return ggChartType(1, 0, 1, 0); }, -3},
        {"bar subtype 8", [] { return ggChartType(1, 8, 0, 2); }, -3},
        {"direction 0", [] { return ggChartType(1, 7, 0, 2); }, -4},
        {"direction 3", [] { return ggChartType(4, 1, 3, 0); }, -4},
        {"flag 2", [] { return ggChartType(1, 1, 2, 2); }, -5},
        {"flag -1", [] { return ggChartType(3, 0, 1, -1); }, -5},
    });
}

TEST_F(Charts, ChartTypeStoresTypeSubtypeFlagAndDirections) {
    ASSERT_EQ(ggChartType(1, 7, 2, 1), 0);
    EXPECT_EQ(chart().integer(CT::Subtype), 7);
    EXPECT_EQ(chart().integer(CT::ThreeD), 1);
    // Axis 0 stores the direction less one and the other two the opposite: direction 2 gives 1, 0,
    // 0 and direction 1 gives 0, 1, 1.
    EXPECT_EQ(axisDirections(), (std::vector<int>{1, 0, 0}));
    ASSERT_EQ(ggChartType(1, 2, 1, 0), 0);
    EXPECT_EQ(axisDirections(), (std::vector<int>{0, 1, 1}));
    ASSERT_EQ(ggChartType(3, 0, 2, 0), 0);
    EXPECT_EQ(chart().integer(CT::Type), 3);
    // A pair chart is called with subtype 0 but stores 1. The query turns this back into 0, so
    // field and reported value differ on purpose.
    EXPECT_EQ(chart().integer(CT::Subtype), 1);
    int type, subtype, direction, flag;
    ASSERT_EQ(grChartType(&type, &subtype, &direction, &flag), 0);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(subtype, 0);
    EXPECT_EQ(direction, 2);
    EXPECT_EQ(flag, 0);

    // A pie chart takes any direction and flag, stores the flag and keeps its subtype.
    ASSERT_EQ(ggChartType(2, 0, 7, 9), 0);
    EXPECT_EQ(chart().integer(CT::Type), 2);
    EXPECT_EQ(chart().integer(CT::ThreeD), 9);
    EXPECT_EQ(chart().integer(CT::Subtype), 1);
    ASSERT_EQ(grChartType(&type, &subtype, &direction, &flag), 0);
    EXPECT_EQ(subtype, 0);
    // The 7 passed above is not kept: the query reports direction 1 for a pie.
    EXPECT_EQ(direction, 1);
    EXPECT_EQ(flag, 9);
    EXPECT_EQ(grChartType(nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(Charts, ChartTypeWithoutTemplateOrChart) {
    // From here until ggNewTemplate, doc() and chart() must not be used, as there is no current
    // template for them to dereference.
    EXPECT_EQ(ggRemoveTemplate(reinterpret_cast<GGTemplate>(&doc())), 0);
    EXPECT_EQ(ggChartType(1, 1, 1, 0), -6);
    // Type 9 is invalid too, yet the code is -6 and not -2, so the missing template is noticed
    // before the arguments are checked.
    EXPECT_EQ(ggChartType(9, 1, 1, 0), -6);
    EXPECT_EQ(ggChartAppear(0, 0, 0, 0, 0, 0, 0), -9);
    EXPECT_EQ(ggChart(1), -2);
    EXPECT_EQ(grNumCharts(), -2);
    ASSERT_EQ(ggNewTemplate(nullptr), 0);
    // The template exists but its current number leads to no chart. The setters give the same
    // codes as without a template, and the queries give -2.
    doc().currentChart = 4;  // a chart number without a chart
    EXPECT_EQ(ggChartType(1, 1, 1, 0), -6);
    EXPECT_EQ(ggChartAppear(0, 0, 0, 0, 0, 0, 0), -9);
    EXPECT_EQ(grChartAppear(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), -2);
    EXPECT_EQ(grChartType(nullptr, nullptr, nullptr, nullptr), -2);
}

// Each failing row has valid values up to the argument it tests and, with few exceptions, invalid
// ones after it. The limits show in pairs: a line width of 101 is refused and 100 passes, an X of
// 1001 is refused and 1000 passes. The label "width" occurs twice, first for the border with -4
// and then for the frame with -7.
TEST_F(Charts, ChartAppearCodesAndFields) {
    expectCodes({
        {"colour 1", [] { return ggChartAppear(kNoColour, kNoColour, -1, -1, -1, -1, -1); }, -2},
        {"colour 2", [] { return ggChartAppear(-1, 0, 0, 0, 0, 0, 0); }, -2},
        {"colour 2 missing", [] { return ggChartAppear(1, kNoColour, -1, -1, -1, -1, -1); }, -3},
        {"width", [] { return ggChartAppear(1, 2, 101, -1, -1, -1, -1); }, -4},
        {"x", [] { return ggChartAppear(1, 2, 100, 1001, -1, -1, -1); }, -5},
        {"y", [] { return ggChartAppear(1, 2, 100, 1000, -1, -1, -1); }, -6},
        {"width", [] { return ggChartAppear(1, 2, 100, 1000, 0, 1001, -1); }, -7},
        {"height", [] { return ggChartAppear(1, 2, 0, 0, 0, 0, -1); }, -8},
        {"valid", [] { return ggChartAppear(3, 4, 5, 6, 7, 8, 9); }, 0},
    });
    EXPECT_EQ(chart().integer(CT::BackgroundColour), 3);
    EXPECT_EQ(chart().integer(CT::BorderColour), 4);
    EXPECT_EQ(chart().integer(CT::BorderWidth), 5);
    EXPECT_EQ(chart().integer(CT::X), 6);
    EXPECT_EQ(chart().integer(CT::Y), 7);
    EXPECT_EQ(chart().integer(CT::Width), 8);
    EXPECT_EQ(chart().integer(CT::Height), 9);
    int v[7] = {};
    ASSERT_EQ(grChartAppear(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), 0);
    EXPECT_EQ(std::vector<int>(v, v + 7), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
