// Circle radii, the arc through three points and the whole-degree points of
// circles and arcs.
#include "render/circle_points.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor::render {
namespace {

TEST(CirclePoints, RadiusFromTheCentreToAPointOnTheCircle) {
    const struct {
        int x, y, radius;
    } cases[] = {{0, 5, 5}, {0, -5, 5}, {-7, 0, 7}, {3, 4, 5}, {1, 1, 1}, {0, 0, 0}};
    for (const auto &c : cases) EXPECT_EQ(circleRadius(0, 0, c.x, c.y), c.radius) << c.x << c.y;
    EXPECT_EQ(circleRadius(500, 350, 500, 420), 70);
}

TEST(CirclePoints, ArcThroughThreePointsRunsThroughTheMiddleOne) {
    const struct {
        int x1, y1, x2, y2, x3, y3;
        int start, sweep;
    } cases[] = {
        {100, 0, 0, 100, -100, 0, 0, 180},     // counter-clockwise over the top
        {-100, 0, 0, 100, 100, 0, 180, -180},  // clockwise over the top
        {0, 100, 100, 0, 0, -100, 90, -180},   // clockwise through 0 degrees
        {100, 0, 0, -100, 0, 100, 0, -270},    // three quarters the long way round
    };
    for (const auto &c : cases) {
        const ArcThroughPoints arc = arcThroughPoints(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
        ASSERT_FALSE(arc.collinear);
        EXPECT_EQ(arc.centreX, 0);
        EXPECT_EQ(arc.centreY, 0);
        EXPECT_EQ(arc.radius, 100);
        EXPECT_EQ(arc.startDegrees, c.start) << c.x1 << " " << c.y1;
        EXPECT_EQ(arc.sweepDegrees, c.sweep) << c.x1 << " " << c.y1;
    }
    EXPECT_TRUE(arcThroughPoints(0, 0, 1, 1, 2, 2).collinear);
    EXPECT_TRUE(arcThroughPoints(5, 5, 5, 5, 9, 9).collinear);
    // Nearly on a line: the centre would lie far beyond the integers.
    EXPECT_TRUE(arcThroughPoints(-(1 << 24), 0, 0, 1, 1 << 24, 0).collinear);
    EXPECT_FALSE(arcThroughPoints(0, 0, 500, 1, 1000, 0).collinear);
}

TEST(CirclePoints, PointsOnTheSamePlaceAsTheOneBeforeAreLeftOut) {
    std::vector<std::pair<int, int>> points;
    forEachArcPoint(10, 20, 0, 0, 0, 360, 1, [&](int x, int y) { points.emplace_back(x, y); });
    ASSERT_EQ(points.size(), 1u);  // a circle of radius 0
    EXPECT_EQ(points[0], std::make_pair(10, 20));

    points.clear();
    forEachArcPoint(0, 0, 1000, 1000, 0, 360, 1, [&](int x, int y) { points.emplace_back(x, y); });
    EXPECT_EQ(points.size(), 360u);
    EXPECT_EQ(points[0], std::make_pair(1000, 0));
    EXPECT_EQ(points[90], std::make_pair(0, 1000));
    EXPECT_EQ(points[180], std::make_pair(-1000, 0));
}

}  // namespace
}  // namespace qor::render
