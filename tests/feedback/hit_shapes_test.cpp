// The hit shapes of image maps in pixels of the map file: bands around lines
// as wide as the tolerance, the line or the least width asks for, in the
// same pixels across and up; markers as circles or boxes; slices at whole
// degrees. None of them shows in the picture.
#include "render/hit_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "draw_session_support.h"
#include "export_fixture.h"
#include "qorimages/gif_decoding.h"
#include "render/drawing_layer.h"
#include "render/markers.h"
#include "render/render_state.h"

namespace qor::test {
namespace {

struct MapLine {
    std::string keyword, label;
    std::vector<std::pair<double, double>> points;
};

std::vector<MapLine> mapLines(const std::string &path) {
    std::vector<MapLine> lines;
    const std::string text = fileText(path);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        std::string line = text.substr(at, end - at);
        at = end == std::string::npos ? text.size() : end + 2;
        MapLine m;
        std::size_t space = line.find(' ');
        m.keyword = line.substr(0, space);
        std::size_t next = line.find(' ', space + 1);
        m.label = line.substr(space + 1, next - space - 1);
        while (next != std::string::npos) {
            const std::size_t after = line.find(' ', next + 1);
            double x = 0, y = 0;
            std::sscanf(line.substr(next + 1, after - next - 1).c_str(), "%lf,%lf", &x, &y);
            m.points.push_back({x, y});
            next = after;
        }
        lines.push_back(m);
    }
    return lines;
}

// A solid polyline primitive of width thousandths of the page.
void line(int number, int x0, int y0, int x1, int y1, int width = 0) {
    int xs[] = {x0, x1, -1}, ys[] = {y0, y1};
    ASSERT_EQ(ggPrimitive(number, Primitive::Polyline, 0, Colour::Blue, 0, 1, width, 1, xs, ys), 0);
}

class HitShapes : public ExportTest {};

TEST_F(HitShapes, LineBandsAreAsWideAcrossAsUp) {
    ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    line(1, 100, 500, 900, 500);
    line(2, 500, 100, 500, 900);
    line(3, 100, 200, 300, 300, 30);
    ASSERT_EQ(ggURLPrimitiveTag(1, -1, "line%pr"), 0);
    ASSERT_EQ(ggExportGIFImageMap(4, "bands"), 0);
    const std::vector<MapLine> lines = mapLines("bands.map");
    ASSERT_EQ(lines.size(), 3u);
    // Written last drawn first. The thin lines get the least band, five
    // thousandths to each side: 2 pixels of the 400 across, and of the 280
    // up (the page is 700 thousandths high).
    const MapLine &horizontal = lines[2], &vertical = lines[1], &wide = lines[0];
    ASSERT_EQ(horizontal.keyword, "rect");
    EXPECT_EQ(horizontal.label, "line1");
    EXPECT_NEAR(horizontal.points[0].first, pixelColumn(100), 1);
    EXPECT_NEAR(horizontal.points[1].first, pixelColumn(900), 1);
    EXPECT_NEAR(horizontal.points[1].second - horizontal.points[0].second, 4, 1);
    EXPECT_NEAR(horizontal.points[0].second, pixelRow(500) - 2, 1);
    ASSERT_EQ(vertical.keyword, "rect");
    EXPECT_NEAR(vertical.points[1].first - vertical.points[0].first, 4, 1);
    EXPECT_NEAR(vertical.points[0].first, pixelColumn(500) - 2, 1);
    // The wide slanted line: a quadrilateral around it, half its width (15
    // thousandths, 6 pixels) to each side of it.
    ASSERT_EQ(wide.keyword, "poly");
    ASSERT_EQ(wide.points.size(), 4u);
    const double dx = wide.points[3].first - wide.points[0].first;
    const double dy = wide.points[3].second - wide.points[0].second;
    EXPECT_NEAR(std::hypot(dx, dy), 12, 1.5);

    // Nothing of the bands shows: beside the thin line the picture is white.
    auto gif = images::test::decodeGifFile("bands.gif");
    ASSERT_TRUE(gif);
    const images::test::Rgb white{255, 255, 255}, blue{0, 0, 255};
    const int column = pixelColumn(300);
    int lineRow = -1;
    for (int row = pixelRow(500) - 2; row <= pixelRow(500) + 2; ++row)
        if (gif->color(column, row) == blue) lineRow = row;
    ASSERT_NE(lineRow, -1);
    EXPECT_EQ(gif->color(column, lineRow - 2), white);
    EXPECT_EQ(gif->color(column, lineRow + 2), white);
}

TEST_F(HitShapes, TheToleranceWidensTheBand) {
    ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    line(1, 100, 500, 900, 500);
    ASSERT_EQ(ggURLPrimitiveTag(1, 1, "u"), 0);
    ASSERT_EQ(ggURLTolerance(20), 0);  // 8 pixels to each side
    ASSERT_EQ(ggExportGIFImageMap(2, "tolerance"), 0);
    const std::vector<MapLine> lines = mapLines("tolerance.map");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].points[1].second - lines[0].points[0].second, 16, 1);
}

