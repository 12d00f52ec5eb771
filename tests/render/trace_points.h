// Reading a trace back: the box around the points it sends (moves, lines and
// polygon vertices) in the chart world of a 1000 x 700 page on the trace
// device, and the colours it selects.
#pragma once

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

namespace qor::test {

// The trace device fits a 1000 x 700 page with x over 0..32767 and y over
// 4915..27852.
inline constexpr double kTraceLowY = 4915, kTraceHighY = 27852, kTraceHighX = 32767;

struct WorldExtent {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    int points = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    double centreX() const { return (x0 + x1) / 2; }
    double centreY() const { return (y0 + y1) / 2; }
};

// The box of the points of the trace, in chart-world units.
inline WorldExtent worldExtent(const std::string &trace) {
    WorldExtent box;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string code;
        int x, y;
        words >> code;
        static const char *const kPointCodes[] = {"ms", "ps", "pe", "pb", "gm", "gs", "ge"};
        if (std::none_of(std::begin(kPointCodes), std::end(kPointCodes),
                         [&](const char *c) { return code == c; }) ||
            !(words >> x >> y))
            continue;
        const double wx = x * 1000.0 / kTraceHighX;
        const double wy = (y - kTraceLowY) * 700.0 / (kTraceHighY - kTraceLowY);
        box.x0 = std::min(box.x0, wx);
        box.x1 = std::max(box.x1, wx);
        box.y0 = std::min(box.y0, wy);
        box.y1 = std::max(box.y1, wy);
        ++box.points;
    }
    return box;
}

// The colour numbers of the lines of the trace with the code ("cc" line
// colour, "cf" fill colour), in order, without repeats in a row.
inline std::vector<int> traceColours(const std::string &trace, const std::string &code) {
    std::vector<int> colours;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string c;
        int colour;
        if (words >> c && c == code && words >> colour &&
            (colours.empty() || colours.back() != colour))
            colours.push_back(colour);
    }
    return colours;
}

}  // namespace qor::test
