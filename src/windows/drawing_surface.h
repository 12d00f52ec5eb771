// The drawing surface of the built-in driver: the few operations its
// commands need, in pixels of the picture. Each target of the driver (a
// window's picture, a PDF page, an application's Cairo context, the metafile
// of an export) is a backend of this interface; the driver never draws any
// other way.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qor::windows {

struct Colour {
    std::uint8_t red, green, blue;
    bool operator==(const Colour &) const = default;
};
inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kBlack{0, 0, 0};

struct PixelPoint {
    std::int32_t x, y;
    bool operator==(const PixelPoint &) const = default;
};

enum class PenStyle : std::uint8_t { Solid, Dashed, Dotted, DashDotDot, DashDot };

// width in pixels; 0 and 1 both draw the thinnest line.
struct Pen {
    Colour colour;
    PenStyle style;
    int width;
    bool operator==(const Pen &) const = default;
};

enum class HorizontalAlignment : std::uint8_t { Left, Centre, Right };
enum class VerticalAlignment : std::uint8_t { Bottom, Middle, Top };

// family: an installed font family (or a generic one such as "sans-serif");
// height: the character height in pixels.
struct Font {
    std::string family;
    int height;
    bool italic, bold, underline;
    bool operator==(const Font &) const = default;
};

struct TextExtent {
    int width, height;
};

class DrawingSurface {
  public:
    virtual ~DrawingSurface() = default;

    // Fills the rectangle of the picture from (x, y), width by height.
    virtual void clear(PixelPoint corner, int width, int height, Colour colour) = 0;
    virtual void setPen(const Pen &pen) = 0;
    virtual void setBrush(Colour fill) = 0;
    virtual void setFont(const Font &font) = 0;
    // Fills the polygon by the winding rule with the brush and outlines it
    // with the pen.
    virtual void polygon(std::span<const PixelPoint> points) = 0;
    virtual void polyline(std::span<const PixelPoint> points) = 0;
    virtual void segment(PixelPoint from, PixelPoint to) = 0;
    // Writes text (ISO 8859-1) with the font, on a transparent background,
    // aligned to at.
    virtual void text(PixelPoint at, std::string_view text, Colour colour,
                      HorizontalAlignment horizontal, VerticalAlignment vertical) = 0;
    // The advance of text and the font's line height, in pixels.
    virtual TextExtent textExtent(std::string_view text) = 0;
    // The widest character of the font plus its overhang, in pixels.
    virtual int widestCharacter() = 0;
};

}  // namespace qor::windows
