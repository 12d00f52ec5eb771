// Interface operations of the data space (the plotting area of a chart with
// axes) and of its three-dimensional view.
#include "core/chart_arguments.h"
#include "core/chart_elements.h"
#include "core/entry.h"
#include "core/palette.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace DS = DataSpaceField;

// Stores and returns the frame, placement and three-dimensional view of the current chart's
// plotting area. The three groups of values share one data-space object per chart, found by the
// chart number. Setters check their arguments, then the chart, and only then fetch or create the
// object, so whichever setter comes first brings it into being. Queries do not create it and
// report a missing one with an error code.
constexpr int kAutomaticPlacement = 1;
constexpr int kManualPlacement = 2;

// Whether the current chart exists and its type has a data space.
bool hasDataSpace(const Template &doc) {
    return currentChartHasAxes(doc);
}

// The chart number serves as the key, so the result depends on which chart is selected. Null means
// that the chart has no such object yet.
ChartObject *findDataSpace(const Template &doc) {
    return obFind(doc, kDataSpace, doc.currentChart);
}

// Only the link to the chart is filled in here; the other fields keep what obNew gave them until a
// setter writes its own group.
ChartObject *findOrCreateDataSpace(Template &doc) {
    if (ChartObject *o = findDataSpace(doc)) return o;
    ChartObject *o = obNew(doc, kDataSpace);
    o->integer(DS::Chart) = doc.currentChart;
    return o;
}

}  // namespace

extern "C" {

QOR_API int ggDataSpaceAppear(int colour1, int colour2, int width) {
    return withDocument([&](Template &doc) {
        if (!colourExists(doc, colour1)) return -2;
        if (!colourExists(doc, colour2)) return -3;
        if (!inRange(width, 0, kMaxLineWidth)) return -4;
        if (!hasDataSpace(doc)) return -5;
        // Comes after the last check, so a refused call leaves no new object behind.
        ChartObject *o = findOrCreateDataSpace(doc);
        o->integer(DS::FillColour) = colour1;
        o->integer(DS::BorderColour) = colour2;
        o->integer(DS::BorderWidth) = width;
        return Result::Ok;
    });
}

QOR_API int ggDataSpaceStyle(int placement, int x, int y, int width, int height) {
    return withDocument([&](Template &doc) {
        // Placement is 1 or 2. The rectangle is checked and stored in both cases, so automatic
        // placement still needs four values in range.
        if (placement != kAutomaticPlacement && placement != kManualPlacement) return -2;
        if (!inRange(x, 0, kMaxPosition)) return -3;
        if (!inRange(y, 0, kMaxPosition)) return -4;
        if (!inRange(width, 0, kMaxPosition)) return -5;
        if (!inRange(height, 0, kMaxPosition)) return -6;
        if (!hasDataSpace(doc)) return -7;
        ChartObject *o = findOrCreateDataSpace(doc);
        o->integer(DS::Placement) = placement;
        o->integer(DS::Left) = x;
        // The y argument is kept as the bottom edge, and grDataSpaceStyle returns it as y again.
        o->integer(DS::Bottom) = y;
        o->integer(DS::Width) = width;
        o->integer(DS::Height) = height;
        return Result::Ok;
    });
}

QOR_API int grDataSpaceAppear(int *colour1, int *colour2, int *width) {
    return withDocument([&](Template &doc) {
        if (!hasDataSpace(doc)) return -2;
        const ChartObject *o = findDataSpace(doc);
        // Happens when the chart type allows a data space but no setter or grCreateDataSpace has
        // made one.
        if (o == nullptr) return -3;
        giveOut(colour1, o->integer(DS::FillColour));
        giveOut(colour2, o->integer(DS::BorderColour));
        giveOut(width, o->integer(DS::BorderWidth));
        return Result::Ok;
    });
}

QOR_API int grDataSpaceStyle(int *placement, int *x, int *y, int *width, int *height) {
    return withDocument([&](Template &doc) {
        if (!hasDataSpace(doc)) return -2;
        const ChartObject *o = findDataSpace(doc);
        if (o == nullptr) return -3;
        giveOut(placement, o->integer(DS::Placement));
        giveOut(x, o->integer(DS::Left));
        giveOut(y, o->integer(DS::Bottom));
        giveOut(width, o->integer(DS::Width));
        giveOut(height, o->integer(DS::Height));
        return Result::Ok;
    });
}

QOR_API int grCreateDataSpace(void) {
    return withDocument([&](Template &doc) {
        if (!hasDataSpace(doc)) return -2;
        // Creating twice is an error here, unlike in the setters, which reuse the object.
        if (findDataSpace(doc) != nullptr) return -3;
        findOrCreateDataSpace(doc);
        return Result::Ok;
    });
}

QOR_API int gg3dAppear(int rotation, int elevation, int depth) {
    return withDocument([&](Template &doc) {
        if (!inRange(rotation, 0, kMaxAngle3d)) return -2;
        if (!inRange(elevation, 0, kMaxAngle3d)) return -3;
        if (!inRange(depth, 0, kMaxDepth3d)) return -4;
        if (!hasDataSpace(doc)) return -5;
        // The view lives in the same object as the frame, so setting it on a chart without a data
        // space creates one whose colours and placement nobody has chosen yet.
        ChartObject *o = findOrCreateDataSpace(doc);
        o->integer(DS::Rotation) = rotation;
        o->integer(DS::Elevation) = elevation;
        o->integer(DS::Depth) = depth;
        return Result::Ok;
    });
}

QOR_API int gr3dAppear(int *rotation, int *elevation, int *depth) {
    return withDocument([&](Template &doc) {
        // The chart type is not consulted, only the object, so a single code -2 covers a missing
        // one.
        const ChartObject *o = findDataSpace(doc);
        if (o == nullptr) return -2;
        giveOut(rotation, o->integer(DS::Rotation));
        giveOut(elevation, o->integer(DS::Elevation));
        giveOut(depth, o->integer(DS::Depth));
        return Result::Ok;
    });
}

}  // extern "C"
