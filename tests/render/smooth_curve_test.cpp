// The curve setting, the control list of a run, the integer B-spline samples
// and their attribution to data points.
#include "render/smooth_curve.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor::render {
namespace {

constexpr int kAlongX = CurveDirection::CategoriesAlongX;
constexpr int kAlongY = CurveDirection::CategoriesAlongY;

// World units are virtual units.
CurveFrame identity(int viewport = 3000) {
    CurveFrame f;
    f.viewportWidth = viewport;
    f.viewportHeight = viewport;
    return f;
}

TEST(SmoothCurve, CurveSettingFromItsText) {
    const struct {
        const char *text;
        int setting;
    } cases[] = {{nullptr, 200}, {"", 200}, {"abc", 200},   {"1500", 200}, {"-1", 200},
                 {"12abc", 200}, {"0", 0},  {"1000", 1000}, {"350", 350}};
    for (const auto &c : cases)
        EXPECT_EQ(curveSetting(c.text), c.setting) << (c.text ? c.text : "(unset)");
}

struct ListCase {
    const char *name;
    std::vector<float> xs, ys;
    int direction, setting;
    std::vector<ControlEntry> list;
};

TEST(SmoothCurve, ControlLists) {
    const ListCase cases[] = {
        // Rising then falling: the second point turns, spread by 200 / 1000
        // of 3000 / 3 along the category axis.
        {"turning point",
         {0, 1000, 2000},
         {0, 1000, 0},
         kAlongX,
         200,
         {{0, 0, 1},
          {0, 0, 1},
          {0, 0, 2},
          {800, 1000, 2},
          {1000, 1000, 2},
          {1200, 1000, 3},
          {2000, 0, 3},
          {2000, 0, 3},
          {2000, 0, 3}}},
        {"monotone: the middle point doubled",
         {0, 1000, 2000},
         {0, 500, 1000},
         kAlongX,
         200,
         {{0, 0, 1},
          {0, 0, 1},
          {0, 0, 2},
          {1000, 500, 2},
          {1000, 500, 3},
          {2000, 1000, 3},
          {2000, 1000, 3},
          {2000, 1000, 3}}},
        {"no spread: the turning point tripled",
         {0, 1000, 2000},
         {0, 1000, 0},
         kAlongX,
         0,
         {{0, 0, 1},
          {0, 0, 1},
          {0, 0, 2},
          {1000, 1000, 2},
          {1000, 1000, 2},
          {1000, 1000, 3},
          {2000, 0, 3},
          {2000, 0, 3},
          {2000, 0, 3}}},
        {"full spread reaches the neighbours",
         {0, 1000, 2000},
         {0, 1000, 0},
         kAlongX,
         1000,
         {{0, 0, 1},
          {0, 0, 1},
          {0, 0, 2},
          {0, 1000, 2},
          {1000, 1000, 2},
          {2000, 1000, 3},
          {2000, 0, 3},
          {2000, 0, 3},
          {2000, 0, 3}}},
        {"categories along y",
         {0, 1000, 0},
         {0, 1000, 2000},
         kAlongY,
         200,
         {{0, 0, 1},
          {0, 0, 1},
          {0, 0, 2},
          {1000, 800, 2},
          {1000, 1000, 2},
          {1000, 1200, 3},
          {0, 2000, 3},
          {0, 2000, 3},
          {0, 2000, 3}}},
        {"two points",
         {0, 900},
         {0, 300},
         kAlongX,
         200,
         {{0, 0, 1}, {0, 0, 1}, {0, 0, 2}, {900, 300, 2}, {900, 300, 2}, {900, 300, 2}}},
        {"one point: five entries",
         {7},
         {9},
         kAlongX,
         200,
         {{7, 9, 1}, {7, 9, 1}, {7, 9, 1}, {7, 9, 1}, {7, 9, 1}}},
    };
    for (const ListCase &c : cases) {
        const std::vector<ControlEntry> list =
            controlList(c.xs, c.ys, c.direction, c.setting, identity());
        ASSERT_EQ(list.size(), c.list.size()) << c.name;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].x, c.list[i].x) << c.name << " entry " << i;
            EXPECT_EQ(list[i].y, c.list[i].y) << c.name << " entry " << i;
            EXPECT_EQ(list[i].point, c.list[i].point) << c.name << " entry " << i;
        }
    }
    EXPECT_TRUE(controlList({}, {}, kAlongX, 200, identity()).empty());
}

