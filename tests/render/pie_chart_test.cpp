// Pie charts drawn on the trace device (slice polygons, explosion, labels,
// the painting order of 3-D pies, every slice and label named as its object)
// and through PostScript rendered by Ghostscript, where each slice must show
// its colour; and documents at the edges: negative, zero and missing values,
// one slice, a thousand slices, long and empty labels.
#include "render/pie_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object_trace.h"
#include "render/drawn_object.h"

namespace qor::render {
namespace {

using test::extentOf;
using test::shapesIn;
using test::squareDevice;
using test::TraceBox;
using test::TracePoint;
using test::TraceShape;

constexpr int kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kCyan = 6, kBlack = 8;
constexpr int kSolid = 47;
constexpr int kClockwise = 1, kCounterClockwise = 2;

// The device point of a chart-world point of the square page.
TracePoint at(int x, int y) {
    return {squareDevice(x), squareDevice(y)};
}

// A point on the default pie (centre 500, 500, radius 150) at 0, 90, 180 or
// 270 degrees, or at 30 degrees (150 cos 30 = 129.9, 150 sin 30 = 75).
TracePoint rim(int degrees) {
    switch (degrees % 360) {
        case 0:
            return at(650, 500);
        case 30:
            return at(629, 575);
        case 90:
            return at(500, 650);
        case 180:
            return at(350, 500);
        case 210:
            return at(371, 425);
        default:
            return at(500, 350);
    }
}

class PieChart : public test::ObjectTraceTest {
  protected:
    void SetUp() override {
        ObjectTraceTest::SetUp();
        ASSERT_EQ(ggChartType(2, 0, 1, 0), 0);
        squarePage();
    }
    // The pie of one data set with labels as given (none by default),
    // written with the built-in vector font, whose characters are all as
    // wide as the character cell (16 for the default size of 20).
    static void pie(const char *values, int start = 0, int direction = kCounterClockwise,
                    int segments = 0, int quantities = 0, int percentages = 0) {
        char *texts[] = {const_cast<char *>(values)};
        ASSERT_EQ(ggData(1, texts), 0);
        ASSERT_EQ(ggPieAppear(500, 500, 150, start, direction, 0, 1), 0);
        ASSERT_EQ(ggPieLabelType(segments, quantities, percentages), 0);
        ASSERT_EQ(ggTextFont(0, 0, 0), 0);
        ASSERT_EQ(ggPieQuantityFormat(12312, 0, nullptr, nullptr), 0);
    }
    std::vector<TraceShape> drawShapes() { return test::traceShapes(drawTrace()); }

