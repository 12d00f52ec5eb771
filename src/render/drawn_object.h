// The one place every drawn chart object passes through. The renderer names
// each object it is about to draw (its category and identity) by opening a
// scope around its drawing; whatever watches drawn objects (the hot regions
// of image maps, the pick records of feedback) attaches here as an observer,
// not in the code of each object kind. Observers that ask for them also get
// the polygons the drawing layer sends while an object's scope is open.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/url_tags.h"

namespace qor::render {

// Categories of chart objects, each a bit: the categories of the URL tags.
namespace ObjectCategory = core::TagCategory;

inline constexpr std::int32_t kNoIdentity = -1;

// What identifies a drawn object; words that do not apply stay -1.
struct DrawnObject {
    std::uint16_t category = ObjectCategory::Chart;
    std::int32_t chart = kNoIdentity;
    std::int32_t axis = kNoIdentity;
    std::int32_t dataSet = kNoIdentity;
    std::int32_t dataIndex = kNoIdentity;
    float dataValue = -1.0F;
    std::int32_t legendItem = kNoIdentity;
    std::int32_t primitive = kNoIdentity;
    std::int32_t pieSegment = kNoIdentity;
    std::int32_t symbol = kNoIdentity;
    std::int32_t tickMark = kNoIdentity;
    float tickValue = -1.0F;
    std::int32_t textLine = kNoIdentity;
    // 1 keeps the region's graphics out of the picture (image map only): the
    // object is invisible and is emitted only when a region was begun.
    std::int32_t regionMode = 0;
};

inline constexpr std::int32_t kRegionMapOnly = 1;

// A vertex of a drawn polygon in thousandths of the page, across and up.
struct ShapePoint {
    double x, y;
};

// Watches the objects of a draw. begin answers whether it opened a region of
// the object on the device (an image-map region), so that an object that is
// invisible but has a region still emits its outline for the map.
class ObjectObserver {
  public:
    virtual ~ObjectObserver() = default;
    virtual bool begin(const DrawnObject &object) = 0;
    virtual void end(const DrawnObject &object) = 0;
    // Whether the observer takes the shapes of the object: the polygons its
    // drawing sends, and its hit shapes also where no region shows them.
    virtual bool takesShapes(const DrawnObject &) const { return false; }
    // A polygon sent while the object's scope is open, as the device gets it
    // (projected and clipped), closed: its last vertex is its first.
    virtual void shape(const DrawnObject &, std::span<const ShapePoint>) {}
};

// The observers of a draw session, called in the order they were added
// (begin) and in the opposite order (end); the object whose scope is open and
// whether an observer takes its shapes; whether polygons go to the observers
// only, not to the device (hit shapes that no region shows).
inline constexpr int kMaxObjectObservers = 4;
struct ObjectObservers {
    std::array<ObjectObserver *, kMaxObjectObservers> list{};
    int count = 0;
    const DrawnObject *open = nullptr;
    bool shapesTaken = false;
    bool shapesOnly = false;
};

// Adds or removes an observer of the draw session in use.
void addObjectObserver(ObjectObserver *observer);
void removeObjectObserver(ObjectObserver *observer);

// Whether an observer takes the shapes of the object whose scope is open.
bool shapesTaken();
// Hands a closed polygon to the observers that take the open object's shapes.
void observeShape(std::span<const ShapePoint> polygon);
// Whether polygons reach the observers only.
bool shapesOnly();

// One drawn object: opened at construction, closed at destruction. Scopes do
// not nest; the renderer closes one object before it names the next.
class ObjectScope {
  public:
    explicit ObjectScope(const DrawnObject &object);
    ~ObjectScope();
    ObjectScope(const ObjectScope &) = delete;
    ObjectScope &operator=(const ObjectScope &) = delete;

    // Whether an observer opened a region of the object.
    bool regionBegun() const { return regionBegun_; }
    // Whether an observer takes the object's shapes.
    bool shapesTaken() const { return shapesTaken_; }

  private:
    DrawnObject object_;
    const DrawnObject *previousOpen_;
    bool previousTaken_;
    bool regionBegun_ = false;
    bool shapesTaken_ = false;
};

// While it lives, the polygons of the drawing layer go to the observers of
// the open object only, and nothing reaches the device.
class ShapesOnly {
  public:
    ShapesOnly();
    ~ShapesOnly();
    ShapesOnly(const ShapesOnly &) = delete;
    ShapesOnly &operator=(const ShapesOnly &) = delete;

  private:
    bool previous_;
};

}  // namespace qor::render
