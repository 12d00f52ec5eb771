// The pick store on records made by hand: the hit tests of rectangles and
// outlines, the order records keep, the recording filter, one hit for a data
// point drawn in several outlines, the end of a query, the positions and axis
// values that hits carry, and a query point that lies below the page.
#include "feedback/pick_store.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace qor::feedback {
namespace {

// Passed straight to hitTest in the table below. The tests that go through a store use the store's
// own default tolerance instead.
constexpr int kTolerance = 10;

// Leaves the vertices empty and the axes at their defaults, so a test that checks axis values has
// to fill in the axes itself.
PickRecord rectangle(std::int32_t chart, std::int32_t type, std::int32_t x, std::int32_t y,
                     std::int32_t width, std::int32_t height) {
    PickRecord r;
    r.chart = chart;
    r.type = type;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    return r;
}

// The number in point goes into both point and primitive, so one helper serves data items and
// primitives alike. The vertices are kept just as given: an outline is closed when the caller
// repeats the first vertex at the end.
PickRecord outline(std::int32_t type, std::initializer_list<Vertex> vertices, int set = 1,
                   int point = 1, std::int32_t chart = 1) {
    PickRecord r;
    r.chart = chart;
    r.type = type;
    r.set = set;
    r.point = point;
    r.primitive = point;
    r.vertices.assign(vertices.begin(), vertices.end());
    return r;
}

// The fifth vertex repeats the first and closes the outline. The first vertex is (x0, y0), and
// keysOf relies on that to tell squares with equal keys apart.
PickRecord square(double x0, double y0, double side, int set = 1, int point = 1) {
    return outline(PickType::DataItem,
                   {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}, {x0, y0}},
                   set, point);
}

// The flags inside and near are independent: a point within a shape but close to its border has
// both. In each row of the table hit is true when at least one of the two is.
struct HitCase {
    const char *what;
    PickRecord record;
    PickPoint point;
    bool inside, near, hit;
};

TEST(PickHitTest, RectanglesAndOutlines) {
    // The box spans 100 to 300 across and 100 to 200 up, borders included, so (300, 200) is
    // inside. The tolerance doesn't widen a rectangle: (301, 150) is one unit off and is neither
    // inside nor near.
    const PickRecord box = rectangle(1, PickType::Chart, 100, 100, 200, 100);
    // Straight above (50, 20) lies the vertex (50, 100), where two edges meet. A crossing count
    // that took both edges or neither there would call the point outside. The nearest edge is 20 /
    // sqrt(2), about 14, away, so near stays false.
    const PickRecord diamond =
        outline(PickType::Primitive, {{50, 0}, {100, 50}, {50, 100}, {0, 50}, {50, 0}});
    // The last vertex doesn't return to the first. The point (30, 60) would lie inside the
    // triangle if it were closed, yet it must miss. The point (50, 55) is about 3.5 from the
    // diagonal and so is near, but not inside.
    const PickRecord open = outline(PickType::Primitive, {{0, 0}, {100, 100}, {0, 100}});
    // Distance past a corner is measured in a straight line: (106, 106) is sqrt(72), about 8.5,
    // from the corner (100, 100) and within 10, while (108, 108) is about 11.3 away and misses.
    const HitCase cases[] = {
        {"rectangle, well inside", box, {200, 150}, true, false, true},
        {"rectangle, inside by an edge", box, {105, 150}, true, true, true},
        {"rectangle, on its corner", box, {300, 200}, true, true, true},
        {"rectangle, just outside", box, {301, 150}, false, false, false},
        {"square, well inside", square(0, 0, 100), {50, 50}, true, false, true},
        {"square, above its top edge", square(0, 0, 100), {50, 105}, false, true, true},
        {"square, beyond a corner within reach", square(0, 0, 100), {106, 106}, false, true, true},
        {"square, beyond a corner out of reach",
         square(0, 0, 100),
         {108, 108},
         false,
         false,
         false},
        {"square, far above", square(0, 0, 100), {50, 120}, false, false, false},
        {"diamond, below the vertex the ray meets", diamond, {50, 20}, true, false, true},
        {"diamond, beside it", diamond, {5, 5}, false, false, false},
        {"open outline, where it would close", open, {30, 60}, false, false, false},
        {"open outline, beside an edge", open, {50, 55}, false, true, true},
    };
    for (const HitCase &c : cases) {
        const HitTest t = hitTest(c.record, c.point, kTolerance);
        EXPECT_EQ(t.inside, c.inside) << c.what;
        EXPECT_EQ(t.near, c.near) << c.what;
        EXPECT_EQ(t.hit, c.hit) << c.what;
    }
}

