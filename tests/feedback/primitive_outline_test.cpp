// The outlines by which primitives are picked: corners and points in their
// order on the page, the chart rectangle they are placed in, circles and arcs
// on the curve as drawn in the chart world of a page that is not square, an
// arc that goes the long way round, and points that do not fit the type.
#include "feedback/primitive_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qor::feedback {
namespace {

constexpr ChartRectangle kWholePage{0, 0, 1000, 1000};
constexpr PageShape kSquare{1000, 1000};
constexpr PageShape kLandscape{1000, 700};

std::vector<Vertex> outlineOf(int type, std::vector<float> points,
                              ChartRectangle chart = kWholePage, PageShape page = kSquare) {
    const VertexList v = primitiveOutline(type, points, chart, page);
    return {v.begin(), v.end()};
}

TEST(PickOutline, CornersAndPointsInTheirOrder) {
    using V = std::vector<Vertex>;
    EXPECT_EQ(outlineOf(PrimitiveShape::Rectangle, {100, 100, 300, 400}),
              (V{{100, 100}, {300, 100}, {300, 400}, {100, 400}, {100, 100}}));
    EXPECT_EQ(outlineOf(PrimitiveShape::Polygon, {500, 100, 700, 100, 600, 400}),
              (V{{500, 100}, {700, 100}, {600, 400}, {500, 100}}));
    EXPECT_EQ(outlineOf(PrimitiveShape::Polyline, {100, 600, 900, 650}),
              (V{{100, 600}, {900, 650}}));
    EXPECT_EQ(outlineOf(PrimitiveShape::Polyline, {250, 250}), (V{{250, 250}}));
    // Thousandths of the chart: a chart on the right half of the page, in
    // its lower half.
    EXPECT_EQ(outlineOf(PrimitiveShape::Rectangle, {0, 0, 1000, 500}, {500, 0, 500, 500}),
              (V{{500, 0}, {1000, 0}, {1000, 250}, {500, 250}, {500, 0}}));
}

TEST(PickOutline, PointsThatDoNotFitTheTypeGiveNone) {
    EXPECT_TRUE(outlineOf(PrimitiveShape::Rectangle, {100, 100, 300, 400, 500, 500}).empty());
    EXPECT_TRUE(outlineOf(PrimitiveShape::Rectangle, {100, 100}).empty());
    EXPECT_TRUE(outlineOf(PrimitiveShape::Circle, {100, 100}).empty());
    EXPECT_TRUE(outlineOf(PrimitiveShape::Arc, {100, 100, 200, 200}).empty());
    EXPECT_TRUE(outlineOf(PrimitiveShape::Polygon, {}).empty());
    EXPECT_TRUE(outlineOf(0, {100, 100, 200, 200}).empty());
}

// Back to the chart world of a 10:7 page over the whole page.
double worldY(double pageY) {
    return pageY * 0.7;
}

TEST(PickOutline, ACircleLiesOnTheCircleDrawnOnTheChartWorld) {
    const std::vector<Vertex> v =
        outlineOf(PrimitiveShape::Circle, {850, 800, 900, 800}, kWholePage, kLandscape);
    ASSERT_EQ(v.size(), 360u);
    EXPECT_EQ(v.front(), (Vertex{900, 800}));
    EXPECT_EQ(v.front(), v.back());
    // The radius is 50 world units; up the page that is 50 / 0.7 thousandths.
    for (const Vertex &p : v)
        ASSERT_NEAR(std::hypot(p.x - 850, worldY(p.y) - worldY(800)), 50.0, 1e-9);
    EXPECT_NEAR(v[90].x, 850, 1e-9);
    EXPECT_NEAR(v[90].y, 800 + 50 / 0.7, 1e-9) << "a quarter turn further round";
    EXPECT_NEAR(v[358].y, 800 - 50 / 0.7 * std::sin(2 * std::acos(-1.0) / 180), 1e-9);
}

TEST(PickOutline, AnArcGoesFromItsFirstPointThroughTheSecondToTheThird) {
    // A circle of 200 about the middle: from 0 degrees clockwise through 270
    // to 90, three quarters of the circle.
    const std::vector<Vertex> v = outlineOf(PrimitiveShape::Arc, {700, 500, 500, 300, 500, 700});
    ASSERT_EQ(v.size(), 271u);
    EXPECT_EQ(v.front(), (Vertex{700, 500}));
    EXPECT_EQ(v.back(), (Vertex{500, 700}));
    EXPECT_NEAR(v[90].x, 500, 1e-9);
    EXPECT_NEAR(v[90].y, 300, 1e-9);
    EXPECT_NEAR(v[180].x, 300, 1e-9);
    EXPECT_NEAR(v[180].y, 500, 1e-9);

    // Counterclockwise over the top on a 10:7 page, on the drawn circle.
    const std::vector<Vertex> top =
        outlineOf(PrimitiveShape::Arc, {700, 250, 800, 400, 900, 250}, kWholePage, kLandscape);
    ASSERT_GE(top.size(), 2u);
    const Vertex middle = top[top.size() / 2];
    EXPECT_NEAR(middle.x, 800, 1.0);
    EXPECT_NEAR(middle.y, 400, 1.0);
}

TEST(PickOutline, ThreePointsOnALineGiveTheSegmentBetweenTheOuterOnes) {
    using V = std::vector<Vertex>;
    EXPECT_EQ(outlineOf(PrimitiveShape::Arc, {100, 100, 200, 200, 300, 300}),
              (V{{100, 100}, {300, 300}}));
    EXPECT_EQ(outlineOf(PrimitiveShape::Arc, {100, 100, 200, 200, 100, 100}),
              (V{{100, 100}, {100, 100}}))
        << "back to the first point";
}

}  // namespace
}  // namespace qor::feedback
