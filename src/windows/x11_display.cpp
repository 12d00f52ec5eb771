/*
 * Runs one private connection to the X server: it makes windows, puts cairo images into them and
 * turns Xlib's event queue into WindowEvents. X requests are asynchronous, so the window methods
 * issue theirs inside an ErrorTrap, which swaps in the process-wide handlers and waits for the
 * server's verdict. The handlers report through two fields of X11Display: lastError_, cleared by
 * each new trap, and alive_, which stays false once the connection breaks. Event reading uses a
 * trap that does not wait, because nextEvent alternates between emptying the queue and sleeping on
 * the connection's descriptor.
 */
#include "windows/x11_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <cairo-xlib.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input_wait.h"
#include "windows/cairo_drawing.h"
#include "windows/window_icon.h"

namespace qor::windows {

namespace {

// The context under which a connection keeps its X11Display, so that the
// error handler, which the server's errors reach without any data of ours,
// finds the display the error belongs to. Our connection is our own, so no
// one else files anything under it.
constexpr XContext kDisplayContext = 0x716f72;
constexpr const char *kClassName = "qor";
constexpr const char *kClassType = "Qor";
constexpr const char *kMessageFont = "monospace";
constexpr double kMessageSize = 13.0;
// Kept free on each side of the message, so the picture's width and height count it twice.
constexpr double kMessageMargin = 4.0;
// The item size of a property of 32-bit values.
constexpr int kLongItems = 32;

X11Display *displayOf(Display *display) {
    XPointer data = nullptr;
    // XFindContext returns nonzero when nothing is filed, as for a connection that is not one of
    // ours; trapError then records nothing.
    if (XFindContext(display, DefaultRootWindow(display), kDisplayContext, &data) != 0)
        return nullptr;
    return reinterpret_cast<X11Display *>(data);
}

int trapError(Display *display, XErrorEvent *event) {
    if (X11Display *owner = displayOf(display)) owner->noteError(event->error_code);
    return 0;
}

// A connection that breaks inside a call of ours is noted by its exit
// handler (brokenConnection) instead of ending the process; the call
// returns and no further request is made on it.
int noteIoError(Display *) {
    return 0;
}

void brokenConnection(Display *, void *data) {
    static_cast<X11Display *>(data)->noteBroken();
}

}  // namespace

// Defined here and only declared in the header, so that users of the header need not include Xlib,
// whose macros (None, for one) are intrusive.
struct X11Display::Connection {
    Display *display = nullptr;
    int screen = 0;
    Atom protocols = None, deleteWindow = None, windowName = None, utf8 = None, icon = None;
    Cursor watch = None;
};

// Catches the server's errors for the requests made in its scope, and a
// connection that breaks; failed() waits for the server's answer to all of
// them. The handlers are the process's, so they are ours only in the scope.
class ErrorTrap {
  public:
    // synchronous false: the handlers only, without waiting for the server
    // (the event reading, which must find no event queued behind its back).
    explicit ErrorTrap(X11Display &display, bool synchronous = true)
        : display_(display), synchronous_(synchronous) {
        // lastError_ is shared by all traps of a display, so a trap opened inside another would
        // wipe the outer one's error. Callers therefore end one trap's scope before opening the
        // next.
        display_.lastError_ = 0;
        previous_ = XSetErrorHandler(trapError);
        previousIo_ = XSetIOErrorHandler(noteIoError);
    }
    ~ErrorTrap() {
        // The wait must come before the handlers are put back: an error still on its way would
        // otherwise reach the previous handler, and Xlib's default one ends the process.
        sync();
        XSetIOErrorHandler(previousIo_);
        XSetErrorHandler(previous_);
    }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;
    bool failed() {
        sync();
        // An error stays recorded until the next trap is made, so asking again later in the same
        // scope also covers the earlier requests.
        return display_.lastError_ != 0 || !display_.alive();
    }

