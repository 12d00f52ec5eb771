// Primitives: argument and point codes in checking order, the stored fields
// and coordinates, numbering, and coordinate blocks handed in by the caller.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/kinds.h"
#include "core_test_support.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::objectsOf;
using qor::test::SessionTest;

namespace PR = PrimitiveField;

using Primitives = SessionTest;

// A set of arguments that is accepted as it stands, so that a row has to change just what it
// tests. The x list ends at -1 and gives two points, (100, 100) and (200, 900); the y list has no
// end mark and needs as many values as there are x values before the -1.
struct PrimitiveArgs {
    int number = 3, type = 2, fill = 1, line = 2, pattern = 5, style = 1, width = 4, layer = 2;
    std::vector<int> xs{100, 200, -1};
    std::vector<int> ys{100, 900};
    int set() {
        return ggPrimitive(number, type, fill, line, pattern, style, width, layer, xs.data(),
                           ys.data());
    }
};

// Stores primitive 3 first, then tries the refused calls against it. The codes follow the order of
// the arguments, and a row with two bad arguments shows which one is met first.
TEST_F(Primitives, CodesInCheckingOrderChangeNothing) {
    PrimitiveArgs kept;
    ASSERT_EQ(kept.set(), 0);
    struct Row {
        const char *what;
        void (*change)(PrimitiveArgs &);
        int code;
    } rows[] = {
        {"number 0", [](PrimitiveArgs &a) { a.number = 0; }, -2},
        {"number 200", [](PrimitiveArgs &a) { a.number = 200; }, -2},
        {"number before type", [](PrimitiveArgs &a) { a.number = -5, a.type = 0; }, -2},
        {"type 0", [](PrimitiveArgs &a) { a.type = 0; }, -3},
        {"type 6", [](PrimitiveArgs &a) { a.type = 6; }, -3},
        {"fill colour", [](PrimitiveArgs &a) { a.fill = 18; }, -4},
        {"line colour", [](PrimitiveArgs &a) { a.line = -1; }, -5},
        {"pattern", [](PrimitiveArgs &a) { a.pattern = 48; }, -6},
        {"line style", [](PrimitiveArgs &a) { a.style = 6; }, -7},
        {"width", [](PrimitiveArgs &a) { a.width = 101; }, -8},
        {"layer", [](PrimitiveArgs &a) { a.layer = 4; }, -9},
        {"layer before points", [](PrimitiveArgs &a) { a.layer = -1, a.xs[0] = 1001; }, -9},
        {"first x", [](PrimitiveArgs &a) { a.xs[0] = 1001; }, -10},
        {"x before y", [](PrimitiveArgs &a) { a.xs[0] = 1001, a.ys[0] = 1001; }, -10},
        {"first y", [](PrimitiveArgs &a) { a.ys[0] = 1001; }, -11},
        {"negative y", [](PrimitiveArgs &a) { a.ys[1] = -1; }, -11},
        {"second x after a bad first y", [](PrimitiveArgs &a) { a.ys[0] = -1, a.xs[1] = 2000; },
         -11},
        {"second x", [](PrimitiveArgs &a) { a.xs[1] = 1001; }, -10},
    };
    // Points are checked pair by pair, not all x values first: with ys[0] = -1 and xs[1] = 2000
    // the answer is -11, because the first pair's y is met before the second x.
    for (const Row &row : rows) {
        for (int number : {3, 4}) {  // an existing primitive and a new one
            PrimitiveArgs args;
            args.number = number;
            // Differs from the stored type 2, so a call that wrote the type before refusing would
            // show up in the check of PR::Type below. It is set before the row's change so that
            // the rows testing the type or the number can still overwrite it.
            args.type = 5;
            row.change(args);
            EXPECT_EQ(args.set(), row.code) << row.what << " on " << number;
        }
    }
    Template &doc = currentDocument();
    // A second object here would mean that a refused call for number 4 had already created it.
    ASSERT_EQ(objectsOf(doc, kPrimitive).size(), 1u);
    const ChartObject &p = *doc.primitiveIndex[3];
    EXPECT_EQ(p.integer(PR::Type), 2);
    EXPECT_EQ(p.array(PR::Coordinates)[0], 4.0f);
    EXPECT_EQ(doc.highestPrimitive, 3);
}

