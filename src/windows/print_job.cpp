/*
 * Draws one page into a PDF held in memory, then delivers it to a file or to the print spooler.
 * The constructor opens a Cairo surface that writes into bytes_ through appendBytes, and callers
 * draw once ok() holds. finish() closes the document before it sends the bytes. It also drops the
 * drawing, so ok() is false afterwards and a second call returns OutputFile without sending
 * anything.
 */
#include "windows/print_job.h"

#include <cairo-pdf.h>

#include <cstdio>

#include "platform/program_run.h"
#include "platform/whole_file.h"
#include "windows/driver_errors.h"

namespace qor::windows {

namespace {

constexpr const char *kSpooler = "lp";
constexpr const char *kTitleOption = "-t";

cairo_status_t appendBytes(void *closure, const unsigned char *data, unsigned int length) {
    auto *bytes = static_cast<std::vector<std::uint8_t> *>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PrintJob::PrintJob(int width, int height) {
    surface_ = cairo_pdf_surface_create_for_stream(appendBytes, &bytes_, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return;
    context_ = cairo_create(surface_);
    if (cairo_status(context_) != CAIRO_STATUS_SUCCESS) return;
    drawing_ = std::make_unique<CairoDrawing>(context_);
}

PrintJob::~PrintJob() {
    drawing_.reset();
    if (context_ != nullptr) cairo_destroy(context_);
    // Destroying a surface that was not finished can still write to bytes_, which is alive here
    // because members go only after this body.
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

int PrintJob::finish(const std::string &outputName, const std::string &title) {
    if (!ok()) return DriverError::OutputFile;
    drawing_.reset();
    cairo_destroy(context_);
    // Cleared so that the destructor does not destroy the context again.
    context_ = nullptr;
    // Cairo writes the rest of the PDF here; bytes_ is complete only after this, and the status
    // then covers those last writes as well.
    cairo_surface_finish(surface_);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return DriverError::OutputFile;
    if (!outputName.empty()) {
        if (platform::writeWholeFile(outputName, bytes_) == platform::WholeFileResult::Written)
            return DriverError::None;
        std::fprintf(stderr, "qor: cannot write the printed page to %s\n", outputName.c_str());
        return DriverError::OutputFile;
    }
    // The title stays one argument even with spaces in it: "My plot" gives lp, -t, My plot.
    std::vector<std::string> arguments{kSpooler};
    if (!title.empty()) {
        arguments.emplace_back(kTitleOption);
        arguments.push_back(title);
    }
    const platform::ProgramResult result = platform::runProgram(arguments, bytes_);
    if (!result.started) {
        std::fprintf(stderr, "qor: no print spooler: the program %s could not be started\n",
                     kSpooler);
        return DriverError::OutputCommand;
    }
    if (result.exitStatus != 0) {
        std::fprintf(stderr, "qor: the print spooler %s refused the page (status %d)\n", kSpooler,
                     result.exitStatus);
        return DriverError::OutputCommand;
    }
    return DriverError::None;
}

}  // namespace qor::windows