// ---- Markers and slices, named by a document pass of the test ----------------

int gMarkerType = 0;
int gMarkerSize = 0;
int hitsOfMarksAndSlices(core::Template &doc) {
    render::renderState().doc = &doc;
    render::resetDrawingLayer();
    render::setPage(1000, 700);
    render::setWindow(0, 1000, 0, 700);
    render::setViewport(0, 32767, 0, 32767);
    render::DrawnObject item;
    item.category = render::ObjectCategory::DataItem;
    item.chart = 1;
    item.dataSet = 1;
    render::setMarker(gMarkerType, Colour::Red, true);
    render::setMarkerSize(gMarkerSize);
    item.dataIndex = 1;
    render::markerHitArea(item, 500, 350);
    item.dataIndex = 2;
    render::markerHitArea(item, 1200, 350);  // outside the viewport: none
    render::DrawnObject slice;
    slice.category = render::ObjectCategory::PieSegment;
    slice.chart = 1;
    slice.pieSegment = 1;
    render::sliceHitArea(slice, 16384, 16384, 8192, 8192, 0, 90);
    slice.pieSegment = 2;
    render::sliceHitArea(slice, 16384, 16384, 8192, 8192, 90, 360);
    render::renderState().doc = nullptr;
    return 0;
}

struct Box {
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
};
Box boxOf(const MapLine &m) {
    Box b;
    for (const auto &[x, y] : m.points) {
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
    }
    return b;
}

class MarkerHits : public ExportTest {
  protected:
    std::vector<MapLine> draw(int type, int size) {
        gMarkerType = type;
        gMarkerSize = size;
        EXPECT_EQ(ggURLDataItemTag(1, 1, -1, "item%di"), 0);
        EXPECT_EQ(ggURLSegmentTag(1, -1, "slice%ps"), 0);
        EXPECT_EQ(ggDevice("imagemap", "marks"), 0);
        EXPECT_EQ(drawWith(&hitsOfMarksAndSlices), 0);
        return mapLines("marks.map");
    }
};

// A circle marker's area is its circle, another marker's its box, both of
// the marker's size in the same pixels across and up, centred at its point.
TEST_F(MarkerHits, CirclesAndBoxesOfTheMarkersSize) {
    // 2000 virtual units up are 17 pixels of the 280: 22936 device units
    // span the page's height.
    for (int type : {13, 1}) {
        SCOPED_TRACE(type);
        const std::vector<MapLine> lines = draw(type, 2000);
        ASSERT_EQ(lines.size(), 3u);  // the marker inside, two slices
        const MapLine &marker = lines[2];
        EXPECT_EQ(marker.label, "item1");
        EXPECT_EQ(marker.keyword, type == 13 ? "poly" : "rect");
        EXPECT_EQ(marker.points.size(), type == 13 ? 36u : 2u);
        const Box b = boxOf(marker);
        EXPECT_NEAR(b.x1 - b.x0, 17, 1.5);
        EXPECT_NEAR(b.y1 - b.y0, 17, 1.5);
        EXPECT_NEAR((b.x0 + b.x1) / 2, 200, 1);
        EXPECT_NEAR((b.y0 + b.y1) / 2, 140, 1);
    }
    // A marker of no size still has an area a pointer can hit.
    const Box tiny = boxOf(draw(1, 0)[2]);
    EXPECT_NEAR(tiny.x1 - tiny.x0, 4, 1);
}

// A slice: the centre and a point at every whole degree of its arc; a whole
// turn has no centre.
TEST_F(MarkerHits, SlicesAtWholeDegrees) {
    const std::vector<MapLine> lines = draw(1, 1000);
    ASSERT_EQ(lines.size(), 3u);
    const MapLine &quarter = lines[1], &turn = lines[0];
    EXPECT_EQ(quarter.label, "slice1");
    ASSERT_EQ(quarter.points.size(), 92u);
    EXPECT_NEAR(quarter.points[0].first, 200, 1);
    EXPECT_NEAR(quarter.points[0].second, 140, 1);
    EXPECT_NEAR(quarter.points[1].first, 300, 1);         // 0 degrees: 8192 of 32768 right
    EXPECT_NEAR(quarter.points[91].second, 140 - 70, 1);  // 90 degrees: up, 8192 of 32767 of 280
    EXPECT_EQ(turn.label, "slice2");
    EXPECT_EQ(turn.points.size(), 360u);  // 361 points, the last repeating the first
}

}  // namespace
}  // namespace qor::test