    // The one polygon of a flat slice.
    static TraceShape slice(const std::vector<TraceShape> &shapes, int k) {
        const std::vector<TraceShape> found = shapesIn(shapes, "segment:" + std::to_string(k));
        EXPECT_EQ(found.size(), 1u) << "slice " << k;
        return found.empty() ? TraceShape{} : found.front();
    }
};

TEST_F(PieChart, SlicesRunAtWholeDegreesFromTheStartAngleInTheirDirection) {
    struct Arc {
        int first, last;  // the angles of the first and last arc point
    };
    const struct {
        const char *name;
        const char *values;
        int start, direction;
        std::vector<Arc> arcs;
    } cases[] = {
        {"counter-clockwise from 0", "1 1 2", 0, kCounterClockwise, {{0, 90}, {90, 180}, {180, 0}}},
        // Clockwise slices are polygons from their lower angle up.
        {"clockwise from 90", "1 1 2", 90, kClockwise, {{0, 90}, {270, 0}, {90, 270}}},
        {"from 30 degrees", "1 1", 30, kCounterClockwise, {{30, 210}, {210, 30}}},
        // A negative value counts by its size.
        {"negative values", "-1 3", 0, kCounterClockwise, {{0, 90}, {90, 0}}},
    };
    for (const auto &c : cases) {
        pie(c.values, c.start, c.direction);
        const std::vector<TraceShape> shapes = drawShapes();
        for (std::size_t k = 0; k < c.arcs.size(); ++k) {
            const TraceShape s = slice(shapes, static_cast<int>(k) + 1);
            ASSERT_GE(s.points.size(), 3u) << c.name;
            EXPECT_TRUE(s.polygon) << c.name;
            EXPECT_EQ(s.points.front(), at(500, 500)) << c.name << " slice " << k + 1;
            EXPECT_EQ(s.points[1], rim(c.arcs[k].first)) << c.name << " slice " << k + 1;
            EXPECT_EQ(s.points.back(), rim(c.arcs[k].last)) << c.name << " slice " << k + 1;
        }
    }
    // One point per whole degree: the centre and 91 points from 0 to 90.
    pie("1 1 2");
    const TraceShape first = slice(drawShapes(), 1);
    EXPECT_EQ(first.points.size(), 92u);
    // 150 cos 45 = 106.07.
    EXPECT_EQ(first.points[46], at(606, 606));
}

TEST_F(PieChart, SlicesTakeTheirFillAndEdgeColours) {
    pie("1 1 2");
    ASSERT_EQ(ggPieSegment(1, kRed, kBlack, kSolid, 0), 0);
    ASSERT_EQ(ggPieSegment(2, kGreen, kBlue, kSolid, 0), 0);
    const std::vector<TraceShape> shapes = drawShapes();
    EXPECT_EQ(slice(shapes, 1).fillColour, kRed);
    EXPECT_EQ(slice(shapes, 1).lineColour, kBlack);
    EXPECT_EQ(slice(shapes, 2).fillColour, kGreen);
    EXPECT_EQ(slice(shapes, 2).lineColour, kBlue);
}

TEST_F(PieChart, ExplodedSlicesMoveOutByAQuarterOfTheRadius) {
    // The radius 150 moves a slice by 37 along its mid angle, or along the
    // mid angle of the run of slices exploded together.
    const struct {
        const char *name;
        const char *values;
        int start;
        std::vector<int> modes;
        std::vector<TracePoint> centres;  // (0, 0): the slice is not drawn
    } cases[] = {
        {"mid angle 90", "1 3", 45, {1, 0}, {at(500, 537), at(500, 500)}},
        {"a run of two",
         "1 1 1 1",
         0,
         {0, 2, 2, 0},
         {at(500, 500), at(463, 500), at(463, 500), at(500, 500)}},
        {"a run across the closing angle",
         "1 1 1 1",
         0,
         {2, 0, 0, 2},
         {at(537, 500), at(500, 500), at(500, 500), at(537, 500)}},
        {"a hidden slice", "1 1 1", 0, {0, 3, 1}, {at(500, 500), {0, 0}, at(518, 468)}},
    };
    for (const auto &c : cases) {
        pie(c.values, c.start);
        for (std::size_t k = 0; k < c.modes.size(); ++k)
            ASSERT_EQ(ggPieSegment(static_cast<int>(k) + 1, kRed, kBlack, kSolid, c.modes[k]), 0);
        const std::vector<TraceShape> shapes = drawShapes();
        for (std::size_t k = 0; k < c.centres.size(); ++k) {
            const std::string name = "segment:" + std::to_string(k + 1);
            if (c.centres[k] == TracePoint{0, 0}) {
                EXPECT_TRUE(shapesIn(shapes, name).empty()) << c.name << " " << name;
                continue;
            }
            EXPECT_EQ(slice(shapes, static_cast<int>(k) + 1).points.front(), c.centres[k])
                << c.name << " " << name;
        }
    }
    // The hidden slice keeps its angle: the third slice starts at 240.
    const TraceShape third = slice(drawShapes(), 3);
    EXPECT_EQ(third.points[1], (TracePoint{squareDevice(518 - 75), squareDevice(468 - 129)}));
}

// Labels are placed by their anchors; each block's box (drawn for the map
// only here, its style having no box colours) covers every line, and the
// text strokes lie inside it.
TEST_F(PieChart, LabelsBesideWithLeaderLinesAndInside) {
    // Radius 100; slices with mid angles 0, 90, 180 and 270; the default
    // label style is 20 high and 16 wide.
    pie("1 1 1 1", 315, kCounterClockwise, 1, 2, 2);
    ASSERT_EQ(ggPieAppear(500, 500, 100, 315, kCounterClockwise, 0, 1), 0);
    ASSERT_EQ(ggPieCharLabels("A|B|C|D"), 0);
    const std::vector<TraceShape> shapes = drawShapes();

    // Right of the pie: the leader runs from 105 to 113 along 0 degrees; the
    // block "A", "1" is left-justified at 120 and centred on the anchor.
    bool leader = false;
    for (const TraceShape &s : shapes)
        if (!s.polygon && s.object.empty() && s.points == std::vector{at(605, 500), at(613, 500)})
            leader = true;
    EXPECT_TRUE(leader);

    const std::vector<TraceShape> first = shapesIn(shapes, "label:1");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].regionMode, kRegionMapOnly);
    EXPECT_EQ(extentOf(first[0]), (TraceBox{squareDevice(616), squareDevice(475), squareDevice(640),
                                            squareDevice(525)}));
    // Inside: "25%" centred at 0.7 r.
    EXPECT_EQ(extentOf(first[1]), (TraceBox{squareDevice(542), squareDevice(485), squareDevice(598),
                                            squareDevice(515)}));

