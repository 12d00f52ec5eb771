// The drawing commands of the built-in driver on a picture: attributes,
// points turned into pixels, polylines, polygons, segments and text, with
// the hot-region flags that decide what is drawn on image devices.
#include <algorithm>
#include <iterator>

#include "windows/builtin_commands.h"
#include "windows/driver_errors.h"
#include "windows/window_record.h"

namespace qor::windows {

namespace {

// Segment needs all four integer slots, the most of the commands below.
constexpr int kArgumentSlots = 4;

// Image types of the device: output only inside hot regions (regions
// only), and with region-only parts.
constexpr int kRegionsOnly = 2;
constexpr int kWithRegionOnlyParts = 4;
constexpr int kFirstRegionType = 2;

// Style bits of the font command.
constexpr int kItalicBit = 1;
constexpr int kBoldBit = 8;
constexpr int kUnderlineBit = 16;

// The pen styles of the style command.
constexpr PenStyle kPenStyles[] = {PenStyle::Solid, PenStyle::Dashed, PenStyle::Dotted,
                                   PenStyle::DashDotDot, PenStyle::DashDot};

// Text alignment arrives as the text style gives it: 1 left, 2 centre,
// 3 right; 1 bottom, 2 middle, 3 top.
constexpr HorizontalAlignment kHorizontal[] = {HorizontalAlignment::Left, HorizontalAlignment::Left,
                                               HorizontalAlignment::Centre,
                                               HorizontalAlignment::Right};
constexpr VerticalAlignment kVertical[] = {VerticalAlignment::Bottom, VerticalAlignment::Bottom,
                                           VerticalAlignment::Middle, VerticalAlignment::Top};

// The arguments split by kind: integers and strings in order of occurrence.
struct Arguments {
    // The slots start as zero and empty, so a command that came with too few arguments reads those
    // values instead of stray memory.
    std::int32_t i[kArgumentSlots] = {};
    std::string_view s[kArgumentSlots] = {};
    explicit Arguments(std::span<const ArgEntry> entries) {
        // The kinds are counted apart: the entries 5, "ab", 7 give i[0] = 5, s[0] = "ab" and i[1]
        // = 7. Entries beyond the slots of their kind are dropped.
        int ni = 0, ns = 0;
        for (const ArgEntry &a : entries) {
            if (a.kind == QOR_ARG_STRING) {
                if (ns < kArgumentSlots && a.value != 0)
                    s[ns] = reinterpret_cast<const char *>(a.value);
                // A null string still uses up its place, so the strings after it keep their index.
                ++ns;
            } else if (ni < kArgumentSlots) {
                i[ni++] = static_cast<std::int32_t>(a.value);
            }
        }
    }
};

// The channels are the second to fourth integers; the first is not read. Values are held in range,
// so 300 becomes 255 and -5 becomes 0 instead of wrapping.
Colour colourOf(const Arguments &a) {
    auto channel = [](std::int32_t v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    return {channel(a.i[1]), channel(a.i[2]), channel(a.i[3])};
}

// Output is left out on an image device outside its hot regions (regions
// only), and inside a region that is not a region-only part.
bool suppressed(const Picture &p) {
    // An image type other than these two, such as the initial -1, is not suppressed anywhere.
    const DrawingState &s = p.state;
    if (p.imageType == kRegionsOnly && !s.insideRegion) return true;
    return p.imageType == kWithRegionOnlyParts && s.insideRegion && !s.regionOnly;
}

// Points are stored as pixels, by the mapping in force when they arrive, so a later Mapping
// command does not move them. Once kMaxPoints are held, further points are dropped without an
// error and the shape is drawn from those kept.
void addPoint(Picture &p, std::int32_t x, std::int32_t y) {
    if (p.state.points.size() >= kMaxPoints) return;
    p.state.points.push_back(p.mapping.toPixel(x, y));
}

Font fontOf(BuiltinDriver::Impl &d, const DrawingState &s) {
    return Font{d.fonts.resolve(s.face), s.fontHeight, (s.styleBits & kItalicBit) != 0,
                (s.styleBits & kBoldBit) != 0, (s.styleBits & kUnderlineBit) != 0};
}

// The size and origin come from the picture, the extents, limits and aspect from its record, so
// record must be set. That is how a replay finds the values of the draw again.
void mapPicture(Picture &p) {
    const WindowRecord &r = *p.record;
    p.mapping = computeMapping(MappingInput{p.width, p.height, p.printing, r.extents.x, r.extents.y,
                                            r.documentAspect, r.device.deviceRight,
                                            r.device.deviceBottom, p.origin});
}

}  // namespace

int executeCommand(BuiltinDriver::Impl &d, Picture &p, int sum, std::string_view text,
                   std::span<const ArgEntry> entries, bool replay) {
    const BuiltinCommandInfo *info = findBuiltinCommandBySum(sum);
    // A command that is not in the table is skipped and counts as success.
    if (info == nullptr) return DriverError::None;
    if (p.cancelled && info->command != BuiltinCommand::Close) return DriverError::None;
    // The strings here only view the caller's memory. What has to last beyond this command is
    // copied, as the assignment to s.face does.
    const Arguments a(entries);
    DrawingState &s = p.state;
    DrawingSurface *out = p.surface;
    switch (info->command) {
        case BuiltinCommand::PenWidth:
            // Converted to pixels at once, so the mapping has to be computed before the pen width
            // arrives.
            s.pen.width = p.mapping.penWidth(a.i[0]);
            break;
        case BuiltinCommand::LineColour:
            s.pen.colour = colourOf(a);
            break;
        case BuiltinCommand::FillColour:
            s.fill = colourOf(a);
            break;
        case BuiltinCommand::PenStyle:
            // 1 gives Dashed and 4 gives DashDot; 0, negative values and 5 or more fall back to
            // Solid.
            s.pen.style = a.i[0] >= 1 && a.i[0] < static_cast<int>(std::size(kPenStyles))
                              ? kPenStyles[a.i[0]]
                              : PenStyle::Solid;
            break;
        case BuiltinCommand::PolygonBegin:
            s.points.clear();
            break;
        case BuiltinCommand::PolylineBegin:
            // A polyline brings its first point with the begin command, while a polygon starts
            // empty and brings its last point with the end command.
            s.points.clear();
            addPoint(p, a.i[0], a.i[1]);
            break;
        case BuiltinCommand::PolylinePoint:
        case BuiltinCommand::PolygonPoint:
            addPoint(p, a.i[0], a.i[1]);
            break;
        case BuiltinCommand::PolygonEnd:
            addPoint(p, a.i[0], a.i[1]);
            // The point above is collected even when nothing is drawn; only the output depends on
            // the surface and the hot regions.
            if (out != nullptr && !suppressed(p)) {
                out->setPen(s.pen);
                out->setBrush(s.fill);
                out->polygon(s.points);
            }
            break;
        case BuiltinCommand::PolylineEnd:
            if (out != nullptr && !suppressed(p)) {
                out->setPen(s.pen);
                out->polyline(s.points);
            }
            break;
        case BuiltinCommand::Segment:
            if (out != nullptr) {
                out->setPen(s.pen);
                // Both ends come with the command, so the points collected for a polyline or
                // polygon stay untouched.
                out->segment(p.mapping.toPixel(a.i[0], a.i[1]), p.mapping.toPixel(a.i[2], a.i[3]));
            }
            break;
        case BuiltinCommand::Font:
            s.face = a.s[0];
            s.styleBits = a.i[0];
            // A height that is zero, negative or not given keeps the one before.
            if (a.i[1] > 0) s.fontHeight = a.i[1];
            break;
        case BuiltinCommand::FontHeight:
            // The height is the second integer here too; the mapping never returns less than 1.
            s.fontHeight = p.mapping.fontHeight(a.i[1]);
            break;
        case BuiltinCommand::TextAlignment:
            s.horizontal =
                a.i[0] >= 1 && a.i[0] <= 3 ? kHorizontal[a.i[0]] : HorizontalAlignment::Left;
            // Entry 0 of both tables is a filler, as the values count from 1. The pair 2, 3 gives
            // Centre and Top, and values out of range give Left and Bottom.
            s.vertical = a.i[1] >= 1 && a.i[1] <= 3 ? kVertical[a.i[1]] : VerticalAlignment::Bottom;
            break;
        case BuiltinCommand::TextPosition:
            s.textPosition = p.mapping.toPixel(a.i[0], a.i[1]);
            break;
        case BuiltinCommand::Text:
            if (out != nullptr && !suppressed(p)) {
                // The face is resolved to a family only now, from the state gathered by the
                // earlier commands. The text takes the pen's colour, not the fill.
                out->setFont(fontOf(d, s));
                out->text(s.textPosition, a.s[0], s.pen.colour, s.horizontal, s.vertical);
            }
            break;
        case BuiltinCommand::Mapping:
            mapPicture(p);
            // A replay sets only the mapping of its own picture, so lastMapping stays that of the
            // last live Mapping command.
            if (!replay) d.lastMapping = p.mapping;
            break;
        case BuiltinCommand::HotRegionBegin:
            // For lower image types the flags stay false and regions have no effect.
            if (p.imageType >= kFirstRegionType) {
                s.insideRegion = true;
                s.regionOnly = p.imageType == kWithRegionOnlyParts && a.i[0] == 0;
            }
            break;
        case BuiltinCommand::HotRegionEnd:
            s.insideRegion = false;
            s.regionOnly = false;
            break;
        case BuiltinCommand::Message:
            if (!replay) waitForWindow(d, p, text);
            break;
        case BuiltinCommand::EndOfPicture:
            // Face and style go back to their defaults in a replay too, while the font height is
            // kept.
            s.face.clear();
            s.styleBits = 0;
            if (!replay) endWindowPicture(d, p);
            break;
        case BuiltinCommand::StartOfPicture:
        case BuiltinCommand::Close:
            break;
    }
    return DriverError::None;
}

}  // namespace qor::windows