// A data item also gets its set, its point and, after the @, the x of its first vertex, which
// separates records whose keys are equal. A data item needs at least one vertex here, because
// front() on an empty vector is undefined.
std::string keysOf(const PickRecord &r) {
    std::string s = std::to_string(r.chart) + "/" + std::to_string(r.type);
    if (r.type == PickType::DataItem)
        s += "/" + std::to_string(r.set) + "." + std::to_string(r.point) + "@" +
             std::to_string(static_cast<int>(r.vertices.front().x));
    return s;
}

// Walks the records in the store's own order, so comparing the result checks the order as well as
// the content.
std::vector<std::string> keysOf(const PickStore &store) {
    std::vector<std::string> keys;
    for (const PickRecord &r : store.records()) keys.push_back(keysOf(r));
    return keys;
}

// Two squares share chart 1, set 1, point 3 and differ only in x, 1 before 2, with another record
// added between them. That makes the order of equal keys visible in the keys.
void addScrambled(PickStore &store) {
    store.add(rectangle(2, PickType::Chart, 0, 0, 10, 10));
    store.add(square(7, 0, 1, 2, 1));
    store.add(square(1, 0, 1, 1, 3));
    store.add(rectangle(1, PickType::Chart, 0, 0, 10, 10));
    store.add(square(2, 0, 1, 1, 3));
    store.add(rectangle(1, PickType::DataSpace, 0, 0, 10, 10));
    store.add(outline(PickType::Primitive, {{0, 0}, {1, 1}}, 0, 5));
}

TEST(PickStore, KeepsRecordsInOrderOfTheirKeysAndEqualKeysAsTheyCame) {
    PickStore store;
    store.beginRecording({});
    addScrambled(store);
    // Sorted by chart, then type, then set and point. The two records of item 1.3 stay in the
    // order they were added, @1 before @2.
    const std::vector<std::string> expected = {"1/0",       "1/1", "1/2/1.3@1", "1/2/1.3@2",
                                               "1/2/2.1@7", "1/3", "2/0"};
    EXPECT_EQ(keysOf(store), expected);
}

TEST(PickStore, RecordsWhatTheRecordingFilterPasses) {
    PickStore store;
    // The filter acts while records are added: the record of chart 2 and the data space and
    // primitive of chart 1 are dropped, which leaves four of the seven.
    store.beginRecording({1, typeBit(PickType::Chart) | typeBit(PickType::DataItem)});
    addScrambled(store);
    const std::vector<std::string> expected = {"1/0", "1/2/1.3@1", "1/2/1.3@2", "1/2/2.1@7"};
    EXPECT_EQ(keysOf(store), expected);
}

TEST(PickStore, AddsNothingWithoutARecordingAndKeepsRecordsWhileRecording) {
    PickStore store;
    store.add(rectangle(1, PickType::Chart, 0, 0, 10, 10));
    EXPECT_FALSE(store.hasRecords());
    EXPECT_TRUE(store.records().empty());

    store.beginRecording({});
    store.add(rectangle(1, PickType::Chart, 0, 0, 10, 10));
    // A release while recording is on must leave the record in place, and so must the second
    // beginRecording. The size of 1 below depends on both.
    store.release();
    store.beginRecording({});
    EXPECT_EQ(store.records().size(), 1u) << "a recording begun again while on keeps them";
    store.endRecording();
    store.beginRecording({});
    EXPECT_TRUE(store.records().empty()) << "a new recording starts afresh";
    store.endRecording();
    store.release();
    EXPECT_FALSE(store.hasRecords());
}

