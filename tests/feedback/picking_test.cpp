// Picking through the interface: draws with feedback recording on the trace
// device (and invisible ones, which send it nothing), then the records
// under chosen points of free pages, bar charts and x-y charts, with their
// order, the filters, the tolerance and points outside everything; the
// charts that exist and no others, failed draws, ggEnd, bad input, and a
// sequence of draws and picks that the sanitizer build checks for leaks.
#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "export_fixture.h"
#include "render/pick_records.h"

namespace qor::test {
namespace {

namespace PickType = feedback::PickType;

// Chart 0 stands for all charts. The mask has one bit for each type: 1 charts, 2 data spaces, 4
// data items, 8 primitives.
constexpr PickFilter kEverything{0, 0x0F};
// Returned both by a query that finds nothing and by a request for the next hit when no query is
// running.
constexpr int kNoHit = -4;
// Ends a query that has given at least one hit.
constexpr int kNoFurtherHit = -5;
// Returned while there are no records to search, which differs from a search that finds nothing.
constexpr int kNoRecords = -3;

// "chart/type" and what a hit of the type carries.
std::string describe(const PickResult &r) {
    // The type decides which member of the union u holds a value, so each case reads only its own.
    std::string s = std::to_string(r.chart) + "/" + std::to_string(r.type);
    switch (r.type) {
        case PickType::Chart:
            s += " at " + std::to_string(r.u.pos.x) + "," + std::to_string(r.u.pos.y);
            break;
        // The axis values are left out because they are floating point. Tests that need them
        // compare them with a margin.
        case PickType::DataSpace:
            break;
        case PickType::DataItem:
            s += " item " + std::to_string(r.u.item.set) + "." + std::to_string(r.u.item.point);
            break;
        default:
            s += " primitive " + std::to_string(r.u.primitive);
            break;
    }
    // Charts and data spaces come before DataItem in the numbering and get no suffix. Inside wins
    // over near, so a point inside a shape and close to its edge is described as inside.
    if (r.type >= PickType::DataItem) s += r.inside ? " inside" : r.near ? " near" : "";
    return s;
}

// Every hit under the point, in the order the queries hand them out.
std::vector<PickResult> hitsAt(int x, int y, const PickFilter *filter = &kEverything) {
    // Drives a whole query through grFbFirst and grFbNext and checks how it ends. It expects
    // records to exist: without them the code would be kNoRecords and the check would fail, so
    // tests of that state call fbFirst directly.
    std::vector<PickResult> hits;
    PickResult r;
    int code = grFbFirst(x, y, filter, &r);
    while (code == 0) {
        hits.push_back(r);
        code = grFbNext(&r);
    }
    // An empty result must end with kNoHit and any other with kNoFurtherHit. The extra call after
    // it then gets kNoHit, because the query is over.
    EXPECT_EQ(code, hits.empty() ? kNoHit : kNoFurtherHit);
    EXPECT_EQ(grFbNext(&r), kNoHit) << "the query has ended";
    return hits;
}

std::vector<std::string> describedAt(int x, int y, const PickFilter *filter = &kEverything) {
    std::vector<std::string> all;
    for (const PickResult &r : hitsAt(x, y, filter)) all.push_back(describe(r));
    return all;
}

using Lines = std::vector<std::string>;

// How many of the hits begin with what.
long hitsOf(const Lines &hits, const std::string &what) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Callers can leave off the inside or near at the end.
    return std::count_if(hits.begin(), hits.end(),
                         [&](const std::string &h) { return h.rfind(what, 0) == 0; });
}

// The bounding box of each outline of a data item, in the order they were
// drawn, from the records themselves.
struct Piece {
    // The box starts inside out, so the first vertex sets all four sides. The middle is cut to
    // whole numbers because picks take integer points.
    double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
    int x() const { return static_cast<int>((left + right) / 2); }
    int y() const { return static_cast<int>((bottom + top) / 2); }
};
// Reads the recorder's store directly and not through a pick, so the places the tests aim at don't
// depend on the hit test they check. It needs a recorded draw first. Records with equal keys keep
// the order they came in, so the last piece is the one drawn last.
std::vector<Piece> piecesOf(int chart, int set, int point) {
    std::vector<Piece> pieces;
    for (const feedback::PickRecord &r : render::pickRecorder().store().records()) {
        if (r.chart != chart || r.type != PickType::DataItem || r.set != set || r.point != point)
            continue;
        Piece p;
        for (const feedback::Vertex &v : r.vertices) {
            p.left = std::min(p.left, v.x);
            p.bottom = std::min(p.bottom, v.y);
            p.right = std::max(p.right, v.x);
            p.top = std::max(p.top, v.y);
        }
        pieces.push_back(p);
    }
    return pieces;
}

// The one outline of a bar.
Piece barOf(int chart, int set, int point) {
    const std::vector<Piece> pieces = piecesOf(chart, set, point);
    EXPECT_EQ(pieces.size(), 1u) << "bar " << set << "." << point << " of chart " << chart;
    // front() on an empty vector is undefined, so a missing bar gives an empty box. The failed
    // check above has already reported it.
    return pieces.empty() ? Piece{} : pieces.front();
}

// The trace device writes its output to picture.trace, so a test can tell from that file whether a
// draw sent anything. Tests that need another device choose it themselves.
class Picking : public ExportTest {
  protected:
    void SetUp() override {
        ExportTest::SetUp();
        ASSERT_EQ(ggDevice("trace", "picture.trace"), 0);
    }
};

// ---- Free pages ------------------------------------------------------------

TEST_F(Picking, FreePageGivesTheChartFirstThenThePrimitivesUnderAPoint) {
    ASSERT_EQ(freePage(false), 0);
    ggFbDraw(nullptr, 1, 1);
    EXPECT_TRUE(fileExists("picture.trace"));
    // The rectangle that is primitive 1 ends at x = 300, so (305, 250) is 5 beside it and near.
    // The point (850, 865) is 65 above the centre of the disc: inside only because the disc
    // reaches 71 upwards, not 50.
    const struct {
        int x, y;
        Lines hits;
    } cases[] = {
        {500, 250, {"1/0 at 500,250"}},
        {200, 250, {"1/0 at 200,250", "1/3 primitive 1 inside"}},
        {305, 250, {"1/0 at 305,250", "1/3 primitive 1 near"}},
        {600, 200, {"1/0 at 600,200", "1/3 primitive 2 inside"}},
        {500, 630, {"1/0 at 500,630", "1/3 primitive 3 near"}},
        {800, 395, {"1/0 at 800,395", "1/3 primitive 4 near"}},
        // A disc of 50 chart-world units about (850, 800): up a 10:7 page
        // that is 71 thousandths.
        {850, 865, {"1/0 at 850,865", "1/3 primitive 6 inside"}},
        {400, 500, {"1/0 at 400,500", "1/3 primitive 5 inside"}},
    };
    for (const auto &c : cases) EXPECT_EQ(describedAt(c.x, c.y), c.hits) << c.x << "," << c.y;
    // Even the chart is missing here, as a chart's rectangle must contain the point to be hit.
    EXPECT_TRUE(describedAt(1500, 500).empty()) << "beside the page";
}

TEST_F(Picking, FiltersSelectChartsAndTypes) {
    ASSERT_EQ(freePage(false), 0);
    // This filter applies to the draw, so the chart itself is not recorded. Asking for charts
    // afterwards finds nothing, although one lies under the point.
    const PickFilter primitives{0, 8};
    ggFbDraw(&primitives, 1, 1);
    EXPECT_EQ(describedAt(200, 250), (Lines{"1/3 primitive 1 inside"}))
        << "only primitives were recorded";
    const PickFilter charts{1, 1};
    EXPECT_TRUE(describedAt(200, 250, &charts).empty());

    // A new recorded draw replaces the records, now with all types. From here on the filters
    // passed to the queries do the choosing.
    ggFbDraw(nullptr, 1, 1);
    EXPECT_EQ(describedAt(200, 250, &charts), (Lines{"1/0 at 200,250"}));
    const PickFilter otherChart{2, 0x0F};
    EXPECT_TRUE(describedAt(200, 250, &otherChart).empty());
    EXPECT_EQ(describedAt(200, 250, nullptr).size(), 2u) << "no filter: everything";
}

TEST_F(Picking, TheToleranceDecidesWhatIsNear) {
    ASSERT_EQ(freePage(false), 0);
    ggFbDraw(nullptr, 1, 1);
    EXPECT_EQ(describedAt(320, 250).size(), 1u) << "20 beside the rectangle";
    // The tolerance is applied when a query runs, so the new value takes effect on the records
    // already there without another draw.
    EXPECT_EQ(ggFbTolerance(25), 0);
    EXPECT_EQ(describedAt(320, 250), (Lines{"1/0 at 320,250", "1/3 primitive 1 near"}));
    EXPECT_EQ(ggFbTolerance(0), 0);
    // With a tolerance of 0 one unit beside the edge is a miss, while a point exactly on the edge
    // at 300 is still a hit.
    EXPECT_EQ(describedAt(301, 250).size(), 1u);
    EXPECT_EQ(describedAt(300, 250).size(), 2u) << "on the edge itself";
    EXPECT_EQ(ggFbTolerance(1001), -3);
    EXPECT_EQ(ggFbTolerance(-1), -3);
    EXPECT_EQ(describedAt(301, 250).size(), 1u) << "the tolerance stayed 0";
}

// ---- Bar charts --------------------------------------------------------------

// Two bar charts side by side, two sets of three values each.
void twoBarCharts() {
    // The values come set by set: 10, 20, 30 belong to set 1 and 15, 25, 5 to set 2. Chart 1 takes
    // the left half of the page and chart 2 the right half.
    int values1[] = {10, 20, 30, 15, 25, 5};
    int values2[] = {40, 10, 20, 30, 35, 15};
    // A failed ASSERT returns from this helper only, and the calling test carries on.
    ASSERT_EQ(ggChartAppear(0, 0, 0, 0, 0, 500, 1000), 0);
    ASSERT_EQ(ggIntData(2, 3, values1), 0);
    ASSERT_EQ(ggChart(2), 0);
    ASSERT_EQ(ggChartAppear(0, 0, 0, 500, 0, 500, 1000), 0);
    ASSERT_EQ(ggIntData(2, 3, values2), 0);
}

TEST_F(Picking, BarsAreFoundUnderTheirMiddleWithTheDataSpaceValues) {
    twoBarCharts();
    ggFbDraw(nullptr, 1, 1);
    const Piece bar = barOf(2, 1, 3);
    // One unit below the top edge is inside the bar, and still so close to its top that the data
    // space gives nearly the value of the bar, 20.
    const std::vector<PickResult> hits = hitsAt(bar.x(), static_cast<int>(bar.top) - 1);
    // Chart, data space and bar, in the order of their types. Chart 1 adds nothing, as it lies
    // beside this point.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(describe(hits[0]).substr(0, 3), "2/0");
    EXPECT_EQ(hits[1].type, PickType::DataSpace);
    EXPECT_NEAR(hits[1].u.values[1], 20.0F, 0.5F) << "at the top of the bar of value 20";
    EXPECT_NEAR(hits[1].u.values[0], 3.0F, 0.5F) << "the third category";
    EXPECT_EQ(describe(hits[2]), "2/2 item 1.3 inside");

    // Bit 4 selects data items, so the chart and data space of chart 2 are held back as well as
    // everything of chart 1.
    const PickFilter itemsOfChart2{2, 4};
    EXPECT_EQ(describedAt(bar.x(), bar.y(), &itemsOfChart2), (Lines{"2/2 item 1.3 inside"}));
    const Piece other = barOf(1, 2, 1);
    EXPECT_TRUE(describedAt(other.x(), other.y(), &itemsOfChart2).empty()) << "a bar of chart 1";
    EXPECT_EQ(describedAt(other.x(), other.y()).back(), "1/2 item 2.1 inside");
}

TEST_F(Picking, APointJustBesideABarIsNearIt) {
    twoBarCharts();
    ggFbDraw(nullptr, 1, 1);
    const Piece bar = barOf(1, 2, 2);
    // Rounding up and adding 4 puts the point 4 to 5 units beyond the bar: within the default
    // tolerance, but outside the 2 set below.
    const int beside = static_cast<int>(std::ceil(bar.right)) + 4;
    // Data items sort after the chart and its data space, so the last hit is the bar when there is
    // one. When the bar drops out, the data space becomes the last.
    EXPECT_EQ(describedAt(beside, bar.y()).back(), "1/2 item 2.2 near");
    ASSERT_EQ(ggFbTolerance(2), 0);
    EXPECT_EQ(describedAt(beside, bar.y()).back().substr(0, 3), "1/1") << "the data space alone";
}

TEST_F(Picking, AHorizontalChartReadsEachAxisAlongItsDirection) {
    int values[] = {40, 20, 10};
    ASSERT_EQ(ggChartType(1, 1, 2, 0), 0);
    ASSERT_EQ(ggIntData(1, 3, values), 0);
    ggFbDraw(nullptr, 1, 1);
    const Piece bar = barOf(1, 1, 1);
    // Here the bar grows to the right, so its value is read just inside its right end and not
    // below its top.
    const std::vector<PickResult> hits = hitsAt(static_cast<int>(bar.right) - 1, bar.y());
    ASSERT_EQ(hits.size(), 3u);
    // The indexes keep their meaning when the chart is turned: values[1] is still the value axis
    // and values[0] the category axis. What changes is the direction each is read along.
    EXPECT_NEAR(hits[1].u.values[1], 40.0F, 1.0F) << "the value axis runs across";
    EXPECT_NEAR(hits[1].u.values[0], 1.0F, 0.5F) << "the categories run up";
}

TEST_F(Picking, ALogarithmicAxisGivesItsValuesOnTheDecades) {
    int values[] = {1, 10, 1000};
    ASSERT_EQ(ggIntData(1, 3, values), 0);
    ASSERT_EQ(ggAxisType(1, 2), 0);
    ggFbDraw(nullptr, 1, 1);
    const auto records = render::pickRecorder().store().records();
    const auto space = std::find_if(records.begin(), records.end(),
                                    [](const auto &r) { return r.type == PickType::DataSpace; });
    ASSERT_NE(space, records.end());
    // The data runs from 1 to 1000, both exact decades, so the axis must end on them without a
    // margin.
    EXPECT_EQ(space->axes[1].minimum, 1.0);
    EXPECT_EQ(space->axes[1].maximum, 1000.0);
    const std::vector<PickResult> hits =
        hitsAt(space->x + space->width / 2, space->y + space->height / 2);
    // At least two hits, because a bar may also lie under the middle. The data space is the second
    // either way, right after its chart.
    ASSERT_GE(hits.size(), 2u);
    // Half way along three decades is 10 to the power 1.5, about 31.6, where a linear reading
    // would give about 500.
    EXPECT_NEAR(hits[1].u.values[1], 31.6F, 0.5F);
}

TEST_F(Picking, A3DBarDrawnInThreeFacesIsOneHit) {
    int values[] = {10, 20, 30};
    ASSERT_EQ(ggChartType(1, 1, 1, 1), 0);
    ASSERT_EQ(ggIntData(1, 3, values), 0);
    ggFbDraw(nullptr, 1, 1);
    const std::vector<Piece> faces = piecesOf(1, 1, 2);
    ASSERT_EQ(faces.size(), 3u);
    // Just below the edge that the front (drawn last) shares with the top:
    // inside the one, near the other.
    const Piece &front = faces.back();
    const Lines hits = describedAt(front.x(), static_cast<int>(front.top) - 1);
    EXPECT_EQ(hits.back(), "1/2 item 1.2 inside");
    // Looking at the last hit alone would not show a second entry for the same bar, so the hits
    // are counted too.
    EXPECT_EQ(hitsOf(hits, "1/2 item 1.2"), 1);
}

// ---- x-y charts ----------------------------------------------------------------

TEST_F(Picking, LinesArePickedByTheirBandsAndMarkers) {
    // One pair: x 1, 2, 3 and y 1, 3, 2, a line with square markers.
    float values[] = {1, 2, 3, 1, 3, 2};
    ASSERT_EQ(ggChartType(3, 0, 1, 0), 0);
    ASSERT_EQ(ggFloatData(2, 3, values), 0);
    ASSERT_EQ(ggDataAppear(1, 1, 3, Colour::Blue, 0, 0, 1, 0, 6), 0);
    ggFbDraw(nullptr, 1, 1);

    // The first point has half a segment's band and its marker, the middle
    // point the ends of two bands and its marker, drawn last.
    const std::vector<Piece> first = piecesOf(1, 1, 1), middle = piecesOf(1, 1, 2);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(middle.size(), 3u);
    // The marker is the last piece of its point, so middle[2] is the marker. Its middle also lies
    // where the two bands end, and still one hit must result.
    const Lines atMarker = describedAt(middle[2].x(), middle[2].y());
    EXPECT_EQ(atMarker.back(), "1/2 item 1.2 inside");
    EXPECT_EQ(hitsOf(atMarker, "1/2 item 1.2"), 1) << "merged";

    // A quarter along the first segment belongs to its first point; nothing
    // but the data space well above the line.
    const int x = first[1].x() + (middle[2].x() - first[1].x()) / 4;
    const int y = first[1].y() + (middle[2].y() - first[1].y()) / 4;
    EXPECT_EQ(describedAt(x, y).back(), "1/2 item 1.1 inside");
    // Sixty units higher is out of reach of both band and tolerance, so the data space is the last
    // hit.
    EXPECT_EQ(describedAt(x, y + 60).back().substr(0, 3), "1/1");
}

TEST_F(Picking, RecordingSendsTheDeviceWhatAPlainDrawSends) {
    float values[] = {1, 2, 3, 1, 3, 2};
    ASSERT_EQ(ggChartType(3, 0, 1, 0), 0);
    ASSERT_EQ(ggFloatData(2, 3, values), 0);
    ASSERT_EQ(ggDataAppear(1, 1, 3, Colour::Blue, 0, 0, 1, 0, 6), 0);
    ASSERT_EQ(ggDraw(1), 0);
    // Read before the next draw writes the same file again.
    const std::string plain = fileText("picture.trace");
    ggFbDraw(nullptr, 1, 1);
    // Without this check the comparison below would also pass if nothing had been recorded.
    ASSERT_EQ(piecesOf(1, 1, 2).size(), 3u) << "the hit shapes were recorded";
    EXPECT_EQ(fileText("picture.trace"), plain) << "and not drawn";
}

// ---- Pies ----------------------------------------------------------------------

TEST_F(Picking, PieSlicesAreItemsOfTheSetThePieShows) {
    // Equal values make two half discs. The middle of the box around a half disc lies inside it,
    // so it can serve as the point to pick.
    int values[] = {1, 1};
    ASSERT_EQ(ggChartType(2, 0, 1, 0), 0);
    ASSERT_EQ(ggIntData(1, 2, values), 0);
    ggFbDraw(nullptr, 1, 1);
    for (int slice : {1, 2}) {
        const std::vector<Piece> pieces = piecesOf(1, 1, slice);
        ASSERT_EQ(pieces.size(), 1u) << "slice " << slice;
        EXPECT_EQ(describedAt(pieces[0].x(), pieces[0].y()).back(),
                  "1/2 item 1." + std::to_string(slice) + " inside");
    }
}

// ---- The built-in driver's picture --------------------------------------------

TEST_F(Picking, APixelOfTheDriversPictureNamesTheBarUnderIt) {
    constexpr int kWidth = 400, kHeight = 280;
    // The smart pointers release the cairo objects even when an ASSERT leaves the test early. The
    // context is declared after its surface and so is destroyed first.
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t *)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, void (*)(cairo_t *)> cr(cairo_create(surface.get()),
                                                           cairo_destroy);
    int values[] = {10, 20, 30};
    ASSERT_EQ(ggIntData(1, 3, values), 0);
    // The driver takes its drawing context as an integer handle, so the cairo context is passed as
    // its address. It has to outlive the draw.
    const intptr_t context = reinterpret_cast<intptr_t>(cr.get());
    ASSERT_EQ(ggWinDevDC("mwnc", context, context), 0);
    ggFbDraw(nullptr, 1, 1);
    const Piece bar = barOf(1, 1, 2);
    // The middle of the bar is turned into a pixel, and grFbDevPicPoint turns it back in place
    // through the two pointers.
    int x = pixelColumn(bar.x()), y = pixelRow(bar.y());
    EXPECT_EQ(grFbDevPicPoint(&x, &y), 0);
    // A pixel covers 1000 / 400 = 2.5 units across and 1000 / 280, about 3.6, up. A margin of 4
    // therefore allows for rounding to whole pixels.
    EXPECT_NEAR(x, bar.x(), 4);
    EXPECT_NEAR(y, bar.y(), 4);
    EXPECT_EQ(describedAt(x, y).back(), "1/2 item 1.2 inside");
}

