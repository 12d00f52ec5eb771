// Hot regions on the trace device made an image device: which objects get a
// region, with which URL and region mode, and what the region brackets.
#include <string>
#include <vector>

#include "core/process_context.h"
#include "draw_session_support.h"
#include "export_fixture.h"
#include "render/drawn_object.h"
#include "render/render_state.h"

namespace qor::test {
namespace {

using render::DrawnObject;
namespace Category = render::ObjectCategory;

// The lines of a trace file that begin with one of the codes.
std::vector<std::string> linesOf(const std::string &trace, std::vector<std::string> codes) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < trace.size()) {
        const std::size_t end = trace.find('\n', at);
        const std::string line = trace.substr(at, end - at);
        for (const std::string &code : codes)
            if (line.compare(0, code.size() + 1, code + " ") == 0 || line == code)
                out.push_back(line);
        at = end == std::string::npos ? trace.size() : end + 1;
    }
    return out;
}

class HotRegions : public ExportTest {
  protected:
    std::string drawTrace(const char *device) {
        EXPECT_EQ(ggDevice(device, "regions.trace"), 0);
        EXPECT_EQ(ggDraw(1), 0);
        return fileText("regions.trace");
    }
};

// Every tagged object of the free page gets its region, in drawing order;
// the untagged disc and text line get none. Objects that show no outline of
// their own (the unfilled rectangle, the lines, the text without a box) are
// regions for the map only (mode 1).
TEST_F(HotRegions, BracketTheTaggedObjectsOfAPage) {
    ASSERT_EQ(freePage(true), 0);
    EXPECT_EQ(linesOf(drawTrace("imagetrace"), {"MB"}),
              (std::vector<std::string>{
                  "MB http://qor.test/chart/1 1",  // a frame without colours
                  "MB http://qor.test/shape?n=1&chart=1 0",
                  "MB http://qor.test/shape?n=2&kind=\"triangle\" 0",
                  "MB http://qor.test/line number 3 1",
                  "MB http://qor.test/arc/4/9 1",
                  "MB http://qor.test/outline<5> 1",
                  "MB http://qor.test/title?line=1&type=12 1",
                  "MB http://qor.test/boxed's 0",
              }));
}

// The region holds the object's shapes: the polygon of a filled rectangle
// (four vertices and the closing one) lies between MB and ME, and nothing
// else does.
TEST_F(HotRegions, ARegionHoldsTheShapesOfItsObject) {
    ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    int xs[] = {100, 300, -1}, ys[] = {100, 400};
    ASSERT_EQ(ggPrimitive(1, Primitive::Rectangle, Colour::Green, Colour::Red, 47, 1, 0, 1, xs, ys),
              0);
    ASSERT_EQ(ggURLPrimitiveTag(1, 1, "u"), 0);
    const std::vector<std::string> lines =
        linesOf(drawTrace("imagetrace"), {"MB", "ME", "gb", "gs", "ge", "pb", "ps", "pe"});
    std::vector<std::string> codes;
    for (const std::string &line : lines) codes.push_back(line.substr(0, 2));
    EXPECT_EQ(codes, (std::vector<std::string>{"MB", "gb", "gs", "gs", "gs", "gs", "ge", "ME"}));
    EXPECT_EQ(lines[0], "MB u 0");
}

// On a device that makes no image map no region is begun and nothing of the
// map-only shapes is drawn; the tags stay for the next export.
TEST_F(HotRegions, OnlyImageDevicesGetRegions) {
    ASSERT_EQ(freePage(true), 0);
    const std::string plain = drawTrace("trace");
    EXPECT_TRUE(linesOf(plain, {"MB", "ME"}).empty()) << plain;
    EXPECT_EQ(JIsImage(), 0);
    EXPECT_EQ(linesOf(drawTrace("imagetrace"), {"MB"}).size(), 8u);
    EXPECT_EQ(JIsImage(), 1);
}

// ---- Every category, through the seam ----------------------------------------

// Objects named by a document pass of the test; the document is the one in
// drawing, as the renderer makes it.
std::vector<DrawnObject> gObjects;
int nameObjects(core::Template &doc) {
    render::renderState().doc = &doc;
    for (const DrawnObject &object : gObjects) {
        const render::ObjectScope scope(object);
    }
    render::renderState().doc = nullptr;
    return 0;
}

DrawnObject object(std::uint16_t category, int chart) {
    DrawnObject o;
    o.category = category;
    o.chart = chart;
    return o;
}

struct CategoryCase {
    const char *name;
    DrawnObject object;
    int (*tag)();
    const char *region;  // the MB line, or "" for none
};

void PrintTo(const CategoryCase &c, std::ostream *os) {
    *os << c.name;
}

DrawnObject dataItem(std::uint16_t category) {
    DrawnObject o = object(category, 1);
    o.dataSet = 2;
    o.dataIndex = 3;
    o.dataValue = 4.5F;
    return o;
}
DrawnObject tickLabel() {
    DrawnObject o = object(Category::TickLabel, 1);
    o.axis = 1;
    o.tickMark = 4;
    o.tickValue = 0.25F;
    return o;
}
DrawnObject numbered(std::uint16_t category, std::int32_t DrawnObject::*word, int n, int mode = 0) {
    DrawnObject o = object(category, 2);
    o.*word = n;
    o.regionMode = mode;
    return o;
}
DrawnObject axisTitle() {
    DrawnObject o = object(Category::AxisTitle, 1);
    o.axis = 2;
    o.regionMode = 1;
    return o;
}