// Runs one query from start to finish and collects its hits in order. Without a point, each record
// the filter passes is a hit.
std::vector<PickHit> allHits(PickStore &store, const PickFilter &filter,
                             std::optional<PickPoint> point) {
    std::vector<PickHit> hits;
    store.startQuery(filter, point);
    PickHit hit;
    while (store.next(hit) == QueryStep::Found) hits.push_back(hit);
    // The loop has already used up the step that ended the query, so this is one call beyond the
    // end. It holds for a query that found nothing too.
    EXPECT_EQ(store.next(hit), QueryStep::NoQuery) << "the query has ended";
    return hits;
}

TEST(PickStore, ADataPointDrawnInSeveralOutlinesIsOneHit) {
    PickStore store;
    store.beginRecording({});
    // Three outlines share set 1, point 2. The fourth covers the same places but belongs to point
    // 3, so it must remain a hit of its own.
    store.add(square(0, 0, 100, 1, 2));
    store.add(square(45, 45, 10, 1, 2));
    store.add(square(100, 0, 100, 1, 2));
    store.add(square(0, 0, 200, 1, 3));
    store.endRecording();

    // Inside the big square and the small one, near only the small one's
    // edges: one hit, inside, not near.
    std::vector<PickHit> hits = allHits(store, {}, PickPoint{50, 50});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].point, 2);
    EXPECT_TRUE(hits[0].inside);
    // The small square runs from 45 to 55, so its edges are 5 away, but the big square holds the
    // point 50 from its edges. Being well inside one outline clears near for the merged hit.
    EXPECT_FALSE(hits[0].near);
    EXPECT_EQ(hits[1].point, 3);

    // On the edge the two large squares share: near both, inside the one to
    // the right.
    hits = allHits(store, {}, PickPoint{100, 50});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(hits[0].inside);
    EXPECT_TRUE(hits[0].near);
}

TEST(PickStore, QueriesEndAndStartAgain) {
    PickStore store;
    PickHit hit;
    EXPECT_EQ(store.next(hit), QueryStep::NoQuery) << "no query before records";
    store.beginRecording({});
    store.add(rectangle(1, PickType::Chart, 0, 0, 1000, 1000));
    store.endRecording();
    EXPECT_EQ(store.next(hit), QueryStep::NoQuery) << "never started";
    store.startQuery({}, PickPoint{10, 10});
    EXPECT_EQ(store.next(hit), QueryStep::Found);
    // NoFurther comes once, after the last hit, and ends the query. The call after it gets
    // NoQuery, the same answer as when no query was started.
    EXPECT_EQ(store.next(hit), QueryStep::NoFurther);
    EXPECT_EQ(store.next(hit), QueryStep::NoQuery);
    store.startQuery({}, PickPoint{10, 10});
    EXPECT_EQ(store.next(hit), QueryStep::Found);
    // The query is still open here, so this shows that releasing the records ends it as well.
    store.release();
    EXPECT_EQ(store.next(hit), QueryStep::NoQuery) << "released with its records";
}

TEST(PickStore, PositionsInsideChartsAndAZeroExtent) {
    PickStore store;
    store.beginRecording({});
    store.add(rectangle(1, PickType::Chart, 0, 0, 1000, 1000));
    store.add(rectangle(2, PickType::Chart, 100, 100, 300, 200));
    store.add(rectangle(3, PickType::Chart, 250, 150, 0, 0));
    store.endRecording();
    const std::vector<PickHit> hits = allHits(store, {}, PickPoint{250, 150});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].x, 250);
    EXPECT_EQ(hits[0].y, 150);
    // Positions are thousandths of the chart's extent: (250 - 100) / 300 gives 500, and (150 -
    // 100) / 200 gives 250.
    EXPECT_EQ(hits[1].x, 500);
    EXPECT_EQ(hits[1].y, 250);
    EXPECT_EQ(hits[2].chart, 3);
    // A rectangle of no size still contains its own corner. Its position is 0 in both directions,
    // as there is no extent to divide by.
    EXPECT_TRUE(hits[2].inside);
    EXPECT_EQ(hits[2].x, 0);
    EXPECT_EQ(hits[2].y, 0);
}

