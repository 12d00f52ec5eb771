// Image-map regions and the map device: line format, rectangle detection,
// order of the regions and the label commands.
#include <gtest/gtest.h>

#include "graphic_devices.h"
#include "raster_fixture.h"

namespace qor::images {
namespace {

std::string text(const BufferedIOSource &out) {
    return {out.contents().begin(), out.contents().end()};
}

GraphicPtr shapeOf(const PointList &points) {
    return test::penShape<PenPolygon>(points, 1.0);
}

struct LineCase {
    const char *name;
    PointList points;
    std::string line;
    friend void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }
};

class MapLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(MapLine, IsWrittenAsExpected) {
    BufferedIOSource out;
    out.open(IOSource::Capabilities(IOSource::Capabilities::Write));
    LabeledGraphic(shapeOf(GetParam().points), "U").write(out);
    EXPECT_EQ(text(out), GetParam().line);
}

const LineCase kLineCases[] = {
    {"Square", {{10, 20}, {50, 20}, {50, 60}, {10, 60}}, "rect U 10,20 50,60\r\n"},
    {"SquareWithClosingPoint",
     {{10, 20}, {50, 20}, {50, 60}, {10, 60}, {10, 20}},
     "rect U 10,20 50,60\r\n"},
    {"SquareFromAnotherCorner", {{50, 60}, {10, 60}, {10, 20}, {50, 20}}, "rect U 10,20 50,60\r\n"},
    {"Triangle", {{0, 0}, {8, 0}, {4, 6}}, "poly U 0,0 8,0 4,6\r\n"},
    {"TwoPoints", {{3, 4}, {5, 6}}, "poly U 3,4 5,6\r\n"},
    {"SlantedQuadrilateral",
     {{0, 0}, {10, 1}, {10, 10}, {0, 10}},
     "poly U 0,0 10,1 10,10 0,10\r\n"},
    {"FlatFourPoints", {{0, 5}, {4, 5}, {8, 5}, {12, 5}}, "poly U 0,5 4,5 8,5 12,5\r\n"},
    {"LargeAndNegative", {{-3, 0}, {2147480000, 7}}, "poly U -3,0 2.14748e+09,7\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MapLine, ::testing::ValuesIn(kLineCases),
                         [](const auto &info) { return std::string(info.param.name); });

class MapDevice : public ::testing::Test {
  protected:
    std::string written() {
        BufferedIOSource out;
        out.open(IOSource::Capabilities(IOSource::Capabilities::Write));
        device_.write(out);
        return text(out);
    }
    void put(const PointList &points) { device_.execute(PutGraphicCommand(shapeOf(points))); }

    ImageMapDevice device_;
};

TEST_F(MapDevice, DefaultLineAlone) {
    device_.execute(DefaultLabelCommand("D"));
    EXPECT_EQ(written(), "default D\r\n");
}

TEST_F(MapDevice, NothingAtAllGivesAnEmptyFile) {
    put({{0, 0}, {1, 1}});
    EXPECT_EQ(written(), "");
}

TEST_F(MapDevice, RegionsAreWrittenLastFirstUnderTheirLabels) {
    device_.execute(DefaultLabelCommand("D"));
    device_.execute(SetLabelCommand("A"));
    put({{0, 0}, {1, 1}});
    device_.execute(SetLabelCommand("B"));  // replaces A without a clear
    put({{2, 2}, {3, 3}});
    device_.execute(ClearLabelCommand());
    put({{9, 9}, {8, 8}});  // painted, but no region
    device_.execute(SetLabelCommand("C"));
    put({{4, 4}, {5, 5}});
    EXPECT_EQ(device_.execute(SetBGColorCommand()), 0);
    EXPECT_EQ(written(), "default D\r\npoly C 4,4 5,5\r\npoly B 2,2 3,3\r\npoly A 0,0 1,1\r\n");
}

TEST(RasterDevice, IgnoresLabelAndBackgroundCommands) {
    GifImage image("unused.gif", GifVersion::Gif89a, false, -1, false, 2, 2, colors::white(), 256);
    RasterImageDevice device(image);
    EXPECT_EQ(device.execute(DefaultLabelCommand("D")), 0);
    EXPECT_EQ(device.execute(SetLabelCommand("L")), 0);
    EXPECT_EQ(device.execute(SetBGColorCommand()), 0);
    EXPECT_FALSE(image.isOpen());
}

}  // namespace
}  // namespace qor::images
