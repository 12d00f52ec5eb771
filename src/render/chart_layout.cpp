/*
 * Turns the chart and data-space fields into rectangles: the chart's viewport in virtual units and
 * the data space in chart-world units. After loadDataSpace, isAutomaticPlacement decides which
 * applies, userDataSpace for a stored box or automaticDataSpace for a computed one. The latter
 * reads its margins from LayoutInputs, where addTitleInput must already have entered the title if
 * it is to count. boxView separately replaces 3-D angles and depths that are out of range.
 */
#include "render/chart_layout.h"

#include <algorithm>
#include <cstdint>

#include "core/kinds.h"
#include "render/text_style.h"

namespace qor::render {

namespace {

namespace CF = core::ChartField;
namespace DS = core::DataSpaceField;

constexpr int kVirtualFull = 32767;
constexpr int kPermille = kPagePermille;

// The rectangle that stands for "not placed" in a record.
constexpr Box kDefaultBox{200, 100, 700, 700};

// Margins of the automatic layout are one twentieth of the page side, and the
// data space covers at most eight tenths of it.
constexpr int kMarginDivisor = 20;
constexpr int kMaxShareNumerator = 8;
constexpr int kMaxShareDenominator = 10;
// A title counts when it stands in the top fifth of the chart world.
constexpr double kTitleZone = 0.8;

namespace LegendSide {
constexpr int Left = 1, Bottom = 2, Right = 3, Top = 4;
}

constexpr int kDefaultRotation = 30;
constexpr int kDefaultElevation = 70;
constexpr int kDefaultDepth = 100;
constexpr int kMaxAngle = 90;

bool sameBox(const Box &a, const Box &b) {
    return a.left == b.left && a.bottom == b.bottom && a.width == b.width && a.height == b.height;
}

}  // namespace

ChartEdges chartEdges(const core::ChartObject &chart) {
    // Sums are formed in 64 bits and clamped afterwards, each edge from the raw field: x -100 with
    // width 400 gives edges 0 and 300, not 0 and 400.
    const auto onPage = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, kPermille));
    };
    const std::int64_t x = chart.integer(CF::X);
    const std::int64_t y = chart.integer(CF::Y);
    return {onPage(x), onPage(x + chart.integer(CF::Width)), onPage(y),
            onPage(y + chart.integer(CF::Height))};
}

VirtualRect chartViewport(const core::ChartObject &chart) {
    const ChartEdges e = chartEdges(chart);
    // Edges are already held to 0..1000, so the products fit an int; 500 becomes 16383.
    return {e.left * kVirtualFull / kPermille, e.right * kVirtualFull / kPermille,
            e.bottom * kVirtualFull / kPermille, e.top * kVirtualFull / kPermille};
}

DataSpaceRecord loadDataSpace(const core::Template &doc, int chart) {
    DataSpaceRecord record;
    const core::ChartObject *ds = core::obFind(doc, core::kDataSpace, chart);
    // The defaults ask for automatic placement, so a chart without a record gets the computed
    // layout.
    if (ds == nullptr) return record;
    record.fillColour = ds->integer(DS::FillColour);
    record.borderColour = ds->integer(DS::BorderColour);
    record.box = {ds->integer(DS::Left), ds->integer(DS::Bottom), ds->integer(DS::Width),
                  ds->integer(DS::Height)};
    record.borderWidth = ds->integer(DS::BorderWidth);
    record.placement = ds->integer(DS::Placement);
    record.rotation = ds->integer(DS::Rotation);
    record.elevation = ds->integer(DS::Elevation);
    record.depth = ds->integer(DS::Depth);
    return record;
}

bool isAutomaticPlacement(const DataSpaceRecord &record) {
    if (record.placement == DataSpacePlacement::Automatic) return true;
    if (record.placement != DataSpacePlacement::UserPlaced && sameBox(record.box, kDefaultBox))
        return true;
    // A box without area is never used, even when marked as user-placed. A placement that is
    // neither of the two named values counts as user-placed if its box has area and differs from
    // the default.
    return record.box.width < 1 || record.box.height < 1;
}

