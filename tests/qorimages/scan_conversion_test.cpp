// Scan conversion and stroking, judged on the pixels giflib decodes.
#include "scan_conversion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "raster_fixture.h"

namespace qor::images {
namespace {

using test::kBlue;
using test::kRed;
using test::PixelSet;
using test::spans;

struct ScanCase {
    const char *name;
    std::vector<GraphicPtr> (*graphics)();
    PixelSet expectedRed;
    friend void PrintTo(const ScanCase &c, std::ostream *os) { *os << c.name; }
};

using Painting = test::RasterFixture;

class ScanConversion : public test::RasterFixture,
                       public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanConversion, PaintsExactlyTheExpectedPixels) {
    const ScanCase &c = GetParam();
    test::DecodedGif gif = paint(c.graphics());
    EXPECT_EQ(test::pixelsOf(gif, kRed), c.expectedRed);
}

const ScanCase kScanCases[] = {
    // The bottom row 5 is excluded because 5 is a whole number; both
    // crossing columns are included.
    {"FilledSquare",
     [] {
         return std::vector{test::filled({{2, 2}, {5, 2}, {5, 5}, {2, 5}})};
     },
     spans({{2, 2, 5}, {3, 2, 5}, {4, 2, 5}})},
    {"HorizontalOnePixelLine",
     [] {
         return std::vector{test::outlined({{0, 0}, {10, 0}})};
     },
     spans({{0, 0, 10}})},
    {"VerticalOnePixelLineIncludesBothEnds",
     [] {
         return std::vector{test::outlined({{3, 0}, {3, 4}})};
     },
     spans({{0, 3, 3}, {1, 3, 3}, {2, 3, 3}, {3, 3, 3}, {4, 3, 3}})},
    // Slope 3 tempered to 2.499: each row covers its own horizontal extent.
    {"ShallowOutlineEdge",
     [] {
         return std::vector{test::outlined({{0, 0}, {9, 3}})};
     },
     spans({{0, 0, 1}, {1, 2, 3}, {2, 4, 6}, {3, 7, 8}})},
    // The vertex (10, 4) joins two downward edges of one chain: row 4 is
    // crossed once on the right, so it is filled and not toggled off.
    {"SharedVertexCountsOnce",
     [] {
         return std::vector{test::filled({{0, 0}, {8, 0}, {10, 4}, {8, 8}, {0, 8}})};
     },
     spans({{0, 0, 8},
            {1, 0, 8},
            {2, 0, 9},
            {3, 0, 9},
            {4, 0, 10},
            {5, 0, 9},
            {6, 0, 9},
            {7, 0, 8}})},
    {"PolygonAboveTheImage",
     [] {
         return std::vector{test::filled({{2, -9}, {9, -9}, {9, -2}})};
     },
     {}},
    {"PolygonBelowTheImage",
     [] {
         return std::vector{test::filled({{2, 30}, {9, 30}, {9, 40}})};
     },
     {}},
    {"PolygonLeftOfTheImage",
     [] {
         return std::vector{test::filled({{-20, 2}, {-5, 2}, {-5, 9}, {-20, 9}})};
     },
     {}},
    {"PolygonRightOfTheImage",
     [] {
         return std::vector{test::filled({{40, 2}, {50, 2}, {50, 9}, {40, 9}})};
     },
     {}},
    // From row 1 on, the edge running off to the left sorts before the
    // finished horizontal edge; the finished edge must paint nothing more.
    {"FinishedEdgeBehindAnEdgeLeftOfTheImage",
     [] {
         return std::vector{test::outlined({{5, 2}, {5, 0}, {0, 0}, {-60, 10}})};
     },
     [] {
         PixelSet s = spans({{0, 0, 5}, {1, 5, 5}, {2, 5, 5}});
         return s;
     }()},
    // A shallow line that enters from the left: each row paints the part of
    // its own extent that lies in the image, where an unclipped line would.
    {"ShallowLineEnteringFromTheLeft",
     [] {
         return std::vector{test::outlined({{-100, 0}, {100, 10}})};
     },
     spans({{5, 0, 8}, {6, 9, 26}, {7, 27, 31}})},
    {"PolygonAcrossTheLeftAndBottomEdges",
     [] {
         return std::vector{test::filled({{-5, 20}, {3, 20}, {3, 40}, {-5, 40}})};
     },
     spans({{20, 0, 3}, {21, 0, 3}, {22, 0, 3}, {23, 0, 3}})},
    // Width 4: the ends project 2 pixels; corners (8, 8), (22, 8), (22, 12), (8, 12).
    {"WidthFourLine",
     [] {
         return std::vector{test::penShape<PenPolyline>({{10, 10}, {20, 10}}, 4.0)};
     },
     spans({{8, 8, 22}, {9, 8, 22}, {10, 8, 22}, {11, 8, 22}})},
    // Width 3 is centred on pixel centres: corners (9, 9), (22, 9), (22, 12), (9, 12).
    {"WidthThreeLine",
     [] {
         return std::vector{test::penShape<PenPolyline>({{10, 10}, {20, 10}}, 3.0)};
     },
     spans({{9, 9, 22}, {10, 9, 22}, {11, 9, 22}})},
    // A right-angle corner is mitred: the outer corner (22, 8) is filled.
    {"RightAngleCornerIsMitred",
     [] {
         return std::vector{test::penShape<PenPolyline>({{10, 10}, {20, 10}, {20, 20}}, 4.0)};
     },
     [] {
         PixelSet s;
         for (int row = 8; row <= 11; ++row)
             for (int column = 8; column <= 22; ++column) s.insert({column, row});
         for (int row = 12; row <= 21; ++row)
             for (int column = 18; column <= 22; ++column) s.insert({column, row});
         return s;
     }()},
    // The outline of a polygon is closed although the first point is not
    // repeated: the left edge (2, 12) - (2, 2) is painted too.
    {"PolygonOutlineIsClosed",
     [] {
         return std::vector{
             test::penShape<PenPolygon>({{2, 2}, {12, 2}, {12, 12}, {2, 12}}, 1.0, kRed, kBlue)};
     },
     [] {
         PixelSet s = spans({{2, 2, 12}, {12, 2, 12}});
         for (int row = 2; row <= 12; ++row) {
             s.insert({2, row});
             s.insert({12, row});
         }
         return s;
     }()},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScanConversion, ::testing::ValuesIn(kScanCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Painting, LaterShapesOverwriteEarlierOnes) {
    test::DecodedGif gif = paint({test::filled({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, kRed),
                                  test::filled({{5, 5}, {15, 5}, {15, 15}, {5, 15}}, kBlue)});
    EXPECT_EQ(gif.color(6, 6), (test::Rgb{0, 0, 255}));
    EXPECT_EQ(gif.color(2, 2), (test::Rgb{255, 0, 0}));
    EXPECT_EQ(gif.color(12, 12), (test::Rgb{0, 0, 255}));
}

TEST_F(Painting, PolygonIsFilledThenOutlined) {
    test::DecodedGif gif =
        paint({test::penShape<PenPolygon>({{2, 2}, {12, 2}, {12, 12}, {2, 12}}, 1.0, kRed, kBlue)});
    EXPECT_EQ(gif.color(6, 6), (test::Rgb{0, 0, 255}));  // interior
    EXPECT_EQ(gif.color(2, 6), (test::Rgb{255, 0, 0}));  // outline over the fill
    EXPECT_EQ(gif.color(0, 0), (test::Rgb{255, 255, 255}));
}

TEST_F(Painting, RunsClipToTheImageWhateverTheCoordinates) {
    constexpr double kHuge = 3.0e9;
    test::DecodedGif gif =
        paint({test::filled({{-kHuge, -kHuge}, {kHuge, -kHuge}, {kHuge, kHuge}, {-kHuge, kHuge}}),
               test::penShape<PenPolyline>({{-kHuge, 5}, {kHuge, 7}}, 1.0e9, kBlue)},
              8, 8);
    EXPECT_EQ(gif.width, 8);
    EXPECT_EQ(test::pixelsOf(gif, kBlue).size(), 64u);
}

// Shapes reaching in from the left paint what the same shapes moved fully
// into the image paint there, moved back and clipped.
TEST_F(Painting, ShapesEnteringFromTheLeftAreClippedNotShifted) {
    constexpr double kShift = 20;
    const PointList triangle{{0, 0}, {30, 10}, {0, 20}};
    const PointList line{{0, 2}, {40, 9}, {10, 22}};
    auto moved = [&](const PointList &points, double dx) {
        PointList out;
        for (const Point &p : points) out.push_back({p.x + dx, p.y});
        return out;
    };
    for (int wide = 0; wide < 2; ++wide) {
        auto shapes = [&](double dx) {
            return std::vector{
                test::filled(moved(triangle, dx)),
                test::penShape<PenPolyline>(moved(line, dx), wide ? 3.0 : 1.0, kBlue)};
        };
        test::DecodedGif inside = paint(shapes(0), 24, 64);
        test::DecodedGif entering = paint(shapes(-kShift), 24, 64);
        for (const Color &c : {kRed, kBlue}) {
            PixelSet expected;
            for (auto [column, row] : test::pixelsOf(inside, c))
                if (column >= kShift) expected.insert({column - static_cast<int>(kShift), row});
            EXPECT_EQ(test::pixelsOf(entering, c), expected) << "wide " << wide;
        }
    }
}

// A polygon of very many vertices running one way makes one long chain of
// edges; painting it and letting it go must not exhaust the stack.
TEST_F(Painting, OneLongChainOfEdges) {
    constexpr int kVertices = 200000;
    PointList zigzag;
    for (int i = 0; i < kVertices; ++i) zigzag.push_back({static_cast<double>(i % 2 + 2), 1.0 * i});
    // The next polygon takes the place of the chain in the scan tables.
    test::DecodedGif gif =
        paint({test::filled(zigzag), test::filled({{6, 6}, {7, 6}, {7, 7}})}, 8, 8);
    EXPECT_EQ(gif.color(2, 3), (test::Rgb{255, 0, 0}));
    EXPECT_EQ(gif.color(5, 3), (test::Rgb{255, 255, 255}));
}

TEST(WideStroke, RightAngleGetsMitrePointsAtHalfWidthTimesRootTwo) {
    Pen pen(4.0, test::kRed, colors::transparent());
    auto polygon = wideStroke(pen, {{10, 10}, {20, 10}, {20, 20}});
    const Point vertex{20, 10};
    int mitres = 0;
    for (const auto &p : polygon->pointList())
        if (std::fabs(std::hypot(p.x - vertex.x, p.y - vertex.y) - 2.0 * std::sqrt(2.0)) < 0.002)
            ++mitres;
    EXPECT_EQ(mitres, 2);  // the outer and the inner corner
}

TEST(Polygraphic, ARepeatedPointIsStoredOnce) {
    PenPolyline line(Pen{});
    for (const Point &p : {Point{0, 0}, Point{0, 0}, Point{5, 0}}) line.addPoint(p);
    EXPECT_EQ(line.pointCount(), 2u);
    PenPolygon dot(Pen{});
    dot.addPoint({3, 3});
    dot.addPoint({3, 3});
    EXPECT_TRUE(dot.isEmpty());
}

}  // namespace
}  // namespace qor::images
