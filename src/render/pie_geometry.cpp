/*
 * Turns the stored records of a pie chart into what is needed to draw it: slice angles, explosion
 * shifts, a painting order, outlines and solids, number formats, label texts and label positions.
 * Control starts at loadPie, whose PieInput goes into pieLayout; the resulting PieLayout is then
 * read, unchanged, by the functions that give steps, shapes and label places. Slices keep the
 * order of their values, with numbers from 1 but indices from 0 in the paint order and the steps.
 * Angles are whole degrees with a0 <= a1 in either drawing direction, and in a solid z 0 is the
 * top face and the layout's depth its bottom.
 */
#include "render/pie_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/data_sets.h"
#include "core/kinds.h"
#include "render/circle_points.h"
#include "render/sine_table.h"
#include "render/text_markup.h"

namespace qor::render {

namespace {

namespace CF = core::ChartField;
namespace PA = core::PieAttributesField;
namespace PS = core::PieSegmentField;
namespace VF = core::DataValuesField;

constexpr int kFullCircle = 360;
constexpr int kHalfCircle = 180;
constexpr int kFarSide = 90;
constexpr int kNearSide = 270;
// Ends of the depthKey range: smaller keys are painted earlier, so slices at the far side come
// first and those at the near side last.
constexpr int kFarKey = 0;
constexpr int kNearKey = 180;

// Shares are hundredths of a percent; a share s covers (s x 36 + 499) / 1000
// whole degrees.
constexpr double kShareScale = 10000.0;
constexpr int kShareDegreesNumerator = 36;
// Rounds to the nearest degree with an exact half going down: a share of 125 is 4.5 degrees, (4500
// + 499) / 1000, and becomes 4.
constexpr int kShareRounding = 499;
constexpr int kShareDegreesDenominator = 1000;
constexpr double kShareToPercent = 0.01;

// Exploded slices move out by a quarter of the radius.
constexpr int kExplodeDivisor = 4;

// Label radii in hundredths of the radius, and the inside anchor in tenths.
constexpr int kLeaderStart = 5;
constexpr int kLeaderLength = 8;
constexpr int kTextGap = 7;
constexpr int kHundredths = 100;
constexpr int kInsideTenths = 7;
constexpr int kTenths = 10;

// Octants of the mid angle, starting 22 degrees below the horizontal.
constexpr int kOctantStart = 22;
constexpr int kOctantWidth = 45;
struct OctantJustification {
    int horizontal, vertical;
};
// Indexed by octant: entry 0 serves mid angles 22 to 66, entry 3 serves 157 to 201, and entry 7
// serves 337 to 21 across 0 degrees. Each entry makes the text grow away from the pie, so a label
// on the right is left-justified at its anchor.
constexpr OctantJustification kOctants[] = {
    {Justify::Left, Justify::Bottom},  {Justify::Centre, Justify::Bottom},
    {Justify::Right, Justify::Bottom}, {Justify::Right, Justify::Middle},
    {Justify::Right, Justify::Top},    {Justify::Centre, Justify::Top},
    {Justify::Left, Justify::Top},     {Justify::Left, Justify::Middle},
};
constexpr int kLeftOctant = 3;
constexpr int kRightOctant = 7;

// Number formats of the labels.
constexpr int kMaxDecimals = 7;
// Up to seven significant digits: 1234567 prints in full, 12345678 as 1.234568E+07.
constexpr const char *kAutomaticQuantityFormat = "%.7G";
constexpr const char *kWholeNumberFormat = "%.0f";

// Text boxes keep a quarter of the character cell around the text.
constexpr int kBoxMarginDivisor = 4;

// The null test is required because building a std::string from a null pointer is undefined.
std::string textOf(const char *t) {
    return t != nullptr ? std::string(t) : std::string();
}

// Copies the fields as stored, without range checks. The users apply the limits: loadPie raises
// the data set to at least 1, and pieFormats bounds the number of decimals.
PieSettings settingsOf(const core::ChartObject &p) {
    PieSettings s;
    s.centreX = p.integer(PA::CentreX);
    s.centreY = p.integer(PA::CentreY);
    s.radius = p.integer(PA::Radius);
    s.startAngle = p.integer(PA::StartAngle);
    s.direction = p.integer(PA::Direction);
    s.segmentLabels = p.integer(PA::SegmentLabelMode);
    s.labelStyle = p.integer(PA::LabelAttributes);
    s.quantityLabels = p.integer(PA::QuantityLabelMode);
    s.percentLabels = p.integer(PA::PercentLabelMode);
    s.dataSet = p.integer(PA::DataSet);
    s.edgeWidth = p.integer(PA::EdgeWidth);
    s.elevation = p.integer(PA::Elevation);
    s.depth = p.integer(PA::Depth);
    s.currency = textOf(p.text(PA::Currency));
    s.currencyPosition = p.integer(PA::CurrencyPosition);
    s.thousands = textOf(p.text(PA::Thousands));
    s.decimal = textOf(p.text(PA::Decimal));
    s.quantityFormat = p.integer(PA::QuantityFormat);
    s.quantityPrefix = textOf(p.text(PA::QuantityPrefix));
    s.quantitySuffix = textOf(p.text(PA::QuantitySuffix));
    s.quantityFlags = p.integer(PA::QuantityPunctuation);
    s.percentFormat = p.integer(PA::PercentFormat);
    s.percentPrefix = textOf(p.text(PA::PercentPrefix));
    s.percentSuffix = textOf(p.text(PA::PercentSuffix));
    return s;
}

// Whether angle t lies on the arc from a0 running counter-clockwise by span
// degrees, around the circle (so an arc across 0 degrees holds 350 and 10).
bool contains(int a0, int span, int t) {
    // Measuring t from a0 removes the wrap at 0 degrees: for an arc from 340 over 40 degrees,
    // angle 10 lies 30 degrees on and is inside. Both edges count as inside. A full span is
    // accepted first, whatever t is.
    return span >= kFullCircle || reduceDegrees(t - a0) <= span;
}

// Distance of an angle from the far side (90 degrees) around the circle.
int farDistance(int a) {
    const int d = reduceDegrees(a - kFarSide);
    return std::min(d, kFullCircle - d);
}

PiePoint onCircle(int cx, int cy, int r, int degrees, int z = 0) {
    return {cx + rcos(r, degrees), cy + rsin(r, degrees), z};
}

// The arc points of a slice from a0 to a1 at whole degrees about (cx, cy).
std::vector<PiePoint> arcPoints(int cx, int cy, int r, const PieSlice &s, int z) {
    std::vector<PiePoint> points;
    // The + 1 takes in both end angles, so a slice from 0 to 90 asks for 91 points and a slice of
    // zero degrees for one.
    forEachArcPoint(cx, cy, r, r, s.a0, s.a1 - s.a0 + 1, 1, [&](int x, int y) {
        points.push_back({x, y, z});
    });
    return points;
}

// The mid angle of a run of adjacent "exploded together" slices around
// slice k: halfway from the start of its first slice across all of them.
int runMid(const std::vector<PieSlice> &slices, int k, int direction) {
    const int n = static_cast<int>(slices.size());
    const auto together = [&](int i) { return slices[i].mode == SliceMode::ExplodedTogether; };
    int first = k, count = 1;
    // Walks back to the first slice of the run, wrapping from slice 1 to the last one. The count
    // limit ends the walk when every slice is in the run, which would otherwise circle for ever.
    while (count < n && together((first - 1 + n) % n)) {
        first = (first - 1 + n) % n;
        ++count;
    }
    // In this case the walk back stopped at the slice after k, a different one for each k. A
    // common first slice gives them all the same mid angle, so the whole pie shifts in one
    // direction.
    if (count == n) {
        first = 0;  // every slice belongs to the run: it starts with slice 1
    } else {
        // Adds the slices after k, since the walk back counted only k and those before it. A slice
        // of another mode, a hidden one included, ends the run.
        for (int i = (k + 1) % n; i != first && together(i); i = (i + 1) % n) ++count;
    }
    int span = 0;
    for (int c = 0; c < count; ++c) span += slices[(first + c) % n].angle();
    const int start = slices[first].from;
    // The from edge is where drawing enters the slice, so clockwise the middle lies at smaller
    // angles. Counter-clockwise slices of 30 and 60 degrees starting at 0 give 45 for both, and
    // they move as one piece.
    return direction == PieDirection::Clockwise ? start - span / 2 : start + span / 2;
}

// Sets the centre shift of exploded slices; other slices keep a shift of zero. All slices must
// already have their angles and modes, because runMid looks at the neighbours on both sides.
// Outlines, solids and label places add dx and dy to the pie's centre, so the labels move with
// their slice.
void explode(std::vector<PieSlice> &slices, int radius, int direction) {
    const int shift = radius / kExplodeDivisor;
    for (int k = 0; k < static_cast<int>(slices.size()); ++k) {
        PieSlice &s = slices[k];
        int m;
        if (s.mode == SliceMode::Exploded)
            m = (s.a0 + s.a1) / 2;
        else if (s.mode == SliceMode::ExplodedTogether)
            m = runMid(slices, k, direction);
        else
            continue;
        s.dx = rcos(shift, m);
        s.dy = rsin(shift, m);
    }
}

std::string fixedFormat(int decimals) {
    // The clamp bounds what reaches the format string: 2 gives %.2f, 12 gives %.7f and a negative
    // count gives %.0f.
    return "%." + std::to_string(std::clamp(decimals, 0, kMaxDecimals)) + "f";
}

// The break goes in only between parts, so a label with a single part stays one line and an absent
// first part leaves no blank line.
void appendLine(std::string &text, std::string_view line) {
    if (!text.empty()) text += kLineBreak;
    text += line;
}

}  // namespace

// Gathers the chart's 3-D flag, its pie settings, the values of the shown data set and the segment
// records. When the chart or its pie attributes are not found, the defaults of PieInput stand. The
// number of values fixes the number of slices; segment records only dress them.
PieInput loadPie(const core::Template &doc, int chart) {
    PieInput in;
    if (const core::ChartObject *c = core::obFind(doc, core::kChart, chart))
        in.threeD = c->integer(CF::ThreeD) != 0;
    if (const core::ChartObject *p = core::obFind(doc, core::kPieAttributes, chart))
        in.settings = settingsOf(*p);
    const int set = std::max(in.settings.dataSet, 1);
    const core::ChartObject *values = core::obFindBy(doc, core::kDataValues, VF::Set, set, chart);
    const float *block = values != nullptr ? values->array(VF::Values) : nullptr;
    const int n = core::blockCount(block);
    in.slices.resize(static_cast<std::size_t>(n));
    // Values start at element 1 of the block, so slice index k reads element k + 1.
    for (int k = 0; k < n; ++k) in.slices[k].value = block[k + 1];

    std::vector<bool> found(static_cast<std::size_t>(n), false);
    for (const core::ChartObject *o = doc.kinds[core::kPieSegment].head; o != nullptr;
         o = o->next) {
        const int k = o->integer(PS::Segment);
        // Segments count from 1. A record outside 1 to n is skipped, and the range is tested
        // before found is indexed. When several records name the same segment, the first in the
        // list wins.
        if (o->integer(PS::Chart) != chart || k < 1 || k > n || found[k - 1]) continue;
        found[k - 1] = true;
        SliceRecord &r = in.slices[k - 1];
        r.fillColour = o->integer(PS::FillColour);
        r.fillPattern = o->integer(PS::FillPattern);
        r.edgeColour = o->integer(PS::EdgeColour);
        // The field called Value supplies the slice's mode, not its amount; the amount came from
        // the data block. pieLayout replaces a mode out of range by the normal one.
        r.mode = o->integer(PS::Value);
        r.label = textOf(o->text(PS::Label));
    }
    return in;
}

// Computes the slices in value order, then the explosion shifts, then the painting order. The
// radius and depth are converted on the horizontal scale, as one length serves for both directions
// of the circle.
PieLayout pieLayout(const PieInput &input, PageExtent page) {
    PieLayout layout;
    const PieSettings &s = input.settings;
    layout.threeD = input.threeD;
    layout.cx = worldX(s.centreX, page);
    layout.cy = worldY(s.centreY, page);
    layout.radius = worldX(s.radius, page);
    layout.depth = worldX(s.depth, page);
    const bool clockwise = s.direction == PieDirection::Clockwise;

    double total = 0.0;
    // Slices are sized by magnitude, so values 30 and -10 take 7500 and 2500 of the 10000 shares;
    // slice.value keeps the sign for the label.
    for (const SliceRecord &r : input.slices)
        if (!core::isMissingValue(r.value)) total += std::fabs(static_cast<double>(r.value));
    // The negated comparison also catches a NaN total. An empty layout makes shareOf return 0,
    // which avoids dividing by a zero or infinite total.
    layout.empty = !(total > 0.0) || !std::isfinite(total);

    const auto shareOf = [&](double part) {
        return layout.empty ? 0 : static_cast<int>(part * kShareScale / total);
    };
    const auto boundary = [&](double cumulative) {
        const std::int64_t share = shareOf(cumulative);
        return static_cast<int>((share * kShareDegreesNumerator + kShareRounding) /
                                kShareDegreesDenominator);
    };

    // A clockwise pie subtracts up to 360 degrees, so it starts one turn higher to keep the angles
    // from falling below the start angle. With start 0, a first quarter runs from 360 to 270,
    // giving a0 270 and a1 360.
    const int origin = clockwise ? s.startAngle + kFullCircle : s.startAngle;
    const int turn = clockwise ? -1 : 1;
    double cumulative = 0.0;
    int previous = 0;
    for (std::size_t k = 0; k < input.slices.size(); ++k) {
        const SliceRecord &r = input.slices[k];
        const bool missing = core::isMissingValue(r.value);
        PieSlice slice{};
        slice.number = static_cast<int>(k) + 1;
        slice.value = r.value;
        slice.mode =
            r.mode >= SliceMode::Normal && r.mode <= SliceMode::Hidden ? r.mode : SliceMode::Normal;
        // A missing value still gets an entry, hidden and without extent, so that slice numbers
        // and input indices stay in step.
        if (missing) slice.mode = SliceMode::Hidden;
        const double magnitude = missing ? 0.0 : std::fabs(static_cast<double>(r.value));
        slice.share = shareOf(magnitude);
        cumulative += magnitude;
        // The edge comes from the running total, not from this slice's rounded size, so neighbours
        // share an edge and the last one closes the circle. Seven equal values have edges at 51,
        // 103 and so on up to 360; seven slices rounded alone to 51 degrees would leave a gap of
        // 3.
        const int next = boundary(cumulative);
        slice.from = origin + turn * previous;
        slice.to = origin + turn * next;
        previous = next;
        slice.a0 = std::min(slice.from, slice.to);
        slice.a1 = std::max(slice.from, slice.to);
        slice.mid = reduceDegrees((slice.a0 + slice.a1) / 2);
        layout.slices.push_back(slice);
    }
    // An empty pie returns its slices but no paint order, and pieSteps then gives nothing to draw.
    if (layout.empty) return layout;

    explode(layout.slices, layout.radius, s.direction);
    for (std::size_t k = 0; k < layout.slices.size(); ++k) {
        layout.paintOrder.push_back(static_cast<int>(k));
        const PieSlice &slice = layout.slices[k];
        if (!slice.hidden() && slice.angle() > kHalfCircle) layout.twoPasses = true;
    }
    // The stable sort keeps slices with equal keys in value order, so the painting order is fully
    // determined.
    if (layout.threeD)
        std::stable_sort(layout.paintOrder.begin(), layout.paintOrder.end(), [&](int a, int b) {
            return depthKey(layout.slices[a]) < depthKey(layout.slices[b]);
        });
    return layout;
}

// Ranks a slice by its position from far to near. The far side is tested first, so a slice that
// reaches both sides is painted early. Otherwise the edge further from 90 degrees decides: a slice
// from 0 to 60 has distances 90 and 30 and gets 90, one from 200 to 260 gets 170.
int depthKey(const PieSlice &slice) {
    const int span = slice.angle();
    if (contains(slice.a0, span, kFarSide)) return kFarKey;
    if (contains(slice.a0, span, kNearSide)) return kNearKey;
    return std::max(farDistance(slice.a0), farDistance(slice.a1));
}

// Hidden slices get no steps. Labels directly follow the shape of their slice, and the drawing
// loop relies on steps of one slice standing together to make them one drawn object.
std::vector<PieStep> pieSteps(const PieLayout &layout) {
    std::vector<PieStep> steps;
    if (layout.empty) return steps;
    const auto visible = [&](int k) { return !layout.slices[k].hidden(); };
    if (!layout.threeD) {
        for (int k : layout.paintOrder) {
            if (!visible(k)) continue;
            steps.push_back({k, PiePart::FlatSlice});
            steps.push_back({k, PiePart::Labels});
        }
        return steps;
    }
    // A slice wider than half the circle can lie both behind and in front of a neighbour, so no
    // order of whole slices suits it. All radial faces are therefore painted before the first wall
    // or top face, which then cover them.
    if (layout.twoPasses)
        for (int k : layout.paintOrder)
            if (visible(k)) steps.push_back({k, PiePart::RadialFaces});
    for (int k : layout.paintOrder) {
        if (!visible(k)) continue;
        if (!layout.twoPasses) steps.push_back({k, PiePart::RadialFaces});
        steps.push_back({k, PiePart::OuterWall});
        steps.push_back({k, PiePart::TopFace});
        steps.push_back({k, PiePart::Labels});
    }
    return steps;
}

// Runs from the centre along the arc and back to the centre, so the outline is explicitly closed.
// It serves both as the flat slice and as the top face of the solid.
std::vector<PiePoint> sliceOutline(const PieLayout &layout, const PieSlice &slice) {
    const int cx = layout.cx + slice.dx, cy = layout.cy + slice.dy;
    std::vector<PiePoint> points{{cx, cy, 0}};
    for (const PiePoint &p : arcPoints(cx, cy, layout.radius, slice, 0)) points.push_back(p);
    points.push_back({cx, cy, 0});
    return points;
}

SliceSolid sliceSolid(const PieLayout &layout, const PieSlice &slice) {
    SliceSolid solid;
    const int cx = layout.cx + slice.dx, cy = layout.cy + slice.dy, d = layout.depth;
    const int edges[2] = {slice.a0, slice.a1};
    for (int e = 0; e < 2; ++e) {
        const PiePoint near = onCircle(cx, cy, layout.radius, edges[e]);
        // The face stands on one straight edge of the slice: from the centre out to the rim at the
        // top, down to the depth, and back to the centre.
        solid.radialFaces[e] = {{cx, cy, 0}, {near.x, near.y, 0}, {near.x, near.y, d}, {cx, cy, d}};
    }
    const std::vector<PiePoint> arc = arcPoints(cx, cy, layout.radius, slice, 0);
    // One strip for each degree: 91 arc points give 90 strips. Writing the test as i + 1 keeps an
    // empty arc from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < arc.size(); ++i) {
        const PiePoint &p = arc[i], &q = arc[i + 1];
        solid.wall.push_back({{p.x, p.y, 0}, {q.x, q.y, 0}, {q.x, q.y, d}, {p.x, p.y, d}});
    }
    if (!arc.empty()) {
        // One continuous line: down the first edge of the wall, along the lower arc and up the
        // last edge. The upper arc is left out because the outline of the top face runs along it.
        solid.wallEdges.push_back(arc.front());
        for (const PiePoint &p : arc) solid.wallEdges.push_back({p.x, p.y, d});
        solid.wallEdges.push_back(arc.back());
    }
    solid.top = sliceOutline(layout, slice);
    return solid;
}