// ---- Mended behaviour ----------------------------------------------------------

TEST_F(Picking, OnlyTheChartsThatExistAreWalkedAndNoneIsMade) {
    ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    // Charts 1, 2 and 4 exist and 3 is left out, so a walk that simply counted upwards would meet
    // a gap.
    for (int chart : {2, 4}) {
        ASSERT_EQ(ggChart(chart), 0);
        ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    }
    ASSERT_EQ(ggChart(2), 0);
    ASSERT_EQ(ggChartAppear(0, 0, 0, 0, 0, 500, 1000), 0);
    ggFbDraw(nullptr, 1, 1);
    // Chart 2 is 500 wide, so 10 units across are 10 / 500, or 20 thousandths of it. The others
    // are 1000 wide and give 10.
    EXPECT_EQ(describedAt(10, 10), (Lines{"1/0 at 10,10", "2/0 at 20,10", "4/0 at 10,10"}));
    // Still three: drawing and picking must not create chart 3 by asking for it.
    EXPECT_EQ(grNumCharts(), 3);
    int colour1, colour2, width, x, y, chartWidth, chartHeight;
    // Only chart 2 was made 500 wide, so this width shows that the draw put the current chart back
    // after its walk.
    ASSERT_EQ(grChartAppear(&colour1, &colour2, &width, &x, &y, &chartWidth, &chartHeight), 0);
    EXPECT_EQ(chartWidth, 500) << "chart 2 is still the current chart";
}