// Follows one primitive through the setter, the stored object and the query, then rewrites it to
// show when its points are kept and when they are dropped.
TEST_F(Primitives, StoredFieldsAndCoordinates) {
    PrimitiveArgs args;
    ASSERT_EQ(args.set(), 0);
    Template &doc = currentDocument();
    const ChartObject &p = *doc.primitiveIndex[3];
    EXPECT_EQ(p.integer(PR::Chart), 1);
    EXPECT_EQ(p.integer(PR::Number), 3);
    EXPECT_EQ(p.integer(PR::Type), 2);
    EXPECT_EQ(p.integer(PR::FillColour), 1);
    EXPECT_EQ(p.integer(PR::LineColour), 2);
    EXPECT_EQ(p.integer(PR::FillPattern), 5);
    EXPECT_EQ(p.integer(PR::LineStyle), 1);
    EXPECT_EQ(p.integer(PR::LineWidth), 4);
    EXPECT_EQ(p.integer(PR::Layer), 2);
    const float *c = p.array(PR::Coordinates);
    ASSERT_NE(c, nullptr);
    // Element 0 holds the number of values that follow, not the number of points: two points give
    // 4. The values come after it as x, y pairs, which is why 200 and 900 end up in elements 3 and
    // 4.
    EXPECT_EQ(c[0], 4.0f);
    EXPECT_EQ(c[1], 100.0f);
    EXPECT_EQ(c[2], 100.0f);
    EXPECT_EQ(c[3], 200.0f);
    EXPECT_EQ(c[4], 900.0f);

    int v[8] = {};
    int *coords = nullptr;
    ASSERT_EQ(grPrimitive(3, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &coords), 0);
    EXPECT_EQ(v[0], 2);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[2], 2);
    EXPECT_EQ(v[3], 5);
    EXPECT_EQ(v[4], 1);
    EXPECT_EQ(v[5], 4);
    EXPECT_EQ(v[6], 2);
    // The last number is the count of coordinate values. It is returned on its own because the
    // array handed out below starts directly with the first x, without the count the stored array
    // carries in front.
    EXPECT_EQ(v[7], 4);
    ASSERT_NE(coords, nullptr);
    EXPECT_EQ(coords[0], 100);
    EXPECT_EQ(coords[1], 100);
    EXPECT_EQ(coords[2], 200);
    EXPECT_EQ(coords[3], 900);
    grFree(coords);

    // Without arrays the points stay; with an immediately ending x array they go.
    ASSERT_EQ(ggPrimitive(3, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr), 0);
    // The reference p taken before the rewrite is still used here: writing an existing number
    // fills the same object again.
    EXPECT_EQ(p.array(PR::Coordinates)[0], 4.0f);
    // An x array without a y array counts as no points given, so the stored ones stay as well.
    int xs[] = {10, -1};
    ASSERT_EQ(ggPrimitive(3, 1, 0, 0, 0, 0, 0, 0, xs, nullptr), 0);
    EXPECT_EQ(p.array(PR::Coordinates)[0], 4.0f);
    int end[] = {-1};
    ASSERT_EQ(ggPrimitive(3, 1, 0, 0, 0, 0, 0, 0, end, end), 0);
    // The array is still there but its count is 0; compare ggPrimitiveCoords with null, which
    // leaves no array at all.
    EXPECT_EQ(p.array(PR::Coordinates)[0], 0.0f);
    // Starts as a pointer that is not null, so the null expected below must have been written by
    // the query.
    coords = reinterpret_cast<int *>(&v);
    ASSERT_EQ(grPrimitive(3, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &coords), 0);
    EXPECT_EQ(v[7], 0);
    EXPECT_EQ(coords, nullptr);

    // A number outside the range gives -2, a valid number with no primitive gives -3. Both are
    // reported even though there is nowhere to put results.
    EXPECT_EQ(grPrimitive(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr),
              -2);
    EXPECT_EQ(grPrimitive(4, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr),
              -3);
}

// grNumPrimitives gives the highest number in use, not how many primitives there are: a single
// primitive with number 7 already gives 7.
TEST_F(Primitives, Numbering) {
    Template &doc = currentDocument();
    ASSERT_EQ(ggPrimitive(7, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr), 0);
    EXPECT_NE(doc.primitiveIndex[7], nullptr);
    EXPECT_EQ(grNumPrimitives(), 7);
    // Number -1 asks for the one after the highest, here 7 + 1 = 8.
    ASSERT_EQ(ggPrimitive(-1, 4, 0, 0, 0, 0, 0, 0, nullptr, nullptr), 0);
    ASSERT_NE(doc.primitiveIndex[8], nullptr);
    EXPECT_EQ(doc.primitiveIndex[8]->integer(PR::Type), 4);
    EXPECT_EQ(grNumPrimitives(), 8);
    // Filling a gap below the highest number leaves the highest as it was.
    ASSERT_EQ(ggPrimitive(2, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr), 0);
    EXPECT_EQ(grNumPrimitives(), 8);

    EXPECT_EQ(grCreatePrimitive(8), -3);
    EXPECT_EQ(grCreatePrimitive(0), -2);
    EXPECT_EQ(grCreatePrimitive(200), -2);
    ASSERT_EQ(grCreatePrimitive(199), 0);
    EXPECT_EQ(grNumPrimitives(), 199);
    // With 199 as the highest number a new primitive gets no number; existing
    // ones can still be written.
    EXPECT_EQ(ggPrimitive(-1, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr), -2);
    // Number 5 is free, yet creating it is refused too once 199 is taken; number 2 below is
    // accepted because it exists.
    EXPECT_EQ(ggPrimitive(5, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr), -2);
    EXPECT_EQ(ggPrimitive(2, 3, 0, 0, 0, 0, 0, 0, nullptr, nullptr), 0);
    // The four are 7, 8, 2 and 199; the refused calls added none.
    EXPECT_EQ(objectsOf(doc, kPrimitive).size(), 4u);

    // Numbers belong to a chart. After the switch the index describes chart 2, which is empty, so
    // number 5 is accepted although chart 1 takes no more.
    ASSERT_EQ(ggChart(2), 0);
    EXPECT_EQ(grNumPrimitives(), 0);
    EXPECT_EQ(ggPrimitive(5, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr), 0);
    EXPECT_EQ(doc.primitiveIndex[5]->integer(PR::Chart), 2);
}