Box userDataSpace(const DataSpaceRecord &record, PageExtent page) {
    const Box &b = record.box;
    // The size is cut in thousandths, before scaling: left 800 with width 400 keeps 200.
    // Subtracting in 64 bits avoids overflow for a far negative start.
    const auto cut = [](int size, int start) {
        return static_cast<int>(std::min<std::int64_t>(size, std::int64_t{kPermille} - start));
    };
    return {worldX(b.left, page), worldY(b.bottom, page), worldX(cut(b.width, b.left), page),
            worldY(cut(b.height, b.bottom), page)};
}

// Each side's reserve is the axis space plus the legend, if it stands there, plus the title at the
// top. On an empty 1000 x 700 page the margins are 50 and 35, so the box starts at (100, 70) and
// measures 800 x 560; a legend 150 wide on the right cuts the width to 700.
Box automaticDataSpace(const LayoutInputs &in, PageExtent page) {
    const int w = page.width;
    const int h = page.height;
    int left = in.axisLeft, bottom = in.axisBottom, right = in.axisRight, top = in.axisTop;
    switch (in.legendSide) {
        case LegendSide::Left:
            left += in.legendWidth;
            break;
        case LegendSide::Bottom:
            bottom += in.legendHeight;
            break;
        case LegendSide::Right:
            right += in.legendWidth;
            break;
        case LegendSide::Top:
            top += in.legendHeight;
            break;
        default:
            break;
    }
    top += titleSpace(in, page);

    const int mx = w / kMarginDivisor;
    const int my = h / kMarginDivisor;
    Box box;
    // Left and bottom are settled first because the width and height are what remains beyond them.
    // Both keep at least two margins even when the axes need nothing.
    box.left = std::max(left + mx, 2 * mx);
    box.bottom = std::max(bottom + my, 2 * my);
    box.width = std::min(w - mx - box.left - right, kMaxShareNumerator * w / kMaxShareDenominator);
    box.height = std::min(h - my - box.bottom - top, kMaxShareNumerator * h / kMaxShareDenominator);
    return box;
}

int titleSpace(const LayoutInputs &in, PageExtent page) {
    // The limit itself does not count: on a page 1000 high, a title at 800 takes no room, while
    // one at 950 with character height 30 takes 50 + 30 = 80.
    if (in.titleY < 0 || !(in.titleY > kTitleZone * page.height)) return 0;
    return (page.height - in.titleY) + in.titleHeight;
}

void addTitleInput(LayoutInputs &inputs, const core::Template &doc, int chart,
                   const TextStyleTable &styles, PageExtent page) {
    namespace TL = core::TextLineField;
    constexpr int kTitleLines[] = {2, 1};
    for (int line : kTitleLines) {
        const core::ChartObject *t = core::obFindBy(doc, core::kTextLine, TL::Line, line, chart);
        if (t == nullptr || t->text(TL::Text) == nullptr || t->text(TL::Text)[0] == '\0') continue;
        inputs.titleY = worldY(t->integer(TL::Y), page);
        inputs.titleHeight = textStyle(styles, t->integer(TL::Attributes)).charHeight;
        return;
    }
}

BoxView boxView(const DataSpaceRecord &record) {
    BoxView v;
    // Rotation 0 is valid and kept, whereas elevation 0 and depth 0 fall back to 70 and 100. A
    // record left at its defaults therefore gives 0, 70, 100. Depth has no upper bound here.
    v.rotation =
        record.rotation >= 0 && record.rotation <= kMaxAngle ? record.rotation : kDefaultRotation;
    v.elevation = record.elevation >= 1 && record.elevation <= kMaxAngle ? record.elevation
                                                                         : kDefaultElevation;
    v.depth = record.depth < 1 ? kDefaultDepth : record.depth;
    return v;
}

}  // namespace qor::render