TEST_F(Picking, AChartOfNoWidthGivesPositionZero) {
    ASSERT_EQ(ggChartType(5, 0, 1, 0), 0);
    ASSERT_EQ(ggChartAppear(0, 0, 0, 300, 200, 0, 400), 0);
    ggFbDraw(nullptr, 1, 1);
    // The point is on the vertical line the chart has shrunk to. Up it is (400 - 200) / 400, or
    // 500 thousandths; across there is no width to divide by, and the position is 0.
    EXPECT_EQ(describedAt(300, 400), (Lines{"1/0 at 0,500"}));
}

TEST_F(Picking, APointBelowThePageFindsNothing) {
    ASSERT_EQ(freePage(false), 0);
    ggFbDraw(nullptr, 1, 1);
    // The chart's rectangle starts at 0 and gets no tolerance, so one unit below and left of it is
    // already a miss.
    EXPECT_TRUE(describedAt(-1, -1).empty());
}

TEST_F(Picking, AnInvisibleDrawSendsNothingAndRecordsAll) {
    ASSERT_EQ(freePage(false), 0);
    // The second argument decides whether the device gets the picture. With 0 the trace file is
    // never made, yet the picks below work.
    ggFbDraw(nullptr, 0, 1);
    EXPECT_FALSE(fileExists("picture.trace"));
    EXPECT_EQ(describedAt(200, 250).size(), 2u);
    // A plain draw must send its output again, which shows that the hold on the device ended with
    // the invisible draw.
    ASSERT_EQ(ggDraw(1), 0);
    EXPECT_NE(fileText("picture.trace").find("gt\n"), std::string::npos) << "output flows again";
    EXPECT_EQ(fbFirst(200, 250, nullptr), kNoRecords) << "a plain draw releases the records";

    ASSERT_EQ(ggDevice("gif89aim", "invisible"), 0);
    ggFbDraw(nullptr, 0, 1);
    // Neither the picture nor the map beside it may appear for this device.
    EXPECT_FALSE(fileExists("invisible.gif"));
    EXPECT_FALSE(fileExists("invisible.map"));
    EXPECT_EQ(describedAt(200, 250).size(), 2u);
}

