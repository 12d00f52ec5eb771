// Chart geometry in page thousandths: the chart viewport, the data-space
// record and the automatic placement of the data space inside the chart
// world.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/template.h"

namespace qor::render {

// The page extent W x H in thousandths (the longer side 1000).
struct PageExtent {
    int width = 1000;
    int height = 1000;
};

// A rectangle in the kernel's virtual units 0..32767, by its edges.
struct VirtualRect {
    int x0, x1, y0, y1;
};

// The chart rectangle (Chart fields 6..9) in thousandths of the page, by its
// edges: the right and top edges end at the page edge, and values outside
// the page are held at it.
struct ChartEdges {
    int left, right, bottom, top;
};
ChartEdges chartEdges(const core::ChartObject &chart);

// The chart rectangle as a viewport.
VirtualRect chartViewport(const core::ChartObject &chart);

// A rectangle by its lower-left corner and size.
struct Box {
    int left, bottom, width, height;
    int right() const { return left + width; }
    int top() const { return bottom + height; }
};

namespace DataSpacePlacement {
inline constexpr int Automatic = 1;
inline constexpr int UserPlaced = 2;
}  // namespace DataSpacePlacement

// The data-space record of a chart, or its defaults when there is none.
struct DataSpaceRecord {
    int fillColour = 0;
    int borderColour = 0;
    Box box{200, 100, 700, 700};  // thousandths of the page
    int borderWidth = 0;
    int placement = DataSpacePlacement::Automatic;
    int rotation = 0, elevation = 0, depth = 0;
};
DataSpaceRecord loadDataSpace(const core::Template &doc, int chart);

// Whether the record leaves the data space to the automatic layout.
bool isAutomaticPlacement(const DataSpaceRecord &record);

// A user-placed data space, cut at the page edge, in chart-world units.
Box userDataSpace(const DataSpaceRecord &record, PageExtent page);

// What the automatic layout keeps free around the data space.
struct LayoutInputs {
    // Legend: its side (0 none, 1 left, 2 bottom, 3 right, 4 top) and size.
    int legendSide = 0;
    int legendWidth = 0, legendHeight = 0;
    // Space that the axes need on each side (tick labels, tick marks, titles).
    int axisLeft = 0, axisBottom = 0, axisRight = 0, axisTop = 0;
    // The title text line (line 2, else line 1, with text): its y in the
    // chart world and its character height; titleY < 0 when there is none.
    int titleY = -1;
    int titleHeight = 0;
};

// The automatic data space in chart-world units (flat; the 3-D fit follows).
Box automaticDataSpace(const LayoutInputs &inputs, PageExtent page);

// The room the title takes at the top of the chart world: from the title's
// line up to the top, plus its character height, when the title stands in
// the top fifth; 0 otherwise.
int titleSpace(const LayoutInputs &inputs, PageExtent page);

struct TextStyleTable;
// Enters the title of the chart (text line 2, else line 1, the first with a
// text) into the layout inputs.
void addTitleInput(LayoutInputs &inputs, const core::Template &doc, int chart,
                   const TextStyleTable &styles, PageExtent page);

inline constexpr int kPagePermille = 1000;

// Chart-world positions are held within this bound, far outside any page, so
// that positions from unchecked fields cannot overflow the layout.
inline constexpr std::int64_t kWorldLimit = 1 << 24;
inline int boundedWorld(std::int64_t v) {
    return static_cast<int>(std::clamp(v, -kWorldLimit, kWorldLimit));
}

// Converts thousandths of the page to the chart world (product first).
inline int worldX(int x, PageExtent page) {
    return boundedWorld(static_cast<std::int64_t>(x) * page.width / kPagePermille);
}
inline int worldY(int y, PageExtent page) {
    return boundedWorld(static_cast<std::int64_t>(y) * page.height / kPagePermille);
}

// The 3-D view parameters of a data space with their fallbacks.
struct BoxView {
    int rotation, elevation, depth;
};
BoxView boxView(const DataSpaceRecord &record);

}  // namespace qor::render