TEST(PickStore, AxisValuesFollowEachAxisAlongItsOwnDirection) {
    PickRecord vertical = rectangle(1, PickType::DataSpace, 100, 100, 800, 500);
    // The third value marks a logarithmic axis and the fourth an axis that runs across rather than
    // up.
    vertical.axes[0] = {0.0, 8.0, false, true};
    vertical.axes[1] = {1.0, 1000.0, true, false};
    PickRecord horizontal = rectangle(2, PickType::DataSpace, 100, 100, 800, 500);
    horizontal.axes[0] = {0.0, 8.0, false, false};
    horizontal.axes[1] = {0.0, 100.0, false, true};
    PickStore store;
    store.beginRecording({});
    store.add(vertical);
    store.add(horizontal);
    store.endRecording();

    // A quarter across and half way up.
    const std::vector<PickHit> hits = allHits(store, {}, PickPoint{300, 350});
    ASSERT_EQ(hits.size(), 2u);
    // The point lies (300 - 100) / 800 = 0.25 across and (350 - 100) / 500 = 0.5 up. Axis 0 runs
    // across here and gives 0.25 * 8 = 2. The logarithmic axis 1 runs up and gives 1000 to the
    // power 0.5, about 31.62.
    EXPECT_FLOAT_EQ(hits[0].values[0], 2.0F);
    EXPECT_NEAR(hits[0].values[1], 31.62F, 0.01F) << "the middle of 1 to 1000 logarithmic";
    EXPECT_FLOAT_EQ(hits[0].values[2], 0.0F) << "absent";
    // With the directions swapped, axis 0 takes the half way up, 0.5 * 8 = 4, and axis 1 the
    // quarter across, 0.25 * 100 = 25.
    EXPECT_FLOAT_EQ(hits[1].values[0], 4.0F) << "axis 0 runs up";
    EXPECT_FLOAT_EQ(hits[1].values[1], 25.0F) << "the value axis runs across";

    const AxisRange flat{5.0, 9.0, false, true};
    // An extent of 0 gives the axis minimum instead of a division by zero.
    EXPECT_EQ(axisValueAt(flat, 123.0, 100.0, 0.0), 5.0) << "a data space of no width";
}

TEST(PickStore, AQueryPointBelowThePageIsAPointLikeAnyOther) {
    PickStore store;
    store.beginRecording({});
    store.add(rectangle(1, PickType::Chart, -10, -10, 20, 20));
    store.add(rectangle(2, PickType::Chart, 500, 500, 100, 100));
    store.endRecording();
    // Negative coordinates are ordinary ones, inside the box from -10 to 10. Only an empty
    // optional means that there is no point.
    const std::vector<PickHit> at = allHits(store, {}, PickPoint{-1, -1});
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0].chart, 1);
    EXPECT_EQ(allHits(store, {}, std::nullopt).size(), 2u) << "without a point: every record";
    EXPECT_EQ(allHits(store, {2, kEveryType}, std::nullopt).size(), 1u);
}

TEST(PickStore, ToleranceStaysWithinItsRange) {
    PickStore store;
    EXPECT_EQ(store.tolerance(), kDefaultTolerance);
    EXPECT_TRUE(store.setTolerance(0));
    EXPECT_TRUE(store.setTolerance(kMaxTolerance));
    // Both ends of the range are allowed. A refused value returns false and leaves the earlier
    // one, which is why the maximum is still set at the end.
    EXPECT_FALSE(store.setTolerance(kMaxTolerance + 1));
    EXPECT_FALSE(store.setTolerance(-1));
    EXPECT_EQ(store.tolerance(), kMaxTolerance);
}

}  // namespace
}  // namespace qor::feedback
