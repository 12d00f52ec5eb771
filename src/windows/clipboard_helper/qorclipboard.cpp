// qorclipboard: holds a picture on the X11 CLIPBOARD selection for the
// library, so that an application need not run an event loop for it.
//
//   qorclipboard TYPE SIZE [TYPE SIZE]...
//
// reads the data of each type (SIZE bytes each, in order) from standard
// input, takes the CLIPBOARD selection of the display named by DISPLAY and
// exits: 0 once a process of its own holds the selection, 1 when it cannot.
// That process answers requests for TARGETS, TIMESTAMP and the types until
// another client takes the selection or the display goes away.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitHeld = 0;
constexpr int kExitFailed = 1;
constexpr char kReady = '1';
// Room left in a request for its own header when the data fills it.
constexpr long kRequestOverhead = 256;
constexpr long kRequestUnit = 4;
constexpr int kByteFormat = 8;
constexpr int kLongFormat = 32;

struct Offer {
    std::string type;
    std::vector<std::uint8_t> data;
    Atom atom = None;
};

bool readAll(int fd, std::vector<std::uint8_t> &out, std::size_t size) {
    out.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out.data() + done, size - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool parseOffers(int argc, char **argv, std::vector<Offer> &offers) {
    if (argc < 3 || (argc - 1) % 2 != 0) return false;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::size_t size = 0;
        const std::string_view text = argv[i + 1];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc() || end != text.data() + text.size()) return false;
        Offer offer;
        offer.type = argv[i];
        if (!readAll(STDIN_FILENO, offer.data, size)) return false;
        offers.push_back(std::move(offer));
    }
    return true;
}

// A requestor that vanished must not end the holder.
int ignoreError(Display *, XErrorEvent *) {
    return 0;
}

// A timestamp of the server, for taking the selection.
Time serverTime(Display *display, Window window) {
    XSelectInput(display, window, PropertyChangeMask);
    XChangeProperty(display, window, XA_WM_NAME, XA_STRING, kByteFormat, PropModeAppend, nullptr,
                    0);
    XEvent event;
    XWindowEvent(display, window, PropertyChangeMask, &event);
    return event.xproperty.time;
}

class Holder {
  public:
    Holder(Display *display, std::vector<Offer> offers)
        : display_(display), offers_(std::move(offers)) {
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
        targets_ = XInternAtom(display_, "TARGETS", False);
        timestamp_ = XInternAtom(display_, "TIMESTAMP", False);
        for (Offer &o : offers_) o.atom = XInternAtom(display_, o.type.c_str(), False);
        long units = XExtendedMaxRequestSize(display_);
        if (units == 0) units = XMaxRequestSize(display_);
        largest_ = units * kRequestUnit - kRequestOverhead;
    }

    bool take() {
        time_ = serverTime(display_, window_);
        XSetSelectionOwner(display_, clipboard_, window_, time_);
        return XGetSelectionOwner(display_, clipboard_) == window_;
    }

    void serve() {
        for (;;) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == SelectionClear) return;
            if (event.type == SelectionRequest) answer(event.xselectionrequest);
        }
    }

  private:
    void answer(const XSelectionRequestEvent &request) {
        // Clients from before the current conventions give no property.
        const Atom property = request.property != None ? request.property : request.target;
        bool given = false;
        if (request.target == targets_) {
            std::vector<Atom> atoms{targets_, timestamp_};
            for (const Offer &o : offers_) atoms.push_back(o.atom);
            XChangeProperty(display_, request.requestor, property, XA_ATOM, kLongFormat,
                            PropModeReplace, reinterpret_cast<unsigned char *>(atoms.data()),
                            static_cast<int>(atoms.size()));
            given = true;
        } else if (request.target == timestamp_) {
            long time = static_cast<long>(time_);
            XChangeProperty(display_, request.requestor, property, XA_INTEGER, kLongFormat,
                            PropModeReplace, reinterpret_cast<unsigned char *>(&time), 1);
            given = true;
        } else {
            for (const Offer &o : offers_) {
                if (o.atom != request.target || static_cast<long>(o.data.size()) > largest_)
                    continue;
                XChangeProperty(display_, request.requestor, property, o.atom, kByteFormat,
                                PropModeReplace, o.data.data(), static_cast<int>(o.data.size()));
                given = true;
            }
        }
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = display_;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.property = given ? property : None;
        reply.xselection.time = request.time;
        XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
        XFlush(display_);
    }

    Display *display_;
    std::vector<Offer> offers_;
    Window window_ = None;
    Atom clipboard_ = None, targets_ = None, timestamp_ = None;
    Time time_ = CurrentTime;
    long largest_ = 0;
};

// The holder needs no terminal and keeps no stream of its starter open.
void detach() {
    ::setsid();
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0) return;
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    if (null > STDERR_FILENO) ::close(null);
}

}  // namespace

int main(int argc, char **argv) {
    std::vector<Offer> offers;
    if (!parseOffers(argc, argv, offers)) {
        std::fprintf(stderr, "qorclipboard: usage: qorclipboard TYPE SIZE [TYPE SIZE]...\n");
        return kExitFailed;
    }
    int ready[2];
    if (::pipe(ready) != 0) return kExitFailed;
    const pid_t holder = ::fork();
    if (holder < 0) return kExitFailed;
    if (holder > 0) {
        ::close(ready[1]);
        char answer = 0;
        const bool held = ::read(ready[0], &answer, 1) == 1 && answer == kReady;
        return held ? kExitHeld : kExitFailed;
    }
    ::close(ready[0]);
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) return kExitFailed;
    XSetErrorHandler(ignoreError);
    Holder selection(display, std::move(offers));
    if (!selection.take()) return kExitFailed;
    detach();
    const char answer = kReady;
    if (::write(ready[1], &answer, 1) != 1) return kExitFailed;
    ::close(ready[1]);
    selection.serve();
    XCloseDisplay(display);
    return kExitHeld;
}