TEST_F(Picking, AFailedDrawEndsTheRecordingAndLetsOutputFlow) {
    ASSERT_EQ(freePage(false), 0);
    // The unknown name is accepted here, and the failure comes only with the draw. It shows in the
    // missing records.
    ASSERT_EQ(ggDevice("no-such-device", "picture.trace"), 0);
    ggFbDraw(nullptr, 0, 1);
    EXPECT_EQ(fbFirst(200, 250, nullptr), kNoRecords) << "nothing recorded stands";
    EXPECT_EQ(fbFree(), kNoRecords);

    ASSERT_EQ(ggDevice("trace", "picture.trace"), 0);
    // A plain draw after the failure checks two things at once: the file appears, so output is no
    // longer held, and no records follow, so the recording is off.
    ASSERT_EQ(ggDraw(1), 0);
    EXPECT_TRUE(fileExists("picture.trace")) << "output is not held";
    EXPECT_EQ(fbFirst(200, 250, nullptr), kNoRecords) << "and the draw recorded nothing";
}

TEST_F(Picking, TheRecordsGoWithTheirContext) {
    ASSERT_EQ(freePage(false), 0);
    ggFbDraw(nullptr, 1, 1);
    ASSERT_EQ(describedAt(200, 250).size(), 2u);
    ASSERT_EQ(ggEnd(), 0);
    PickResult r;
    EXPECT_EQ(fbFirst(200, 250, nullptr), kNoRecords);
    EXPECT_EQ(grFbFirst(200, 250, nullptr, &r), kNoRecords);
    EXPECT_EQ(fbNext(&r), kNoRecords);
    EXPECT_EQ(fbFree(), kNoRecords);
    // Without a context a recording can be neither begun nor ended, and both calls return -6. The
    // ggFbDraw after them must simply come back.
    EXPECT_EQ(fbBeforeDraw(nullptr, 1), -6);
    EXPECT_EQ(fbAfterDraw(1), -6);
    ggFbDraw(nullptr, 1, 1);
    ASSERT_EQ(ggBegin(), 0);
    contextSession();
    EXPECT_EQ(fbFirst(200, 250, nullptr), kNoRecords) << "a new context has none";
}