    // Above the pie the block stands on its anchor (500, 620) with its last
    // line, clear of the leader's end at 613.
    const std::vector<TraceShape> second = shapesIn(shapes, "label:2");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(extentOf(second[0]), (TraceBox{squareDevice(488), squareDevice(615),
                                             squareDevice(512), squareDevice(665)}));

    // The strokes written after each beside box lie inside it.
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "label:" + std::to_string(k);
        std::size_t i = 0;
        while (i < shapes.size() && shapes[i].object != name) ++i;
        ASSERT_LT(i, shapes.size()) << name;
        const TraceBox box = extentOf(shapes[i]);
        int strokes = 0;
        for (++i; i < shapes.size() && shapes[i].object.empty(); ++i) {
            const TraceBox b = extentOf(shapes[i]);
            EXPECT_TRUE(b.x0 >= box.x0 && b.x1 <= box.x1 && b.y0 >= box.y0 && b.y1 <= box.y1)
                << name << ": stroke " << b << " outside " << box;
            ++strokes;
        }
        EXPECT_GT(strokes, 0) << name;
    }
}

TEST_F(PieChart, LabelsReachBeyondTheChartsEdge) {
    // A chart in the lower left quarter of the page: its world of 1000
    // spans the device's 0..16383. The slices stay inside it; the label to
    // the right of the pie, written unclipped, runs on beyond it.
    ASSERT_EQ(ggChartAppear(0, 0, 0, 0, 0, 500, 500), 0);
    pie("1 3", 315, kCounterClockwise, 1, 0, 0);
    ASSERT_EQ(ggPieAppear(800, 500, 150, 315, kCounterClockwise, 0, 1), 0);
    ASSERT_EQ(ggPieCharLabels("A long label|"), 0);
    const std::vector<TraceShape> shapes = drawShapes();
    EXPECT_LE(extentOf(slice(shapes, 1)).x1, 16383);
    EXPECT_GT(extentOf(shapesIn(shapes, "label:1").at(0)).x1, 16383);
}

TEST_F(PieChart, TheBoxOfALabelBlockIsDrawnInItsStyle) {
    pie("1 1 1 1", 315, kCounterClockwise, 1, 2, 3);
    ASSERT_EQ(ggTextBox(kCyan, kBlue, 0), 0);
    ASSERT_EQ(ggPieCharLabels("A|B|C|D"), 0);  // the labels take the current style
    const std::vector<TraceShape> first = shapesIn(drawShapes(), "label:1");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].regionMode, 0);
    EXPECT_EQ(first[0].fillColour, kCyan);
    EXPECT_EQ(first[0].lineColour, kBlue);
    // Three lines 20 apart, centred on the anchor (620, 520) that the
    // block moved up to, with margins of 5.
    const TraceBox box = extentOf(first[0]);
    EXPECT_EQ(box.y0, squareDevice(520 - 40 - 10 - 5));
    EXPECT_EQ(box.y1, squareDevice(520 + 10 + 5));
}

class RecordingObserver final : public ObjectObserver {
  public:
    bool begin(const DrawnObject &o) override {
        if (o.category == ObjectCategory::PieSegment)
            names.push_back("segment " + std::to_string(o.chart) + " " +
                            std::to_string(o.pieSegment) + " " + std::to_string(o.dataValue));
        if (o.category == ObjectCategory::PieLabel)
            names.push_back("label " + std::to_string(o.chart) + " " +
                            std::to_string(o.pieSegment));
        return false;
    }
    void end(const DrawnObject &) override {}
    std::vector<std::string> names;
};

