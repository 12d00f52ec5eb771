// The printed page of the built-in driver: one PDF page drawn with Cairo and
// kept in memory until the document ends. It then goes to the output name
// when one is given, otherwise to the system's print spooler (lp, with the
// window title as the job's title), started with an argument vector.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "windows/cairo_drawing.h"

namespace qor::windows {

// A4 in points, landscape, the page when no window rectangle gives one.
inline constexpr int kPageWidthPoints = 842;
inline constexpr int kPageHeightPoints = 595;

class PrintJob {
  public:
    // A page of width by height points.
    PrintJob(int width, int height);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    bool ok() const { return drawing_ != nullptr; }
    DrawingSurface &drawing() { return *drawing_; }

    // Ends the page and the document and sends it: 0, or the device error
    // of a file that could not be written or a spooler that could not be
    // started or refused the job.
    int finish(const std::string &outputName, const std::string &title);

  private:
    std::vector<std::uint8_t> bytes_;
    cairo_surface_t *surface_ = nullptr;
    cairo_t *context_ = nullptr;
    std::unique_ptr<CairoDrawing> drawing_;
};

}  // namespace qor::windows