// A block starts with its count, followed by that many values, and has to come from ggGetmem.
TEST_F(Primitives, CoordinateBlocksFromTheCaller) {
    auto *block = static_cast<float *>(ggGetmem(5 * sizeof(float)));
    ASSERT_NE(block, nullptr);
    const float values[] = {4, 10.5f, 20, 30, 40};
    std::copy(std::begin(values), std::end(values), block);
    EXPECT_EQ(ggPrimitiveCoords(0, block), -2);
    EXPECT_EQ(ggPrimitiveCoords(200, block), -2);
    // Its count of 2 matches the two values behind it, so the refusal is about where the array
    // lives and not about its contents.
    float local[] = {2, 1, 1};
    EXPECT_EQ(ggPrimitiveCoords(4, local), -3);
    Template &doc = currentDocument();
    EXPECT_TRUE(objectsOf(doc, kPrimitive).empty());

    // No primitive 4 exists yet; the call creates it and raises the highest number.
    ASSERT_EQ(ggPrimitiveCoords(4, block), 0);
    const ChartObject *p = doc.primitiveIndex[4];
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(doc.highestPrimitive, 4);
    const float *c = p->array(PR::Coordinates);
    ASSERT_NE(c, nullptr);
    // The primitive holds an array of its own, at another address than the caller's block.
    EXPECT_NE(c, block);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c[i], values[i]) << i;
    int count = 0;
    int *coords = nullptr;
    ASSERT_EQ(grPrimitive(4, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                          &coords),
              0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(coords[0], 10);  // truncated
    grFree(coords);

    // Counts that are not whole numbers 0..2^24 are refused.
    for (float bad : {-1.0f, 2.5f, NAN, INFINITY, 16777218.0f}) {
        // 16777218 is 2^24 + 2, the next float above 2^24, since 2^24 + 1 has no float of its own.
        // A refused block stays with the caller, who releases it.
        auto *b = static_cast<float *>(ggGetmem(sizeof(float)));
        b[0] = bad;
        EXPECT_EQ(ggPrimitiveCoords(4, b), -3) << bad;
        ggRlsmem(b);
    }
    // A count the block has no room for is refused, not read past its end.
    for (float larger : {2.0f, 1000.0f}) {
        // Two floats hold the count and one value. A count of 2 would need three floats, so the
        // check has to be exact to a single value.
        auto *b = static_cast<float *>(ggGetmem(2 * sizeof(float)));
        b[0] = larger;
        b[1] = 7;
        EXPECT_EQ(ggPrimitiveCoords(4, b), -3) << larger;
        ggRlsmem(b);
    }
    // The largest count this block can carry, 1, is accepted; the count need not be even.
    auto *fits = static_cast<float *>(ggGetmem(2 * sizeof(float)));
    fits[0] = 1;
    fits[1] = 7;
    ASSERT_EQ(ggPrimitiveCoords(6, fits), 0);
    EXPECT_EQ(doc.primitiveIndex[6]->array(PR::Coordinates)[1], 7.0f);
    // Primitive 4 still has its four values after all the refused calls made on it.
    EXPECT_EQ(p->array(PR::Coordinates)[0], 4.0f);

    ASSERT_EQ(ggPrimitiveCoords(4, nullptr), 0);
    EXPECT_EQ(p->array(PR::Coordinates), nullptr);
}

// Uses TEST without the session fixture, so no context exists and -1 comes back for arguments that
// are otherwise in range.
TEST(PrimitivesWithoutSession, NeedAContext) {
    EXPECT_EQ(ggPrimitive(1, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr), -1);
    EXPECT_EQ(ggPrimitiveCoords(1, nullptr), -1);
    EXPECT_EQ(grNumPrimitives(), -1);
    EXPECT_EQ(grCreatePrimitive(1), -1);
}

}  // namespace
