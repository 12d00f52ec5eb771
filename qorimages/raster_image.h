// The image interface the raster device paints through: a write position,
// runs of one colour, and the facts the scanner reads.
#pragma once

#include "color.h"
#include "data_object.h"
#include "geometry.h"

namespace qor::images {

class RasterImage : public ReadWriteObject {
  public:
    // Scanning row by row from the first stored row.
    static constexpr int kScanRowByRow = 3;
    static constexpr int kScanForward = 1;

    virtual void moveTo(const Point &pixel) = 0;
    // n pixels of colour c from the write position on, within one row.
    virtual void writeRun(const Color &c, int n) = 0;
    virtual void begin() = 0;
    virtual void finish() = 0;
    virtual const Color &background() const = 0;
    // Changes the background colour without repainting.
    virtual void setBackground(const Color &c) = 0;
    virtual int rows() const = 0;
    virtual int columns() const = 0;
    virtual int scanMode() const { return kScanRowByRow; }
    virtual int scanDirection() const { return kScanForward; }
};

}  // namespace qor::images
