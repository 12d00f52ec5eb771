// Slice angles, explosion, painting order and parts of a 3-D pie, and the
// texts, places and boxes of pie labels.
#include "render/pie_geometry.h"

#include <gtest/gtest.h>

#include <numeric>

#include "core/core_test_support.h"
#include "core/data_sets.h"
#include "render/text_box.h"

namespace qor::render {
namespace {

// Centres are given in thousandths of the page, so on this 1000 by 1000 page they equal page
// coordinates and the default centre falls on 500, 500. Tests that need to see the height take
// part in the scaling use 1000 by 700 instead.
constexpr PageExtent kSquare{1000, 1000};
constexpr float kMissing = core::kMissingValue;

// Builds a pie from bare values, so each test states only what it varies. A modes list shorter
// than the values leaves the remaining slices in their default mode, and all other settings keep
// their defaults. Tables below also pass the direction as a plain number: 2 runs counter-clockwise
// and 1 clockwise.
PieInput pieOf(std::vector<float> values, int start = 0,
               int direction = PieDirection::CounterClockwise, std::vector<int> modes = {}) {
    PieInput in;
    in.settings.startAngle = start;
    in.settings.direction = direction;
    for (std::size_t k = 0; k < values.size(); ++k) {
        SliceRecord r;
        r.value = values[k];
        if (k < modes.size()) r.mode = modes[k];
        in.slices.push_back(r);
    }
    return in;
}

// Expected edges of one slice in whole degrees, in running order, so from is the larger number in
// a clockwise pie.
struct Span {
    int from, to;
};

// Checks both the running edges and the sorted ones. A clockwise pie starts a full turn above its
// start angle and counts down: from 90 the values 1 1 2 give 450 to 360, 360 to 270 and 270 to 90,
// so no angle falls below the start. A negative value counts by its absolute size: -1 and 3 from
// 30 give 90 and 270 degrees.
TEST(PieGeometry, SlicesRunFromTheStartInThePiesDirection) {
    const struct {
        const char *name;
        PieInput pie;
        std::vector<Span> spans;
    } cases[] = {
        {"1 1 2 counter-clockwise", pieOf({1, 1, 2}), {{0, 90}, {90, 180}, {180, 360}}},
        {"three equal values", pieOf({5, 5, 5}), {{0, 120}, {120, 240}, {240, 360}}},
        {"1 and 2", pieOf({1, 2}), {{0, 120}, {120, 360}}},
        {"clockwise from 90",
         pieOf({1, 1, 2}, 90, PieDirection::Clockwise),
         {{450, 360}, {360, 270}, {270, 90}}},
        {"negative values count by size", pieOf({-1, 3}, 30), {{30, 120}, {120, 390}}},
        {"a missing value has no angle",
         pieOf({1, kMissing, 1}),
         {{0, 180}, {180, 180}, {180, 360}}},
    };
    for (const auto &c : cases) {
        const PieLayout layout = pieLayout(c.pie, kSquare);
        ASSERT_FALSE(layout.empty) << c.name;
        // This has to stop the test on a mismatch, because the loop below indexes the slices by
        // the expected count.
        ASSERT_EQ(layout.slices.size(), c.spans.size()) << c.name;
        for (std::size_t k = 0; k < c.spans.size(); ++k) {
            const PieSlice &s = layout.slices[k];
            EXPECT_EQ(s.from, c.spans[k].from) << c.name << " slice " << k + 1;
            EXPECT_EQ(s.to, c.spans[k].to) << c.name << " slice " << k + 1;
            // While from and to follow the pie's direction, a0 and a1 are the same edges in
            // ascending order. The clockwise slice from 450 to 360 has a0 360 and a1 450.
            EXPECT_EQ(s.a0, std::min(s.from, s.to));
            EXPECT_EQ(s.a1, std::max(s.from, s.to));
        }
    }
    // A slice without a value keeps its place in the list, so the indices of later slices still
    // match their input records. It counts as hidden and has no share.
    const PieLayout missing = pieLayout(pieOf({1, kMissing, 1}), kSquare);
    EXPECT_TRUE(missing.slices[1].hidden());
    EXPECT_EQ(missing.slices[1].share, 0);
}

TEST(PieGeometry, SlicesCloseTheCircleExactly) {
    // Rounding each of 100 equal slices to 4 degrees would give 400 degrees.
    const PieLayout many = pieLayout(pieOf(std::vector<float>(100, 1.0f), 10), kSquare);
    // Each slice is due 3.6 degrees, so whole-degree slices must mix 3s and 4s: 60 slices of 4 and
    // 40 of 3 make 360. Starting at 10, the last edge must then be 370, and each slice must begin
    // where the one before it ended.
    int total = 0;
    for (const PieSlice &s : many.slices) {
        EXPECT_GE(s.angle(), 3);
        EXPECT_LE(s.angle(), 4);
        total += s.angle();
    }
    EXPECT_EQ(total, 360);
    EXPECT_EQ(many.slices.back().to, 370);
    for (std::size_t k = 1; k < many.slices.size(); ++k)
        EXPECT_EQ(many.slices[k].from, many.slices[k - 1].to);

    // Seven equal slices, the last hidden: it keeps its own share (51 of
    // 360 degrees) instead of collecting the remainder of 6 x 51, and the
    // visible slices reach it without a gap.
    const PieLayout hidden = pieLayout(pieOf(std::vector<float>(7, 1.0f), 0,
                                             PieDirection::CounterClockwise, {0, 0, 0, 0, 0, 0, 3}),
                                       kSquare);
    const PieSlice &last = hidden.slices.back();
    EXPECT_TRUE(last.hidden());
    EXPECT_EQ(last.angle(), 51);
    // The hidden slice runs from 309 to 360, so the sixth slice has to end at 309. Six slices of
    // 51 degrees would stop at 306 and leave a gap of 3 degrees.
    EXPECT_EQ(hidden.slices[5].to, last.from);
    EXPECT_EQ(last.to, 360);
}

TEST(PieGeometry, EmptyPies) {
    // All values 0: no slice is drawn (the angles would otherwise hand the
    // last zero slice the whole circle); the slices remain for a legend.
    const PieLayout zero = pieLayout(pieOf({0, 0, 0}), kSquare);
    EXPECT_TRUE(zero.empty);
    ASSERT_EQ(zero.slices.size(), 3u);
    for (const PieSlice &s : zero.slices) EXPECT_EQ(s.angle(), 0);
    EXPECT_TRUE(pieSteps(zero).empty());

    EXPECT_TRUE(pieLayout(pieOf({kMissing, kMissing}), kSquare).empty);
    // An input with no slices at all is empty as well, but unlike the all-zero pie it has nothing
    // left to list in a legend.
    const PieLayout none = pieLayout(PieInput{}, kSquare);
    EXPECT_TRUE(none.empty);
    EXPECT_TRUE(none.slices.empty());
}

// Shares are whole hundredths of a percent, so 2 of 4 is 5000 and slicePercent turns that into
// 50.0. One third becomes 3333, which means that the shares of a pie need not add up to exactly
// 10000: three equal slices give 9999.
TEST(PieGeometry, SharesInHundredthsOfAPercent) {
    const PieLayout layout = pieLayout(pieOf({1, 1, 2, 0}), kSquare);
    const int shares[] = {2500, 2500, 5000, 0};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(layout.slices[k].share, shares[k]);
    EXPECT_DOUBLE_EQ(slicePercent(layout.slices[2]), 50.0);
    EXPECT_EQ(pieLayout(pieOf({1, 1, 1}), kSquare).slices[0].share, 3333);
}

// The shift follows the mid angle, with y growing upwards. Mode 1 moves a slice along its own mid
// angle. Neighbouring slices in mode 2 move as one block along the mid angle of the whole run:
// slices from 90 to 180 and 180 to 270 both go towards 180, hence -37, 0. Slices 270 to 360 and 0
// to 90 are neighbours too and share the direction 0. A mode 3 slice between them ends the run, so
// slice 0 goes alone towards 45 degrees, 26 each way.
TEST(PieGeometry, ExplodedSlicesMoveOutByAQuarterOfTheRadius) {
    const struct {
        const char *name;
        PieInput pie;
        int slice, dx, dy;
    } cases[] = {
        // Radius 150: a quarter is 37.
        {"mid angle 90 moves straight up", pieOf({1, 3}, 45, 2, {1}), 0, 0, 37},
        {"not exploded", pieOf({1, 3}, 45, 2, {0, 0}), 0, 0, 0},
        {"a run together", pieOf({1, 1, 1, 1}, 0, 2, {0, 2, 2, 0}), 1, -37, 0},
        {"its other member", pieOf({1, 1, 1, 1}, 0, 2, {0, 2, 2, 0}), 2, -37, 0},
        {"a run across the closing angle", pieOf({1, 1, 1, 1}, 0, 2, {2, 0, 0, 2}), 0, 37, 0},
        {"clockwise run", pieOf({1, 1, 2}, 0, 1, {2, 2, 0}), 1, 0, -37},
        {"a run cut by a hidden slice", pieOf({1, 1, 1, 1}, 0, 2, {2, 3, 2, 0}), 0, 26, 26},
    };
    for (const auto &c : cases) {
        const PieLayout layout = pieLayout(c.pie, kSquare);
        EXPECT_EQ(layout.slices[c.slice].dx, c.dx) << c.name;
        EXPECT_EQ(layout.slices[c.slice].dy, c.dy) << c.name;
    }
}

// Sets nothing but the sorted edges and leaves the rest of the slice zero, since the edges are all
// that the depth key cases vary.
PieSlice arc(int a0, int a1) {
    PieSlice s{};
    s.a0 = a0;
    s.a1 = a1;
    return s;
}

// The far side of the pie is at 90 degrees and the near side at 270. A slice holding 90 has key 0
// and one holding 270 has key 180; the others have the distance from 90 to their farther edge. For
// 100 to 170 the distances are 10 and 80, so the key is 80. For 350 to 370 they are 100 and 80, so
// the key is 100. Touching 270 with an edge counts as holding it, and angles above 360 are
// compared modulo the full circle: 400 to 460 covers 40 to 100.
TEST(PieGeometry, DepthKeysTestContainmentAroundTheCircle) {
    const struct {
        const char *name;
        int a0, a1, key;
    } cases[] = {
        {"holds the far side", 60, 120, 0},
        {"holds the near side", 200, 300, 180},
        {"right of the far side", 0, 45, 90},
        {"left of the far side", 100, 170, 80},
        // Across 0 degrees: reduced to 10..350 it would seem to hold 90.
        {"across 0 degrees", 350, 370, 100},
        // A clockwise slice ending at 360: reduced to 0..270 it would seem
        // to hold 90 and be painted first instead of last.
        {"touching 360", 270, 360, 180},
        {"above 360", 400, 460, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(depthKey(arc(c.a0, c.a1)), c.key) << c.name;
}

TEST(PieGeometry, ThreeDimensionalPiesPaintFarSlicesFirst) {
    PieInput in = pieOf({1, 1, 1, 1}, 0, PieDirection::Clockwise);
    in.threeD = true;
    // Slices 360..270 and 270..180 touch the near side, 180..90 and 90..0
    // the far side; ties keep their number order.
    const PieLayout layout = pieLayout(in, kSquare);
    // The keys are 180, 180, 0 and 0 in slice order. Sorting them in ascending order without
    // disturbing ties gives 2, 3, 0, 1, so the near slices are painted last and cover the far
    // ones.
    EXPECT_EQ(layout.paintOrder, (std::vector<int>{2, 3, 0, 1}));
    EXPECT_FALSE(layout.twoPasses);

    const std::vector<PieStep> steps = pieSteps(layout);
    // Four visible slices with four parts each: radial faces, outer wall, top face and labels.
    // Each slice is finished before the next one starts, so a nearer slice can cover everything of
    // a farther one.
    ASSERT_EQ(steps.size(), 16u);
    EXPECT_EQ(steps[0].slice, 2);
    EXPECT_EQ(steps[0].part, PiePart::RadialFaces);
    EXPECT_EQ(steps[1].part, PiePart::OuterWall);
    EXPECT_EQ(steps[2].part, PiePart::TopFace);
    EXPECT_EQ(steps[3].part, PiePart::Labels);
    EXPECT_EQ(steps[15].slice, 1);
}

// The values add up to 360, so they read directly as degrees. A slice over 180 degrees can lie
// both behind and in front of another one, so finishing slice by slice no longer gives a correct
// picture. The first pass therefore paints the radial faces of all visible slices, and the second
// the wall, top and labels of each.
TEST(PieGeometry, ASliceOverHalfTheCircleDrawsInTwoPasses) {
    PieInput in = pieOf({200, 100, 60}, 0, PieDirection::CounterClockwise, {0, 0, 3});
    in.threeD = true;
    const PieLayout layout = pieLayout(in, kSquare);
    EXPECT_EQ(layout.slices[0].angle(), 200);
    ASSERT_TRUE(layout.twoPasses);
    const std::vector<PieStep> steps = pieSteps(layout);
    ASSERT_EQ(steps.size(), 2u + 2u * 3u);  // the hidden slice has none
    EXPECT_EQ(steps[0].part, PiePart::RadialFaces);
    EXPECT_EQ(steps[1].part, PiePart::RadialFaces);
    EXPECT_EQ(steps[2].part, PiePart::OuterWall);
    EXPECT_EQ(steps.back().part, PiePart::Labels);
    for (const PieStep &s : steps) EXPECT_NE(s.slice, 2);

    // Flat: each visible slice, then its labels, in number order.
    in.threeD = false;
    const std::vector<PieStep> flat = pieSteps(pieLayout(in, kSquare));
    ASSERT_EQ(flat.size(), 4u);
    EXPECT_EQ(flat[0].part, PiePart::FlatSlice);
    EXPECT_EQ(flat[1].part, PiePart::Labels);
    EXPECT_EQ(flat[2].slice, 1);
}

// The outline begins and ends at the centre with one arc point per degree in between: 0 to 90
// gives 91 points, plus the centre twice, makes 93. Index 1 is therefore the point at 0 degrees
// and index 91 the one at 90 degrees. The radius is not scaled with the page height; only the
// centre moves to 350 on a page 700 high.
TEST(PieGeometry, OutlineAndSolidOfASlice) {
    PieInput in = pieOf({1, 3});
    in.settings.depth = 50;
    const PieLayout layout = pieLayout(in, {1000, 700});
    EXPECT_EQ(layout.cx, 500);
    EXPECT_EQ(layout.cy, 350);
    EXPECT_EQ(layout.radius, 150);
    EXPECT_EQ(layout.depth, 50);
    const PieSlice &s = layout.slices[0];  // 0..90
    const std::vector<PiePoint> outline = sliceOutline(layout, s);
    ASSERT_EQ(outline.size(), 93u);
    EXPECT_EQ(outline.front(), (PiePoint{500, 350, 0}));
    EXPECT_EQ(outline[1], (PiePoint{650, 350, 0}));
    EXPECT_EQ(outline[91], (PiePoint{500, 500, 0}));
    EXPECT_EQ(outline.back(), outline.front());

    // The top lies at z 0 and the underside at z 50, the pie's depth. Each radial face runs
    // centre, rim, rim at the depth, centre at the depth, so corner 2 of either face is a lower
    // rim point. The wall has one four-cornered piece per degree, hence 90 pieces between 91 arc
    // points.
    const SliceSolid solid = sliceSolid(layout, s);
    EXPECT_EQ(
        solid.radialFaces[0],
        (std::vector<PiePoint>{{500, 350, 0}, {650, 350, 0}, {650, 350, 50}, {500, 350, 50}}));
    EXPECT_EQ(solid.radialFaces[1][2], (PiePoint{500, 500, 50}));
    EXPECT_EQ(solid.wall.size(), 90u);
    EXPECT_EQ(solid.wall[0][3], (PiePoint{650, 350, 50}));
    // The wall's edges: down at 0 degrees, along the arc at the depth, up at 90.
    ASSERT_EQ(solid.wallEdges.size(), 93u);
    EXPECT_EQ(solid.wallEdges.front(), (PiePoint{650, 350, 0}));
    EXPECT_EQ(solid.wallEdges[1], (PiePoint{650, 350, 50}));
    EXPECT_EQ(solid.wallEdges[91], (PiePoint{500, 500, 50}));
    EXPECT_EQ(solid.wallEdges.back(), (PiePoint{500, 500, 0}));
    EXPECT_EQ(solid.top, outline);

    // Points on top of each other are left out of a small slice.
    PieInput tiny = pieOf({1, 3});
    // With a radius of 2 the 91 arc points fall on only a few distinct whole positions, so the
    // outline has to shrink to fewer than 10 points.
    tiny.settings.radius = 2;
    EXPECT_LT(sliceOutline(pieLayout(tiny, kSquare), pieLayout(tiny, kSquare).slices[0]).size(),
              10u);
}

// A quantity setting of 12312 selects the general format, while the same number for percentages
// gives no decimals. Other settings are the number of decimals, limited at both ends: -3 and -4
// become 0, and 99 becomes 7 for quantities.
TEST(PieLabels, FormatsAndContent) {
    const struct {
        int quantity, percent;
        const char *q, *p;
    } formats[] = {{12312, 12312, "%.7G", "%.0f"},
                   {-3, 1, "%.0f", "%.1f"},
                   {2, 0, "%.2f", "%.0f"},
                   {99, -4, "%.7f", "%.0f"}};
    for (const auto &f : formats) {
        PieSettings s;
        s.quantityFormat = f.quantity;
        s.percentFormat = f.percent;
        const PieFormats got = pieFormats(s);
        EXPECT_EQ(got.quantity, f.q) << f.quantity;
        EXPECT_EQ(got.percent, f.p) << f.percent;
    }

    // Quantity setting 1 puts the number inside the slice and 2 beside it. Percent setting 1
    // follows the quantity, and goes beside the slice when no quantity is shown; 2 is inside and 3
    // beside whatever the quantity does. Segment settings 1 and 2 show a label only if the slice
    // has one, and 3 shows none even then.
    const struct {
        int segment, quantity, percent;
        const char *label;
        PieLabelContent content;
    } cases[] = {
        {0, 2, 1, "", {false, false, true, true, false}},
        {0, 1, 1, "", {true, true, false, false, false}},
        {0, 0, 1, "", {false, false, false, true, false}},
        {0, 2, 2, "", {false, true, true, false, false}},
        {0, 1, 3, "", {true, false, false, true, false}},
        {1, 0, 0, "Apples", {false, false, false, false, true}},
        {2, 0, 0, "Apples", {false, false, false, false, true}},
        {3, 0, 0, "Apples", {false, false, false, false, false}},
        {1, 0, 0, "", {false, false, false, false, false}},
    };
    for (const auto &c : cases) {
        PieSettings s;
        s.segmentLabels = c.segment;
        s.quantityLabels = c.quantity;
        s.percentLabels = c.percent;
        SliceRecord r;
        r.label = c.label;
        const PieLabelContent got = pieLabelContent(s, r);
        const auto what = ::testing::Message()
                          << c.segment << " " << c.quantity << " " << c.percent << " " << c.label;
        EXPECT_EQ(got.quantityInside, c.content.quantityInside) << what;
        EXPECT_EQ(got.percentInside, c.content.percentInside) << what;
        EXPECT_EQ(got.quantityBeside, c.content.quantityBeside) << what;
        EXPECT_EQ(got.percentBeside, c.content.percentBeside) << what;
        EXPECT_EQ(got.segmentBeside, c.content.segmentBeside) << what;
    }
}

// Beside a slice the order is segment label, quantity, percentage; inside it there is no segment
// label. Parts that are switched off leave no separator behind, so a lone percentage stays one
// line. A break at the very end still opens an empty last line, and other markup is kept as part
// of its line.
TEST(PieLabels, TextsJoinTheirLines) {
    const PieLabelContent all{true, true, true, true, true};
    EXPECT_EQ(besideLabelText(all, "Apples", "12", "25%"), "Apples[SPLIT]12[SPLIT]25%");
    EXPECT_EQ(insideLabelText(all, "12", "25%"), "12[SPLIT]25%");
    const PieLabelContent percentOnly{false, false, false, true, false};
    EXPECT_EQ(besideLabelText(percentOnly, "Apples", "12", "25%"), "25%");
    EXPECT_EQ(insideLabelText(percentOnly, "12", "25%"), "");
    EXPECT_EQ(labelLineCount("Apples[SPLIT]12[SPLIT]25%"), 3);
    EXPECT_EQ(labelLineCount("12"), 1);
    // A segment label's own breaks count, in the markup's short form too.
    EXPECT_EQ(labelLines("A[SP]B[SPLIT]"), (std::vector<std::string_view>{"A", "B", ""}));
    EXPECT_EQ(labelLines("[BSUP]2[ESUP]"), (std::vector<std::string_view>{"[BSUP]2[ESUP]"}));
}

// The slices span 90 degrees each from 315, so their middles point right, up, left and down. The
// last two arguments are the number of lines and the distance between them. With radius 100 the
// leader runs from 105 to 113 off the centre, the label beside sits at 120 and the one inside at
// 70.
TEST(PieLabels, PlacesBesideAndInside) {
    PieInput in = pieOf({1, 1, 1, 1}, 315);  // mid angles 0, 90, 180, 270
    in.settings.radius = 100;
    const PieLayout flat = pieLayout(in, kSquare);
    const PieLabelPlace right = pieLabelPlace(flat, flat.slices[0], 1, 20);
    EXPECT_TRUE(right.leader);
    EXPECT_EQ(right.leaderFrom, (PiePoint{605, 500, 0}));
    EXPECT_EQ(right.leaderTo, (PiePoint{613, 500, 0}));
    EXPECT_EQ(right.beside, (PiePoint{620, 500, 0}));
    EXPECT_EQ(right.horizontal, Justify::Left);
    EXPECT_EQ(right.vertical, Justify::Middle);
    EXPECT_EQ(right.inside, (PiePoint{570, 500, 0}));
    // Three lines to the side are centred on the anchor.
    EXPECT_EQ(pieLabelPlace(flat, flat.slices[0], 3, 20).beside.y, 520);
    // Three lines above the pie stand on the anchor with their last line.
    const PieLabelPlace top = pieLabelPlace(flat, flat.slices[1], 3, 20);
    // The anchor is that of the first line and later lines run downwards. Three lines therefore
    // start two line distances above 620, at 660, which leaves the last one on 620 and clear of
    // the pie.
    EXPECT_EQ(top.beside, (PiePoint{500, 660, 0}));
    EXPECT_EQ(pieLabelPlace(flat, flat.slices[1], 1, 20).beside, (PiePoint{500, 620, 0}));
    // Below the pie they run down from it as they are.
    EXPECT_EQ(pieLabelPlace(flat, flat.slices[3], 3, 20).beside, (PiePoint{500, 380, 0}));
    EXPECT_EQ(top.horizontal, Justify::Centre);
    EXPECT_EQ(top.vertical, Justify::Bottom);

    // 3-D: no leader, the anchor nearer, on the near half at the pie's depth.
    in.threeD = true;
    const PieLayout solid = pieLayout(in, kSquare);
    const PieLabelPlace near = pieLabelPlace(solid, solid.slices[3], 1, 20);
    EXPECT_FALSE(near.leader);
    // Without a leader the label moves in from 120 to 113 off the centre, so below the pie y is
    // 500 - 113 = 387. Its z is the depth, level with the lower rim; the label on the far half
    // stays at z 0.
    EXPECT_EQ(near.beside, (PiePoint{500, 387, 100}));
    EXPECT_EQ(pieLabelPlace(solid, solid.slices[1], 1, 20).beside.z, 0);

    // An exploded slice takes its labels with it.
    PieInput exploded = pieOf({1, 1, 1, 1}, 315, 2, {1});
    exploded.settings.radius = 100;
    const PieLayout e = pieLayout(exploded, kSquare);
    // A quarter of radius 100 moves the slice 25 to the right, taking the inside label from 570 to
    // 595.
    EXPECT_EQ(pieLabelPlace(e, e.slices[0], 1, 20).inside, (PiePoint{595, 500, 0}));
}

// Text is justified so that it grows away from the pie. Each of the eight sectors is 45 degrees
// wide and begins at the whole degree below its 22.5 degree boundary: 21 still belongs to the
// sector on the right, 22 to the upper right one, and 337 is back on the right. Horizontally 1, 2
// and 3 are left, centre and right; vertically they are bottom, middle and top.
TEST(PieLabels, JustificationByOctant) {
    const struct {
        int mid, horizontal, vertical;
    } cases[] = {{22, 1, 1},  {67, 2, 1},  {112, 3, 1}, {157, 3, 2}, {202, 3, 3},
                 {247, 2, 3}, {292, 1, 3}, {337, 1, 2}, {21, 1, 2},  {0, 1, 2}};
    PieLayout layout;
    layout.radius = 100;
    for (const auto &c : cases) {
        PieSlice s{};
        s.mid = c.mid;
        const PieLabelPlace p = pieLabelPlace(layout, s, 1, 20);
        EXPECT_EQ(p.horizontal, c.horizontal) << c.mid;
        EXPECT_EQ(p.vertical, c.vertical) << c.mid;
    }
}

// A block of one line must give the same box as ordinary text. Centred on 500, 300, a text of 100
// by 20 with margins of 4 and 5 reaches from 446 to 554 and from 285 to 315.
TEST(PieLabels, TheBoxCoversEveryLineOfTheBlock) {
    TextState state;
    state.horizontal = Justify::Centre;
    state.vertical = Justify::Middle;
    state.charWidth = 16;
    state.charHeight = 20;
    const TextSize one[] = {{100, 20}};
    const Quad single = labelBlockBox(state, one, 20, 500, 300);
    const Quad reference = textBoxCorners(state, {100, 20}, 500, 300, 1000, 1000);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(single.x[i], reference.x[i]);
        EXPECT_EQ(single.y[i], reference.y[i]);
    }
    EXPECT_EQ(single.x[0], 446);
    EXPECT_EQ(single.y[0], 285);

    const TextSize three[] = {{100, 20}, {60, 20}, {80, 20}};
    // The widest line sets the width, so the two shorter ones leave 446 and 554 unchanged. The
    // reference point belongs to the first line, so the top stays at 315 and the bottom drops by 2
    // x 20 to 245.
    const Quad block = labelBlockBox(state, three, 20, 500, 300);
    EXPECT_EQ(block.x[0], 446);
    EXPECT_EQ(block.x[1], 554);
    EXPECT_EQ(block.y[0], 245);  // two more lines below the first
    EXPECT_EQ(block.y[2], 315);

    // Left-justified lines of a block to the right of a slice, the widest
    // one last; slanted text keeps its extra margin.
    state.horizontal = Justify::Left;
    state.fontCode = 2;
    const TextSize right[] = {{40, 20}, {90, 20}};
    const Quad r = labelBlockBox(state, right, 20, 620, 500);
    EXPECT_EQ(r.x[0], 616);
    // Anchor, width of the widest line, ordinary margin and the extra margin for slanted text. The
    // left edge gets the ordinary margin only, 620 - 4 = 616.
    EXPECT_EQ(r.x[1], 620 + 90 + 4 + 4);
    EXPECT_EQ(r.y[0], 500 - 10 - 20 - 5);
}

class PieDocumentTest : public qor::test::SessionTest {};

// Goes through the gg calls into the current document, reads the pie back with loadPie and lays it
// out. Every call has to return 0 before the test goes on, since the expectations build on the
// stored attributes.
TEST_F(PieDocumentTest, PieOfAChart) {
    ASSERT_EQ(ggChartType(2, 0, 1, 1), 0);
    const char *texts[] = {"1 1.23e-05 2"};
    // The cast only fits the parameter type; the text is a literal and must not be written to. The
    // one string holds three values, and 1.23e-05 between 1 and 2 stands for a missing one.
    ASSERT_EQ(ggData(1, const_cast<char **>(texts)), 0);
    ASSERT_EQ(ggPieAppear(400, 600, 200, 30, 1, 2, 1), 0);
    ASSERT_EQ(ggPieSegment(3, 5, 6, 7, 1), 0);
    ASSERT_EQ(ggSegmentLabel(1, "Apples"), 0);
    ASSERT_EQ(ggPieLabelType(1, 1, 2), 0);

    const PieInput in = loadPie(qor::test::currentDocument(), 1);
    EXPECT_TRUE(in.threeD);
    EXPECT_EQ(in.settings.centreX, 400);
    EXPECT_EQ(in.settings.centreY, 600);
    EXPECT_EQ(in.settings.radius, 200);
    EXPECT_EQ(in.settings.startAngle, 30);
    EXPECT_EQ(in.settings.direction, PieDirection::Clockwise);
    EXPECT_EQ(in.settings.edgeWidth, 2);
    EXPECT_EQ(in.settings.segmentLabels, 1);
    EXPECT_EQ(in.settings.percentLabels, 2);
    EXPECT_EQ(in.settings.percentSuffix, "%");
    // Segments are numbered from 1 in the calls and from 0 here, so segment 3 is slices[2]. The
    // missing value still takes up a slice.
    ASSERT_EQ(in.slices.size(), 3u);
    EXPECT_EQ(in.slices[0].label, "Apples");
    EXPECT_EQ(in.slices[2].fillColour, 5);
    EXPECT_EQ(in.slices[2].edgeColour, 6);
    EXPECT_EQ(in.slices[2].fillPattern, 7);
    EXPECT_EQ(in.slices[2].mode, SliceMode::Exploded);

    const PieLayout layout = pieLayout(in, {1000, 700});
    // The centre's 600 thousandths of a page height of 700 give 420. Clockwise from 30 the first
    // slice starts at 390, and value 1 out of a sum of 3 takes 120 degrees down to 270.
    EXPECT_EQ(layout.cy, 420);
    EXPECT_TRUE(layout.slices[1].hidden());  // its value is missing
    EXPECT_EQ(layout.slices[0].from, 390);
    EXPECT_EQ(layout.slices[0].to, 270);

    // A chart without pie attributes or values: the defaults and no slices.
    const PieInput none = loadPie(qor::test::currentDocument(), 5);
    EXPECT_TRUE(none.slices.empty());
    EXPECT_EQ(none.settings.segmentLabels, SegmentLabels::None);
    EXPECT_EQ(none.settings.edgeWidth, 0);
    EXPECT_EQ(none.settings.radius, 150);
}

}  // namespace
}  // namespace qor::render
