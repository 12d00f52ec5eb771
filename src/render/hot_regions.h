// The hot regions of a draw: an observer of the drawn objects that, on an
// image device, looks for the URL tag of each object, expands the tag's URL
// with the object's identity and brackets the object's drawing with a device
// region carrying that URL. It keeps one identity per category of objects;
// the chart frame of each chart sets the chart of all of them, so an object
// named without its chart belongs to the chart being drawn.
#pragma once

#include <array>
#include <cstdint>

#include "core/template.h"
#include "core/url_tags.h"
#include "feedback/object_identity.h"
#include "feedback/url_template.h"
#include "render/drawn_object.h"

namespace qor::render {

class HotRegions final : public ObjectObserver {
  public:
    HotRegions() { reset(); }

    // Every identity back to "none", no category, no region open.
    void reset();

    // Fills the identity of the object's category and begins its region
    // when the device is an image device and a tag of the document being
    // drawn matches; true when a region was begun.
    bool begin(const DrawnObject &object) override;
    // Ends the region that the last begin opened.
    void end(const DrawnObject &object) override;

    // The document's default URL tag for the driver, with "%%" as one
    // percent sign; null when the document has none, empty when it does not
    // fit the room of an expanded URL.
    const char *defaultUrl(const core::Template &doc);

    // The identity of a category as the last object of it left it.
    const feedback::ObjectIdentity &identity(std::uint16_t category) const;

  private:
    bool beginRegion();

    std::array<feedback::ObjectIdentity, core::TagCategory::kCount> slots_;
    std::uint16_t category_ = 0;
    bool regionOpen_ = false;
    char url_[feedback::kExpandedUrlSize] = {};
    char defaultUrl_[feedback::kExpandedUrlSize] = {};
};

// The document's URL tolerance (32767ths of the page) of the draw in
// progress; 0 outside a draw.
std::int32_t urlTolerance();

}  // namespace qor::render