TEST_F(PieChart, EverySliceAndLabelIsNamedWithItsChartSliceAndValue) {
    pie("1.5 1.23e-05 -2", 0, kCounterClockwise, 0, 2, 0);
    RecordingObserver observer;
    addObjectObserver(&observer);
    drawTrace();
    removeObjectObserver(&observer);
    EXPECT_EQ(observer.names, (std::vector<std::string>{"segment 1 1 1.500000", "label 1 1",
                                                        "segment 1 3 -2.000000", "label 1 3"}));
}

TEST_F(PieChart, ThreeDimensionalPiesPaintFarSlicesFirst) {
    ASSERT_EQ(ggChartType(2, 0, 1, 1), 0);
    squarePage();
    // Four quarters clockwise from 0: the slices from 180 down to 90 and
    // from 90 down to 0 lie on the far side and come first.
    pie("1 1 1 1", 0, kClockwise);
    std::string trace = drawTrace();
    EXPECT_EQ(test::regionOrder(trace, "segment:"),
              (std::vector<std::string>{"segment:3", "segment:4", "segment:1", "segment:2"}));
    const std::vector<TraceShape> near = shapesIn(test::traceShapes(trace), "segment:1");
    // Two radial faces, 90 strips of the wall, its edges and the top face.
    ASSERT_EQ(near.size(), 2u + 90u + 1u + 1u);
    EXPECT_EQ(near[0].points.size(), 4u);
    EXPECT_EQ(near[1].points.size(), 4u);
    EXPECT_EQ(near[2].points.size(), 4u);
    EXPECT_FALSE(near[92].polygon);
    EXPECT_TRUE(near[93].polygon);
    EXPECT_EQ(near[93].points.size(), 92u);

    // A slice over half the circle: every radial face before any wall.
    pie("200 100 60", 0, kCounterClockwise);
    ASSERT_EQ(ggPieSegment(3, kRed, kBlack, kSolid, 3), 0);
    trace = drawTrace();
    EXPECT_EQ(test::regionOrder(trace, "segment:"),
              (std::vector<std::string>{"segment:1", "segment:2", "segment:1", "segment:2"}));
    std::vector<std::string> parts;
    for (const TraceShape &s : test::traceShapes(trace))
        if (s.object.rfind("segment:", 0) == 0) parts.push_back(s.object);
    ASSERT_GE(parts.size(), 5u);
    EXPECT_EQ(std::vector(parts.begin(), parts.begin() + 5),
              (std::vector<std::string>{"segment:1", "segment:1", "segment:2", "segment:2",
                                        "segment:1"}));
}

// On the 10:7 page the trace device shows y 0..700 at 4915..27852, so the
// page's centre (500, 350) lands on (16383, 16383).
TEST_F(PieChart, AThreeDimensionalPieTurnsAboutItsCentreWithUprightLabels) {
    ASSERT_EQ(ggAspect(0, 0), 0);
    ASSERT_EQ(ggChartType(2, 0, 1, 1), 0);
    pie("1 1 2", 0, kCounterClockwise, 0, 2, 2);
    const std::vector<TraceShape> shapes = drawShapes();
    // The top face, drawn last of each slice, starts at the centre.
    for (int k = 1; k <= 3; ++k) {
        const std::vector<TraceShape> parts = shapesIn(shapes, "segment:" + std::to_string(k));
        ASSERT_FALSE(parts.empty()) << k;
        EXPECT_EQ(parts.back().points.front(), (TracePoint{16383, 16383})) << k;
    }
    // The labels' strokes stand in their boxes, whose corners the view
    // projects like the pie.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (shapes[i].object.rfind("label:", 0) != 0) continue;
        const TraceBox box = extentOf(shapes[i]);
        int strokes = 0;
        for (std::size_t j = i + 1; j < shapes.size() && shapes[j].object.empty(); ++j, ++strokes) {
            const TraceBox b = extentOf(shapes[j]);
            EXPECT_TRUE(b.x0 >= box.x0 && b.x1 <= box.x1 && b.y0 >= box.y0 && b.y1 <= box.y1)
                << shapes[i].object << ": stroke " << b << " outside " << box;
        }
        EXPECT_GT(strokes, 0) << shapes[i].object;
    }
}