const CategoryCase kCategories[] = {
    {"DataItem", dataItem(Category::DataItem),
     [] { return ggURLDataItemTag(1, 2, -1, "%ch/%ds/%di/%dv/%ty"); }, "MB 1/2/3/4.5/3 0"},
    {"DataItemOfAnotherSet", dataItem(Category::DataItem),
     [] { return ggURLDataItemTag(1, 3, -1, "x"); }, ""},
    {"DisplayedValue", dataItem(Category::DisplayedValue),
     [] { return ggURLDisplayValueTag(-1, -1, 3, "%ds/%di/%ty"); }, "MB 2/3/6 0"},
    {"DataItemTagIsNoDisplayedValueTag", dataItem(Category::DisplayedValue),
     [] { return ggURLDataItemTag(-1, -1, -1, "x"); }, ""},
    {"TickLabel", tickLabel(), [] { return ggURLTickmarkLabelTag(1, 1, 4, "%ax/%tm/%tv/%ty"); },
     "MB 1/4/0.25/13 0"},
    {"TickLabelOfAnotherAxis", tickLabel(), [] { return ggURLTickmarkLabelTag(1, 0, -1, "x"); },
     ""},
    {"AxisTitleMapOnly", axisTitle(), [] { return ggURLAxisTitleTag(1, 2, "t%ax/%ty"); },
     "MB t2/1 1"},
    {"LegendItem", numbered(Category::LegendItem, &DrawnObject::legendItem, 3),
     [] { return ggURLLegendItemTag(2, 3, "%ch/%lg/%ty"); }, "MB 2/3/7 0"},
    {"PieLabel", numbered(Category::PieLabel, &DrawnObject::pieSegment, 5),
     [] { return ggURLPieLabelTag(-1, 5, "%ps/%ty"); }, "MB 5/8 0"},
    {"PieSegment", numbered(Category::PieSegment, &DrawnObject::pieSegment, 5, 1),
     [] { return ggURLSegmentTag(-1, -1, "%ps/%ty"); }, "MB 5/10 1"},
    {"PieLabelTagIsNoSegmentTag", numbered(Category::PieSegment, &DrawnObject::pieSegment, 5),
     [] { return ggURLPieLabelTag(-1, -1, "x"); }, ""},
    {"Symbol", numbered(Category::Symbol, &DrawnObject::symbol, 7),
     [] { return ggURLSymbolTag(2, 7, "%sy/%ty"); }, "MB 7/11 0"},
    {"DataSpace", object(Category::DataSpace, 1), [] { return ggURLDataspaceTag(1, "%ty"); },
     "MB 4 0"},
    {"AllTagMatchesAnyCategory", numbered(Category::Primitive, &DrawnObject::primitive, 9),
     [] { return ggURLAllTag(2, "%pr/%ty/%sy"); }, "MB 9/9/-1 0"},
    {"AllTagOfAnotherChart", numbered(Category::Primitive, &DrawnObject::primitive, 9),
     [] { return ggURLAllTag(1, "x"); }, ""},
    {"NoBitCountsAsDataItem", dataItem(0x1000), [] { return ggURLDataItemTag(-1, -1, -1, "%ty"); },
     "MB 3 0"},
};

class Categories : public ExportTest, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(Categories, FindTheirTagsByTheirKeys) {
    const CategoryCase &c = GetParam();
    ASSERT_EQ(c.tag(), 0);
    gObjects = {c.object};
    ASSERT_EQ(ggDevice("imagetrace", "category.trace"), 0);
    ASSERT_EQ(drawWith(&nameObjects), 0);
    const std::vector<std::string> regions = linesOf(fileText("category.trace"), {"MB", "ME"});
    if (c.region[0] == '\0')
        EXPECT_TRUE(regions.empty());
    else
        EXPECT_EQ(regions, (std::vector<std::string>{c.region, "ME"}));
}

INSTANTIATE_TEST_SUITE_P(Seam, Categories, ::testing::ValuesIn(kCategories), CaseName());

// The chart frame names the chart of every category, so that an object
// named without its chart belongs to the chart drawn.
TEST_F(HotRegions, TheChartFrameSetsTheChartOfEveryCategory) {
    ASSERT_EQ(ggURLAllTag(-1, "%ch/%ty"), 0);
    DrawnObject withoutChart = object(Category::LegendItem, render::kNoIdentity);
    gObjects = {object(Category::Chart, 3), withoutChart, object(Category::Chart, 4), withoutChart};
    ASSERT_EQ(ggDevice("imagetrace", "charts.trace"), 0);
    ASSERT_EQ(drawWith(&nameObjects), 0);
    EXPECT_EQ(linesOf(fileText("charts.trace"), {"MB"}),
              (std::vector<std::string>{"MB 3/2 0", "MB 3/7 0", "MB 4/2 0", "MB 4/7 0"}));
}

}  // namespace
}  // namespace qor::test
