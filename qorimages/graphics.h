// The shapes the driver collects. A PenPolygon or PenPolyline carries a copy
// of the pen it was begun with; prepare() breaks it into primitive
// SimplePolygons (a polygon into its interior and then its outline stroke),
// which the scan converter paints through their colour-run interface.
#pragma once

#include <memory>
#include <vector>

#include "color.h"
#include "geometry.h"
#include "pen.h"
#include "ref_counting.h"

namespace qor::images {

class InterfaceableObject;

// Identifies a kind of interface by the address of its one instance.
struct InterfaceKind {};

class Interface {
  public:
    explicit Interface(InterfaceableObject &owner) : owner_(&owner) {}
    virtual ~Interface();
    Interface(const Interface &) = delete;
    Interface &operator=(const Interface &) = delete;

    InterfaceableObject &owner() const { return *owner_; }

  private:
    InterfaceableObject *owner_;
};

class InterfaceableObject : public RefCountObject {
  public:
    InterfaceableObject() = default;
    // A copy starts without a cached interface.
    InterfaceableObject(const InterfaceableObject &other) : RefCountObject(other) {}
    InterfaceableObject &operator=(const InterfaceableObject &) { return *this; }
    ~InterfaceableObject() override;

    // The cached interface of the given kind, created on first request; null
    // when the object offers none of that kind.
    Interface *getInterface(const InterfaceKind *kind);
    virtual std::unique_ptr<Interface> createInterface(const InterfaceKind *kind);
    void releaseInterface() { interface_.reset(); }

  private:
    std::unique_ptr<Interface> interface_;
    const InterfaceKind *interfaceKind_ = nullptr;
};

class Graphic;
using GraphicPtr = SmartPtr<Graphic>;
using GraphicPtrVector = std::vector<GraphicPtr>;

class Graphic : public InterfaceableObject {
  public:
    // Builds the parts of a composite graphic; primitives have none.
    virtual void prepare() {}
    // Fills parts with the graphic's parts; empty for a primitive.
    virtual void decompose(GraphicPtrVector &parts) const { parts.clear(); }
    virtual bool isValid() const { return true; }
    bool isEmpty() const { return !isValid(); }
};

class Polygraphic : public Graphic {
  public:
    const Point &pointAt(std::size_t i) const { return points_[i]; }
    std::size_t pointCount() const { return points_.size(); }
    void clearPoints() { points_.clear(); }
    // A point equal to the last stored one is ignored.
    void addPoint(const Point &p);
    void reservePoints(std::size_t n) { points_.reserve(n); }
    PointList vertices() const { return points_; }
    const PointList &pointList() const { return points_; }
    // The points the outline stroke follows.
    virtual PointList strokePoints() const { return points_; }
    // At least two points.
    bool isValid() const override { return points_.size() >= 2; }

  private:
    PointList points_;
};

// A primitive polygon in one colour: filled (outline 0) or with each edge
// painted as a line (outline 1).
class SimplePolygon : public Polygraphic {
  public:
    SimplePolygon(const PointList &points, const Color &color, int outline);

    const Color &color() const { return color_; }
    int outline() const { return outline_; }
    std::unique_ptr<Interface> createInterface(const InterfaceKind *kind) override;

  private:
    Color color_;
    int outline_;
};

class PenPolygraphic : public Polygraphic {
  public:
    explicit PenPolygraphic(const Pen &pen) : pen_(pen) {}

    void decompose(GraphicPtrVector &parts) const override { parts = parts_; }
    virtual void stroke() = 0;
    const Pen &pen() const { return pen_; }

  protected:
    GraphicPtrVector &parts() { return parts_; }

  private:
    GraphicPtrVector parts_;
    Pen pen_;
};

class PenPolyline : public PenPolygraphic {
  public:
    using PenPolygraphic::PenPolygraphic;
    void prepare() override;
    // A one-pixel outline polygon for width 1, else the wide stroke polygon.
    void stroke() override;
};

class PenPolygon : public PenPolygraphic {
  public:
    using PenPolygraphic::PenPolygraphic;
    // The interior in the fill colour, then the closed outline.
    void prepare() override;
    void stroke() override;
    // The points, closed by the first one when the caller did not repeat it.
    PointList strokePoints() const override;
};

// A horizontal run of pixels in one colour.
class ColorRun : public Graphic {
  public:
    static constexpr int kDefaultMode = 2;

    Point position;  // x = first column, y = row
    int mode = kDefaultMode;
    int length = 0;
    Color color;
};

// The filled polygon that follows a wide line on both sides, with mitred
// joins and square ends projecting half the width.
SmartPtr<SimplePolygon> wideStroke(const Pen &pen, const PointList &points);

using PenPolygraphicPtr = SmartPtr<PenPolygraphic>;
using InterfaceableObjectPtr = SmartPtr<InterfaceableObject>;

}  // namespace qor::images