PieFormats pieFormats(const PieSettings &s) {
    PieFormats f;
    if (s.quantityFormat == core::kAutomatic)
        f.quantity = kAutomaticQuantityFormat;
    else if (s.quantityFormat < 0)
        f.quantity = kWholeNumberFormat;
    else
        f.quantity = fixedFormat(s.quantityFormat);
    f.percent = s.percentFormat == core::kAutomatic ? std::string(kWholeNumberFormat)
                                                    : fixedFormat(s.percentFormat);
    return f;
}

PieLabelContent pieLabelContent(const PieSettings &s, const SliceRecord &record) {
    PieLabelContent c;
    const bool quantityInside = s.quantityLabels == QuantityLabels::Inside;
    c.quantityInside = quantityInside;
    c.quantityBeside = s.quantityLabels == QuantityLabels::Beside;
    // A percentage set to go with the quantity follows it inside; in every other case, even when
    // no quantity is shown, it goes beside the slice.
    c.percentInside = s.percentLabels == PercentLabels::Inside ||
                      (s.percentLabels == PercentLabels::WithQuantity && quantityInside);
    c.percentBeside = s.percentLabels == PercentLabels::Beside ||
                      (s.percentLabels == PercentLabels::WithQuantity && !quantityInside);
    c.segmentBeside =
        (s.segmentLabels == SegmentLabels::Beside || s.segmentLabels == SegmentLabels::BesideToo) &&
        !record.label.empty();
    return c;
}