  private:
    void sync() {
        // False keeps the events that arrive during the wait in Xlib's queue instead of discarding
        // them; pendingEvent finds them there later.
        if (synchronous_ && display_.alive()) XSync(display_.connection_->display, False);
    }
    X11Display &display_;
    bool synchronous_;
    XErrorHandler previous_;
    XIOErrorHandler previousIo_;
};

std::unique_ptr<X11Display> X11Display::open() {
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = display;
    connection->screen = DefaultScreen(display);
    // False as the last argument creates an atom the server does not know yet, so the lookup does
    // not depend on a window manager having run first.
    connection->protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    connection->deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    connection->windowName = XInternAtom(display, "_NET_WM_NAME", False);
    connection->utf8 = XInternAtom(display, "UTF8_STRING", False);
    connection->icon = XInternAtom(display, "_NET_WM_ICON", False);
    connection->watch = XCreateFontCursor(display, XC_watch);
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<X11Display> x11(new X11Display(std::move(connection)));
    // Xlib keeps this raw pointer, here and in the context below. It stays good when the
    // unique_ptr is moved, since the object itself stays in place on the heap and cannot be
    // copied.
    XSetIOErrorExitHandler(display, brokenConnection, x11.get());
    XSaveContext(display, DefaultRootWindow(display), kDisplayContext,
                 reinterpret_cast<XPointer>(x11.get()));
    return x11;
}

X11Display::X11Display(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

X11Display::~X11Display() {
    Display *d = connection_->display;
    {
        ErrorTrap trap(*this);
        // The block ends the trap while the connection is still open, and before the context goes,
        // through which trapError finds this object.
        if (alive_ && connection_->watch != None) XFreeCursor(d, connection_->watch);
    }
    XDeleteContext(d, DefaultRootWindow(d), kDisplayContext);
    // An ErrorTrap would not do here, as its destructor would sync on a display already closed.
    // The handler is set by hand because closing still talks to the server; a break noted then
    // reaches this object while its members still exist.
    const XIOErrorHandler previous = XSetIOErrorHandler(noteIoError);
    XCloseDisplay(d);
    XSetIOErrorHandler(previous);
}

namespace {

// The icon as a property of 32-bit items, which Xlib takes as longs.
void setIcon(Display *d, Window window, Atom property) {
    std::vector<long> items(kWindowIcon.begin(), kWindowIcon.end());
    // The length counts items, not bytes, and with 32-bit items Xlib reads an array of long even
    // where long has 64 bits.
    XChangeProperty(d, window, property, XA_CARDINAL, kLongItems, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(items.data()),
                    static_cast<int>(items.size()));
}

}  // namespace

X11Id X11Display::createWindow(const WindowGeometry &g, std::string_view title, X11Id transientFor,
                               bool icon) {
    if (!alive_) return 0;
    Display *d = connection_->display;
    const int s = connection_->screen;
    Window window = None;
    {
        ErrorTrap trap(*this);
        XSetWindowAttributes attributes{};
        attributes.background_pixel = WhitePixel(d, s);
        // These masks bring the events translate handles: Expose, ConfigureNotify and
        // DestroyNotify, and KeyPress. ClientMessage needs no mask.
        attributes.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask;
        window = XCreateWindow(d, RootWindow(d, s), g.x, g.y, static_cast<unsigned>(g.width),
                               static_cast<unsigned>(g.height), 0, CopyFromParent, InputOutput,
                               CopyFromParent, CWBackPixel | CWEventMask, &attributes);
        if (XSizeHints *hints = XAllocSizeHints()) {
            // Marks the geometry as the user's choice, which asks the window manager to keep it
            // rather than place the window itself.
            hints->flags = USPosition | USSize;
            hints->x = g.x;
            hints->y = g.y;
            hints->width = g.width;
            hints->height = g.height;
            XSetWMNormalHints(d, window, hints);
            XFree(hints);
        }
        // A string_view need not end in a zero byte, which XStoreName requires, hence the copy.
        // The title is set twice: as Latin-1 here and as UTF-8 in the property below.
        const std::string latin1(title);
        XStoreName(d, window, latin1.c_str());
        const std::string utf8 = utf8FromLatin1(title);
        XChangeProperty(d, window, connection_->windowName, connection_->utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(utf8.data()),
                        static_cast<int>(utf8.size()));
        XClassHint hint{const_cast<char *>(kClassName), const_cast<char *>(kClassType)};
        XSetClassHint(d, window, &hint);
        XSetWMProtocols(d, window, &connection_->deleteWindow, 1);
        if (icon) setIcon(d, window, connection_->icon);
        XMapWindow(d, window);
        // Xlib picks the window's id on the client side, so XCreateWindow returns a nonzero id
        // even if the server refuses the request. Only this wait tells whether it worked.
        if (trap.failed()) return 0;
    }
    if (transientFor != 0) {
        // A parent that is gone leaves the window on its own.
        ErrorTrap trap(*this);
        XSetTransientForHint(d, window, transientFor);
    }
    return window;
}

void X11Display::destroyWindow(X11Id window) {
    if (!alive_ || window == 0) return;
    ErrorTrap trap(*this);
    // For a window made by createWindow, the server answers with a DestroyNotify, which later
    // comes out of the event methods as Destroyed.
    XDestroyWindow(connection_->display, window);
}

bool X11Display::windowSize(X11Id window, int &width, int &height) {
    if (!alive_ || window == 0) return false;
    ErrorTrap trap(*this);
    XWindowAttributes attributes{};
    // On failure width and height are left as the caller had them.
    if (XGetWindowAttributes(connection_->display, window, &attributes) == 0 || trap.failed())
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

namespace {

// Copies image into target (width by height) with its corner at (x, y).
void paintOnto(Display *d, Drawable target, Visual *visual, cairo_surface_t *image, int width,
               int height, int x = 0, int y = 0) {
    cairo_surface_t *surface = cairo_xlib_surface_create(d, target, visual, width, height);
    cairo_t *cr = cairo_create(surface);
    // SOURCE replaces the target's pixels instead of blending with them. The rectangle is the
    // image's own area, so the target around it is left as it was.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image, x, y);
    cairo_rectangle(cr, x, y, cairo_image_surface_get_width(image),
                    cairo_image_surface_get_height(image));
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

}  // namespace

bool X11Display::showAsBackground(X11Id window, X11Id &pixmap, cairo_surface_t *image, int width,
                                  int height) {
    if (!alive_ || window == 0 || width <= 0 || height <= 0) return false;
    Display *d = connection_->display;
    const int s = connection_->screen;
    Pixmap fresh = None;
    bool shown = false;
    {
        ErrorTrap trap(*this);
        // The pixmap has the screen's default depth, as it must match the window's: the server
        // refuses a background of another depth.
        fresh =
            XCreatePixmap(d, window, static_cast<unsigned>(width), static_cast<unsigned>(height),
                          static_cast<unsigned>(DefaultDepth(d, s)));
        paintOnto(d, fresh, DefaultVisual(d, s), image, width, height);
        XSetWindowBackgroundPixmap(d, window, fresh);
        // Setting a background does not repaint the window; clearing it does, and sends no Expose
        // event.
        XClearWindow(d, window);
        shown = !trap.failed();
    }
    // With the connection gone the server drops its pixmaps itself, so the id is only forgotten.
    if (!alive_) {
        pixmap = 0;
        return false;
    }
    ErrorTrap trap(*this);
    // The old pixmap is freed even when the new one was not shown, so pixmap ends up as either the
    // fresh id or 0. If the server refused to create fresh, its id is still nonzero and freeing it
    // raises an error, which this trap catches.
    if (pixmap != 0) XFreePixmap(d, pixmap);
    pixmap = 0;
    if (shown)
        pixmap = fresh;
    else if (fresh != None)
        XFreePixmap(d, fresh);
    return shown;
}

void X11Display::freePixmap(X11Id pixmap) {
    if (!alive_ || pixmap == 0) return;
    ErrorTrap trap(*this);
    XFreePixmap(connection_->display, pixmap);
}

bool X11Display::copyInto(X11Id window, cairo_surface_t *image, int width, int height) {
    if (!alive_ || window == 0) return false;
    Display *d = connection_->display;
    ErrorTrap trap(*this);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, window, &attributes) == 0 || trap.failed()) return false;
    // Uses the window's own visual, not the screen's default, because an application may have
    // created its window with another one.
    paintOnto(d, window, attributes.visual, image, width, height);
    return !trap.failed();
}

void X11Display::drawMessage(X11Id window, std::string_view text) {
    if (!alive_ || window == 0) return;
    Display *d = connection_->display;
    ErrorTrap trap(*this);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, window, &attributes) == 0 || trap.failed()) return;
    // The message is written on a small picture of its own, which is then
    // copied into the corner.
    const std::string utf8 = utf8FromLatin1(text);
    // Nothing is drawn on this one-pixel surface; it only gives cairo a context to measure in
    // before the message's size is known.
    cairo_surface_t *measure = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t *cr = cairo_create(measure);
    cairo_select_font_face(cr, kMessageFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kMessageSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_destroy(cr);
    cairo_surface_destroy(measure);
    // Rounded up so that no partial pixel is cut off: an advance of 96.2 with two margins of 4
    // makes 104.2, hence 105 pixels.
    const int width = static_cast<int>(std::ceil(extents.x_advance + 2 * kMessageMargin));
    const int height = static_cast<int>(std::ceil(font.height + 2 * kMessageMargin));
    cairo_surface_t *message = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cr = cairo_create(message);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // A new context starts with default settings, so the font must be chosen again exactly as it
    // was measured, or the text may not fit the picture.
    cairo_select_font_face(cr, kMessageFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kMessageSize);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Cairo places text by its baseline, so the ascent is added to the top margin: an ascent of 12
    // puts the baseline at y = 16.
    cairo_move_to(cr, kMessageMargin, kMessageMargin + font.ascent);
    cairo_show_text(cr, utf8.c_str());
    cairo_destroy(cr);
    // The lower edges meet: in a window 300 high, a message 24 high starts at y = 276. In a window
    // lower than the message, y is negative and the top is cut off.
    paintOnto(d, window, attributes.visual, message, attributes.width, attributes.height, 0,
              attributes.height - height);
    cairo_surface_destroy(message);
}

void X11Display::setBusy(X11Id window, bool busy) {
    if (!alive_ || window == 0) return;
    // The trap's wait on leaving also sends the cursor request out, so the change does not linger
    // in Xlib's buffer while the caller draws.
    ErrorTrap trap(*this);
    if (busy)
        XDefineCursor(connection_->display, window, connection_->watch);
    else
        XUndefineCursor(connection_->display, window);
}

std::optional<WindowEvent> X11Display::translate(const void *raw) {
    const auto &event = *static_cast<const XEvent *>(raw);
    switch (event.type) {
        case Expose:
            // The count says how many Expose events of the same series still follow. Three
            // uncovered areas arrive with counts 2, 1 and 0, and only the last is reported.
            if (event.xexpose.count != 0) return std::nullopt;
            return WindowEvent{WindowEventKind::Exposed, event.xexpose.window, 0, 0};
        // The server also sends this when a window only moves, so a Resized event may carry the
        // size the caller already knows.
        case ConfigureNotify:
            return WindowEvent{WindowEventKind::Resized, event.xconfigure.window,
                               event.xconfigure.width, event.xconfigure.height};
        case ClientMessage:
            if (event.xclient.message_type != connection_->protocols ||
                static_cast<Atom>(event.xclient.data.l[0]) != connection_->deleteWindow)
                return std::nullopt;
            return WindowEvent{WindowEventKind::CloseRequested, event.xclient.window, 0, 0};
        case DestroyNotify:
            return WindowEvent{WindowEventKind::Destroyed, event.xdestroywindow.window, 0, 0};
        case KeyPress:
            return WindowEvent{WindowEventKind::KeyPressed, event.xkey.window, 0, 0};
        default:
            return std::nullopt;
    }
}

// Events are taken only once they are queued: reading them is left to
// XPending, which survives a connection that breaks meanwhile.
std::optional<WindowEvent> X11Display::pendingEvent() {
    ErrorTrap trap(*this, false);
    while (alive_ && XPending(connection_->display) > 0) {
        XEvent event;
        // XNextEvent would block on an empty queue; the XPending test above guarantees an event.
        // Those that translate to nothing are dropped and the loop goes on.
        XNextEvent(connection_->display, &event);
        if (auto translated = translate(&event)) return translated;
    }
    return std::nullopt;
}

std::optional<WindowEvent> X11Display::nextEvent() {
    while (alive_) {
        if (auto event = pendingEvent()) return event;
        // Waiting is right only because pendingEvent has just emptied the queue and its trap did
        // not sync. An event already read into the queue would not make the descriptor readable,
        // and the wait could last although it was there.
        if (!alive_ || !platform::waitForInput(ConnectionNumber(connection_->display))) break;
    }
    return std::nullopt;
}

void X11Display::flush() {
    if (!alive_) return;
    // Because this trap syncs when it ends, the call returns only after the server has processed
    // the requests, not merely after they were sent.
    ErrorTrap trap(*this);
    XFlush(connection_->display);
}

bool displayReachable() {
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    // The connection serves only as a test and is closed at once; open() makes its own, so it can
    // still fail after this returned true.
    XCloseDisplay(display);
    return true;
}

}  // namespace qor::windows
