// The rasterizer: a queue of graphics in arrival order, broken into primitive
// polygons at the head of the queue and scanned one at a time into colour
// runs, so that later shapes overwrite earlier ones (painter's order).
#pragma once

#include <deque>

#include "graphics.h"
#include "raster_image.h"
#include "scan_conversion.h"

namespace qor::images {

class Rasterizer {
  public:
    virtual ~Rasterizer() = default;
    virtual void add(GraphicPtr graphic) = 0;
    virtual void setRect(ScanningRectPtr rect) = 0;
    // 1 when a run is available.
    virtual int first() = 0;
    virtual void current(ColorRun &run) const = 0;
    // 1 when another run is available.
    virtual int next() = 0;
};

class SimpleRasterizer final : public Rasterizer {
  public:
    void add(GraphicPtr graphic) override { queue_.push_back(std::move(graphic)); }
    void setRect(ScanningRectPtr rect) override { rect_ = std::move(rect); }
    int first() override;
    void current(ColorRun &run) const override { run = current_; }
    int next() override;

  private:
    int advanceToNextPrimitiveWithRuns();
    bool nextPrimitive();
    ColorRunInterface *primitiveInterface() const;

    ColorRun current_;
    std::deque<GraphicPtr> queue_;
    GraphicPtr primitive_;
    int status_ = 0;
    ScanningRectPtr rect_;
};

// Yields the scanning rectangles of an image: exactly one, the whole image.
class RasterImageScanner {
  public:
    explicit RasterImageScanner(const RasterImage &image);
    virtual ~RasterImageScanner() = default;

    virtual int reset() { return 1; }
    virtual ScanningRectPtr nextRect() const;
    virtual int more() const { return 0; }

  private:
    ScanningRect prototype_;
};

}  // namespace qor::images
