// Image-map regions and the map device: line format, rectangle detection,
// order of the regions and the label commands.
#include <gtest/gtest.h>

#include "graphic_devices.h"
#include "html_image_map.h"
#include "raster_fixture.h"

namespace qor::images {
namespace {

// Feeds labelled shapes to the map writers and compares the resulting text character for
// character, line ends included. Shapes are pen polygons, written either one at a time through
// LabeledGraphic or collected by an ImageMapDevice from a sequence of commands. The output goes to
// a memory buffer that is opened for writing first and then turned into a string. The order of
// commands matters, because a shape becomes a region under the label in force when it is put.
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
    // Lets GoogleTest print the case by its name when it fails.
    friend void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }
};

class MapLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(MapLine, IsWrittenAsExpected) {
    BufferedIOSource out;
    out.open(IOSource::Capabilities(IOSource::Capabilities::Write));
    LabeledGraphic(shapeOf(GetParam().points), "U").write(out);
    EXPECT_EQ(text(out), GetParam().line);
}

// A rect line needs four corners with horizontal and vertical sides and some area; the starting
// corner and a repeated closing point make no difference, and the smallest and largest coordinates
// are written. Four points on the line y = 5 enclose nothing and stay a poly. Numbers carry six
// significant digits, so 2147480000 becomes 2.14748e+09.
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

// GoogleTest accepts only letters, digits and underscores in these names, which limits what the
// name field may hold.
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

    // GoogleTest builds a new fixture for each test, so no label or region carries over.
    ImageMapDevice device_;
};

TEST_F(MapDevice, DefaultLineAlone) {
    device_.execute(DefaultLabelCommand("D"));
    EXPECT_EQ(written(), "default D\r\n");
}

TEST_F(MapDevice, NothingAtAllGivesAnEmptyFile) {
    // Put with no label set, so it makes no region; without a default label either, no line is
    // left to write.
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
    // The background command returns 0 and leaves no trace in the text below.
    EXPECT_EQ(device_.execute(SetBGColorCommand()), 0);
    EXPECT_EQ(written(), "default D\r\npoly C 4,4 5,5\r\npoly B 2,2 3,3\r\npoly A 0,0 1,1\r\n");
}

// A label stays one word of its line: blanks and control characters are
// written as %XX, everything else as it is.
TEST(MapLabel, BlanksAndControlCharactersArePercentEncoded) {
    EXPECT_EQ(mapLabel("http://a/b c"), "http://a/b%20c");
    // Left as they are, the carriage return and line feed would end the line, and the rest of the
    // label would read as a rect entry of its own.
    EXPECT_EQ(mapLabel("a\r\nrect b\x7f\t"), "a%0D%0Arect%20b%7F%09");
    // The percent sign stays, so text that is already encoded is not encoded twice. The byte 0xE9
    // stays too, although it is negative where char is signed and would pass a plain test for
    // values below 0x20.
    EXPECT_EQ(mapLabel("q=\"x\"&<y>%41\xe9"), "q=\"x\"&<y>%41\xe9");
    BufferedIOSource out;
    out.open(IOSource::Capabilities(IOSource::Capabilities::Write));
    // Without points the line ends right after the label, with no trailing blank.
    writeMapLine(out, "default", "two words", {});
    EXPECT_EQ(text(out), "default two%20words\r\n");
}

TEST(HtmlMap, AreasInTheOrderOfTheMapFileWithEveryAttributeEscaped) {
    ImageMapDevice device;
    device.execute(DefaultLabelCommand("d&e"));
    device.execute(SetLabelCommand("first"));
    device.execute(PutGraphicCommand(shapeOf({{10, 20}, {50, 20}, {50, 60}, {10, 60}})));
    // Holds a blank and all the characters that HTML escapes. The blank becomes %20 as in the map
    // file, while the ampersand, quotes and angle brackets become entities.
    device.execute(SetLabelCommand("a b?x=\"1\"&y='<2>'"));
    device.execute(PutGraphicCommand(shapeOf({{0, 0}, {8, 0}, {4, 6}})));
    BufferedIOSource out;
    out.open(IOSource::Capabilities(IOSource::Capabilities::Write));
    // The name goes into src; the title serves as page title, alt text and map name, and usemap
    // must repeat that name after its # sign.
    writeHtmlMap(out, device, {"my \"chart\".gif", "my \"chart\"", 40, 30});
    EXPECT_EQ(text(out),
              "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"iso-8859-1\">\n"
              "<title>my &quot;chart&quot;</title>\n</head>\n<body>\n"
              "<img src=\"my &quot;chart&quot;.gif\" width=\"40\" height=\"30\" "
              "alt=\"my &quot;chart&quot;\" usemap=\"#my &quot;chart&quot;\">\n"
              "<map name=\"my &quot;chart&quot;\">\n"
              "<area shape=\"poly\" coords=\"0,0,8,0,4,6\" "
              "href=\"a%20b?x=&quot;1&quot;&amp;y=&#39;&lt;2&gt;&#39;\" "
              "title=\"a%20b?x=&quot;1&quot;&amp;y=&#39;&lt;2&gt;&#39;\" "
              "alt=\"a%20b?x=&quot;1&quot;&amp;y=&#39;&lt;2&gt;&#39;\">\n"
              "<area shape=\"rect\" coords=\"10,20,50,60\" href=\"first\" title=\"first\" "
              "alt=\"first\">\n"
              "<area shape=\"default\" href=\"d&amp;e\" title=\"d&amp;e\" alt=\"d&amp;e\">\n"
              "</map>\n</body>\n</html>\n");
}

TEST(RasterDevice, IgnoresLabelAndBackgroundCommands) {
    GifImage image("unused.gif", GifVersion::Gif89a, false, -1, false, 2, 2, colors::white(), 256);
    RasterImageDevice device(image);
    EXPECT_EQ(device.execute(DefaultLabelCommand("D")), 0);
    EXPECT_EQ(device.execute(SetLabelCommand("L")), 0);
    EXPECT_EQ(device.execute(SetBGColorCommand()), 0);
    // No InitCommand was run, and none of the three commands may open the file by itself.
    EXPECT_FALSE(image.isOpen());
}

}  // namespace
}  // namespace qor::images
