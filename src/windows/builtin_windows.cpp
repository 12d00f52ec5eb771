// The window parts of the built-in driver: the window it makes for its
// pictures (mode 0) and the application's window (mode 3), their memory
// pictures, the events of the driver's windows, repainting from the journal
// and the message wait.
#include <algorithm>

#include "windows/driver_errors.h"
#include "windows/window_record.h"

namespace qor::windows {

namespace {

// Where a window goes when neither the document nor the device places it.
constexpr int kDefaultPosition = 30;

// Returns at once while the connection is alive, otherwise opens a new one. When that fails,
// d.display stays null, which is why the functions below test it before they use it.
bool ensureDisplay(BuiltinDriver::Impl &d) {
    if (d.display && d.display->alive()) return true;
    if (d.display) {
        // The connection broke: its windows are gone with it.
        for (auto &r : d.records) {
            // Window and pixmap ids belong to the lost connection, so they are zeroed before a new
            // one opens. The records themselves stay, and a zero window marks them as having
            // nothing on screen.
            r->window = 0;
            r->background = 0;
        }
        d.display.reset();
    }
    d.display = X11Display::open();
    return d.display != nullptr;
}

// Matches only windows the driver created, so handleEvent drops an event that names an
// application's window.
WindowRecord *recordOfWindow(BuiltinDriver::Impl &d, X11Id window) {
    for (auto &r : d.records)
        if (r->window == window && r->created) return r.get();
    return nullptr;
}

// Whether the device's own position (lc, tc, both given) places the window
// because the document gives no window rectangle.
bool placedByDevice(const BuiltinDriver::Impl &d) {
    // A zero counts as not given: lc = 0 with tc = 40 still leads geometryOf to the default
    // position.
    return !d.state.rectangle.given && d.device.left != 0 && d.device.top != 0;
}

// The document's rectangle comes first, then the device's position, then the default one. Edges
// left 40, top 30, right 340, bottom 230 give a window of 300 by 200 at 40, 30. Sizes are raised
// to at least 1.
WindowGeometry geometryOf(const BuiltinDriver::Impl &d) {
    const WindowRectangle &r = d.state.rectangle;
    if (r.given)
        return {r.left, r.top, std::max(1, r.right - r.left), std::max(1, r.bottom - r.top)};
    const DeviceSettings &s = d.device;
    const int width = std::max(1, s.width), height = std::max(1, s.height);
    if (placedByDevice(d)) return {s.left, s.top, width, height};
    return {kDefaultPosition, kDefaultPosition, width, height};
}

// Clears a record whose window is gone or has just been destroyed; it does not destroy the window
// itself. The pixmap must be freed before its id is zeroed. A Picture that shares the image keeps
// it alive, and setting waitEnded releases a wait in progress.
void forgetWindow(BuiltinDriver::Impl &d, WindowRecord &r) {
    if (d.display) d.display->freePixmap(r.background);
    r.background = 0;
    r.window = 0;
    r.picture.reset();
    r.pictureValid = false;
    d.waitEnded = true;
}

void handleEvent(BuiltinDriver::Impl &d, const WindowEvent &event) {
    WindowRecord *r = recordOfWindow(d, event.window);
    if (r == nullptr) return;
    switch (event.kind) {
        case WindowEventKind::Exposed:
            // The server repainted the picture; the message is drawn over it.
            if (!r->message.empty()) d.display->drawMessage(r->window, r->message);
            break;
        case WindowEventKind::Resized:
            // An event with the size already recorded must not discard a good picture. A real
            // change only drops the picture here; serviceWindows or waitForWindow draws it again
            // afterwards.
            if (event.width == r->width && event.height == r->height) break;
            r->width = event.width;
            r->height = event.height;
            r->picture.reset();
            r->pictureValid = false;
            break;
        case WindowEventKind::CloseRequested:
            // A close request ends a wait even when destroyOnClose is false and the window stays
            // open.
            d.waitEnded = true;
            if (r->destroyOnClose) {
                d.display->destroyWindow(r->window);
                forgetWindow(d, *r);
            }
            break;
        case WindowEventKind::Destroyed:
            forgetWindow(d, *r);
            break;
        case WindowEventKind::KeyPressed:
            d.waitEnded = true;
            break;
    }
}

// Draws the journal of a window again into a new memory picture of its
// present size.
void repaint(BuiltinDriver::Impl &d, WindowRecord &r) {
    // The commands are replayed into a temporary Picture that draws on its own image. If the image
    // cannot be made, the record keeps its state, with pictureValid unchanged.
    Picture p;
    p.record = &r;
    p.width = r.width;
    p.height = r.height;
    p.imageType = r.device.imageType;
    p.image = std::make_shared<ImagePicture>(r.width, r.height, true);
    if (!p.image->ok()) return;
    p.surface = &p.image->drawing();
    CommandJournal::Record entry;
    for (std::size_t at = 0; at < r.journal.words().size();) {
        // read returns the position of the next entry. A 0 must end the loop, since going on from
        // 0 would replay the journal from its start.
        at = r.journal.read(at, entry);
        if (at == 0) break;
        executeCommand(d, p, entry.sum, {}, std::span<const ArgEntry>(entry.arguments, entry.count),
                       true);
    }
    // The record takes a share of the image, because p and its reference end with this function.
    r.picture = p.image;
    showWindowPicture(d, r);
}

}  // namespace

// A created window gets the picture as its background, so the server can restore it; an
// application's window gets the pixels copied in. When this fails the window counts as gone, and
// the next start in mode 0 no longer picks this record.
bool showWindowPicture(BuiltinDriver::Impl &d, WindowRecord &r) {
    if (!d.display || r.window == 0 || !r.picture) return false;
    const bool shown =
        r.created ? d.display->showAsBackground(r.window, r.background, r.picture->surface(),
                                                r.picture->width(), r.picture->height())
                  : d.display->copyInto(r.window, r.picture->surface(), r.picture->width(),
                                        r.picture->height());
    if (!shown) {
        r.window = 0;
        return false;
    }
    r.pictureValid = true;
    if (!r.message.empty()) d.display->drawMessage(r.window, r.message);
    return true;
}

// All pending events come first, since they may resize or remove windows; only then are outdated
// pictures drawn again.
void serviceWindows(BuiltinDriver::Impl &d) {
    if (!d.display) return;
    while (auto event = d.display->pendingEvent()) handleEvent(d, *event);
    // The window of the picture in progress is left out: a repaint would put another image in its
    // record while commands still draw into the first. endWindowPicture shows it later.
    const WindowRecord *live = d.live ? d.live->record : nullptr;
    for (auto &r : d.records)
        if (r->created && r->window != 0 && !r->pictureValid && r.get() != live) repaint(d, *r);
}

// Uses the window that is still open, or makes one. Without a display the result is
// NoWindowSystem; when only the window cannot be made, it is None and the picture gets no surface.
int startWindowPicture(BuiltinDriver::Impl &d, Picture &p) {
    WindowRecord *record = nullptr;
    for (auto &r : d.records)
        if (r->mode == DriverMode::Window && r->window != 0) record = r.get();
    if (record == nullptr) {
        d.records.push_back(std::make_unique<WindowRecord>());
        record = d.records.back().get();
        record->mode = DriverMode::Window;
    }
    p.record = record;
    // A window at the device's position stands where the device's viewport
    // begins: within it the viewport's left and top are 0.
    p.viewportAtOrigin = placedByDevice(d);
    // The planned size is stored before the display is tried, so the picture has a size even on
    // the early returns.
    const WindowGeometry geometry = geometryOf(d);
    p.width = geometry.width;
    p.height = geometry.height;
    if (!ensureDisplay(d)) return DriverError::NoWindowSystem;
    serviceWindows(d);
    // Asking the server settles whether the window is still there (another
    // client may just have destroyed it) and how large it is now.
    int width = 0, height = 0;
    if (record->window != 0 && d.display->windowSize(record->window, width, height)) {
        record->width = width;
        record->height = height;
    } else if (record->window != 0) {
        forgetWindow(d, *record);
    }
    if (record->window == 0) {
        record->window = d.display->createWindow(
            geometry, d.device.title, static_cast<X11Id>(d.state.parameter1), d.device.icon);
        // A window that cannot be made leaves the picture drawing nowhere.
        if (record->window == 0) return DriverError::None;
        record->handle = static_cast<intptr_t>(record->window);
        record->created = true;
        record->parent = static_cast<X11Id>(d.state.parameter1);
        record->destroyOnClose = d.state.parameter2 != 0;
        record->width = geometry.width;
        record->height = geometry.height;
    }
    // An open window keeps its own size: if the document asks for 400 pixels and the user widened
    // the window to 500, the picture is 500 wide.
    p.width = record->width;
    p.height = record->height;
    p.image = std::make_shared<ImagePicture>(p.width, p.height, true);
    // Record and picture share one image. A resize during the draw resets the record's share, and
    // endWindowPicture notices it by comparing the two.
    record->picture = p.image;
    record->pictureValid = false;
    if (p.image->ok()) p.surface = &p.image->drawing();
    d.display->setBusy(record->window, true);
    d.display->flush();
    return DriverError::None;
}

// Works out the size startWindowPicture would use without opening a connection or making a window.
// With no live connection, the last recorded size of an open window serves.
std::optional<PictureSize> previewWindowPicture(BuiltinDriver::Impl &d, Picture &p) {
    p.viewportAtOrigin = placedByDevice(d);
    for (auto &r : d.records) {
        if (r->mode != DriverMode::Window || r->window == 0) continue;
        int width = 0, height = 0;
        if (d.display && d.display->windowSize(r->window, width, height))
            return PictureSize{width, height};
        return PictureSize{r->width, r->height};
    }
    const WindowGeometry geometry = geometryOf(d);
    return PictureSize{geometry.width, geometry.height};
}

// Needs a connection, since the window must answer before even a given rectangle counts; otherwise
// there is no size.
std::optional<PictureSize> previewApplicationWindowPicture(BuiltinDriver::Impl &d) {
    int width = 0, height = 0;
    if (!ensureDisplay(d) ||
        !d.display->windowSize(static_cast<X11Id>(d.state.parameter1), width, height))
        return std::nullopt;
    const WindowRectangle &r = d.state.rectangle;
    if (r.given) return PictureSize{r.right - r.left, r.bottom - r.top};
    return PictureSize{width, height};
}

int startApplicationWindowPicture(BuiltinDriver::Impl &d, Picture &p) {
    const auto window = static_cast<X11Id>(d.state.parameter1);
    WindowRecord *record = nullptr;
    // Records are found by handle, not by window, because window becomes 0 when the display or the
    // window fails to answer.
    for (auto &r : d.records)
        if (r->mode == DriverMode::ApplicationWindow && r->handle == d.state.parameter1)
            record = r.get();
    if (record == nullptr) {
        d.records.push_back(std::make_unique<WindowRecord>());
        record = d.records.back().get();
        record->mode = DriverMode::ApplicationWindow;
        record->handle = d.state.parameter1;
    }
    p.record = record;
    int width = 0, height = 0;
    if (!ensureDisplay(d) || !d.display->windowSize(window, width, height)) {
        record->window = 0;
        return DriverError::NoWindowSystem;
    }
    record->window = window;
    record->width = width;
    record->height = height;
    const WindowRectangle &r = d.state.rectangle;
    // The picture takes the size of the rectangle, but the image covers the whole window: a
    // rectangle of 200 by 100 in a window of 800 by 600 gives an image of 800 by 600.
    p.width = r.given ? r.right - r.left : width;
    p.height = r.given ? r.bottom - r.top : height;
    p.image = std::make_shared<ImagePicture>(width, height, true);
    record->picture = p.image;
    record->pictureValid = false;
    if (p.image->ok()) p.surface = &p.image->drawing();
    return DriverError::None;
}

void endWindowPicture(BuiltinDriver::Impl &d, Picture &p) {
    WindowRecord &r = *p.record;
    if (!d.display || r.window == 0) return;
    if (p.record->mode != DriverMode::Window && p.record->mode != DriverMode::ApplicationWindow)
        return;
    if (r.created) {
        serviceWindows(d);
        // The events just handled may have closed the window.
        if (r.window == 0) return;
        d.display->setBusy(r.window, false);
    }
    // A window that changed its size meanwhile gets the picture drawn anew.
    if (r.picture == p.image)
        showWindowPicture(d, r);
    else
        repaint(d, r);
    d.display->flush();
}

// An application's window is never destroyed here, as created is set only for the driver's own.
void closeWindow(BuiltinDriver::Impl &d, WindowRecord &r) {
    if (!d.display || r.window == 0 || !r.created) return;
    d.display->destroyWindow(r.window);
    forgetWindow(d, r);
    d.display->flush();
}

// Blocks until a key press, a close request, the loss of a window or the end of events. The
// message stays in the record meanwhile, so that exposures and repaints draw it again.
void waitForWindow(BuiltinDriver::Impl &d, Picture &p, std::string_view message) {
    WindowRecord &r = *p.record;
    if (p.record->mode != DriverMode::Window || !d.display || r.window == 0) return;
    r.message = message;
    if (r.picture != p.image || !showWindowPicture(d, r))
        d.display->drawMessage(r.window, r.message);
    d.display->setBusy(r.window, false);
    d.display->flush();
    // Earlier events may have left the flag set, which would end the wait before it began.
    d.waitEnded = false;
    while (!d.waitEnded && r.window != 0) {
        const auto event = d.display->nextEvent();
        if (!event) break;
        handleEvent(d, *event);
        // No window is excepted here, unlike in serviceWindows, so the waiting window is also
        // drawn again after a resize.
        for (auto &other : d.records)
            if (other->created && other->window != 0 && !other->pictureValid) repaint(d, *other);
    }
    // The message is cleared first, so that showing the picture again removes it from the window.
    r.message.clear();
    if (r.window != 0) showWindowPicture(d, r);
}

// Destroys only the driver's own windows. Their ids are needed for that, so the records are
// cleared afterwards, and the connection is dropped last.
void releaseWindows(BuiltinDriver::Impl &d) {
    if (d.display) {
        for (auto &r : d.records) {
            if (!r->created || r->window == 0) continue;
            d.display->destroyWindow(r->window);
            d.display->freePixmap(r->background);
        }
        d.display->flush();
    }
    d.records.clear();
    d.display.reset();
}

}  // namespace qor::windows
