/*
 * Draws filled polygons, lines and text in pixel coordinates on a Cairo context and measures text
 * for the same fonts. A new font is only stored at first; drawing and measuring text apply it to
 * the context when they need it. Polygons and lines build a path and share one stroke step, which
 * sets the pen's width, dashes and colour each time. Text comes in as Latin-1 and is converted to
 * UTF-8, the encoding Cairo's text calls take.
 */
#include "windows/cairo_drawing.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace qor::windows {

namespace {

// Integer coordinates lie between pixels in Cairo. A line one pixel wide at y = 3 would cover half
// of two rows; at 3.5 it fills the row from 3 to 4.
constexpr double kPixelCentre = 0.5;
constexpr double kChannel = 255.0;
constexpr std::uint8_t kAsciiEnd = 0x80;
constexpr std::uint8_t kTwoByteLead = 0xC0;
constexpr std::uint8_t kContinuation = 0x80;
constexpr int kLeadShift = 6;
constexpr std::uint8_t kContinuationBits = 0x3F;
// Underlines sit this fraction of the height below the baseline and are this
// fraction of it thick (at least a pixel).
constexpr double kUnderlineDrop = 0.1;
constexpr double kUnderlineThickness = 0.07;

// Dash patterns in units of the pen width: on, off, on, off...
constexpr int kLongestDash = 6;
struct DashPattern {
    PenStyle style;
    double lengths[kLongestDash];
    int count;
};
// A style that is not in this table is drawn as a solid line.
constexpr DashPattern kDashPatterns[] = {
    {PenStyle::Dashed, {18, 6}, 2},
    {PenStyle::Dotted, {3, 3}, 2},
    {PenStyle::DashDot, {9, 6, 3, 6}, 4},
    {PenStyle::DashDotDot, {9, 3, 3, 3, 3, 3}, 6},
};

void setColour(cairo_t *cr, Colour c) {
    cairo_set_source_rgb(cr, c.red / kChannel, c.green / kChannel, c.blue / kChannel);
}

}  // namespace

// Two bytes are enough for every Latin-1 character from 0x80 up: 0xE9 gives 0xC0 | 3 = 0xC3 and
// 0x80 | 0x29 = 0xA9.
std::string utf8FromLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, 0xE9 would be negative and pass for ASCII without this cast.
        const auto c = static_cast<std::uint8_t>(ch);
        if (c < kAsciiEnd) {
            out.push_back(ch);
            continue;
        }
        out.push_back(static_cast<char>(kTwoByteLead | (c >> kLeadShift)));
        out.push_back(static_cast<char>(kContinuation | (c & kContinuationBits)));
    }
    return out;
}

// Takes no reference to the context, so the caller must keep it alive as long as this object. The
// options are owned here and freed by the destructor.
CairoDrawing::CairoDrawing(cairo_t *context) : cr_(context), options_(cairo_font_options_create()) {
    // Metrics that do not depend on the pixel grid, so that a text measures
    // the same on every target.
    cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
    if (cairo_get_antialias(cr_) == CAIRO_ANTIALIAS_NONE)
        cairo_font_options_set_antialias(options_, CAIRO_ANTIALIAS_NONE);
    font_ = Font{"sans-serif", 1, false, false, false};
}

CairoDrawing::~CairoDrawing() {
    cairo_font_options_destroy(options_);
}

void CairoDrawing::clear(PixelPoint corner, int width, int height, Colour colour) {
    setColour(cr_, colour);
    cairo_rectangle(cr_, corner.x, corner.y, width, height);
    cairo_fill(cr_);
}

void CairoDrawing::setFont(const Font &font) {
    if (font == font_ && fontApplied_) return;
    font_ = font;
    fontApplied_ = false;
}

// Skips the work while fontApplied_ is set, so a font that other code selects on the same context
// would go unnoticed. Heights below 1 are taken as 1.
void CairoDrawing::applyFont() {
    if (fontApplied_) return;
    cairo_select_font_face(cr_, font_.family.c_str(),
                           font_.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           font_.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, std::max(1, font_.height));
    cairo_set_font_options(cr_, options_);
    fontApplied_ = true;
}