double slicePercent(const PieSlice &slice) {
    // The share was cut down to whole hundredths of a percent, so a third gives 33.33 and three
    // thirds add up to 99.99.
    return slice.share * kShareToPercent;
}

std::string besideLabelText(const PieLabelContent &c, std::string_view segment,
                            std::string_view quantity, std::string_view percent) {
    std::string text;
    if (c.segmentBeside) appendLine(text, segment);
    if (c.quantityBeside) appendLine(text, quantity);
    if (c.percentBeside) appendLine(text, percent);
    return text;
}

std::string insideLabelText(const PieLabelContent &c, std::string_view quantity,
                            std::string_view percent) {
    std::string text;
    if (c.quantityInside) appendLine(text, quantity);
    if (c.percentInside) appendLine(text, percent);
    return text;
}

// Splits text at its line-break markup. The views point into text, which must outlive them.
std::vector<std::string_view> labelLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t lineStart = 0, position = 0;
    for (;;) {
        // Remembering where the token began keeps the break markup itself out of both the line
        // before it and the line after it.
        const std::size_t tokenStart = position;
        const MarkupToken token = nextMarkupToken(text, position, false);
        if (token.kind == Markup::End) break;
        if (token.kind != Markup::Split) continue;
        lines.push_back(text.substr(lineStart, tokenStart - lineStart));
        lineStart = position;
    }
    // The rest is added even when empty, so there is at least one line, and labelLineCount gives 1
    // for an empty text.
    lines.push_back(text.substr(lineStart));
    return lines;
}

