// The one picture the driver builds per process: its output devices, the
// current pen and the shape being built. The entry points turn the caller's
// coordinates and colours into pixel points and colours and hand finished
// shapes, as commands, to every device that exists.
#pragma once

#include <cstdint>
#include <memory>

#include "gif_image.h"
#include "graphic_devices.h"
#include "graphics.h"
#include "pen.h"
#include "qordriver.h"
#include "text_string.h"

namespace qor::images {

// Reads the value words of an argument vector; entries beyond the count
// read as 0 or as a null text, and so does a text asked of an integer entry.
class DriverArguments {
  public:
    DriverArguments(int32_t count, const ArgEntry *entries)
        : count_(entries == nullptr ? 0 : count), entries_(entries) {}

    bool has(int n) const { return count_ >= n; }
    int32_t integer(int i) const;
    // The low 16 bits, unsigned.
    uint16_t int16(int i) const;
    const char *text(int i) const;

  private:
    int32_t count_;
    const ArgEntry *entries_;
};

// Caller coordinates span 32768 units on the longer image side.
inline constexpr double kVirtualExtent = 32768.0;
// GIF dimensions are 16-bit unsigned; larger or non-positive sizes are
// clamped.
inline constexpr int kMaxImageSide = 65535;
inline constexpr int kPaletteCapacity = 256;

struct DriverState {
    std::unique_ptr<GifImage> gifImage;
    std::unique_ptr<RasterImageDevice> rasterDevice;
    std::unique_ptr<ImageMapDevice> imageMapDevice;
    int suppressRaster = 0;
    std::unique_ptr<Pen> pen;
    PenPolygraphicPtr currentShape;
    int transparentIndex = 0;
    double scaleX = 0.0;
    double scaleY = 0.0;
    String gifFileName;
    String mapFileName;
    // The client-side map of output kind 5, beside the other two.
    String htmlFileName;
    bool htmlPage = false;
    int imageWidth = 0;
    int imageHeight = 0;

    void init(const DriverArguments &args);
    void terminate();
    void beginMap(const DriverArguments &args);
    void endMap();
    void beginPolyline(const DriverArguments &args);
    void addPoint(const DriverArguments &args);
    void endShape();
    void beginPolygon();
    void endPolygon(const DriverArguments &args);
    void changeColor(const DriverArguments &args);
    void changeFillColor(const DriverArguments &args);
    void changeLinewidth(const DriverArguments &args);

  private:
    Point pixelPoint(const DriverArguments &args) const;
    Color entryColor(const DriverArguments &args) const;
    void writeMapFiles();
    // Removes the files of a picture that could not be written whole.
    void removeOutputFiles(bool gif, bool map) const;
    void releasePicture();
};

// The process-wide state, zero at load.
DriverState &driverState();

// The output name up to the first "." of its last path component.
String outputBaseName(const char *name);

}  // namespace qor::images