TEST(SmoothCurve, PointsGoToVirtualUnitsThroughTheLayersMapping) {
    CurveFrame f = identity();
    f.sx = 2.0;
    f.ox = 100.5;
    f.sy = 0.5;
    f.oy = -3.0;
    const float xs[] = {10.25f};
    const float ys[] = {7.0f};
    const std::vector<ControlEntry> list = controlList(xs, ys, kAlongX, 200, f);
    EXPECT_EQ(list[0].x, 121);  // trunc(20.5 + 100.5)
    EXPECT_EQ(list[0].y, 0);    // trunc(3.5 - 3)

    // Points far beyond any viewport are held at a bound that keeps the
    // spline arithmetic within its integers.
    const float far[] = {0, 1e30f, -1e30f};
    const float level[] = {0, 0, 0};
    const std::vector<ControlEntry> held = controlList(far, level, kAlongX, 200, identity());
    EXPECT_EQ(held[3].x, 1 << 30);
    EXPECT_EQ(held.back().x, -(1 << 30));
    const std::vector<CurveSegment> segments = smoothCurve(far, level, kAlongX, 200, identity());
    EXPECT_LE(segments[4].steps[10].x, 1 << 30);
}

TEST(SmoothCurve, SamplesAreIntegerSplinePoints) {
    // Two points: the first segment's control points are P0, P0, P0, P1, so
    // x = P1 t^3 / 6 in the integer arithmetic: at t = 7/20 with P1 = 5999,
    // a = 999 and the three roundings give 350, 122 and 43. Rounding up only
    // above half a unit and truncating toward zero makes the mirrored curve
    // end at -42.
    const float xs[] = {0, 5999};
    const float ys[] = {0, 0};
    const std::vector<CurveSegment> up = smoothCurve(xs, ys, kAlongX, 200, identity());
    ASSERT_EQ(up.size(), 3u);
    EXPECT_EQ(up[0].steps[0].x, 0);  // the curve starts exactly at the first point
    EXPECT_EQ(up[0].steps[7].x, 43);
    EXPECT_EQ(up[0].steps[10].x, 124);  // t = 1/2: 124.98 exactly, three truncations
    const float down[] = {0, -5999};
    const std::vector<CurveSegment> mirrored = smoothCurve(down, ys, kAlongX, 200, identity());
    EXPECT_EQ(mirrored[0].steps[7].x, -42);

    // The curve ends at the last sample of the last segment, near the last point.
    const CurvePoint end = up.back().steps[kCurveSteps - 1];
    EXPECT_GT(end.x, 5900);
    EXPECT_LE(end.x, 5999);
}

TEST(SmoothCurve, SegmentsAndHitAreasCarryTheirDataPoints) {
    CurveFrame f = identity();
    f.sx = 2.0;
    f.ox = 100.0;
    const float xs[] = {0, 500, 1000};
    const float ys[] = {0, 1000, 0};
    const std::vector<ControlEntry> list = controlList(xs, ys, kAlongX, 200, f);
    const std::vector<CurveSegment> segments = smoothCurve(xs, ys, kAlongX, 200, f);
    ASSERT_EQ(segments.size(), list.size() - 3);
    for (std::size_t j = 0; j < segments.size(); ++j)
        EXPECT_EQ(segments[j].point, list[j].point) << j;

    // Segment 4 runs from an entry of point 2 to one of point 3: its first
    // eleven hit areas belong to point 2, the rest to point 3.
    const CurveSegment &changing = segments[4];
    ASSERT_EQ(list[4].point, 2);
    ASSERT_EQ(list[5].point, 3);
    ASSERT_EQ(changing.hits.size(), 19u);
    for (int p = 0; p < 19; ++p) EXPECT_EQ(changing.hits[p].point, p > 10 ? 3 : 2) << p;
    // Hit areas are in world units.
    EXPECT_DOUBLE_EQ(changing.hits[0].x0, (changing.steps[0].x - 100.0) / 2.0);
    EXPECT_DOUBLE_EQ(changing.hits[0].y1, changing.steps[1].y);

    // Samples that land on the one before get no hit area.
    for (const CurveSegment &s : segments)
        for (const CurveHit &h : s.hits) EXPECT_FALSE(h.x0 == h.x1 && h.y0 == h.y1);
    EXPECT_LT(segments[0].hits.size(), 19u);

    // Without a usable mapping back to world units there are no hit areas.
    f.sx = 0.0;
    for (const CurveSegment &s : smoothCurve(xs, ys, kAlongX, 200, f)) EXPECT_TRUE(s.hits.empty());
}

TEST(SmoothCurve, ARunOfOnePointStaysOnThePoint) {
    const float xs[] = {40};
    const float ys[] = {60};
    const std::vector<CurveSegment> segments = smoothCurve(xs, ys, kAlongX, 200, identity());
    ASSERT_EQ(segments.size(), 2u);
    for (const CurveSegment &s : segments) {
        for (const CurvePoint &p : s.steps) {
            EXPECT_EQ(p.x, 40);
            EXPECT_EQ(p.y, 60);
        }
        EXPECT_TRUE(s.hits.empty());
    }
    EXPECT_TRUE(smoothCurve({}, {}, kAlongX, 200, identity()).empty());
}

}  // namespace
}  // namespace qor::render