int labelLineCount(std::string_view text) {
    return static_cast<int>(labelLines(text).size());
}

// Finds the label anchors from the slice's mid angle, which must be reduced to 0 to 359 for the
// octant to stay within the table. A radius of 1000 puts the leader from 1050 to 1130 and the text
// at 1200.
PieLabelPlace pieLabelPlace(const PieLayout &layout, const PieSlice &slice, int besideLines,
                            int charHeight) {
    PieLabelPlace place;
    const int r = layout.radius, m = slice.mid;
    const int cx = layout.cx + slice.dx, cy = layout.cy + slice.dy;
    const int r1 = r + kLeaderStart * r / kHundredths;
    const int r2 = r1 + kLeaderLength * r / kHundredths;
    const int r3 = r2 + kTextGap * r / kHundredths;
    if (layout.threeD) {
        // A solid has no leader, so the text sits where a leader would end. On the near half it is
        // placed at the depth of the bottom face, on the far half at that of the top face.
        place.beside = onCircle(cx, cy, r2, m, m > kHalfCircle ? layout.depth : 0);
    } else {
        place.leader = true;
        place.leaderFrom = onCircle(cx, cy, r1, m);
        place.leaderTo = onCircle(cx, cy, r2, m);
        place.beside = onCircle(cx, cy, r3, m);
    }
    int shifted = m - kOctantStart;
    if (shifted < 0) shifted += kFullCircle;
    const int octant = shifted / kOctantWidth;
    place.horizontal = kOctants[octant].horizontal;
    place.vertical = kOctants[octant].vertical;
    // The anchor belongs to the first line and later lines run downwards, so the block is raised.
    // With three lines of height 100, a label at the left or right goes up 100 to centre it, and
    // one above the pie goes up 200 to rest its last line on the anchor. Labels below already run
    // away from the pie.
    if (besideLines > 1) {
        if (octant == kLeftOctant || octant == kRightOctant)
            place.beside.y += (besideLines - 1) * charHeight / 2;
        else if (place.vertical == Justify::Bottom)
            place.beside.y += (besideLines - 1) * charHeight;
    }
    place.inside = onCircle(cx, cy, kInsideTenths * r / kTenths, m);
    return place;
}

