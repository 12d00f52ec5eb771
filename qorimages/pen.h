// The pen of a shape: width in pixels, line colour and fill colour, and the
// outline that wide strokes are built from.
#pragma once

#include "color.h"
#include "geometry.h"

namespace qor::images {

class Pen {
  public:
    Pen() = default;
    Pen(double width, const Color &lineColor, const Color &fillColor);
    virtual ~Pen() = default;
    Pen(const Pen &) = default;
    Pen &operator=(const Pen &) = default;

    // The line followed out and back, with phantom neighbours at the ends of
    // an open line (or the closing neighbours of a closed one), shifted by
    // half a pixel for odd widths.
    virtual void strokeOutline(const PointList &points, PointList &outline) const;
    // A point at distance |b - a| perpendicular to the segment: flag 0 beside
    // a, flag 1 beside b.
    virtual Point capPoint(const Point &a, const Point &b, int flag) const;

    double width() const { return width_; }
    const Color &lineColor() const { return lineColor_; }
    const Color &fillColor() const { return fillColor_; }
    // Widths are kept to three decimals.
    void setWidth(double width);
    void setLineColor(const Color &c) { lineColor_ = c; }
    void setFillColor(const Color &c) { fillColor_ = c; }

  private:
    double width_ = 1.0;
    Color lineColor_;
    Color fillColor_;
};

}  // namespace qor::images
