// The rasterizer queue and the image scanner.
#include "rasterizer.h"

namespace qor::images {

ColorRunInterface *SimpleRasterizer::primitiveInterface() const {
    if (!primitive_) return nullptr;
    return static_cast<ColorRunInterface *>(primitive_->getInterface(ColorRunInterface::kind()));
}

bool SimpleRasterizer::nextPrimitive() {
    if (primitive_) return true;
    GraphicPtrVector parts;
    while (!queue_.empty()) {
        GraphicPtr g = std::move(queue_.front());
        queue_.pop_front();
        if (g->isEmpty()) continue;
        g->prepare();
        g->decompose(parts);
        if (parts.empty()) {
            primitive_ = std::move(g);
            return true;
        }
        // The parts are painted before anything queued after their owner.
        queue_.insert(queue_.begin(), parts.begin(), parts.end());
    }
    return false;
}

int SimpleRasterizer::advanceToNextPrimitiveWithRuns() {
    for (;;) {
        if (primitive_) primitive_->releaseInterface();
        primitive_.reset();
        status_ = 0;
        if (!nextPrimitive()) return 0;
        ColorRunInterface *runs = primitiveInterface();
        if (runs == nullptr || !rect_) continue;
        runs->begin(*rect_);
        status_ = runs->first();
        if (status_ == 1) return 1;
    }
}

int SimpleRasterizer::first() {
    advanceToNextPrimitiveWithRuns();
    return next();
}

int SimpleRasterizer::next() {
    // Each run is handed out once; the primitive after the last run of the
    // current one is looked for right away.
    ColorRun run;
    ColorRunInterface *runs = primitiveInterface();
    if (status_ == 1 && runs != nullptr) {
        run = runs->currentRun();
        status_ = runs->nextRun();
        if (status_ != 1) advanceToNextPrimitiveWithRuns();
    }
    current_ = run;
    return current_.length != 0 ? 1 : 0;
}

RasterImageScanner::RasterImageScanner(const RasterImage &image)
    : prototype_(image.rows(), image.columns(), image.scanMode(), image.scanDirection(),
                 image.background()) {}

ScanningRectPtr RasterImageScanner::nextRect() const {
    return makeCounted<ScanningRect>(prototype_);
}

}  // namespace qor::images