void CairoDrawing::path(std::span<const PixelPoint> points) {
    cairo_new_path(cr_);
    // After cairo_new_path the first cairo_line_to only sets the starting point.
    for (const PixelPoint &p : points) cairo_line_to(cr_, p.x + kPixelCentre, p.y + kPixelCentre);
}

void CairoDrawing::stroke() {
    const double width = std::max(1, pen_.width);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    const auto *pattern =
        std::find_if(std::begin(kDashPatterns), std::end(kDashPatterns),
                     [this](const DashPattern &d) { return d.style == pen_.style; });
    if (pattern == std::end(kDashPatterns)) {
        // The dash pattern stays in the context between strokes, so a solid line has to clear it.
        cairo_set_dash(cr_, nullptr, 0, 0);
    } else {
        double lengths[kLongestDash];
        // A dashed line of width 2 gets 36 on and 12 off.
        for (int i = 0; i < pattern->count; ++i) lengths[i] = pattern->lengths[i] * width;
        cairo_set_dash(cr_, lengths, pattern->count, 0);
    }
    setColour(cr_, pen_.colour);
    cairo_stroke(cr_);
}

void CairoDrawing::polygon(std::span<const PixelPoint> points) {
    if (points.size() < 2) return;
    path(points);
    cairo_close_path(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    setColour(cr_, brush_);
    // The fill keeps the path for the outline, which is drawn second so that it covers the edge of
    // the filled area.
    cairo_fill_preserve(cr_);
    stroke();
}

// The round caps set in stroke are what make a line of zero length visible as a dot.
void CairoDrawing::polyline(std::span<const PixelPoint> points) {
    if (points.empty()) return;
    path(points);
    // A polyline of one point still marks its pixel.
    if (points.size() == 1)
        cairo_line_to(cr_, points[0].x + kPixelCentre, points[0].y + kPixelCentre);
    stroke();
}

void CairoDrawing::segment(PixelPoint from, PixelPoint to) {
    const PixelPoint points[] = {from, to};
    polyline(points);
}

void CairoDrawing::text(PixelPoint at, std::string_view text, Colour colour,
                        HorizontalAlignment horizontal, VerticalAlignment vertical) {
    if (text.empty()) return;
    applyFont();
    const std::string utf8 = utf8FromLatin1(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, utf8.c_str(), &extents);
    const FontMetrics font = fontMetrics();
    double x = at.x;
    if (horizontal == HorizontalAlignment::Centre) x -= extents.x_advance / 2;
    if (horizontal == HorizontalAlignment::Right) x -= extents.x_advance;
    // Cairo places text by its baseline. With ascent 12, descent 4 and at.y = 100, Bottom gives
    // 96, Middle 104 and Top 112; other alignments keep 100 as the baseline.
    double y = at.y;
    if (vertical == VerticalAlignment::Bottom) y -= font.descent;
    if (vertical == VerticalAlignment::Middle) y += (font.ascent - font.descent) / 2;
    if (vertical == VerticalAlignment::Top) y += font.ascent;
    setColour(cr_, colour);
    cairo_move_to(cr_, x, y);
    cairo_show_text(cr_, utf8.c_str());
    if (font_.underline) {
        const double size = std::max(1, font_.height);
        const double thickness = std::max(1.0, std::round(size * kUnderlineThickness));
        cairo_rectangle(cr_, x, std::round(y + size * kUnderlineDrop), extents.x_advance,
                        thickness);
        cairo_fill(cr_);
    }
}

// The height is the font's line height, not that of the glyphs, so an empty text still has one.
TextExtent CairoDrawing::textExtent(std::string_view text) {
    applyFont();
    const std::string utf8 = utf8FromLatin1(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, utf8.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    return {static_cast<int>(std::lround(extents.x_advance)),
            static_cast<int>(std::lround(font.height))};
}

CairoDrawing::FontMetrics CairoDrawing::fontMetrics() {
    applyFont();
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    return {font.ascent, font.descent};
}

int CairoDrawing::widestCharacter() {
    applyFont();
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    // Rounded up, so that an advance of 11.2 counts as 12 and is not understated.
    return static_cast<int>(std::ceil(font.max_x_advance));
}

}  // namespace qor::windows
