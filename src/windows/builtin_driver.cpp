/*
 * Turns letter commands into pictures in windows, on printed pages or in drawing contexts. The
 * request, rectangle, device settings and extents are first stored in the active driver; the start
 * command builds the live Picture from them, and later commands are journalled in its WindowRecord
 * and executed. endOfDraw finishes an open print job, brings windows up to date and drops the
 * picture, keeping its record as the last one. previewPicture prepares a Picture with a private
 * record, so that size and metrics can be asked for before a draw.
 */
#include "windows/builtin_driver.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "windows/builtin_commands.h"
#include "windows/driver_errors.h"
#include "windows/window_record.h"

namespace qor::windows {

namespace {

// Borrowed, not owned: useBuiltinDriver sets it, and the caller must keep the driver alive while
// it is in use.
BuiltinDriver *active = nullptr;

constexpr std::string_view kPrinterDevice = "mwprint";
constexpr std::string_view kPrintSelection = "PRINT";
// "IN" is followed by one separating character before "PRINT".
constexpr std::size_t kPrintSelectionOffset = 3;
constexpr std::size_t kCommandLetters = 2;
// An image device from this type on draws on the picture as it is found.
constexpr int kFirstImageType = 2;
constexpr int kNoImageType = -1;
// What the metric queries answer while printing is cancelled.
constexpr int kCancelledMetric = 50;

namespace WindowMode {
enum : int { Library = 0, ApplicationWindow = 1, DeviceContext = 2 };
}

// Does not test active, so a driver must have been set; entry points that may run without one test
// it before calling this.
BuiltinDriver::Impl &driver() {
    return active->impl();
}

// The text of a command after its letters and one separating blank.
std::string_view commandText(std::string_view command) {
    // substr throws for a start beyond the end, so the min lets a short command give an empty
    // text.
    std::string_view text = command.substr(std::min(command.size(), kCommandLetters));
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

// A target is known by its mode and handle, so drawing to the same one again reuses its record.
// Records are held by pointer, so the returned reference survives growth of the list.
WindowRecord &recordFor(BuiltinDriver::Impl &d, DriverMode mode, intptr_t handle) {
    for (auto &r : d.records)
        if (r->mode == mode && r->handle == handle) return *r;
    auto record = std::make_unique<WindowRecord>();
    record->mode = mode;
    record->handle = handle;
    d.records.push_back(std::move(record));
    return *d.records.back();
}

// Records that no longer stand for a target: windows that are gone, and the
// records of pages and contexts, which live for one draw.
void pruneRecords(BuiltinDriver::Impl &d) {
    // The live picture and d.last point at their records without owning them, so these two must
    // survive the pruning.
    const WindowRecord *live = d.live ? d.live->record : nullptr;
    std::erase_if(d.records, [&](const std::unique_ptr<WindowRecord> &r) {
        if (r.get() == live || r.get() == d.last) return false;
        const bool window =
            r->mode == DriverMode::Window || r->mode == DriverMode::ApplicationWindow;
        return !window || r->window == 0;
    });
}

// A null savedContext means that nothing is saved, so repeated calls are harmless and each
// cairo_save is matched by one restore.
void restoreContext(BuiltinDriver::Impl &d) {
    if (d.savedContext == nullptr) return;
    cairo_restore(d.savedContext);
    d.savedContext = nullptr;
}

// The printed page, or the window rectangle's part of it.
PictureSize printedSize(const BuiltinDriver::Impl &d) {
    const WindowRectangle &r = d.state.rectangle;
    if (r.given) return {r.right - r.left, r.bottom - r.top};
    return {kPageWidthPoints, kPageHeightPoints};
}

int startPrintedPicture(BuiltinDriver::Impl &d, Picture &p) {
    const PictureSize size = printedSize(d);
    p.width = size.width;
    p.height = size.height;
    p.printing = true;
    // Set before the job can fail, because startPicture uses p.record even when an error comes
    // back.
    p.record = &recordFor(d, DriverMode::Printing, 0);
    d.printJob = std::make_unique<PrintJob>(p.width, p.height);
    if (!d.printJob->ok()) {
        // Text queries answer with kCancelledMetric from now on, and the surface stays null, so
        // startPicture does not clear it.
        p.cancelled = true;
        return DriverError::OutputFile;
    }
    p.surface = &d.printJob->drawing();
    return DriverError::None;
}

bool usable(cairo_t *context) {
    return context != nullptr && cairo_status(context) == CAIRO_STATUS_SUCCESS;
}

// The picture of a context: the attached surface's size, or the clip
// extents of the reference context (none when a context is unusable).
std::optional<PictureSize> contextSize(const BuiltinDriver::Impl &d) {
    if (d.attached) return PictureSize{d.attached->width, d.attached->height};
    auto *context = reinterpret_cast<cairo_t *>(d.state.parameter2);
    // parameter1 may name a separate context to take the size from; when it is 0 the drawing
    // context in parameter2 serves for both.
    auto *reference =
        d.state.parameter1 != 0 ? reinterpret_cast<cairo_t *>(d.state.parameter1) : context;
    if (!usable(context) || !usable(reference)) return std::nullopt;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(reference, &x1, &y1, &x2, &y2);
    // Rounded up so that a partly covered pixel counts: extents from 0 to 100.2 give 101.
    return PictureSize{static_cast<int>(std::ceil(x2 - x1)), static_cast<int>(std::ceil(y2 - y1))};
}

// The window rectangle, when given, gives a context's picture its origin
// and size.
void applyContextRectangle(const BuiltinDriver::Impl &d, Picture &p) {
    // Right and bottom are exclusive: 10 to 110 gives a width of 100.
    const WindowRectangle &r = d.state.rectangle;
    if (!r.given) return;
    p.origin = {r.left, r.top};
    p.width = r.right - r.left;
    p.height = r.bottom - r.top;
}

int startContextPicture(BuiltinDriver::Impl &d, Picture &p) {
    const std::optional<PictureSize> size = contextSize(d);
    if (d.attached) {
        p.record = &recordFor(d, DriverMode::DeviceContext,
                              reinterpret_cast<intptr_t>(d.attached->surface));
        p.surface = d.attached->surface;
        p.metafile = d.attached->metafile;
    } else {
        auto *context = reinterpret_cast<cairo_t *>(d.state.parameter2);
        // The record comes before the size test, as startPicture needs one on failure too.
        p.record = &recordFor(d, DriverMode::DeviceContext, d.state.parameter2);
        if (!size) return DriverError::NoWindowSystem;
        restoreContext(d);
        // The caller's context is saved before drawing changes its state; restoreContext undoes
        // this at close, at the end of the draw or at the next start.
        cairo_save(context);
        d.savedContext = context;
        p.own = std::make_unique<CairoDrawing>(context);
        p.surface = p.own.get();
    }
    // size holds a value here: an attached surface has one, and the other branch has returned
    // without it.
    p.width = size->width;
    p.height = size->height;
    applyContextRectangle(d, p);
    return DriverError::None;
}

// "IN PRINT" matches, as the text from offset 3 is exactly "PRINT"; the comparison is
// case-sensitive and allows no trailing characters.
bool selectsPrinting(std::string_view command) {
    return command.size() > kPrintSelectionOffset &&
           command.substr(kPrintSelectionOffset) == kPrintSelection;
}

// Ends the picture before, builds one for the current mode and resets its record. A failed start
// still leaves a live picture and a report, and the error is returned last.
int startPicture(BuiltinDriver::Impl &d, std::string_view command) {
    if (selectsPrinting(command)) d.state.mode = DriverMode::Printing;
    if (d.live) restoreContext(d);
    d.live.reset();
    // Cleared before the pruning, so that the previous draw's page or context record can go; a
    // record whose window still exists stays and can be found again.
    d.last = nullptr;
    pruneRecords(d);
    d.live = std::make_unique<Picture>();
    Picture &p = *d.live;
    p.imageType = d.device.imageType;
    int error = DriverError::None;
    switch (d.state.mode) {
        case DriverMode::Window:
            error = startWindowPicture(d, p);
            break;
        case DriverMode::Printing:
            error = startPrintedPicture(d, p);
            break;
        case DriverMode::DeviceContext:
            error = startContextPicture(d, p);
            break;
        case DriverMode::ApplicationWindow:
            error = startApplicationWindowPicture(d, p);
            break;
    }
    WindowRecord &record = *p.record;
    // The record may be a reused one, so the commands and message of its former picture must go
    // before new ones arrive.
    record.journal.clear();
    record.message.clear();
    record.device = d.device;
    record.rectangle = d.state.rectangle;
    record.documentAspect = d.documentAspect;
    // The background is painted white except on a metafile, for image types from 2 on, which keep
    // what is there, and when the start gave no surface.
    if (p.surface != nullptr && !p.metafile && p.imageType < kFirstImageType)
        p.surface->clear(p.origin, p.width, p.height, kWhite);
    d.report =
        PictureReport{true, p.width, p.height, p.imageType == kNoImageType, p.viewportAtOrigin};
    return error;
}

int closePicture(BuiltinDriver::Impl &d) {
    if (!d.live) return DriverError::None;
    Picture &p = *d.live;
    int error = DriverError::None;
    switch (d.state.mode) {
        case DriverMode::Window:
            closeWindow(d, *p.record);
            break;
        case DriverMode::Printing:
            if (d.printJob) error = d.printJob->finish(d.outputName, d.device.title);
            // Dropping the job here keeps endOfDraw from finishing it a second time.
            d.printJob.reset();
            break;
        case DriverMode::DeviceContext:
            p.record->closed = true;
            restoreContext(d);
            break;
        case DriverMode::ApplicationWindow:
            break;
    }
    // The picture stays live without a surface, so later text queries fall back to the private
    // measuring picture.
    p.surface = nullptr;
    return error;
}

// The picture a query measures with: the draw's, or a private one.
DrawingSurface &measuringSurface(BuiltinDriver::Impl &d) {
    if (d.live && d.live->surface != nullptr) return *d.live->surface;
    // One pixel is enough, since only text metrics are asked of it; it is made on first use and
    // kept.
    if (!d.measure) d.measure = std::make_unique<ImagePicture>(1, 1, true);
    return d.measure->drawing();
}

// The live picture's mapping comes first, then the last one known, then a default, so a query has
// a mapping even before the first draw.
PixelMapping queryMapping(BuiltinDriver::Impl &d) {
    if (d.live) return d.live->mapping;
    return d.lastMapping.value_or(PixelMapping{});
}

bool queriesCancelled(BuiltinDriver::Impl &d) {
    return d.live && d.live->cancelled;
}

Font queryFont(BuiltinDriver::Impl &d, std::string_view face, int styleBits, int deviceHeight) {
    // The bits combine: 9 is 1 + 8, italic and bold.
    constexpr int kItalicBit = 1, kBoldBit = 8, kUnderlineBit = 16;
    return Font{d.fonts.resolve(face), queryMapping(d).fontHeight(deviceHeight),
                (styleBits & kItalicBit) != 0, (styleBits & kBoldBit) != 0,
                (styleBits & kUnderlineBit) != 0};
}

}  // namespace

BuiltinDriver::BuiltinDriver() : impl_(std::make_unique<Impl>()) {}

BuiltinDriver::~BuiltinDriver() = default;

BuiltinDriver::Impl::~Impl() {
    // This body runs before the members are destroyed, so releaseWindows can still use the records
    // and the display.
    if (savedContext != nullptr) cairo_restore(savedContext);
    live.reset();
    releaseWindows(*this);
}

void useBuiltinDriver(BuiltinDriver *driver) {
    active = driver;
}

const BuiltinDriverState &builtinDriverState() {
    return driver().state;
}

// Stores the request for the start command to read and returns true only when the device name
// selects printing; letter case does not matter there.
bool prepareDriverMode(const WindowRequest &request) {
    BuiltinDriver::Impl &d = driver();
    BuiltinDriverState &state = d.state;
    state.parameter1 = request.parameter1;
    state.parameter2 = request.parameter2;
    d.outputName = request.outputName != nullptr ? request.outputName : "";
    d.documentAspect = request.documentAspect;
    // Emptied so that takePictureReport cannot hand out the report of an earlier picture.
    d.report = PictureReport{};
    switch (request.windowMode) {
        case WindowMode::ApplicationWindow:
            state.mode = DriverMode::ApplicationWindow;
            break;
        case WindowMode::DeviceContext:
            state.mode = DriverMode::DeviceContext;
            break;
        default:
            if (::strcasecmp(request.deviceName, kPrinterDevice.data()) == 0) {
                state.mode = DriverMode::Printing;
                return true;
            }
            state.mode = DriverMode::Window;
            // In window mode parameter2 is never left 0; the default is 1.
            if (state.parameter2 == 0) state.parameter2 = 1;
            break;
    }
    return false;
}

void setWindowRectangle(const WindowRectangle &rectangle) {
    driver().state.rectangle = rectangle;
}

void setDeviceSettings(const DeviceSettings &settings) {
    driver().device = settings;
}

void setMappingExtents(const MappingExtents &extents) {
    driver().extents = extents;
}

int builtinCommand(std::string_view command, std::span<const ArgEntry> arguments) {
    // Commands that are too short, unknown or sent without a driver are ignored and count as
    // success.
    if (command.size() < kCommandLetters || active == nullptr) return DriverError::None;
    const BuiltinCommandInfo *info = findBuiltinCommand(static_cast<std::uint8_t>(command[0]),
                                                        static_cast<std::uint8_t>(command[1]));
    if (info == nullptr) return DriverError::None;
    BuiltinDriver::Impl &d = driver();
    // Handled before the test for a live picture, because this command creates it.
    if (info->command == BuiltinCommand::StartOfPicture) return startPicture(d, command);
    if (!d.live) return DriverError::None;
    Picture &p = *d.live;
    // A wait is not journalled: a repaint must not wait again.
    if (info->command != BuiltinCommand::Message) p.record->journal.record(info->sum, arguments);
    // The record keeps its own copy of the extents, so setMappingExtents must be called before the
    // mapping command, and later changes do not reach the record.
    if (info->command == BuiltinCommand::Mapping) p.record->extents = d.extents;
    // Close is journalled like the others but carried out here, not by executeCommand.
    if (info->command == BuiltinCommand::Close) return closePicture(d);
    return executeCommand(d, p, info->sum, commandText(command), arguments, false);
}

void previewPicture(std::string_view command) {
    if (active == nullptr) return;
    BuiltinDriver::Impl &d = driver();
    if (selectsPrinting(command)) d.state.mode = DriverMode::Printing;
    if (d.live) restoreContext(d);
    d.live = std::make_unique<Picture>();
    Picture &p = *d.live;
    p.imageType = d.device.imageType;
    // The private record keeps the preview out of d.records, so the journal of an existing window
    // is not cleared; endOfDraw tests preview to avoid taking it as the last record.
    p.preview = std::make_unique<WindowRecord>();
    p.record = p.preview.get();
    p.record->mode = d.state.mode;
    p.record->device = d.device;
    p.record->rectangle = d.state.rectangle;
    p.record->documentAspect = d.documentAspect;
    std::optional<PictureSize> size;
    switch (d.state.mode) {
        case DriverMode::Window:
            size = previewWindowPicture(d, p);
            break;
        case DriverMode::Printing:
            size = printedSize(d);
            p.printing = true;
            break;
        case DriverMode::DeviceContext:
            size = contextSize(d);
            break;
        case DriverMode::ApplicationWindow:
            size = previewApplicationWindowPicture(d);
            break;
    }
    // Without a size no report is made, though the picture stays live for queries.
    if (!size) return;
    p.width = size->width;
    p.height = size->height;
    // Printing needs no such step, since printedSize has already used the rectangle.
    if (d.state.mode == DriverMode::DeviceContext) applyContextRectangle(d, p);
    d.report =
        PictureReport{true, p.width, p.height, p.imageType == kNoImageType, p.viewportAtOrigin};
}

// Reading empties the report, so a second call without a new picture gets an empty one.
PictureReport takePictureReport() {
    BuiltinDriver::Impl &d = driver();
    const PictureReport report = d.report;
    d.report = PictureReport{};
    return report;
}

int endOfDraw() {
    if (active == nullptr) return DriverError::None;
    BuiltinDriver::Impl &d = driver();
    int error = DriverError::None;
    // A job still present was not ended by a close command; its page is written now.
    if (d.printJob) error = d.printJob->finish(d.outputName, d.device.title);
    d.printJob.reset();
    restoreContext(d);
    if (d.display) {
        serviceWindows(d);
        // A preview is passed over, and a window is shown here only while its pictureValid is
        // false.
        if (d.live && !d.live->preview && d.live->record->mode == DriverMode::Window &&
            !d.live->record->pictureValid)
            showWindowPicture(d, *d.live->record);
        d.display->flush();
    }
    // Remembered before the picture goes and before the pruning, which spares d.last, so
    // currentJournal still finds the commands after the draw.
    if (d.live && !d.live->preview) d.last = d.live->record;
    d.live.reset();
    pruneRecords(d);
    return error;
}

// A window of 0 stands for all windows. The result tells whether a window matched, even one that
// has no picture to show.
bool exposeWindow(intptr_t window) {
    if (active == nullptr) return false;
    BuiltinDriver::Impl &d = driver();
    if (!d.display) return false;
    // Serviced before the search, so that the loop sees the records as they are after waiting
    // events.
    serviceWindows(d);
    bool found = false;
    for (auto &r : d.records) {
        if (r->window == 0 || (window != 0 && r->window != static_cast<X11Id>(window))) continue;
        found = true;
        if (r->picture) showWindowPicture(d, *r);
    }
    d.display->flush();
    pruneRecords(d);
    return found;
}

std::optional<DevicePoint> pictureToDevice(PixelPoint pixel) {
    if (active == nullptr) return std::nullopt;
    BuiltinDriver::Impl &d = driver();
    // Uses the stored mapping, not the live picture's, so it also works between draws.
    if (!d.lastMapping) return std::nullopt;
    return d.lastMapping->toDevice(pixel);
}

DeviceTextExtent measureDeviceText(std::string_view text, std::string_view face, int styleBits,
                                   int deviceHeight) {
    BuiltinDriver::Impl &d = driver();
    // Tested first, so that a cancelled print job answers with fixed numbers and no font is set.
    if (queriesCancelled(d)) return {kCancelledMetric, kCancelledMetric};
    DrawingSurface &surface = measuringSurface(d);
    surface.setFont(queryFont(d, face, styleBits, deviceHeight));
    const TextExtent extent = surface.textExtent(text);
    const PixelMapping m = queryMapping(d);
    // The surface measures in pixels and the scale takes them to device units, cut to int: a width
    // of 30 at scale 2.5 gives 75.
    return {static_cast<int>(extent.width * m.scaleX), static_cast<int>(extent.height * m.scaleY)};
}

int widestDeviceCharacter(std::string_view face, int styleBits, int deviceHeight) {
    BuiltinDriver::Impl &d = driver();
    if (queriesCancelled(d)) return kCancelledMetric;
    DrawingSurface &surface = measuringSurface(d);
    surface.setFont(queryFont(d, face, styleBits, deviceHeight));
    return static_cast<int>(surface.widestCharacter() * queryMapping(d).scaleX);
}

// During a draw this is the live picture's journal, afterwards that of the last record; null when
// there is neither. The pointer is valid only as long as that record.
const CommandJournal *currentJournal() {
    if (active == nullptr) return nullptr;
    BuiltinDriver::Impl &d = driver();
    if (d.live) return &d.live->record->journal;
    return d.last != nullptr ? &d.last->journal : nullptr;
}

// Needs an active driver and keeps it, so the destructor detaches from the same one even if
// another has become active. The surface is only borrowed and must outlive this object; contexts
// drawn in the meantime go to it instead of parameter2.
AttachedSurface::AttachedSurface(DrawingSurface &surface, int width, int height, bool metafile)
    : driver_(active) {
    driver_->impl().attached = BuiltinDriver::Impl::Attached{&surface, width, height, metafile};
}

AttachedSurface::~AttachedSurface() {
    driver_->impl().attached.reset();
}

}  // namespace qor::windows