TEST_F(PieChart, DocumentsAtTheEdges) {
    const std::string longLabel(255, 'W');
    const struct {
        const char *name;
        const char *values;
        const char *labels;
        int slices;  // slices drawn
    } cases[] = {
        // All values 0 would give the last slice the whole circle.
        {"all values zero", "0 0 0", "A|B|C", 0},
        {"a missing value", "1 1.23e-05 2", "A|B|C", 2},
        {"one value", "5", "A", 1},
        {"labels of 255 characters and empty labels", "1 1", nullptr, 2},
        {"more slices than colours", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "", 25},
    };
    for (const auto &c : cases) {
        pie(c.values, 0, kCounterClockwise, 1, 2, 1);
        ASSERT_EQ(ggPieCharLabels(c.labels != nullptr ? c.labels : (longLabel + "|").c_str()), 0);
        const std::vector<TraceShape> shapes = drawShapes();
        int drawn = 0, labels = 0;
        for (int k = 1; k <= 30; ++k) {
            drawn += shapesIn(shapes, "segment:" + std::to_string(k)).empty() ? 0 : 1;
            labels += shapesIn(shapes, "label:" + std::to_string(k)).empty() ? 0 : 1;
        }
        EXPECT_EQ(drawn, c.slices) << c.name;
        EXPECT_EQ(labels, c.slices) << c.name;
        for (const TraceShape &s : shapes) {
            if (s.polygon && s.object.rfind("segment:", 0) == 0) {
                EXPECT_LT(s.fillColour, 18) << c.name << ": a colour of the palette";
            }
        }
    }

    // One value: the whole circle, closed at 360.
    pie("5");
    const TraceShape whole = slice(drawShapes(), 1);
    ASSERT_EQ(whole.points.size(), 362u);
    EXPECT_EQ(whole.points[1], rim(0));
    EXPECT_EQ(whole.points.back(), rim(0));

    // The long label, centred above the pie, runs to both device edges; the
    // empty one leaves its slice the quantity alone, one line hanging from
    // its anchor (500, 321).
    pie("1 1", 0, kCounterClockwise, 1, 2, 0);
    ASSERT_EQ(ggPieCharLabels((longLabel + "|").c_str()), 0);
    const std::vector<TraceShape> shapes = drawShapes();
    const TraceBox wide = extentOf(shapesIn(shapes, "label:1").at(0));
    EXPECT_EQ(wide.x0, 0);
    EXPECT_EQ(wide.x1, 32767);
    const TraceBox quantity = extentOf(shapesIn(shapes, "label:2").at(0));
    EXPECT_EQ(quantity.y0, squareDevice(321 - 20 - 5));
    EXPECT_EQ(quantity.y1, squareDevice(321 + 5));

    // A shown data set that does not exist: nothing of the pie, only the
    // chart's frame.
    ASSERT_EQ(ggPieAppear(500, 500, 150, 0, kCounterClockwise, 0, 2), 0);
    EXPECT_TRUE(test::regionOrder(drawTrace(), "segment:").empty());
    EXPECT_TRUE(test::regionOrder(drawTrace(), "label:").empty());
}

TEST_F(PieChart, AThousandSlicesCloseTheCircleWithoutOverlapping) {
    std::string values;
    for (int k = 0; k < 1000; ++k) values += "1 ";
    pie(values.c_str());
    const std::vector<TraceShape> shapes = drawShapes();
    TracePoint previous = rim(0);
    for (int k = 1; k <= 1000; ++k) {
        const TraceShape s = slice(shapes, k);
        ASSERT_GE(s.points.size(), 2u) << k;
        // Each slice starts where the one before it ended.
        EXPECT_EQ(s.points[1], previous) << "slice " << k;
        previous = s.points.back();
    }
    EXPECT_EQ(previous, rim(0));
}

// ---- On paper ------------------------------------------------------------------------

using test::PostScriptPage;
using test::Rgb;

constexpr Rgb kRedPixel{255, 0, 0}, kGreenPixel{0, 255, 0}, kBluePixel{0, 0, 255};
constexpr Rgb kCyanPixel{0, 255, 255}, kWhitePixel{255, 255, 255};