// ---- Bad input ------------------------------------------------------------------

TEST_F(Picking, BadInputIsRefusedWithoutHarm) {
    PickResult r;
    EXPECT_EQ(fbFirst(0, 0, nullptr), kNoRecords) << "before any draw";
    EXPECT_EQ(fbNext(&r), kNoRecords);
    EXPECT_EQ(grFbNext(&r), kNoRecords);
    EXPECT_EQ(fbFree(), kNoRecords);
    // There is no recording to close, so this gives -6 and not the code for missing records.
    EXPECT_EQ(fbAfterDraw(1), -6) << "nothing was recording";

    ASSERT_EQ(freePage(false), 0);
    ggFbDraw(nullptr, 1, 1);
    // Records exist now but no query does, so the answer changes from kNoRecords to kNoHit.
    EXPECT_EQ(fbNext(&r), kNoHit) << "no query started";
    EXPECT_EQ(fbFirst(200, 250, nullptr), 0);
    // The query was started successfully just before, so it is the null result that is refused.
    EXPECT_EQ(fbNext(nullptr), -2);
    EXPECT_EQ(grFbFirst(200, 250, nullptr, nullptr), -2);
    // At the ends of the integer range, a difference from a chart's position can exceed an int.
    // The point must still come out as a plain miss.
    for (int x : {INT_MIN, INT_MAX})
        for (int y : {INT_MIN, 0, INT_MAX}) EXPECT_TRUE(describedAt(x, y).empty()) << x << "," << y;

    int x = 10, y = 10;
    EXPECT_EQ(grFbDevPicPoint(&x, &y), -5) << "no picture of the built-in driver";
    // The code tells which pointer was null: -2 for the first, -3 for the second.
    EXPECT_EQ(grFbDevPicPoint(nullptr, &y), -2);
    EXPECT_EQ(grFbDevPicPoint(&x, nullptr), -3);
    EXPECT_EQ(ggFbFree(), 0);
    // The first call released the records, so the second finds none to release.
    EXPECT_EQ(ggFbFree(), kNoRecords);
}

