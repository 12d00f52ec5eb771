// A drawing surface seen through a finer grid: coordinates, pen widths and
// font heights arrive in units of 1/factor of the target's pixels and reach
// the target divided by the factor (rounded to the nearest pixel). The
// clipboard's picture is drawn once in the metafile's fine units, and its
// image takes the same drawing at pixel size through this.
#pragma once

#include <algorithm>
#include <vector>

#include "windows/drawing_surface.h"

namespace qor::windows {

class ScaledDrawing final : public DrawingSurface {
  public:
    // factor at least 1.
    ScaledDrawing(DrawingSurface &target, int factor)
        : target_(target), factor_(std::max(1, factor)) {}

    void clear(PixelPoint corner, int width, int height, Colour colour) override {
        target_.clear(scaled(corner), down(width), down(height), colour);
    }
    void setPen(const Pen &pen) override {
        target_.setPen(Pen{pen.colour, pen.style, pen.width / factor_});
    }
    void setBrush(Colour fill) override { target_.setBrush(fill); }
    void setFont(const Font &font) override {
        Font f = font;
        f.height = std::max(1, down(font.height));
        target_.setFont(f);
    }
    void polygon(std::span<const PixelPoint> points) override { target_.polygon(scaled(points)); }
    void polyline(std::span<const PixelPoint> points) override { target_.polyline(scaled(points)); }
    void segment(PixelPoint from, PixelPoint to) override {
        target_.segment(scaled(from), scaled(to));
    }
    void text(PixelPoint at, std::string_view text, Colour colour, HorizontalAlignment horizontal,
              VerticalAlignment vertical) override {
        target_.text(scaled(at), text, colour, horizontal, vertical);
    }
    // In the fine units.
    TextExtent textExtent(std::string_view text) override {
        const TextExtent e = target_.textExtent(text);
        return {e.width * factor_, e.height * factor_};
    }
    int widestCharacter() override { return target_.widestCharacter() * factor_; }

  private:
    // Rounded to the nearest pixel, halves away from zero.
    int down(int v) const {
        const int half = factor_ / 2;
        return v >= 0 ? (v + half) / factor_ : -((-v + half) / factor_);
    }
    PixelPoint scaled(PixelPoint p) const { return {down(p.x), down(p.y)}; }
    std::vector<PixelPoint> scaled(std::span<const PixelPoint> points) const {
        std::vector<PixelPoint> out;
        out.reserve(points.size());
        for (const PixelPoint &p : points) out.push_back(scaled(p));
        return out;
    }

    DrawingSurface &target_;
    int factor_;
};

}  // namespace qor::windows
