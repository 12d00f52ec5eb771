// A client of the X server of its own for the window tests: it plays the
// user and the window manager (resizing, uncovering, closing a window,
// pressing a key) and makes windows as an application would. Kept apart
// from the library's headers, whose names Xlib's macros would clash with.
#pragma once

#include <string>

namespace qor::test {

class X11Client {
  public:
    // Connects to the display of DISPLAY.
    X11Client();
    ~X11Client();
    X11Client(const X11Client &) = delete;
    X11Client &operator=(const X11Client &) = delete;

    static bool reachable(const std::string &display);
    bool connected() const { return display_ != nullptr; }

    // The top-level window with that title, 0 when there is none.
    unsigned long windowNamed(const std::string &title);
    void resize(unsigned long window, int width, int height);
    // Makes the server repaint the whole window and tell its owner.
    void expose(unsigned long window);
    // What a window manager sends when the user closes a window.
    void requestClose(unsigned long window);
    void destroy(unsigned long window);
    void pressKey(unsigned long window);
    // A mapped window of this client (an application's window), black.
    unsigned long createWindow(int x, int y, int width, int height);
    // The type under which the CLIPBOARD's owner answers a request for
    // target ("INCR" when it sends the data in pieces; empty when it gives
    // nothing). The request is then left unfinished: the window that asked
    // is destroyed.
    std::string clipboardAnswerType(const std::string &target);
    void sync();

  private:
    void *display_;
};

}  // namespace qor::test