// Gives the corners from lower left counter-clockwise for the box around all lines. Lines are
// justified one by one, so each can have its own left edge.
Quad labelBlockBox(const TextState &state, std::span<const TextSize> lines, int lineSpacing, int x,
                   int y) {
    int left = x, right = x, bottom = y, top = y;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lx = x + justifyOffsetX(state.horizontal, lines[i].width);
        const int ly =
            y - static_cast<int>(i) * lineSpacing + justifyOffsetY(state.vertical, lines[i].height);
        // The first line replaces the starting extents, as the anchor need not lie within the
        // text. Without lines the box is the anchor and its margins.
        if (i == 0) {
            left = lx;
            right = lx + lines[i].width;
            bottom = ly;
            top = ly + lines[i].height;
            continue;
        }
        left = std::min(left, lx);
        right = std::max(right, lx + lines[i].width);
        bottom = std::min(bottom, ly);
        top = std::max(top, ly + lines[i].height);
    }
    const int mx = state.charWidth / kBoxMarginDivisor;
    const int my = state.charHeight / kBoxMarginDivisor;
    // Slanted text leans past its measured width, so the right side gets a second quarter cell: a
    // character width of 80 gives 20 on the left and 40 on the right.
    const int extra = state.slanted() ? state.charWidth / kBoxMarginDivisor : 0;
    left -= mx;
    right += mx + extra;
    bottom -= my;
    top += my;
    return {{left, right, right, left}, {bottom, bottom, top, top}};
}

}  // namespace qor::render
