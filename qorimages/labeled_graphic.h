// A region of the image map: a shape with the label (normally a URL) that was
// active when it was drawn, written as one "rect" or "poly" line.
#pragma once

#include "geometry.h"
#include "graphics.h"
#include "io_source.h"
#include "text_string.h"

namespace qor::images {

class LabeledGraphic : public RefCountObject {
  public:
    LabeledGraphic(GraphicPtr graphic, String label)
        : label_(std::move(label)), graphic_(std::move(graphic)) {}

    virtual void write(IOSource &out) const;
    // "rect" with the corner points for an axis-aligned rectangle, else
    // "poly" with every point.
    virtual void shape(String &keyword, PointList &points) const;
    // The shape's own vertices without a closing repetition of the first.
    virtual void outline(PointList &points) const;

    const String &label() const { return label_; }

  private:
    String label_;
    GraphicPtr graphic_;
};

using LabeledGraphicPtr = SmartPtr<LabeledGraphic>;

// A label as a map line carries it: a blank, a control character (below
// 0x20, 0x7F) and nothing else become %XX, so that a label is always one
// word of one line.
String mapLabel(std::string_view label);

// Keyword, a space, the label (as mapLabel gives it), then " x,y" per point,
// then CR LF; numbers as printf's %lg prints them in the C locale.
void writeMapLine(IOSource &out, std::string_view keyword, std::string_view label,
                  const PointList &points);

}  // namespace qor::images