class PieOnPaper : public test::ObjectTraceTest {
  protected:
    test::Picture draw() {
        EXPECT_EQ(ggDevice("ps", "pie.ps"), 0);
        EXPECT_EQ(ggDraw(1), 0);
        return test::renderPostScript("pie.ps");
    }
    static Rgb pixel(const test::Picture &p, int x, int y) {
        return p.at(PostScriptPage::column(x), PostScriptPage::row(y));
    }
};

TEST_F(PieOnPaper, EachSliceShowsItsColourAndTheLabelBoxCoversTheBlock) {
    ASSERT_EQ(ggChartType(2, 0, 1, 0), 0);
    char *texts[] = {const_cast<char *>("1 1 2")};
    ASSERT_EQ(ggData(1, texts), 0);
    // The 1000 x 707 page: centre (500, 353), radius 150.
    ASSERT_EQ(ggPieAppear(500, 500, 150, 0, kCounterClockwise, 0, 1), 0);
    ASSERT_EQ(ggPieSegment(1, kRed, kBlack, kSolid, 0), 0);
    ASSERT_EQ(ggPieSegment(2, kGreen, kBlack, kSolid, 0), 0);
    ASSERT_EQ(ggPieSegment(3, kBlue, kBlack, kSolid, 0), 0);
    ASSERT_EQ(ggTextFont(0, 0, 0), 0);
    ASSERT_EQ(ggTextBox(kCyan, 0, 0), 0);
    ASSERT_EQ(ggPieLabelType(1, 2, 3), 0);
    ASSERT_EQ(ggPieCharLabels("Apples|Pears|Plums"), 0);
    const test::Picture page = draw();
    ASSERT_EQ(page.width, 842);
    ASSERT_EQ(page.height, 595);
    // Half the radius out along each mid angle (45, 135, 270).
    EXPECT_EQ(pixel(page, 553, 406), kRedPixel);
    EXPECT_EQ(pixel(page, 447, 406), kGreenPixel);
    EXPECT_EQ(pixel(page, 500, 278), kBluePixel);
    EXPECT_EQ(pixel(page, 500, 600), kWhitePixel) << "above the pie";
    // The label of the blue slice hangs below the pie: three lines from its
    // anchor at (500, 174), its box to 20 below the third line's foot.
    EXPECT_EQ(pixel(page, 460, 120), kCyanPixel) << "beside the third line";
    EXPECT_EQ(pixel(page, 536, 120), kCyanPixel) << "after the third line";
}

TEST_F(PieOnPaper, AThreeDimensionalPieShowsTopsAndASolidWall) {
    ASSERT_EQ(ggChartType(2, 0, 1, 1), 0);
    char *texts[] = {const_cast<char *>("1 1 2")};
    ASSERT_EQ(ggData(1, texts), 0);
    ASSERT_EQ(ggPieAppear(500, 500, 150, 0, kCounterClockwise, 0, 1), 0);
    ASSERT_EQ(gg3dPie(30, 100), 0);
    ASSERT_EQ(ggPieSegment(1, kRed, kBlack, kSolid, 1), 0);
    ASSERT_EQ(ggPieSegment(2, kGreen, kBlack, kSolid, 0), 0);
    ASSERT_EQ(ggPieSegment(3, kBlue, kBlack, kSolid, 0), 0);
    ASSERT_EQ(ggPieLabelType(0, 0, 0), 0);
    const test::Picture page = draw();
    // The tops, tilted by 30 degrees about the centre (500, 353): heights
    // shrink to sin 120 = 0.87 of theirs.
    EXPECT_EQ(pixel(page, 500 + 26 + 53, 353 + 23 + 46), kRedPixel) << "the exploded slice";
    EXPECT_EQ(pixel(page, 447, 399), kGreenPixel);
    EXPECT_EQ(pixel(page, 500, 288), kBluePixel);
    // The near wall hangs from the rim (353 - 130) by half the depth (35):
    // one colour across, not striped at every degree.
    const int row = PostScriptPage::row(210);
    int blue = 0, other = 0;
    for (int x = 450; x <= 550; ++x) {
        if (page.at(PostScriptPage::column(x), row) == kBluePixel)
            ++blue;
        else
            ++other;
    }
    EXPECT_GT(blue, 20 * other) << blue << " blue, " << other << " other pixels";
    EXPECT_EQ(pixel(page, 500, 170), kWhitePixel) << "below the wall";
}

}  // namespace
}  // namespace qor::render
