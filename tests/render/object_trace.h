// A draw on the trace device read back as shapes, each with the chart object
// it was drawn in. An observer of the drawn objects opens a device region
// named after each object (JimBeg: MB "segment:3 0" ... ME), so the trace
// shows where every object's drawing begins and ends; the shapes between
// are the object's. Pictures rendered by Ghostscript are read back as
// pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "picture_support.h"
#include "qor32.h"
#include "render/drawn_object.h"
#include "render_trace.h"

namespace qor::test {

// Names pie segments, pie labels and legend items by their numbers; every
// object gets a region, so an object that only shows in image maps draws
// its outline too.
class RegionNamingObserver final : public render::ObjectObserver {
  public:
    static std::string nameOf(const render::DrawnObject &o) {
        namespace C = render::ObjectCategory;
        switch (o.category) {
            case C::PieSegment:
                return "segment:" + std::to_string(o.pieSegment);
            case C::PieLabel:
                return "label:" + std::to_string(o.pieSegment);
            case C::LegendItem:
                return "legend:" + std::to_string(o.legendItem);
            default:
                return "other";
        }
    }
    bool begin(const render::DrawnObject &o) override {
        JimBeg(nameOf(o).c_str(), o.regionMode, 0);
        return true;
    }
    void end(const render::DrawnObject &) override { JimEnd(1); }
};

struct TracePoint {
    int x, y;
    bool operator==(const TracePoint &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const TracePoint &p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

// A polygon (gb ... ge) or a polyline (pb ... pe) with the colours it was
// drawn in, the object whose region it lies in ("" outside any) and that
// region's mode (1: for the image map only).
struct TraceShape {
    bool polygon = false;
    int lineColour = 0, fillColour = 0;
    std::vector<TracePoint> points;
    std::string object;
    int regionMode = 0;
};

inline std::vector<TraceShape> traceShapes(const std::string &trace) {
    std::vector<TraceShape> shapes;
    std::istringstream in(trace);
    std::string line, object;
    int lineColour = 0, fillColour = 0, mode = 0;
    bool open = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string code;
        words >> code;
        TracePoint p{0, 0};
        if (code == "cc") {
            words >> lineColour;
        } else if (code == "cf") {
            words >> fillColour;
        } else if (code == "MB") {
            words >> object >> mode;
        } else if (code == "ME") {
            object.clear();
            mode = 0;
        } else if (code == "gb" || code == "pb") {
            TraceShape s;
            s.polygon = code == "gb";
            s.lineColour = lineColour;
            s.fillColour = fillColour;
            s.object = object;
            s.regionMode = mode;
            if (!s.polygon && words >> p.x >> p.y) s.points.push_back(p);
            shapes.push_back(s);
            open = true;
        } else if ((code == "gs" || code == "ps") && open && words >> p.x >> p.y) {
            shapes.back().points.push_back(p);
        } else if (code == "ge" || code == "pe") {
            // The end repeats the first point of a polygon and the last of
            // a polyline.
            open = false;
        }
    }
    return shapes;
}

// The shapes drawn in one object's region.
inline std::vector<TraceShape> shapesIn(const std::vector<TraceShape> &all,
                                        const std::string &object) {
    std::vector<TraceShape> found;
    for (const TraceShape &s : all)
        if (s.object == object) found.push_back(s);
    return found;
}

// The names of the regions (those beginning with prefix) in the order they
// were opened.
inline std::vector<std::string> regionOrder(const std::string &trace,
                                            const std::string &prefix = "") {
    std::vector<std::string> names;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MB ", 0) != 0) continue;
        const std::string name = line.substr(3, line.rfind(' ') - 3);
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

// The extent of a shape's points.
struct TraceBox {
    int x0, y0, x1, y1;
    bool operator==(const TraceBox &) const = default;
};
inline std::ostream &operator<<(std::ostream &os, const TraceBox &b) {
    return os << "(" << b.x0 << ", " << b.y0 << ")..(" << b.x1 << ", " << b.y1 << ")";
}
inline TraceBox extentOf(const TraceShape &s) {
    TraceBox b{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (const TracePoint &p : s.points) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// A chart world on a square page (1000 x 1000) fills the trace device's
// virtual space: a chart-world point x lands on x * 32767 / 1000.
inline int squareDevice(int x) {
    return static_cast<int>(static_cast<long long>(x) * 32767 / 1000);
}

// A test whose draws on the trace device name their pie and legend objects
// as regions. The page is square.
class ObjectTraceTest : public RenderTraceTest {
  protected:
    void SetUp() override {
        RenderTraceTest::SetUp();
        render::addObjectObserver(&observer_);
    }
    void TearDown() override {
        render::removeObjectObserver(&observer_);
        RenderTraceTest::TearDown();
    }
    // Call after the chart type: the page becomes square.
    static void squarePage() { ASSERT_EQ(ggAspect(1, 1), 0); }

  private:
    RegionNamingObserver observer_;
};

// ---- Pictures --------------------------------------------------------------------

// Renders a PostScript file with Ghostscript at 72 dots per inch (an A4
// landscape page is 842 x 595 pixels) and reads the picture back; an empty
// picture, with a failure, when Ghostscript reports anything.
inline Picture renderPostScript(const std::string &ps) {
    Picture p;
    const std::string ppm = ps + ".ppm";
    const std::string command =
        "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 -sOutputFile=" + ppm + " " + ps +
        " > gs.log 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream log("gs.log");
    std::stringstream messages;
    messages << log.rdbuf();
    if (status != 0 || !messages.str().empty()) {
        ADD_FAILURE() << "Ghostscript: " << messages.str();
        return p;
    }
    return readPpm(ppm);
}

// Where a chart-world point of the 1000 x 707 page of the PostScript device
// lands in its 842 x 595 picture: the page fills the width and rows 3..592.
struct PostScriptPage {
    static constexpr int kWidth = 1000, kHeight = 707;
    static int column(int x) { return x * 842 / kWidth; }
    static int row(int y) { return 592 - y * 589 / kHeight; }
};

}  // namespace qor::test
