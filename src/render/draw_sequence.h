// A draw from top to bottom: the device is selected and opened, the kernel
// opened on it, the initialisation capabilities sent, the page fitted, the
// document drawn, the picture ended and the device closed. Runs on the draw
// session in use.
#pragma once

#include "core/template.h"

namespace qor::render {

// What draws the document between the device's open and close: the
// renderer's document pass for ggDraw; returns 0 or a negative result.
using DocumentPass = int (*)(core::Template &document);

// The renderer's document pass (every chart of the document).
int drawEveryChart(core::Template &document);

// Draws document on its device; mode > 0 ends the picture. Returns 0 or the
// draw's negative result (the last device error mapped, else the pass's).
int drawOnDevice(core::Template &document, int mode, DocumentPass pass = &drawEveryChart);

}  // namespace qor::render
