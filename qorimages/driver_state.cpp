// The driver's process-wide picture.
#include "driver_state.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string_view>

#include "html_image_map.h"
#include "io_file.h"

namespace qor::images {

namespace {

// Positions in the entries of _Init. Entry 0 is not read here.
enum InitEntry : int {
    kInitOutputName = 1,
    kInitOutputKind = 2,
    kInitHeight = 3,
    kInitWidth = 4,
    kInitSortedPalette = 5,
    kInitPixelAspectX = 6,
    kInitPixelAspectY = 7,
    kInitInterlace = 8,
    kInitTransparentIndex = 9,
    kInitDefaultLabel = 10,
};

enum ColorEntry : int { kColorIndex = 0, kColorRed = 1, kColorGreen = 2, kColorBlue = 3 };

enum MapEntry : int { kMapLabel = 0, kMapRegionOnly = 1 };

// kPointEntries is the number of entries a point needs, not a position.
enum PointEntry : int { kPointX = 0, kPointY = 1, kPointEntries = 2 };

struct OutputKind {
    bool gif;
    GifVersion version;
    bool map;
    bool html;  // the client-side map, an HTML page beside the map file
};

// Output kinds 0 to 5; any other kind produces nothing.
constexpr OutputKind kOutputKinds[] = {
    {true, GifVersion::Gif87a, false, false}, {true, GifVersion::Gif89a, false, false},
    {false, GifVersion::Gif87a, true, false}, {true, GifVersion::Gif87a, true, false},
    {true, GifVersion::Gif89a, true, false},  {true, GifVersion::Gif89a, true, true},
};
// Used for an unknown kind or an empty name: no device is made, yet the picture still opens with a
// pen.
constexpr OutputKind kNoOutput = {false, GifVersion::Gif87a, false, false};

constexpr uint16_t kLow16 = 0xFFFF;
constexpr std::string_view kGifSuffix = ".gif";
constexpr double kMinimumWidth = 1.0;

// Zero and negative sides become 1, which also keeps the scale computed from them above zero.
int imageSide(int32_t v) {
    return std::clamp<int32_t>(v, 1, kMaxImageSide);
}

DriverState gState;

}  // namespace

// An entry that was not passed reads as 0, so callers need no count check of their own unless 0
// would mislead them.
int32_t DriverArguments::integer(int i) const {
    if (i < 0 || i >= count_) return 0;
    return static_cast<int32_t>(entries_[i].value);
}

// Keeps the low 16 bits: -1 becomes 65535, which a colour component then clamps to 255.
uint16_t DriverArguments::int16(int i) const {
    return static_cast<uint16_t>(static_cast<uint32_t>(integer(i)) & kLow16);
}

const char *DriverArguments::text(int i) const {
    // The value of an integer entry is no address: it reads as no text.
    if (i < 0 || i >= count_ || entries_[i].kind != QOR_ARG_STRING) return nullptr;
    return reinterpret_cast<const char *>(entries_[i].value);
}

DriverState &driverState() {
    return gState;
}

// Cuts at the first dot of the last path component, so dots in directories survive:
// "out.d/plan.v2.gif" gives "out.d/plan". A bare ".gif" gives an empty name, for which init makes
// no output.
String outputBaseName(const char *name) {
    if (name == nullptr) return {};
    String result(name);
    std::size_t component = result.rfind('/');
    component = component == String::npos ? 0 : component + 1;
    std::size_t dot = result.find('.', component);
    if (dot != String::npos) result.resize(dot);
    return result;
}

// Truncation goes toward zero on both sides of the origin: 2.7 becomes 2 and -2.7 becomes -2.
Point DriverState::pixelPoint(const DriverArguments &args) const {
    return {std::trunc(args.integer(kPointX) * scaleX), std::trunc(args.integer(kPointY) * scaleY)};
}

Color DriverState::entryColor(const DriverArguments &args) const {
    Red r(args.int16(kColorRed));
    Green g(args.int16(kColorGreen));
    Blue b(args.int16(kColorBlue));
    // A match with the index given to _Init adds the transparency flag but keeps the three
    // components, so the colour differs from colors::transparent() unless they are all 0.
    if (args.integer(kColorIndex) == transparentIndex) return Color(r, g, b, Transparency());
    return Color(r, g, b);
}

// The raster device goes before the image it was built on. Clearing the pen is what makes later
// shape and colour calls do nothing. File names and htmlPage stay, since terminate still needs
// them afterwards.
void DriverState::releasePicture() {
    currentShape.reset();
    rasterDevice.reset();
    gifImage.reset();
    imageMapDevice.reset();
    pen.reset();
    suppressRaster = 0;
}

void DriverState::init(const DriverArguments &args) {
    // A picture still open is completed first, so nothing drawn is lost; when
    // that fails, its error is reported and no new picture is begun.
    if (pen || rasterDevice || imageMapDevice) terminate();

    String base = outputBaseName(args.text(kInitOutputName));
    int32_t kindCode = args.integer(kInitOutputKind);
    OutputKind kind = kNoOutput;
    // Without a name there is no file to write.
    if (!base.empty() && kindCode >= 0 && kindCode < static_cast<int32_t>(std::size(kOutputKinds)))
        kind = kOutputKinds[kindCode];
    gifFileName = base + ".gif";
    mapFileName = base + ".map";
    htmlFileName = base + ".html";
    htmlPage = kind.html;

    int height = imageSide(args.integer(kInitHeight));
    int width = imageSide(args.integer(kInitWidth));
    bool sorted = args.integer(kInitSortedPalette) != 0;
    bool interlaced = args.integer(kInitInterlace) != 0;
    imageHeight = height;
    imageWidth = width;
    transparentIndex = args.integer(kInitTransparentIndex);
    const char *defaultLabel = args.text(kInitDefaultLabel);
    // Both axes share the scale of the longer side, so shapes keep their proportions: a 100 by 200
    // picture uses 200 / kVirtualExtent for x and y.
    scaleX = scaleY = std::max(height, width) / kVirtualExtent;

    const Color &background = colors::white();
    // Devices are built in locals and moved to the members only once all of them have succeeded;
    // an exception before that leaves no half-open picture. The image is declared before the
    // raster device so that it is destroyed after it.
    std::unique_ptr<GifImage> image;
    std::unique_ptr<RasterImageDevice> raster;
    std::unique_ptr<ImageMapDevice> map;
    InitCommand command;
    if (kind.gif) {
        image = std::make_unique<GifImage>(gifFileName, kind.version, sorted, -1, interlaced,
                                           height, width, background, kPaletteCapacity);
        image->setPixelAspect(
            gifAspectByte(args.integer(kInitPixelAspectX), args.integer(kInitPixelAspectY)));
        raster = std::make_unique<RasterImageDevice>(*image);
        raster->execute(command);
    }
    if (kind.map) {
        map = std::make_unique<ImageMapDevice>();
        map->execute(command);
        map->execute(DefaultLabelCommand(defaultLabel != nullptr ? defaultLabel : ""));
    }
    // Moving the pointer leaves the GifImage at its address, so the raster device's use of it
    // stays valid.
    gifImage = std::move(image);
    rasterDevice = std::move(raster);
    imageMapDevice = std::move(map);
    suppressRaster = rasterDevice ? 0 : 1;
    // Set last, as a non-null pen marks the picture as open even when no device exists.
    pen = std::make_unique<Pen>(kMinimumWidth, colors::black(), colors::transparent());
}

namespace {

// The name by which the page beside a file refers to it: its last path
// component.
String besideName(const String &path) {
    const std::size_t slash = path.rfind('/');
    return slash == String::npos ? path : path.substr(slash + 1);
}

// Removes an old file of that name first. The explicit close lets its exception reach terminate,
// which then deletes the output.
void writeTextFile(const String &name, const std::function<void(IOSource &)> &write) {
    ::unlink(name.c_str());
    auto file = makeCounted<IOFile>(name);
    file->open(IOSource::Capabilities(IOSource::Capabilities::Write));
    write(*file);
    file->close();
}

}  // namespace

void DriverState::writeMapFiles() {
    writeTextFile(mapFileName, [&](IOSource &out) { imageMapDevice->write(out); });
    if (!htmlPage) return;
    const String image = besideName(gifFileName);
    // The second field is the image name without its suffix: "out/plan.gif" gives "plan.gif" and
    // "plan". The subtraction cannot wrap, because init always ends gifFileName in ".gif".
    const HtmlMapPage page{image, image.substr(0, image.size() - kGifSuffix.size()), imageWidth,
                           imageHeight};
    writeTextFile(htmlFileName, [&](IOSource &out) { writeHtmlMap(out, *imageMapDevice, page); });
}

void DriverState::removeOutputFiles(bool gif, bool map) const {
    if (gif) ::unlink(gifFileName.c_str());
    if (map) ::unlink(mapFileName.c_str());
    if (map && htmlPage) ::unlink(htmlFileName.c_str());
}

void DriverState::terminate() {
    // Every file is attempted and everything is released whatever fails;
    // then the first failure is reported. A picture that could not be
    // written whole leaves none of its files.
    std::exception_ptr failure;
    // Noted now because both devices are gone by the time removeOutputFiles needs to know which
    // files were due.
    const bool gif = rasterDevice != nullptr;
    const bool map = imageMapDevice != nullptr;
    // A shape that was begun but not ended is dropped, not drawn.
    currentShape.reset();
    if (rasterDevice) {
        try {
            rasterDevice->execute(TerminateCommand());
        } catch (...) {
            failure = std::current_exception();
        }
    }
    rasterDevice.reset();
    gifImage.reset();
    if (imageMapDevice) {
        try {
            writeMapFiles();
        } catch (...) {
            // A map failure after a GIF failure does not replace it; the GIF error is the one
            // reported.
            if (!failure) failure = std::current_exception();
        }
    }
    // Runs before the rethrow, so after a failure the pen is null and the next init does not
    // terminate the same picture again.
    releasePicture();
    if (!failure) return;
    removeOutputFiles(gif, map);
    std::rethrow_exception(failure);
}

void DriverState::beginMap(const DriverArguments &args) {
    if (imageMapDevice) {
        const char *label = args.text(kMapLabel);
        imageMapDevice->execute(SetLabelCommand(label != nullptr ? label : ""));
    }
    // Nonzero sends shapes to the image map only, until endMap. Without a raster device the value
    // from init stays.
    if (rasterDevice) suppressRaster = args.integer(kMapRegionOnly);
}

void DriverState::endMap() {
    if (imageMapDevice) imageMapDevice->execute(ClearLabelCommand());
    if (rasterDevice) suppressRaster = 0;
}

// Shape calls need the pen of _Init: before it and after _Terminate they are
// ignored. A begin while a shape is open abandons that shape.
void DriverState::beginPolyline(const DriverArguments &args) {
    if (!pen) return;
    currentShape = makeCounted<PenPolyline>(*pen);
    // The begin call carries the first point; a polygon's begin has none.
    addPoint(args);
}

void DriverState::beginPolygon() {
    if (!pen) return;
    currentShape = makeCounted<PenPolygon>(*pen);
}

void DriverState::addPoint(const DriverArguments &args) {
    // A point with missing entries is skipped, since they would read as 0 and add a false corner.
    if (currentShape && args.has(kPointEntries)) currentShape->addPoint(pixelPoint(args));
}

void DriverState::endShape() {
    // Taken out of the member before any device runs, so an exception from one cannot leave the
    // finished shape open.
    PenPolygraphicPtr shape = std::move(currentShape);
    currentShape.reset();
    if (!shape || shape->isEmpty()) return;
    PutGraphicCommand command(shape);
    // Suppression affects the raster alone; the map device receives every finished shape that has
    // points.
    if (rasterDevice && suppressRaster == 0) rasterDevice->execute(command);
    if (imageMapDevice) imageMapDevice->execute(command);
}

void DriverState::endPolygon(const DriverArguments &args) {
    // The end call may bring a last point; without one the shape closes on the points it has.
    addPoint(args);
    endShape();
}

void DriverState::changeColor(const DriverArguments &args) {
    if (pen) pen->setLineColor(entryColor(args));
}

void DriverState::changeFillColor(const DriverArguments &args) {
    if (pen) pen->setFillColor(entryColor(args));
}

void DriverState::changeLinewidth(const DriverArguments &args) {
    if (!pen) return;
    // Widths scale like coordinates but do not fall below one pixel: a scaled 0.4, or a missing
    // entry, gives 1.0.
    double w = args.integer(0) * scaleX;
    pen->setWidth(w < kMinimumWidth ? kMinimumWidth : w);
}

}  // namespace qor::images
