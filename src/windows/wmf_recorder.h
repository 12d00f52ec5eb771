// The metafile backend: every drawing operation becomes a standard Windows
// Metafile record (16-bit words, little-endian), in logical units equal to
// the picture's pixels. Pens, brushes and fonts are objects of the
// metafile's object table, made when a drawing first needs them and deleted
// when another replaces them. Texts are measured with the same fonts as the
// other backends, so a metafile lays out its picture like a bitmap of it.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "windows/cairo_drawing.h"
#include "windows/drawing_surface.h"

namespace qor::windows {

// Sizes and codes of the metafile format.
namespace Wmf {
inline constexpr std::size_t kPlaceableHeaderSize = 22;
inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr std::uint16_t kHeaderWords = 9;
inline constexpr std::uint16_t kVersion = 0x0300;
inline constexpr std::uint16_t kMemoryMetafile = 1;
}  // namespace Wmf

class WmfRecorder final : public DrawingSurface {
  public:
    // A picture of width by height units (at most 32767 each).
    WmfRecorder(int width, int height);
    ~WmfRecorder() override;
    WmfRecorder(const WmfRecorder &) = delete;
    WmfRecorder &operator=(const WmfRecorder &) = delete;

    void clear(PixelPoint corner, int width, int height, Colour colour) override;
    void setPen(const Pen &pen) override { pen_ = pen; }
    void setBrush(Colour fill) override { brush_ = fill; }
    void setFont(const Font &font) override;
    void polygon(std::span<const PixelPoint> points) override;
    void polyline(std::span<const PixelPoint> points) override;
    void segment(PixelPoint from, PixelPoint to) override;
    void text(PixelPoint at, std::string_view text, Colour colour, HorizontalAlignment horizontal,
              VerticalAlignment vertical) override;
    TextExtent textExtent(std::string_view text) override { return measure_.textExtent(text); }
    int widestCharacter() override { return measure_.widestCharacter(); }

    // The metafile: its header, the records and the end-of-file record.
    std::vector<std::uint8_t> metafile() const;

  private:
    void record(std::uint16_t function, std::initializer_list<std::uint16_t> words);
    void record(std::uint16_t function, const std::vector<std::uint16_t> &words);
    // Puts a new object in the lowest free slot of the table, selects it and
    // deletes the object it replaces.
    void replaceObject(std::optional<int> &slot, std::uint16_t function,
                       const std::vector<std::uint16_t> &words);
    void selectPen();
    void selectBrush();
    void selectFont();
    void points(std::uint16_t function, std::span<const PixelPoint> points);
    void backgroundMode(std::uint16_t mode);

    std::vector<std::uint16_t> records_;
    std::uint32_t largestRecord_ = 0;
    std::vector<bool> slots_;
    std::optional<int> penSlot_, brushSlot_, fontSlot_;
    Pen pen_{kBlack, PenStyle::Solid, 0};
    std::optional<Pen> penRecorded_;
    Colour brush_ = kWhite;
    std::optional<Colour> brushRecorded_;
    Font font_{"sans-serif", 1, false, false, false};
    std::optional<Font> fontRecorded_;
    std::optional<Colour> textColour_;
    std::optional<std::uint16_t> textAlign_;
    std::uint16_t backgroundMode_ = 0;

    cairo_surface_t *measureSurface_;
    cairo_t *measureContext_;
    CairoDrawing measure_;
};

// The placeable header of a metafile of width by height units: the key, the
// bounds (0, 0, width, height), the units per inch and the checksum, the
// exclusive-or of the ten words before it.
std::array<std::uint8_t, Wmf::kPlaceableHeaderSize> placeableHeader(int width, int height,
                                                                    int unitsPerInch);

// Units per inch of a metafile from the screen's logical resolution: the
// average of the horizontal and vertical pixels per inch, and 1339 for an
// average above 1439.
int metafileUnitsPerInch(int horizontal, int vertical);

}  // namespace qor::windows
