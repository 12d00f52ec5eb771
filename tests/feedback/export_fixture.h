// Exports for the tests of URL tags and image maps: the shipped grafcap with
// the image driver of the build tree and a trace device that counts as an
// image device, a scratch directory per test, and a free page of primitives
// and text lines whose objects are tagged one by one.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "test_support.h"

namespace qor::test {

inline std::string fileText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

inline bool fileExists(const std::string &path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// The shipped devices, the image driver named by its path in the build tree
// (a test program is not libqor32, beside which the library would find it),
// and "imagetrace": the trace device as an image device of kind 4.
inline std::string exportGrafcap() {
    std::string grafcap = fileText(QOR_SHIPPED_GRAFCAP);
    const std::string bare = "fi=@qorimages:";
    const std::size_t at = grafcap.find(bare);
    if (at == std::string::npos) {
        ADD_FAILURE() << "the shipped grafcap binds no image driver";
        return grafcap;
    }
    grafcap.replace(at, bare.size(), "fi=@" QOR_BUILD_DIR "/lib/qorimages:");
    return grafcap + "imagetrace|the trace as an image device:\\\n\t:IT#4:sd=trace:\n";
}

class ExportTest : public SessionTest {
  protected:
    void SetUp() override {
        writeFile("grafcap", exportGrafcap());
        SessionTest::SetUp();
    }

  private:
    ScratchDirectory directory_;
    ScopedEnv grafcap_{"GRAFCAP", "grafcap"};
};

// Colours of the built-in palette.
namespace Colour {
enum : int { Red = 1, Green = 2, Yellow = 3, Blue = 4, Black = 8, LightCyan = 15 };
}

namespace Primitive {
enum : int { Rectangle = 1, Polyline = 2, Polygon = 3, Circle = 4, Arc = 5 };
}

// A free page: a filled rectangle (1), a triangle (2), a polyline (3), an
// arc (4), an unfilled rectangle (5), a disc (6) and the text lines 1 (the
// title), 2 (boxed) and 3, all in chart 1. Tagged: primitives 1 to 5, text
// lines 1 and 2, with URLs that hold a blank, quotes and angle brackets;
// with frameAndDefault also the chart and a default URL. Primitive 6 and
// text line 3 have no tag and no region.
inline int freePage(bool frameAndDefault) {
    constexpr int kSolid = 47, kSolidLine = 1, kLayer = 1;
    int r = ggChartType(5, 0, 1, 0);
    int x1[] = {100, 300, -1}, y1[] = {100, 400};
    int x2[] = {500, 700, 600, -1}, y2[] = {100, 100, 400};
    int x3[] = {100, 900, -1}, y3[] = {600, 650};
    int x4[] = {700, 800, 900, -1}, y4[] = {250, 400, 250};
    int x5[] = {350, 450, -1}, y5[] = {450, 550};
    int x6[] = {850, 900, -1}, y6[] = {800, 800};
    struct {
        int number, type, fill, line;
        int *xs, *ys;
    } primitives[] = {
        {1, Primitive::Rectangle, Colour::Green, Colour::Red, x1, y1},
        {2, Primitive::Polygon, Colour::Yellow, Colour::Red, x2, y2},
        {3, Primitive::Polyline, 0, Colour::Blue, x3, y3},
        {4, Primitive::Arc, 0, Colour::Blue, x4, y4},
        {5, Primitive::Rectangle, 0, Colour::Black, x5, y5},
        {6, Primitive::Circle, Colour::Blue, Colour::Blue, x6, y6},
    };
    for (const auto &p : primitives)
        if (r == 0)
            r = ggPrimitive(p.number, p.type, p.fill, p.line, kSolid, kSolidLine, 0, kLayer, p.xs,
                            p.ys);
    if (r == 0) r = ggTextSize(40);
    if (r == 0) r = ggTextLine(1, "Tagged title", 500, 920);
    if (r == 0) r = ggTextBox(Colour::Yellow, Colour::Red, 2);
    if (r == 0) r = ggTextLine(2, "Boxed", 200, 800);
    if (r == 0) r = ggTextBox(0, 0, 0);
    if (r == 0) r = ggTextLine(3, "Untagged", 500, 780);
    const char *const urls[] = {"http://qor.test/shape?n=%pr&chart=%ch",
                                "http://qor.test/shape?n=%pr&kind=\"triangle\"",
                                "http://qor.test/line number %pr", "http://qor.test/arc/%pr/%ty",
                                "http://qor.test/outline<%pr>"};
    for (int n = 1; n <= 5 && r == 0; ++n) r = ggURLPrimitiveTag(1, n, urls[n - 1]);
    if (r == 0) r = ggURLTextTag(1, 1, "http://qor.test/title?line=%tx&type=%ty");
    if (r == 0) r = ggURLTextTag(-1, 2, "http://qor.test/boxed's");
    if (frameAndDefault && r == 0) r = ggURLChartTag(1, "http://qor.test/chart/%ch");
    if (frameAndDefault && r == 0) r = ggURLDefaultTag("http://qor.test/elsewhere?100%%");
    return r;
}

// The pixel of a page point (thousandths across and up) in the default
// 400 x 280 picture, which the 10:7 page fills.
inline int pixelColumn(int x) {
    return x * 400 / 1000;
}
inline int pixelRow(int y) {
    return 279 - y * 280 / 1000;
}

}  // namespace qor::test
