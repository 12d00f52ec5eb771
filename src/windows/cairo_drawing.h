// The drawing surface on a Cairo context: the pictures of windows and
// bitmaps (image surfaces), the printed page (a PDF surface) and an
// application's own context. Points are pixel centres, so a one-pixel line
// between integer points covers whole pixels. A context whose antialiasing
// is off gets text without antialiasing too, so that every pixel keeps a
// colour that was drawn.
#pragma once

#include <cairo.h>

#include "windows/drawing_surface.h"

namespace qor::windows {

class CairoDrawing final : public DrawingSurface {
  public:
    // Draws on context, which stays the caller's (and must outlive this).
    explicit CairoDrawing(cairo_t *context);
    ~CairoDrawing() override;
    CairoDrawing(const CairoDrawing &) = delete;
    CairoDrawing &operator=(const CairoDrawing &) = delete;

    void clear(PixelPoint corner, int width, int height, Colour colour) override;
    void setPen(const Pen &pen) override { pen_ = pen; }
    void setBrush(Colour fill) override { brush_ = fill; }
    void setFont(const Font &font) override;
    void polygon(std::span<const PixelPoint> points) override;
    void polyline(std::span<const PixelPoint> points) override;
    void segment(PixelPoint from, PixelPoint to) override;
    void text(PixelPoint at, std::string_view text, Colour colour, HorizontalAlignment horizontal,
              VerticalAlignment vertical) override;
    TextExtent textExtent(std::string_view text) override;
    int widestCharacter() override;

    // How far the current font reaches above and below its baseline.
    struct FontMetrics {
        double ascent, descent;
    };
    FontMetrics fontMetrics();

  private:
    void path(std::span<const PixelPoint> points);
    void stroke();
    void applyFont();

    cairo_t *cr_;
    cairo_font_options_t *options_;
    Pen pen_{kBlack, PenStyle::Solid, 0};
    Colour brush_ = kWhite;
    Font font_;
    bool fontApplied_ = false;
};

// Text of the library (ISO 8859-1) as UTF-8, the encoding Cairo takes.
std::string utf8FromLatin1(std::string_view text);

}  // namespace qor::windows
