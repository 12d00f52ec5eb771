// Picking feedback during and after a draw. The pick records of the process
// live in its draw session; while recording is on, the recorder observes
// every drawn object beside the hot regions and keeps the polygons of data
// items and pie slices as they reach the device, hit shapes included, so a
// thin line is picked by the band that its image-map region has. The
// axis-chart sequence adds each data space with its scales; after the draw
// the document gives the chart rectangles and the primitive outlines.
#pragma once

#include <span>

#include "core/template.h"
#include "feedback/pick_store.h"
#include "render/drawn_object.h"

namespace qor::render {

struct AxisChartFrame;

class PickRecorder final : public ObjectObserver {
  public:
    feedback::PickStore &store() { return store_; }

    bool begin(const DrawnObject &) override { return false; }
    void end(const DrawnObject &) override {}
    // Data items and pie slices while recording is on.
    bool takesShapes(const DrawnObject &object) const override;
    // Adds a record of the shape for its data set and point (the set a pie
    // shows and the slice).
    void shape(const DrawnObject &object, std::span<const ShapePoint> polygon) override;

  private:
    feedback::PickStore store_;
};

// The pick recorder of the draw session in use.
PickRecorder &pickRecorder();

// Starts recording with filter; unless visible, output is held until the
// recording ends.
void beginPickRecording(const feedback::PickFilter &filter, bool visible);
// Ends recording; unless visible, output flows again. Then the chart
// rectangles and the outlines of the primitives of doc's charts are added
// (the charts that exist, in number order, with the page extent of the
// draw). False when there are no records to add to.
bool endPickRecording(const core::Template *doc, bool visible);
// After a failed draw: recording ends, output flows again, and the records
// of the draw are released.
void abandonPickRecording();

// When recording is on, the data space of an axis chart: its viewport on
// the page and the scale of each axis along its direction.
void recordDataSpace(const AxisChartFrame &frame);

}  // namespace qor::render
