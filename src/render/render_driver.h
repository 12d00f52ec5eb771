// The rendering driver: draws every chart of a document on the open device,
// in chart-number order, each in its own viewport with the chart world
// (0, W) x (0, H) of the page extent.
#pragma once

#include "core/template.h"

namespace qor::render {

// Draws the charts 1, 2, ... of doc up to the first missing number. The
// device is open, the kernel at its initial state and the page extent of the
// draw session fixed.
void drawDocument(core::Template &doc);

}  // namespace qor::render
