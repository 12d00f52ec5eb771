// The two output devices. The raster device keeps every shape and, at
// terminate, scan-converts them into its image and has the image written;
// the image-map device keeps the shapes finished while a label is set and
// writes them as regions.
#pragma once

#include <memory>
#include <vector>

#include "device_commands.h"
#include "labeled_graphic.h"
#include "raster_image.h"
#include "rasterizer.h"

namespace qor::images {

class GraphicDevice {
  public:
    virtual ~GraphicDevice() = default;
    // Dispatches by command class; unknown commands are ignored with 0.
    virtual int execute(const DeviceCommand &command);
    virtual int init(const DeviceCommand &command) = 0;
    virtual int putGraphic(const PutGraphicCommand &command) = 0;
    virtual int terminate(const DeviceCommand &command) = 0;
};

class RasterImageDevice final : public GraphicDevice {
  public:
    // The image is owned by the caller and outlives the device.
    explicit RasterImageDevice(RasterImage &image) : image_(&image) {}

    // Begins the image (for a GIF: creates the file) and makes the
    // rasterizer and the scanner.
    int init(const DeviceCommand &command) override;
    // Queues the shape; nothing is drawn before terminate.
    int putGraphic(const PutGraphicCommand &command) override;
    // Paints every queued shape in order and finishes the image.
    int terminate(const DeviceCommand &command) override;

    virtual std::unique_ptr<Rasterizer> createRasterizer() const;
    virtual std::unique_ptr<RasterImageScanner> createScanner() const;
    RasterImage &image() const { return *image_; }

  private:
    std::unique_ptr<Rasterizer> rasterizer_;
    RasterImage *image_;
    std::unique_ptr<RasterImageScanner> scanner_;
};

class ImageMapDevice final : public GraphicDevice {
  public:
    int execute(const DeviceCommand &command) override;
    int init(const DeviceCommand &) override { return 0; }
    int putGraphic(const PutGraphicCommand &command) override;
    int terminate(const DeviceCommand &) override { return 0; }

    // The default line when a default label is set, then the regions, the
    // last recorded first.
    virtual void write(IOSource &out) const;
    virtual int setDefaultLabel(const LabelCommandBase &command);
    virtual int setLabel(const LabelCommandBase &command);
    virtual int clearLabel(const DeviceCommand &command);

    const String &currentLabel() const { return currentLabel_; }
    const String &defaultLabel() const { return defaultLabel_; }
    std::size_t regionCount() const { return regions_.size(); }
    // The regions in the order their shapes were finished.
    const std::vector<LabeledGraphicPtr> &regions() const { return regions_; }

  private:
    String defaultLabel_;
    String currentLabel_;
    std::vector<LabeledGraphicPtr> regions_;
};

}  // namespace qor::images
