// Chart geometry: the chart viewport, data-space records and placement, the
// automatic data-space layout.
#include "render/chart_layout.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/core_test_support.h"
#include "core/kinds.h"
#include "render/text_style.h"

namespace qor::render {
namespace {

namespace CF = core::ChartField;

// Takes the numbers in the order in which a Box is written: left, bottom, width, height. Each edge
// is compared on its own, so a failure names the field that differs.
void expectBox(const Box &b, int left, int bottom, int width, int height) {
    EXPECT_EQ(b.left, left);
    EXPECT_EQ(b.bottom, bottom);
    EXPECT_EQ(b.width, width);
    EXPECT_EQ(b.height, height);
}

// With nothing to make room for, a tenth of the page stays free on every side: 100 of 1000 and 70
// of 700.
TEST(ChartLayout, AutomaticDataSpaceOfAnEmptyLandscapePage) {
    expectBox(automaticDataSpace({}, {1000, 700}), 100, 70, 800, 560);
}

// What needs room is added to a twentieth of the page, 50 across and 35 upwards. Each case sets
// only its own inputs, so the change in the box comes from them alone.
TEST(ChartLayout, LegendAxesAndTitleWidenTheirMargins) {
    const PageExtent page{1000, 700};
    LayoutInputs right;
    right.legendSide = 3;
    right.legendWidth = 200;
    expectBox(automaticDataSpace(right, page), 100, 70, 650, 560);  // 1000 - 50 - 100 - 200

    LayoutInputs bottom;
    bottom.legendSide = 2;
    bottom.legendHeight = 100;
    expectBox(automaticDataSpace(bottom, page), 100, 135, 800, 530);  // 700 - 35 - 135

    LayoutInputs axes;
    axes.axisLeft = 120;
    axes.axisBottom = 10;
    // The left margin becomes 50 + 120 = 170 and the width 1000 - 170 - 50 = 780. Below, 35 + 10 =
    // 45 is less than the usual 70, so the vertical placement does not change.
    expectBox(automaticDataSpace(axes, page), 170, 70, 780, 560);

    LayoutInputs title;
    title.titleY = 665;  // above 0.8 x 700 = 560
    title.titleHeight = 35;
    expectBox(automaticDataSpace(title, page), 100, 70, 800, 525);  // 700-35-70-(35+35)

    LayoutInputs lowTitle;
    // Exactly 0.8 x 700, the bound itself: a title must lie above it to take room from the data
    // space.
    lowTitle.titleY = 560;  // not above the title zone
    lowTitle.titleHeight = 35;
    expectBox(automaticDataSpace(lowTitle, page), 100, 70, 800, 560);
}

TEST(ChartLayout, UserPlacedDataSpaceIsCutAtThePageEdge) {
    DataSpaceRecord r;
    r.placement = DataSpacePlacement::UserPlaced;
    r.box = {900, 900, 300, 300};
    EXPECT_FALSE(isAutomaticPlacement(r));
    expectBox(userDataSpace(r, {1000, 1000}), 900, 900, 100, 100);
    // The record is in thousandths of the page: 900 becomes 630 and the height 300 becomes 210, of
    // which 70 fit below the edge at 700.
    expectBox(userDataSpace(r, {1000, 700}), 900, 630, 100, 70);
    // Values no setter lets through are held at the bound of the world.
    r.box = {std::numeric_limits<int>::min(), 0, std::numeric_limits<int>::max(), 100};
    // Left and width are held separately. The right edge then falls at 0, inside the page, so the
    // cut at the edge takes nothing off.
    expectBox(userDataSpace(r, {1000, 1000}), -(1 << 24), 0, 1 << 24, 100);
}

TEST(ChartLayout, WhenThePlacementIsAutomatic) {
    // Placement 1 is automatic whatever the box. Placement 2 is automatic only if a side is 0.
    // Placement 3 is automatic for the box 200, 100, 700, 700 and takes another box as it stands,
    // while placement 2 gives that box no special meaning.
    const struct {
        int placement;
        Box box;
        bool automatic;
    } cases[] = {
        {1, {10, 10, 500, 500}, true},   {2, {200, 100, 700, 700}, false},
        {2, {10, 10, 0, 500}, true},     {2, {10, 10, 500, 0}, true},
        {3, {200, 100, 700, 700}, true}, {3, {10, 10, 500, 500}, false},
    };
    for (const auto &c : cases) {
        DataSpaceRecord r;
        r.placement = c.placement;
        r.box = c.box;
        EXPECT_EQ(isAutomaticPlacement(r), c.automatic) << c.placement << " " << c.box.width;
    }
}

TEST(ChartLayout, BoxViewFallsBackOutsideItsRanges) {
    DataSpaceRecord r;
    const BoxView flatDefaults = boxView(r);  // rotation 0 is allowed, elevation 0 is not
    EXPECT_EQ(flatDefaults.rotation, 0);
    EXPECT_EQ(flatDefaults.elevation, 70);
    EXPECT_EQ(flatDefaults.depth, 100);
    r.rotation = 91;
    r.elevation = 45;
    r.depth = 250;
    const BoxView v = boxView(r);
    // A value out of range is replaced by the default, not moved to the nearest bound: 91 gives
    // 30. Each field is judged alone, so the valid elevation and depth are kept.
    EXPECT_EQ(v.rotation, 30);
    EXPECT_EQ(v.elevation, 45);
    EXPECT_EQ(v.depth, 250);
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F to share a suite name; the
// tests below need the session's document.
class ChartRecordTest : public test::SessionTest {};

TEST_F(ChartRecordTest, ChartViewportIsCutAtThePage) {
    core::ChartObject *chart = core::currentChart(test::currentDocument());
    ASSERT_NE(chart, nullptr);
    const VirtualRect full = chartViewport(*chart);
    EXPECT_EQ(full.x0, 0);
    EXPECT_EQ(full.x1, 32767);
    EXPECT_EQ(full.y1, 32767);
    chart->integer(CF::X) = 500;
    chart->integer(CF::Y) = 250;
    chart->integer(CF::Width) = 800;
    chart->integer(CF::Height) = 250;
    const VirtualRect v = chartViewport(*chart);
    // Thousandths are scaled to 0..32767 and the fraction dropped: 500 gives 16383.5 and so 16383.
    // The right edge, 500 + 800 = 1300, is cut at 1000.
    EXPECT_EQ(v.x0, 16383);
    EXPECT_EQ(v.x1, 32767);
    EXPECT_EQ(v.y0, 8191);
    EXPECT_EQ(v.y1, 16383);
}

TEST_F(ChartRecordTest, DataSpaceRecordAndTitleInput) {
    core::Template &doc = test::currentDocument();
    const DataSpaceRecord r = loadDataSpace(doc, 1);
    EXPECT_EQ(r.placement, DataSpacePlacement::Automatic);
    EXPECT_EQ(loadDataSpace(doc, 7).box.width, 700);  // no record: the defaults

    const char *texts[] = {"Title", ""};
    ASSERT_EQ(ggText(2, const_cast<char **>(texts)), 0);
    TextStyleTable styles;
    // The styles are built after the text is set and before the title input is taken, which is
    // handed this table. The width of 1000 matches the page, so a size of 50 thousandths comes out
    // as 50.
    buildTextStyles(styles, doc, 1000, kDefaultGlobalQuality);
    LayoutInputs in;
    addTitleInput(in, doc, 1, styles, {1000, 700});
    EXPECT_EQ(in.titleY, 665);      // line 1 at 950 thousandths
    EXPECT_EQ(in.titleHeight, 50);  // its size 50 on a page 1000 wide
}

}  // namespace
}  // namespace qor::render
