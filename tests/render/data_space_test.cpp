// The data space of an axis chart: its placement, the frame of a flat chart
// and the 3-D box with its fit into the data space. Drawn on a kernel whose
// device port records every operation; the page is 1000 x 700.
#include "render/data_space.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/kernel_trace.h"
#include "render/drawing_layer.h"
#include "render/view3d.h"

namespace qor::render {
namespace {

constexpr PageExtent kPage{1000, 700};

class DataSpaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetDrawingLayer();
        setPage(kPage.width, kPage.height);
        setWindow(0.0F, 1000.0F, 0.0F, 700.0F);
        setViewport(0, 32767, 0, 32767);
        trace_.clear();
    }
    int count(const char *code) const { return static_cast<int>(trace_.linesOf(code).size()); }

    test::KernelTrace trace_{":CT#1:pw#1:mp#100:"};
};

TEST_F(DataSpaceTest, PlacementByTheUserOrByTheLayout) {
    DataSpaceRecord user;
    user.placement = DataSpacePlacement::UserPlaced;
    user.box = {900, 900, 300, 300};
    const Box placed = layoutDataSpace(user, {}, kPage);
    EXPECT_EQ(placed.left, 900);
    EXPECT_EQ(placed.bottom, 630);
    EXPECT_EQ(placed.width, 100);
    EXPECT_EQ(placed.height, 70);

    const Box automatic = layoutDataSpace(DataSpaceRecord{}, {}, kPage);
    EXPECT_EQ(automatic.left, 100);
    EXPECT_EQ(automatic.bottom, 70);
    EXPECT_EQ(automatic.width, 800);
    EXPECT_EQ(automatic.height, 560);
}

TEST_F(DataSpaceTest, FrameIsAPolygonInItsColoursAndNothingWithoutThem) {
    DataSpaceRecord r;
    drawDataSpaceFrame(r, {100, 70, 800, 560}, 1);
    EXPECT_EQ(trace_.text(), "");

    r.fillColour = 2;
    r.borderColour = 1;
    drawDataSpaceFrame(r, {100, 70, 800, 560}, 1);
    EXPECT_EQ(trace_.linesOf("cf"), std::vector<std::string>{"cf 2 0 255 0"});
    EXPECT_EQ(trace_.linesOf("ct"), std::vector<std::string>{"ct 1"});
    // Corners (100, 70) and (900, 630) of the chart world on the device, where
    // the 10:7 page lies in rows 4915..27852.
    EXPECT_EQ(trace_.linesOf("gs").front(), "gs 3276 7208");
    EXPECT_EQ(trace_.linesOf("gs")[2], "gs 29490 25558");
}

TEST_F(DataSpaceTest, BoxFitKeepsTheProjectedFarCornerInsideTheDataSpace) {
    const Box box{100, 70, 800, 560};
    const BoxView view{30, 80, 400};  // deep and steep enough to reach past the corner
    const Box fitted = fit3DBox(box, view, kPage);
    EXPECT_EQ(fitted.left, box.left);
    EXPECT_EQ(fitted.bottom, box.bottom);
    EXPECT_LT(fitted.width, box.width);
    EXPECT_LT(fitted.height, box.height);
    // The far top-right corner of the fitted box projects onto (almost
    // exactly) the corner of the data space.
    const ViewPoint far = project(pageToVirtualX(fitted.right()), pageToVirtualY(fitted.top()),
                                  pageToVirtualZ(view.depth));
    EXPECT_NEAR(far.x, pageToVirtualX(box.right()), 40);
    EXPECT_NEAR(far.y, pageToVirtualY(box.top()), 40);
}

TEST_F(DataSpaceTest, BoxHasFloorLeftWallAndBackWall) {
    DataSpaceRecord r;
    r.fillColour = 3;
    const Box box{100, 70, 700, 500};
    const BoxView view{30, 70, 100};
    fit3DBox(box, view, kPage);
    BoxAxes axes;
    axes.axis0Colour = 1;
    axes.axis0Width = 2;
    trace_.clear();
    draw3DBox(r, box, view, axes, 1);
    EXPECT_EQ(count("ge"), 3);                                // three filled faces
    EXPECT_EQ(trace_.linesOf("cc").front(), "cc 1 255 0 0");  // the axis colour
}

TEST_F(DataSpaceTest, BoxWithoutColoursShowsTheBackEdgesOfItsFloorAndRowGrid) {
    const Box box{100, 70, 700, 500};
    const BoxView view{30, 70, 100};
    fit3DBox(box, view, kPage);
    BoxAxes axes;
    axes.axis0Colour = 1;
    axes.axis1Shown = true;
    trace_.clear();
    draw3DBox(DataSpaceRecord{}, box, view, axes, 1);
    kernel::kernelEndPicture();
    EXPECT_EQ(count("ge"), 0);
    EXPECT_EQ(count("pb"), 2);  // the back edge and the left edge of the floor

    axes.axis1Shown = false;
    axes.rowsInDepth = true;
    axes.axis0GridStyle = 1;
    axes.gridColour = 2;
    axes.rows = 4;
    trace_.clear();
    draw3DBox(DataSpaceRecord{}, box, view, axes, 1);
    kernel::kernelEndPicture();
    EXPECT_EQ(count("pb"), 6);  // three row boundaries, across the floor and up the wall
    EXPECT_EQ(trace_.linesOf("cc").front(), "cc 2 0 255 0");
}

TEST_F(DataSpaceTest, RowGridStepsByTheWholeDepthStepAndFollowsAFloorOnTop) {
    const Box box{100, 70, 700, 500};
    const BoxView view{30, 70, 100};
    fit3DBox(box, view, kPage);
    BoxAxes axes;
    axes.floorOnTop = true;
    axes.rowsInDepth = true;
    axes.axis0GridStyle = 1;
    axes.rows = 7;
    trace_.clear();
    draw3DBox(DataSpaceRecord{}, box, view, axes, 1);
    kernel::kernelEndPicture();
    const std::vector<std::string> begins = trace_.linesOf("pb");
    const std::vector<std::string> points = trace_.linesOf("ps");

    // The same lines drawn by hand at the depths 14, 28, ..., 84 (a step of
    // 100 / 7 = 14): across the top face and up the left wall.
    trace_.clear();
    for (int row = 1; row < axes.rows; ++row) {
        movePage3(box.left, box.top(), 14 * row);
        linePage3(box.right(), box.top(), 14 * row);
        movePage3(box.left, box.bottom, 14 * row);
        linePage3(box.left, box.top(), 14 * row);
    }
    kernel::kernelEndPicture();
    EXPECT_EQ(begins, trace_.linesOf("pb"));
    EXPECT_EQ(points, trace_.linesOf("ps"));
}

}  // namespace
}  // namespace qor::render
