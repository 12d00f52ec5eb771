// The built-in driver's connection to the X server: the windows it makes
// for its pictures, the pictures shown in them and in windows of the
// application, and the events of its own windows. A picture shown in a
// window of the driver becomes the window's background on the server, so
// the server itself repaints what is uncovered, whether or not the
// application calls the library. Errors of the server (a window that is
// gone) are caught around each request and make that request fail; a
// connection that breaks makes every later request fail instead of ending
// the process.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace qor::windows {

// An X11 window or pixmap.
using X11Id = unsigned long;

struct WindowGeometry {
    int x, y, width, height;
};

enum class WindowEventKind : std::uint8_t {
    Exposed,
    Resized,
    CloseRequested,
    Destroyed,
    KeyPressed
};

struct WindowEvent {
    WindowEventKind kind;
    X11Id window;
    int width, height;  // Resized: the new client size
};

class X11Display {
  public:
    // The display of DISPLAY, or null when none can be reached.
    static std::unique_ptr<X11Display> open();
    ~X11Display();
    X11Display(const X11Display &) = delete;
    X11Display &operator=(const X11Display &) = delete;

    bool alive() const { return alive_; }

    // A top-level window, titled (ISO 8859-1), at the geometry, mapped and
    // asking to be told of a close instead of being killed; transientFor
    // (0: none) is the window it belongs to; icon: it shows the driver's
    // icon (window_icon.h). 0 when it cannot be made.
    X11Id createWindow(const WindowGeometry &geometry, std::string_view title, X11Id transientFor,
                       bool icon);
    void destroyWindow(X11Id window);
    // The client size of a window; false when it does not exist.
    bool windowSize(X11Id window, int &width, int &height);
    // Makes image the background of a window of the driver and repaints it
    // with it; pixmap holds the window's current background (0: none) and
    // is replaced. False when the window is gone.
    bool showAsBackground(X11Id window, X11Id &pixmap, cairo_surface_t *image, int width,
                          int height);
    void freePixmap(X11Id pixmap);
    // Copies image into a window of the application. False when the window
    // is gone.
    bool copyInto(X11Id window, cairo_surface_t *image, int width, int height);
    // Writes text (ISO 8859-1) in the lower-left corner of a window, over
    // its contents, in the fixed-width system font.
    void drawMessage(X11Id window, std::string_view text);
    // The watch cursor over a window while it is drawn, the arrow again after.
    void setBusy(X11Id window, bool busy);

    // The next event of a window of the driver: pending only, or waiting
    // for one. None when there is none (or the connection broke).
    std::optional<WindowEvent> pendingEvent();
    std::optional<WindowEvent> nextEvent();
    void flush();

    // Called by the error handler with the failed request's error code.
    void noteError(int code) { lastError_ = code; }
    void noteBroken() { alive_ = false; }

  private:
    struct Connection;
    explicit X11Display(std::unique_ptr<Connection> connection);
    std::optional<WindowEvent> translate(const void *event);

    std::unique_ptr<Connection> connection_;
    bool alive_ = true;
    int lastError_ = 0;
    friend class ErrorTrap;
};

// Whether a display can be reached at all (DISPLAY names one that answers).
bool displayReachable();

}  // namespace qor::windows
