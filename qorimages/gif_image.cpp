// The GIF image.
#include "gif_image.h"

#include <unistd.h>

namespace qor::images {

// Carries one GIF file from opening to closing. begin() opens the file, builds the records in file
// order and gives each a segment; pixel calls then go to the store made by the image record, and
// are ignored before it exists. finish() lets the records write themselves, then closes the file.
// open_ marks an image begun but not finished, which the destructor then finishes.
void RasterFileImage::openFile() {
    ::unlink(fileName_.c_str());
    auto file = makeCounted<IOFile>(fileName_);
    file->open(IOSource::Capabilities(IOSource::Capabilities::Write));
    manager_ = std::make_unique<SubSetManager>(file);
}

void RasterFileImage::closeFile() {
    if (manager_) manager_->close();
    manager_.reset();
}

GifImage::GifImage(String fileName, GifVersion version, bool sorted, int transparentIndex,
                   bool interlaced, int rows, int columns, const Color &background, int paletteSize)
    : RasterFileImage(std::move(fileName)),
      version_(version),
      sorted_(sorted),
      transparentIndex_(static_cast<int16_t>(transparentIndex)),
      interlaced_(interlaced),
      size_{static_cast<double>(rows), static_cast<double>(columns)},
      background_(background),
      paletteSize_(static_cast<int16_t>(paletteSize)) {}

GifImage::~GifImage() {
    // An image that was begun and never finished is written out now.
    if (open_ != 0) {
        // An exception leaving a destructor would end the program, so a failed write is dropped
        // here.
        try {
            finish();
        } catch (...) {
        }
    }
}

void GifImage::begin() {
    open_ = 1;
    try {
        openFile();
    } catch (...) {
        // Keeps the destructor from finishing a file that did not open.
        open_ = 0;
        throw;
    }
    records_.clear();
    auto header =
        makeCounted<GifHeader>(version_, columns(), rows(), sorted_, paletteSize_, pixelAspect_);
    auto paletteRecord = makeCounted<GifPaletteRec>(paletteSize_);
    palette_ = paletteRecord->palette();
    records_.push_back(header);
    records_.push_back(paletteRecord);
    if (version_ == GifVersion::Gif89a) {
        auto control = makeCounted<GifGraphicCtl>();
        palette_->registerGraphicCtl(control.get());
        control->setTransparent(transparentIndex_ != -1);
        if (transparentIndex_ != -1) control->setTransparentIndex(transparentIndex_);
        records_.push_back(control);
    }
    records_.push_back(makeCounted<GifImageDesc>(columns(), rows(), interlaced_, sorted_));
    // Rows come before columns here, unlike in the header and descriptor.
    auto imageRecord = makeCounted<GifImageRecord>(rows(), columns(), paletteSize_, interlaced_,
                                                   palette_, background_);
    records_.push_back(imageRecord);
    records_.push_back(makeCounted<GifTrailer>());
    const SubSetFilter *after = nullptr;
    for (auto &record : records_) {
        record->begin(*manager_, after);
        // The next record goes behind this segment; the null of the first round puts the header in
        // front.
        after = static_cast<GifRecord &>(*record).segment();
    }
    // The store exists only after the image record's begin().
    imageData_ = imageRecord->imageData();
}

void GifImage::moveTo(const Point &pixel) {
    if (!imageData_) return;
    imageData_->moveTo(pixel);
    dirty_ = 1;
}

void GifImage::writeRun(const Color &c, int n) {
    if (!imageData_) return;
    imageData_->writeRun(c, n);
    dirty_ = 1;
}

void GifImage::finish() {
    if (open_ == 0) return;
    // A failure below leaves the image closed: it is not finished twice.
    open_ = 0;
    dirty_ = 0;
    for (auto &record : records_) record->finish();
    // The palette was handed a bare pointer to the control block and may outlive records_, so the
    // link is cut.
    if (palette_) palette_->registerGraphicCtl(nullptr);
    closeFile();
}

}  // namespace qor::images
