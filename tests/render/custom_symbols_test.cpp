// Custom symbols drawn from symbol-library files on the trace device: the
// box the symbol's extent is mapped onto, its elements, colours and widths,
// the interpretation state that runs on from symbol to symbol, the search
// for the library and the libraries that are refused. The page is
// 1000 x 700 thousandths, fitted into the trace device's square viewport:
// x runs 0..32767 and y 4915..27852.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "object_trace.h"
#include "qor32.h"
#include "render_trace.h"
#include "symbol_library_fixture.h"
#include "trace_points.h"

namespace qor::render {
namespace {

using test::CaseName;
using test::element;
using test::elementBytes;
using test::FixtureSymbol;
using test::interior;
using test::symbolLibrary;
using test::traceColours;
using test::vdcExtent;
using test::worldExtent;
using test::writeFile;

constexpr int kSolid = 1, kHollow = 0;

// A filled rectangle over the whole extent, in fill colour index.
std::string filledExtent(int x0, int y0, int x1, int y1, int index = 5) {
    return vdcExtent(x0, y0, x1, y1) + interior(kSolid) + test::fillColour(index) +
           element(4, 11, {x0, y0, x1, y1});
}

class CustomSymbols : public test::RenderTraceTest {
  protected:
    void SetUp() override {
        RenderTraceTest::SetUp();
        ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    }
    // Custom symbol number of symbol name from library at (x, y) of size.
    static void place(int number, const char *library, const char *name, int x = 100, int y = 100,
                      int size = 100) {
        ASSERT_EQ(ggSymbolCustom(number, library, name, x, y, size, 0), 0);
    }
};

// An extent of 200 x 100 at size 100 on a 1000 x 700 page: the longer side
// is 100 x min(W, H) / 1000 = 70, so the box is 70 x 35 from the symbol's
// position (100, 70 in the chart world). The triangle's points reach the
// box's corners.
TEST_F(CustomSymbols, TheExtentIsMappedOntoABoxOfItsAspect) {
    writeFile(
        "fix.qsf",
        symbolLibrary({{"wide", vdcExtent(0, 0, 200, 100) + interior(kSolid) + test::fillColour(5) +
                                    element(4, 7, {0, 0, 200, 0, 200, 100})}}));
    place(1, "fix", "wide");
    EXPECT_EQ(drawTrace(), test::traceOf({
                               "cc 0 0 0 0",
                               "l 0",
                               "ce 0",
                               "ct 1",
                               "cf 1 255 0 0",
                               "cn 0",
                               "pu",
                               "gm 3276 7208",
                               "pd",
                               "gb 3",
                               "gs 3276 7208",
                               "gs 5570 7208",
                               "gs 5570 8356",
                               "ge 3276 7208",
                           }));
}

struct BoxCase {
    std::string name;
    int extent[4];
    int x, y, size;
    double x0, y0, x1, y1;  // the box in the chart world
};

void PrintTo(const BoxCase &c, std::ostream *os) {
    *os << c.name;
}

class SymbolBoxes : public CustomSymbols, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(SymbolBoxes, KeepTheAspectAndStopAtThePageEdge) {
    const BoxCase &c = GetParam();
    writeFile(
        "fix.qsf",
        symbolLibrary({{"s", filledExtent(c.extent[0], c.extent[1], c.extent[2], c.extent[3])}}));
    place(1, "fix", "s", c.x, c.y, c.size);
    const test::WorldExtent box = worldExtent(drawTrace());
    EXPECT_NEAR(box.x0, c.x0, 0.1);
    EXPECT_NEAR(box.y0, c.y0, 0.1);
    EXPECT_NEAR(box.x1, c.x1, 0.1);
    EXPECT_NEAR(box.y1, c.y1, 0.1);
}

// Positions are thousandths of the page: y 100 is 70 in the chart world.
const BoxCase kBoxes[] = {
    {"Wide", {0, 0, 200, 100}, 100, 100, 100, 100, 70, 170, 105},
    {"Tall", {0, 0, 100, 200}, 100, 100, 100, 100, 70, 135, 140},
    {"AroundTheOrigin", {-50, -50, 50, 50}, 500, 500, 200, 500, 350, 640, 490},
    {"ReversedCorners", {100, 100, 0, 0}, 500, 500, 200, 500, 350, 640, 490},
    {"CutAtTheRightEdge", {0, 0, 100, 100}, 950, 100, 200, 950, 70, 1000, 210},
    {"CutAtTheTop", {0, 0, 100, 100}, 100, 950, 200, 100, 665, 240, 700},
};
INSTANTIATE_TEST_SUITE_P(Extents, SymbolBoxes, ::testing::ValuesIn(kBoxes), CaseName());

// The trace device with six hardware line styles and 100 line widths, so
// that dashes and widths show in the trace ("l" and "cw").
std::string styledTraceGrafcap() {
    std::ifstream in(QOR_TEST_DATA_DIR "/../../data/grafcap", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string grafcap = all.str();
    const std::string head = "trace|trace of every device operation:\\\n";
    const std::size_t at = grafcap.find(head);
    const std::size_t end = grafcap.find("\n\n", at);
    if (at == std::string::npos || end == std::string::npos) return grafcap;
    std::string entry = grafcap.substr(at, end - at + 1);
    entry.replace(0, head.size(),
                  "tracestyles|the trace with line styles and widths:\\\n"
                  "\t:ls#6:lw#100:\\\n");
    return grafcap + "\n" + entry;
}

// A polyline in the line colour, dash (type - 1: hardware style 2) and
// width (value x k / dx: 100 x 70 / 100 = 70 thousandths, 6 of the device's
// 100 steps over the width limit of 100 thousandths); a hollow rectangle as a closed outline in the
// edge attributes; a filled one whose edge is invisible outlined in its fill
// colour with no width; a circle as the polygon of its whole degrees.
TEST_F(CustomSymbols, ElementsDrawWithTheirAttributes) {
    writeFile("styled.grafcap", styledTraceGrafcap());
    const test::ScopedEnv grafcap("GRAFCAP", "styled.grafcap");
    writeFile("fix.qsf",
              symbolLibrary(
                  {{"lines", vdcExtent(0, 0, 100, 100) + element(5, 2, {3}) + element(5, 3, {100}) +
                                 test::lineColour(4) + element(4, 1, {0, 0, 100, 100}) +
                                 interior(kHollow) + test::edgeColour(3) + element(5, 27, {2}) +
                                 element(5, 28, {50}) + element(4, 11, {10, 10, 90, 90})},
                   {"filled", vdcExtent(0, 0, 100, 100) + interior(kSolid) + test::fillColour(3) +
                                  element(5, 30, {0}) + element(4, 11, {0, 0, 100, 50})},
                   {"circle", vdcExtent(0, 0, 100, 100) + interior(kSolid) + test::fillColour(5) +
                                  element(5, 30, {1}) + element(4, 12, {50, 50, 50})}}));
    const auto draw = [](const char *name) {
        ggRemove(2, 1, 0, 0, 0);
        EXPECT_EQ(ggSymbolCustom(1, "fix", name, 100, 100, 100, 0), 0);
        EXPECT_EQ(ggDevice("tracestyles", "styled.trace"), 0);
        EXPECT_EQ(ggDraw(1), 0);
        std::ifstream in("styled.trace", std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    };
    const std::string lines = draw("lines");
    EXPECT_NE(lines.find("cc 4 0 0 255\nl 2\ncw 6\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("pb 3276 7208 2\nps 5570 9502\n"), std::string::npos) << lines;
    // The outline: dash 1, width 50 x 70 / 100 = 35 thousandths.
    EXPECT_NE(lines.find("cc 2 0 255 0\nl 1\ncw 3\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("pb 3505 7437 5\n"), std::string::npos) << lines;

    const std::string filled = draw("filled");
    EXPECT_EQ(traceColours(filled, "cc"), std::vector<int>{2});
    EXPECT_EQ(traceColours(filled, "cf"), std::vector<int>{2});
    EXPECT_NE(filled.find("cw 0\n"), std::string::npos) << filled;
    EXPECT_NEAR(worldExtent(filled).height(), 35, 0.1);

    const std::string circle = draw("circle");
    const test::WorldExtent disc = worldExtent(circle);
    EXPECT_NEAR(disc.width(), 70, 0.2);
    EXPECT_NEAR(disc.height(), 70, 0.2);
    EXPECT_NE(circle.find("gb 360\n"), std::string::npos) << "360 whole degrees";
}

struct ColourCase {
    std::string name;
    std::string elements;  // set before a filled rectangle
    int fill;              // the document colour it is filled in
};

void PrintTo(const ColourCase &c, std::ostream *os) {
    *os << c.name;
}

class SymbolColours : public CustomSymbols, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(SymbolColours, MapOntoDocumentColours) {
    writeFile("fix.qsf",
              symbolLibrary({{"s", vdcExtent(0, 0, 10, 10) + interior(kSolid) +
                                       GetParam().elements + element(4, 11, {0, 0, 10, 10})}}));
    place(1, "fix", "s");
    EXPECT_EQ(traceColours(drawTrace(), "cf"), std::vector<int>{GetParam().fill});
}

const std::string kDirect = element(2, 2, {1});
const std::string kFullScale = element(1, 10, {0, 0, 0, 65535, 65535, 65535});
const ColourCase kColours[] = {
    {"IndexedThroughTheDefaultTable", test::fillColour(6), 3},
    {"IndexModuloSixteen", test::fillColour(16 + 5), 1},
    {"DirectRedAtItsMaximum", kFullScale + kDirect + element(5, 23, {65535, 0, 0}), 1},
    {"DirectLevelsOfAScaleOf255",
     element(1, 10, {0, 0, 0, 255, 255, 255}) + kDirect + element(5, 23, {130, 64, 255}), 14},
    {"DirectWithoutAnExtentCountsTo65535", kDirect + element(5, 23, {65535, 65535, 0}), 3},
    {"ColourTableEntries",
     kFullScale + element(5, 34, {14, 0, 0, 65535, 65535, 65535, 65535}) + test::fillColour(15), 7},
    {"ColourTableStopsAtSixteenEntries",
     kFullScale + element(5, 34, {15, 0, 0, 65535, 65535, 0, 0}) + test::fillColour(0), 0},
};
INSTANTIATE_TEST_SUITE_P(Colours, SymbolColours, ::testing::ValuesIn(kColours), CaseName());

// What a symbol sets stays set for the next symbol of the library in the
// same draw, also when it is reached by another spelling of the library's
// name; the next draw starts again from the initial state.
TEST_F(CustomSymbols, AttributesRunOnFromSymbolToSymbolWithinADraw) {
    writeFile("fix.qsf",
              symbolLibrary({{"red", filledExtent(0, 0, 10, 10, 5)},
                             {"bare", vdcExtent(0, 0, 10, 10) + element(4, 11, {0, 0, 10, 10})}}));
    place(1, "fix", "red");
    place(2, "fix.qsf", "bare", 500, 500);
    const std::string both = drawTrace();
    EXPECT_EQ(traceColours(both, "cf"), std::vector<int>{1});
    EXPECT_EQ(both.find("ps "), std::string::npos) << "the second is filled too: " << both;

    ASSERT_EQ(ggRemove(2, 1, 0, 0, 0), 0);
    const std::string alone = drawTrace();
    EXPECT_TRUE(traceColours(alone, "cf").empty()) << alone;
    EXPECT_NE(alone.find("ps "), std::string::npos) << "hollow: an outline " << alone;
}

// The library is read by every draw: a file changed between two draws is
// drawn as it is now.
TEST_F(CustomSymbols, EachDrawReadsTheLibraryAgain) {
    writeFile("fix.qsf", symbolLibrary({{"s", filledExtent(0, 0, 10, 10, 5)}}));
    place(1, "fix", "s");
    EXPECT_EQ(traceColours(drawTrace(), "cf"), std::vector<int>{1});
    writeFile("fix.qsf", symbolLibrary({{"s", filledExtent(0, 0, 10, 10, 3)}}));
    EXPECT_EQ(traceColours(drawTrace(), "cf"), std::vector<int>{2});
}

// Two entries of one name: the later one is drawn.
TEST_F(CustomSymbols, TheLaterOfTwoEntriesWins) {
    writeFile("fix.qsf", symbolLibrary({{"s", filledExtent(0, 0, 10, 10, 5)},
                                        {"s", filledExtent(0, 0, 10, 10, 3)}}));
    place(1, "fix", "s");
    EXPECT_EQ(traceColours(drawTrace(), "cf"), std::vector<int>{2});
}

// Where a library is found: the name as given (with ".qsf" added unless it
// ends with exactly that), along GPATH, in the installation directory and
// then its fonts directory; a file there that is not a library ends the
// search. Each case draws a red square from the library it should find;
// libraries elsewhere would draw in other colours.
TEST_F(CustomSymbols, LibrariesAreFoundByTheSearchRules) {
    const std::string red = symbolLibrary({{"s", filledExtent(0, 0, 10, 10, 5)}});
    const std::string green = symbolLibrary({{"s", filledExtent(0, 0, 10, 10, 3)}});
    for (const char *dir : {"here", "along", "kvt", "kvt/fonts", "second"})
        ASSERT_EQ(::mkdir(dir, 0777), 0) << dir;
    const test::ScopedEnv gpath("GPATH", "second:along");
    const test::ScopedEnv kvt("KVT", "kvt");
    struct Case {
        const char *what;
        std::vector<std::pair<std::string, std::string>> files;
        const char *library;
        int fill;  // -1: nothing drawn
    } cases[] = {
        {"as given with the extension added", {{"here/a.qsf", red}}, "here/a", 1},
        {"as given with its extension", {{"here/a.qsf", red}}, "here/a.qsf", 1},
        {"an upper-case extension is not the extension",
         {{"here/a.QSF", green}, {"here/a.QSF.qsf", red}},
         "here/a.QSF",
         1},
        {"a name too short to have the extension", {{".qsf.qsf", red}}, ".qsf", 1},
        {"along GPATH", {{"along/b.qsf", red}}, "b", 1},
        {"a file that is no library is passed over",
         {{"c.qsf", "not a library"}, {"kvt/c.qsf", red}},
         "c",
         1},
        {"in the installation directory", {{"kvt/d.qsf", red}, {"kvt/fonts/d.qsf", green}}, "d", 1},
        {"in its fonts directory", {{"kvt/fonts/e.qsf", red}}, "e", 1},
        {"no library there ends the search",
         {{"kvt/f.qsf", "QSX\n"}, {"kvt/fonts/f.qsf", green}},
         "f",
         -1},
        {"nowhere", {}, "g", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto &[path, contents] : c.files) writeFile(path, contents);
        ggRemove(2, 1, 0, 0, 0);
        place(1, c.library, "s");
        const std::vector<int> fills = traceColours(drawTrace(), "cf");
        EXPECT_EQ(fills.empty() ? -1 : fills.front(), c.fill);
    }
}

// Libraries and entries that cannot be drawn draw nothing and read nothing
// beyond their bounds; what a symbol's data holds before it breaks off is
// drawn.
TEST_F(CustomSymbols, BrokenLibrariesAndEntriesDrawNothingBeyondTheirData) {
    const std::string square = filledExtent(0, 0, 10, 10, 5);
    const std::string good = symbolLibrary({{"s", square}});
    const std::string longName(300, 'n');
    const std::string entryEnd = "\n0\n0\n" + std::string(1, '\0');
    struct Case {
        const char *what;
        std::string contents;
        std::string symbol;
        bool drawn;
    } cases[] = {
        {"the whole library", good, "s", true},
        {"a name the library does not hold", good, "t", false},
        {"an empty file", "", "s", false},
        {"a header line without QSF", "QXF1\n" + good.substr(5), "s", false},
        {"a directory cut inside an entry", "QSF1\n\x12s\nqor\n0\n", "s", false},
        {"a whole entry before one cut short: where the data begins is unknown",
         "QSF1\n\x12s\nqor\n0\n" + std::to_string(square.size()) + "\n0\n0\n\x12t\nqor\n" +
             std::string(1, '\0') + square,
         "s", false},
        {"a directory entry with a word for a number", "QSF1\n\x12s\nqor\nzero\n10\n0\n0\n", "s",
         false},
        {"an offset before the data",
         "QSF1\n\x12s\nqor\n-4\n" + std::to_string(square.size()) + entryEnd + square, "s", false},
        {"an offset after the data", "QSF1\n\x12s\nqor\n5000\n10" + entryEnd + square, "s", false},
        {"a length past the end of the file", "QSF1\n\x12s\nqor\n0\n999" + entryEnd + square, "s",
         true},
        {"an overlong name", symbolLibrary({{longName, square}}), longName, false},
        {"an overlong name cut to the kept length", symbolLibrary({{longName, square}}),
         longName.substr(0, 255), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("fix.qsf", c.contents);
        ggRemove(2, 1, 0, 0, 0);
        place(1, "fix", c.symbol.c_str());
        EXPECT_EQ(traceColours(drawTrace(), "cf") == std::vector<int>{1}, c.drawn);
    }
}

// A symbol's length ends its elements: an element that runs past it is not
// drawn, even though the bytes of the next symbol would complete it, and
// the next symbol is drawn whole.
TEST_F(CustomSymbols, AnElementRunningPastItsSymbolIsNotDrawn) {
    const std::string first = vdcExtent(0, 0, 10, 10) + interior(kSolid) + test::fillColour(5);
    const std::string rectangle = element(4, 11, {0, 0, 10, 10});
    const std::string second = filledExtent(0, 0, 10, 10, 3);
    // The first symbol's entry covers its attributes and half its rectangle.
    const std::string data = first + rectangle + second;
    const std::string library =
        "QSF1\n\x12one\nqor\n0\n" + std::to_string(first.size() + rectangle.size() / 2) +
        "\n0\n0\n\x12two\nqor\n" + std::to_string(first.size() + rectangle.size()) + "\n" +
        std::to_string(second.size()) + "\n0\n0\n" + std::string(1, '\0') + data;
    writeFile("fix.qsf", library);
    place(1, "fix", "one");
    EXPECT_TRUE(traceColours(drawTrace(), "cf").empty());
    place(2, "fix", "two", 500, 500);
    EXPECT_EQ(traceColours(drawTrace(), "cf"), std::vector<int>{2});
}

// Elements the symbols do not draw with are passed by their lengths, short
// and long forms and odd lengths with their pad byte; drawing elements
// before any extent, and an extent of no size, draw nothing.
TEST_F(CustomSymbols, OtherElementsArePassedByTheirLength) {
    const std::string text = elementBytes(4, 4 + 32, std::string(40, 'x'));  // id 36: not drawn
    const std::string odd = elementBytes(0, 3, "abc");
    const std::string early = interior(kSolid) + test::fillColour(3) + element(4, 11, {0, 0, 5, 5});
    writeFile("fix.qsf",
              symbolLibrary({{"s", early + odd + text + filledExtent(0, 0, 10, 10, 5)},
                             {"flat", vdcExtent(5, 5, 5, 5) + element(4, 11, {0, 0, 10, 10})}}));
    place(1, "fix", "s");
    EXPECT_EQ(traceColours(drawTrace(), "cf"), std::vector<int>{1});
    ggRemove(2, 1, 0, 0, 0);
    place(1, "fix", "flat");
    EXPECT_EQ(worldExtent(drawTrace()).points, 0);
}

// The picture as Ghostscript renders the PostScript: a red square from a
// library and the filled square of the symbol font, each in its colour at
// its centre, the page white beside them.
TEST_F(CustomSymbols, SymbolsShowInThePictureGhostscriptRenders) {
    using test::PostScriptPage;
    writeFile("fix.qsf", symbolLibrary({{"s", filledExtent(0, 0, 10, 10, 5)}}));
    place(1, "fix", "s", 300, 300, 200);
    ASSERT_EQ(ggSymbol(2, 61, 4, 3, 700, 500, 150, 0, 0), 0);
    ASSERT_EQ(ggDevice("ps", "symbols.ps"), 0);
    ASSERT_EQ(ggDraw(1), 0);
    const test::Picture picture = test::renderPostScript("./symbols.ps");
    ASSERT_FALSE(picture.pixels.empty());
    // The library's square: from (300, 212) with sides of 200 x 707 / 1000.
    const int side = 200 * PostScriptPage::kHeight / 1000;
    const int cx = 300 + side / 2, cy = 212 + side / 2;
    EXPECT_EQ(picture.at(PostScriptPage::column(cx), PostScriptPage::row(cy)),
              (test::Rgb{255, 0, 0}));
    EXPECT_EQ(picture.at(PostScriptPage::column(700), PostScriptPage::row(353)),
              (test::Rgb{0, 0, 255}));
    EXPECT_EQ(picture.at(PostScriptPage::column(100), PostScriptPage::row(600)),
              (test::Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace qor::render
