/*
 * Drives other programs' windows over a separate Xlib connection, which lasts from constructor to
 * destructor. Callers look a window up by title or create one, then pass its id to the methods
 * that act on it. Those methods end in sync(), so the server has handled the request on return,
 * though the window's owner may not have reacted yet. The connection must have opened, which
 * connected() tells, before any method that uses display_ is called.
 */
#include "x11_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <cstring>

namespace qor::test {

namespace {

// The header holds the connection as void * so that it needs no Xlib include; this cast restores
// the type.
Display *d(void *p) {
    return static_cast<Display *>(p);
}

// Looks at direct children only, so a window that a window manager has reparented into a frame is
// not found. The title must match exactly, and the first match in stacking order, from the bottom,
// wins.
unsigned long findNamed(Display *display, Window under, const std::string &title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return 0;
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char *name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (title == name) found = children[i];
            XFree(name);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

X11Client::X11Client() : display_(XOpenDisplay(nullptr)) {}

// Closing the connection also makes the server destroy the windows that createWindow() left open.
X11Client::~X11Client() {
    if (display_ != nullptr) XCloseDisplay(d(display_));
}

bool X11Client::reachable(const std::string &name) {
    Display *display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;
    XCloseDisplay(display);
    return true;
}

unsigned long X11Client::windowNamed(const std::string &title) {
    return findNamed(d(display_), DefaultRootWindow(d(display_)), title);
}

void X11Client::resize(unsigned long window, int width, int height) {
    XResizeWindow(d(display_), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    sync();
}

void X11Client::expose(unsigned long window) {
    // Zero width and height mean up to the window's far edges; True asks for Expose events.
    XClearArea(d(display_), window, 0, 0, 0, 0, True);
    sync();
}

void X11Client::requestClose(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d(display_), "WM_PROTOCOLS", False);
    // Format 32 means the data is read as longs through data.l, even where a long has 64 bits.
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(d(display_), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window, whatever
    // events it selected.
    XSendEvent(d(display_), window, False, NoEventMask, &event);
    sync();
}

void X11Client::destroy(unsigned long window) {
    XDestroyWindow(d(display_), window);
    sync();
}

void X11Client::pressKey(unsigned long window) {
    XEvent event{};
    event.xkey.type = KeyPress;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(d(display_));
    // The Latin-1 keysyms equal their character codes, so 'q' serves as one.
    event.xkey.keycode = XKeysymToKeycode(d(display_), 'q');
    event.xkey.same_screen = True;
    XSendEvent(d(display_), window, False, KeyPressMask, &event);
    sync();
}

unsigned long X11Client::createWindow(int x, int y, int width, int height) {
    Display *display = d(display_);
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(
        display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
        static_cast<unsigned>(height), 0, BlackPixel(display, screen), BlackPixel(display, screen));
    XMapWindow(display, window);
    sync();
    return window;
}

std::string X11Client::clipboardAnswerType(const std::string &target) {
    Display *display = d(display_);
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(display, "QOR_TEST_PASTE", False);
    XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False),
                      XInternAtom(display, target.c_str(), False), property, window, CurrentTime);
    // poll() below sends nothing itself, so the request must leave Xlib's buffer first.
    XFlush(display);
    std::string type;
    constexpr int kWaitMilliseconds = 5000;
    for (;;) {
        XEvent event;
        // The queue is checked before waiting, since an event Xlib has already read no longer
        // makes the socket readable.
        if (XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
            // None as property means that the request was refused, so the type stays empty.
            if (event.xselection.property == None) break;
            Atom actual = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char *data = nullptr;
            // A length of 0 fetches the type without data, and False keeps the property: deleting
            // it would tell an INCR owner to start sending.
            XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &actual,
                               &format, &items, &after, &data);
            if (data != nullptr) XFree(data);
            if (actual != None) {
                char *name = XGetAtomName(display, actual);
                type = name;
                XFree(name);
            }
            break;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        // The five seconds start anew after each wakeup; a timeout or poll error yields an empty
        // string.
        if (::poll(&connection, 1, kWaitMilliseconds) <= 0) break;
        XEventsQueued(display, QueuedAfterReading);
    }
    XDestroyWindow(display, window);
    sync();
    return type;
}

void X11Client::sync() {
    // False keeps events already queued instead of discarding them.
    XSync(d(display_), False);
}

}  // namespace qor::test