TEST_F(Picking, ChartsFarOffThePageStayWithinTheArithmetic) {
    ASSERT_EQ(freePage(false), 0);
    // The pick below shows that the chart's corner has moved to INT_MAX. Adding any extent to that
    // exceeds an int, so the hit test must not do the sum in one.
    for (int field : {6, 7, 8, 9}) ASSERT_EQ(ggSetField(2, 0, field, INT_MAX), 0);
    ggFbDraw(nullptr, 1, 1);
    EXPECT_TRUE(describedAt(200, 250).empty());
    const std::vector<PickResult> far = hitsAt(INT_MAX, INT_MAX);
    ASSERT_EQ(far.size(), 1u);
    // The point is exactly the chart's corner, so its distance from it, and with it the position,
    // is 0.
    EXPECT_EQ(far[0].u.pos.x, 0);
}

// ---- A sequence of draws and picks -----------------------------------------------

TEST_F(Picking, DrawPickRedrawPickFree) {
    int values[] = {10, 20, 30};
    ASSERT_EQ(ggIntData(1, 3, values), 0);
    ggFbDraw(nullptr, 1, 1);
    const Piece before = barOf(1, 1, 3);
    // Five units below the top of the bar of value 30: inside it now, but above it once its value
    // has dropped to 10.
    const int x = before.x(), y = static_cast<int>(before.top) - 5;
    EXPECT_EQ(describedAt(x, y).back(), "1/2 item 1.3 inside");

    int lower[] = {30, 20, 10};
    ASSERT_EQ(ggIntData(1, 3, lower), 0);
    // Changing the data doesn't touch the records. Picks go on answering for the last recorded
    // draw.
    EXPECT_EQ(describedAt(x, y).back(), "1/2 item 1.3 inside") << "the records keep what was drawn";
    ggFbDraw(nullptr, 0, 1);
    EXPECT_EQ(describedAt(x, y).back().substr(0, 3), "1/1") << "above the lower bar now";
    // The largest value is still 30, now in the first bar, and the third bar has become the
    // lowest.
    EXPECT_LT(barOf(1, 1, 3).top, before.top);
    EXPECT_EQ(ggFbFree(), 0);
    EXPECT_EQ(fbFirst(x, y, nullptr), kNoRecords);
    ggFbDraw(nullptr, 1, 1);
    // Drawing after the records were freed builds them anew, with the same answer as before.
    EXPECT_EQ(describedAt(x, y).back().substr(0, 3), "1/1");
}

}  // namespace
}  // namespace qor::test
