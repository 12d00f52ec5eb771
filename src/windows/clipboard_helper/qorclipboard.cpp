// qorclipboard: holds a picture on the X11 CLIPBOARD selection for the
// library, so that an application need not run an event loop for it.
//
//   qorclipboard TYPE SIZE [TYPE SIZE]...
//
// reads the data of each type (SIZE bytes each, in order) from standard
// input, takes the CLIPBOARD selection of the display named by DISPLAY and
// exits: 0 once a process of its own holds the selection, 1 when it cannot.
// That process answers requests for TARGETS, TIMESTAMP and the types until
// another client takes the selection (and the transfers in progress are
// done) or the display goes away. Data larger than one property request
// goes in pieces by the incremental protocol (INCR): the requestor deletes
// the property to ask for the next piece, and an empty piece ends it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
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
// Data goes in pieces beyond this size even where the server would take
// larger requests, so that no single request holds the server up for long.
constexpr long kLargestPiece = 256 * 1024;
// A requestor that asks for no further piece for this long is given up.
constexpr std::chrono::seconds kTransferPatience{30};
constexpr int kPollMilliseconds = 1000;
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

// A transfer in pieces to one requestor's property.
struct Transfer {
    Window requestor;
    Atom property;
    const Offer *offer;
    std::size_t sent;  // bytes sent so far
    bool ended;        // the empty piece is sent
    std::chrono::steady_clock::time_point lastAsked;
};

class Holder {
  public:
    Holder(Display *display, std::vector<Offer> offers)
        : display_(display), offers_(std::move(offers)) {
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
        targets_ = XInternAtom(display_, "TARGETS", False);
        timestamp_ = XInternAtom(display_, "TIMESTAMP", False);
        incremental_ = XInternAtom(display_, "INCR", False);
        for (Offer &o : offers_) o.atom = XInternAtom(display_, o.type.c_str(), False);
        long units = XExtendedMaxRequestSize(display_);
        if (units == 0) units = XMaxRequestSize(display_);
        largest_ = std::min(units * kRequestUnit - kRequestOverhead, kLargestPiece);
    }

    bool take() {
        time_ = serverTime(display_, window_);
        XSetSelectionOwner(display_, clipboard_, window_, time_);
        return XGetSelectionOwner(display_, clipboard_) == window_;
    }

    // Until the selection is lost and its transfers are done, or the
    // connection ends.
    void serve() {
        bool held = true;
        while (held || !transfers_.empty()) {
            if (XPending(display_) == 0) {
                XFlush(display_);
                giveUpStalled();
                pollfd connection{ConnectionNumber(display_), POLLIN, 0};
                if (::poll(&connection, 1, kPollMilliseconds) < 0) return;
                if ((connection.revents & (POLLERR | POLLHUP)) != 0) return;
                if ((connection.revents & POLLIN) == 0) continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == SelectionClear) held = false;
            if (event.type == SelectionRequest) answer(event.xselectionrequest, held);
            if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete)
                nextPiece(event.xproperty.window, event.xproperty.atom);
            if (event.type == DestroyNotify) forget(event.xdestroywindow.window);
        }
    }

  private:
    void answer(const XSelectionRequestEvent &request, bool held) {
        // Clients from before the current conventions give no property.
        const Atom property = request.property != None ? request.property : request.target;
        bool given = false;
        if (!held) {
            // The selection is another client's now.
        } else if (request.target == targets_) {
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
                if (o.atom != request.target) continue;
                if (static_cast<long>(o.data.size()) > largest_)
                    beginTransfer(request.requestor, property, o);
                else
                    XChangeProperty(display_, request.requestor, property, o.atom, kByteFormat,
                                    PropModeReplace, o.data.data(),
                                    static_cast<int>(o.data.size()));
                given = true;
                break;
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

    // The property announces the size (a lower bound, here the exact size)
    // under the type INCR; the requestor's deletion of it asks for the first
    // piece. The requestor's property changes, and its end, are watched from
    // now on.
    void beginTransfer(Window requestor, Atom property, const Offer &offer) {
        std::erase_if(transfers_, [&](const Transfer &t) {
            return t.requestor == requestor && t.property == property;
        });
        XSelectInput(display_, requestor, PropertyChangeMask | StructureNotifyMask);
        long size = static_cast<long>(offer.data.size());
        XChangeProperty(display_, requestor, property, incremental_, kLongFormat, PropModeReplace,
                        reinterpret_cast<unsigned char *>(&size), 1);
        transfers_.push_back(
            Transfer{requestor, property, &offer, 0, false, std::chrono::steady_clock::now()});
    }

    void nextPiece(Window requestor, Atom property) {
        const auto t = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer &x) {
            return x.requestor == requestor && x.property == property;
        });
        if (t == transfers_.end()) return;
        if (t->ended) {
            // The requestor took the empty piece: the transfer is complete.
            transfers_.erase(t);
            release(requestor);
            return;
        }
        const std::vector<std::uint8_t> &data = t->offer->data;
        const std::size_t piece =
            std::min(data.size() - t->sent, static_cast<std::size_t>(largest_));
        XChangeProperty(display_, requestor, property, t->offer->atom, kByteFormat, PropModeReplace,
                        data.data() + t->sent, static_cast<int>(piece));
        t->sent += piece;
        t->ended = piece == 0;
        t->lastAsked = std::chrono::steady_clock::now();
        XFlush(display_);
    }

    // A requestor window that is gone takes its transfers with it.
    void forget(Window requestor) {
        std::erase_if(transfers_, [&](const Transfer &t) { return t.requestor == requestor; });
    }

    void giveUpStalled() {
        const auto now = std::chrono::steady_clock::now();
        std::vector<Window> stalled;
        for (const Transfer &t : transfers_)
            if (now - t.lastAsked > kTransferPatience) stalled.push_back(t.requestor);
        for (Window w : stalled) {
            forget(w);
            release(w);
        }
    }

    // Stops watching a requestor that has no transfer left.
    void release(Window requestor) {
        const bool busy = std::any_of(transfers_.begin(), transfers_.end(),
                                      [&](const Transfer &t) { return t.requestor == requestor; });
        if (!busy) XSelectInput(display_, requestor, NoEventMask);
    }

    Display *display_;
    std::vector<Offer> offers_;
    std::vector<Transfer> transfers_;
    Window window_ = None;
    Atom clipboard_ = None, targets_ = None, timestamp_ = None, incremental_ = None;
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
