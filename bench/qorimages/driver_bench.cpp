// A whole chart picture through the driver functions, _Init to _Terminate:
// frame, grid, 24 bars with map regions, a legend and stroke text, written
// as a 1000 x 700 GIF89a and its image map.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "qordriver.h"

extern "C" {
// Every driver function takes the number of entries and a pointer to them, which lets point() and
// colour() accept any of them as a parameter. Calls without arguments pass 0 and nullptr.
void _Init(int32_t, const ArgEntry *);
void _Terminate(int32_t, const ArgEntry *);
void _BeginMap(int32_t, const ArgEntry *);
void _EndMap(int32_t, const ArgEntry *);
void _BeginPolyline(int32_t, const ArgEntry *);
void _MidPolyline(int32_t, const ArgEntry *);
void _EndPolyline(int32_t, const ArgEntry *);
void _BeginPolygon(int32_t, const ArgEntry *);
void _MidPolygon(int32_t, const ArgEntry *);
void _EndPolygon(int32_t, const ArgEntry *);
void _ChangeColor(int32_t, const ArgEntry *);
void _ChangeFillColor(int32_t, const ArgEntry *);
void _ChangeLinewidth(int32_t, const ArgEntry *);
}

namespace {

ArgEntry integer(int v) {
    return {QOR_ARG_INTEGER, v};
}
// The entry carries only the address of the string, so the characters must outlive the call that
// receives it.
ArgEntry text(const char *s) {
    return {QOR_ARG_STRING, reinterpret_cast<intptr_t>(s)};
}

// Caller units of a 1000-pixel-wide picture: 32.768 per pixel.
int units(int pixel) {
    // Multiplying first keeps the precision, and the division then truncates: 1 pixel gives 32
    // units, 3 give 98 and 1000 give 32768. With a 32-bit int the product overflows from 65536
    // pixels on.
    return pixel * 32768 / 1000;
}

void point(void (*f)(int32_t, const ArgEntry *), int x, int y) {
    ArgEntry e[] = {integer(units(x)), integer(units(y))};
    f(2, e);
}

void colour(void (*f)(int32_t, const ArgEntry *), int index, int r, int g, int b) {
    ArgEntry e[] = {integer(index), integer(r), integer(g), integer(b)};
    f(4, e);
}

// The list must not be empty, because points[0] is read at once. That first point is sent twice,
// with _BeginPolyline and again as the first _MidPolyline, while _EndPolyline carries no point.
void line(const std::vector<std::pair<int, int>> &points) {
    point(_BeginPolyline, points[0].first, points[0].second);
    for (const auto &p : points) point(_MidPolyline, p.first, p.second);
    _EndPolyline(0, nullptr);
}

// Unlike a polyline, a polygon begins without a point and its last corner travels with
// _EndPolygon. The first corner is not repeated.
void box(int left, int top, int right, int bottom) {
    _BeginPolygon(0, nullptr);
    point(_MidPolygon, left, top);
    point(_MidPolygon, right, top);
    point(_MidPolygon, right, bottom);
    point(_EndPolygon, left, bottom);
}

void drawChart(const std::string &output) {
    // The height, 700, comes before the width, 1000. The count given to _Init must match the 11
    // entries of this array.
    ArgEntry init[] = {text("gif89aim"),
                       text(output.c_str()),
                       integer(4),
                       integer(700),
                       integer(1000),
                       integer(0),
                       integer(1),
                       integer(1),
                       integer(0),
                       integer(-1),
                       text("http://example.org/")};
    _Init(11, init);
    colour(_ChangeColor, 1, 0, 0, 0);
    line({{80, 50}, {950, 50}, {950, 650}, {80, 650}, {80, 50}});
    colour(_ChangeColor, 2, 200, 200, 200);
    // Lines run from y = 110 to 590; the next step, 650, is the lower edge of the frame and is
    // left out.
    for (int y = 110; y < 650; y += 60) line({{80, y}, {950, y}});
    colour(_ChangeColor, 1, 0, 0, 0);
    static const char *kUrls[] = {"http://example.org/set1", "http://example.org/set2"};
    for (int bar = 0; bar < 24; ++bar) {
        int set = bar % 2;
        // Even bars use colour index 3 and odd bars index 4, in step with the two URLs.
        colour(_ChangeFillColor, 3 + set, set == 0 ? 200 : 30, 60, set == 0 ? 40 : 190);
        ArgEntry label[] = {text(kUrls[set]), integer(0)};
        // The box has to be drawn between _BeginMap and _EndMap to belong to this region.
        _BeginMap(2, label);
        int left = 100 + bar * 35;
        // The modulus varies the heights within the frame: bar 13 starts at 600 - 481 = 119, bar
        // 14 wraps to 600 - 18 = 582. Bars are 28 wide and 35 apart, and the last one ends at 933,
        // inside the right edge at 950.
        box(left, 600 - (bar * 37) % 500, left + 28, 649);
        _EndMap(0, nullptr);
    }
    // Stroke text: many short strokes, as the kernel's vector font sends them.
    ArgEntry thin[] = {integer(units(1))};
    _ChangeLinewidth(1, thin);
    // Five rows of 80 marks; the last starts at x = 890, y = 692 and reaches down to 698, just
    // inside the 700 rows.
    for (int glyph = 0; glyph < 400; ++glyph) {
        int x = 100 + (glyph % 80) * 10;
        int y = 660 + (glyph / 80) * 8;
        line({{x, y}, {x + 3, y + 6}, {x + 6, y}, {x + 2, y + 3}});
    }
    ArgEntry wide[] = {integer(units(3))};
    _ChangeLinewidth(1, wide);
    colour(_ChangeColor, 5, 220, 0, 0);
    std::vector<std::pair<int, int>> trend;
    for (int x = 100; x <= 930; x += 10) trend.push_back({x, 400 + (x * 7) % 90});
    line(trend);
    _Terminate(0, nullptr);
}

void BM_DriverChartPicture(benchmark::State &state) {
    // A writable array is needed, since mkdtemp replaces the X characters in place.
    char directory[] = "/tmp/qorimages-bench-XXXXXX";
    if (::mkdtemp(directory) == nullptr) {
        state.SkipWithError("no scratch directory");
        return;
    }
    // A base name without extension; the clean-up after the loop expects .gif and .map files
    // beside it.
    std::string output = std::string(directory) + "/chart";
    for (auto _ : state) drawChart(output);
    ::unlink((output + ".gif").c_str());
    ::unlink((output + ".map").c_str());
    ::rmdir(directory);
}
BENCHMARK(BM_DriverChartPicture)->Unit(benchmark::kMillisecond);

}  // namespace
