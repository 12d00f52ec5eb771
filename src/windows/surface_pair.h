// Two drawing surfaces drawn as one: every operation goes to both, and the
// first answers the measurements. The clipboard's picture is a metafile and
// an image of one draw.
#pragma once

#include "windows/drawing_surface.h"

namespace qor::windows {

// Passes each drawing call on with unchanged arguments, to the first surface and then to the
// second, so both have to accept the same units. Neither is owned: the pair holds references, and
// both surfaces must outlive it. No pen, brush or font is kept here, so a setting made directly on
// one surface does not reach the other.
class SurfacePair final : public DrawingSurface {
  public:
    SurfacePair(DrawingSurface &first, DrawingSurface &second) : first_(first), second_(second) {}

    void clear(PixelPoint corner, int width, int height, Colour colour) override {
        first_.clear(corner, width, height, colour);
        second_.clear(corner, width, height, colour);
    }
    void setPen(const Pen &pen) override {
        first_.setPen(pen);
        second_.setPen(pen);
    }
    void setBrush(Colour fill) override {
        first_.setBrush(fill);
        second_.setBrush(fill);
    }
    void setFont(const Font &font) override {
        first_.setFont(font);
        second_.setFont(font);
    }
    void polygon(std::span<const PixelPoint> points) override {
        first_.polygon(points);
        second_.polygon(points);
    }
    void polyline(std::span<const PixelPoint> points) override {
        first_.polyline(points);
        second_.polyline(points);
    }
    void segment(PixelPoint from, PixelPoint to) override {
        first_.segment(from, to);
        second_.segment(from, to);
    }
    void text(PixelPoint at, std::string_view text, Colour colour, HorizontalAlignment horizontal,
              VerticalAlignment vertical) override {
        first_.text(at, text, colour, horizontal, vertical);
        second_.text(at, text, colour, horizontal, vertical);
    }
    // The second surface is not asked, so a caller that places text by this size gets a layout
    // fitted to the first, even where the second would measure differently.
    TextExtent textExtent(std::string_view text) override { return first_.textExtent(text); }
    int widestCharacter() override { return first_.widestCharacter(); }

  private:
    DrawingSurface &first_;
    DrawingSurface &second_;
};

}  // namespace qor::windows
