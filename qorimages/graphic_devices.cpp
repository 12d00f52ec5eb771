// Output devices and their command dispatch.
#include "graphic_devices.h"

namespace qor::images {

// Routes commands to the output devices by command type; an unknown type returns 0. The raster
// device only collects shapes after init and paints them in terminate, one scanner rectangle at a
// time, as runs of a single colour. The image map device instead stores each shape with the label
// in force when it arrives, and write() turns the stored regions into map lines.
int GraphicDevice::execute(const DeviceCommand &command) {
    if (command.isA(&InitCommand::prototype())) return init(command);
    if (command.isA(&PutGraphicCommand::prototype()))
        return putGraphic(static_cast<const PutGraphicCommand &>(command));
    if (command.isA(&TerminateCommand::prototype())) return terminate(command);
    return 0;
}

int RasterImageDevice::init(const DeviceCommand &) {
    image_->begin();
    rasterizer_ = createRasterizer();
    scanner_ = createScanner();
    return 1;
}

int RasterImageDevice::putGraphic(const PutGraphicCommand &command) {
    // The rasterizer is made in init, so a shape sent earlier is refused.
    if (!rasterizer_) return 0;
    rasterizer_->add(command.graphic());
    return 1;
}

int RasterImageDevice::terminate(const DeviceCommand &) {
    if (!rasterizer_ || !scanner_) return 0;
    scanner_->reset();
    ColorRun run;
    do {
        // more() is asked only after a pass, so at least one rectangle is painted.
        rasterizer_->setRect(scanner_->nextRect());
        for (int more = rasterizer_->first(); more != 0; more = rasterizer_->next()) {
            rasterizer_->current(run);
            // writeRun() takes no position, so the image is moved to the start of each run first.
            image_->moveTo(run.position);
            image_->writeRun(run.color, run.length);
        }
    } while (scanner_->more() != 0);
    image_->finish();
    return 1;
}

std::unique_ptr<Rasterizer> RasterImageDevice::createRasterizer() const {
    return std::make_unique<SimpleRasterizer>();
}

std::unique_ptr<RasterImageScanner> RasterImageDevice::createScanner() const {
    return std::make_unique<RasterImageScanner>(*image_);
}

int ImageMapDevice::execute(const DeviceCommand &command) {
    // Label commands are tested here because the base dispatch does not know them and would return
    // 0.
    if (command.isA(&DefaultLabelCommand::prototype()))
        return setDefaultLabel(static_cast<const LabelCommandBase &>(command));
    if (command.isA(&SetLabelCommand::prototype()))
        return setLabel(static_cast<const LabelCommandBase &>(command));
    if (command.isA(&ClearLabelCommand::prototype())) return clearLabel(command);
    return GraphicDevice::execute(command);
}

int ImageMapDevice::putGraphic(const PutGraphicCommand &command) {
    // With no label in force, the shape makes no region.
    if (currentLabel_.empty()) return 0;
    regions_.push_back(makeCounted<LabeledGraphic>(command.graphic(), currentLabel_));
    return 1;
}

int ImageMapDevice::setDefaultLabel(const LabelCommandBase &command) {
    command.getLabel(defaultLabel_);
    return 1;
}

int ImageMapDevice::setLabel(const LabelCommandBase &command) {
    command.getLabel(currentLabel_);
    return 1;
}

int ImageMapDevice::clearLabel(const DeviceCommand &) {
    currentLabel_.clear();
    return 1;
}

void ImageMapDevice::write(IOSource &out) const {
    if (!defaultLabel_.empty()) writeMapLine(out, "default", defaultLabel_, {});
    // Newest first: map readers take the first region that holds the point, so a shape drawn over
    // another must be listed before it.
    for (auto region = regions_.rbegin(); region != regions_.rend(); ++region)
        (*region)->write(out);
}

}  // namespace qor::images
