// The entry points of the built-in driver. The device layer hands it every
// capability whose value begins with '*' (the two command letters and any
// text after them) with the operation's arguments; the driver decodes the
// command by the sum of the letters, records it in the journal of the window
// it draws into and executes it on that target's drawing surface: a window
// of its own (X11), a printed page (PDF), an application's Cairo context, an
// application's X11 window, or the picture of an export.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qordriver.h"
#include "windows/command_journal.h"
#include "windows/drawing_surface.h"
#include "windows/pixel_mapping.h"

namespace qor::windows {

// The target the driver draws into for one draw.
enum class DriverMode : std::uint8_t {
    Window = 0,             // a window the driver creates
    Printing = 1,           // a printer page
    DeviceContext = 2,      // a drawing context of the application
    ApplicationWindow = 3,  // a window of the application
};

struct WindowRectangle {
    bool given;
    std::int32_t top, left, bottom, right;
};

struct BuiltinDriverState {
    DriverMode mode;
    intptr_t parameter1;
    intptr_t parameter2;
    WindowRectangle rectangle;
};

// What the driver reads of the loaded device when it is opened: the window
// title (wh), the icon flag (ic), the window position (lc, tc) and size
// (rc, bc), the device limits rd and bd, and the image type (IT).
struct DeviceSettings {
    std::string title;
    bool icon;
    int left, top;
    int width, height;
    int deviceRight, deviceBottom;
    int imageType;
};

// The extents of the kernel's fitted area, which the mapping command scales
// to the picture.
struct MappingExtents {
    int x, y;
};

// What a start of picture tells the device layer: the picture size (the
// page rule of the driver), whether the device takes the mark of an image
// device of type 5, and whether the device's viewport begins at its left and
// top edges (lv and tv become 0: the window stands at the device's own
// position).
struct PictureReport {
    bool started;
    int width, height;
    bool imageType5;
    bool viewportAtOrigin;
};

class BuiltinDriver {
  public:
    BuiltinDriver();
    // Closes the driver's windows and its connection to the display.
    ~BuiltinDriver();
    BuiltinDriver(const BuiltinDriver &) = delete;
    BuiltinDriver &operator=(const BuiltinDriver &) = delete;

    struct Impl;
    Impl &impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

// The driver the commands go to: the one of the draw session in use (set by
// the device layer when it takes up a session; null between sessions).
void useBuiltinDriver(BuiltinDriver *driver);
const BuiltinDriverState &builtinDriverState();

// A document's window settings as a draw hands them to the driver.
struct WindowRequest {
    std::int32_t windowMode;  // 0 library window, 1 application window, 2 device context
    intptr_t parameter1;
    intptr_t parameter2;
    const char *deviceName;
    const char *outputName;  // where a printed page goes (empty: the spooler)
    bool documentAspect;     // the document asks for a page aspect
};

// Chooses the mode from the document's window settings before a draw.
// Returns true when the print-setup flag of "mwprint" was taken, which the
// caller then resets in the document.
bool prepareDriverMode(const WindowRequest &request);
// The window rectangle of ggWinLocation for this draw (given = false: none).
void setWindowRectangle(const WindowRectangle &rectangle);
void setDeviceSettings(const DeviceSettings &settings);
void setMappingExtents(const MappingExtents &extents);

// command: the value after '*' (two letters, then optional text). Returns 0
// or the device error the command met (see driver_errors.h).
int builtinCommand(std::string_view command, std::span<const ArgEntry> arguments);

// The report of the last start of picture, once (started is false after).
PictureReport takePictureReport();

// For a draw that sends the driver nothing (an invisible draw with picking
// feedback): makes the picture that the start of picture command (the text
// after '*') would start, with its size, its report and, once the mapping
// command comes, its mapping and metrics, but without making, showing or
// drawing anything, and without touching the journal of any window.
void previewPicture(std::string_view command);

// At the end of every draw: the events of the driver's windows are handled
// (a window shows its picture even when the draw did not end it), a printed
// page that was not closed is sent, and an application's context gets its
// own state back.
int endOfDraw();

// Handles the events of the driver's windows and shows again the picture of
// window (an X11 window of the driver or of the application; 0: every
// window). False when no window of the driver has that handle.
bool exposeWindow(intptr_t window);

// A pixel of the picture last drawn back in device coordinates (the origin
// of the picture subtracted first). None before any picture.
std::optional<DevicePoint> pictureToDevice(PixelPoint pixel);

// The metric queries of the renderer, for a font as the font commands give
// it (face, style bits: 1 italic, 8 bold, 16 underline; height in device
// units), in device units: the extent of a text and the widest character.
// Each is 50 while printing is cancelled.
struct DeviceTextExtent {
    int width, height;
};
DeviceTextExtent measureDeviceText(std::string_view text, std::string_view face, int styleBits,
                                   int deviceHeight);
int widestDeviceCharacter(std::string_view face, int styleBits, int deviceHeight);

// The journal of the window the driver drew into last (null: none).
const CommandJournal *currentJournal();

// A drawing surface of the library's own put in as the device context of
// the draws made in its scope (mode 2): the pictures of the exports.
// metafile: the surface records a metafile, which is not filled white.
class AttachedSurface {
  public:
    AttachedSurface(DrawingSurface &surface, int width, int height, bool metafile);
    ~AttachedSurface();
    AttachedSurface(const AttachedSurface &) = delete;
    AttachedSurface &operator=(const AttachedSurface &) = delete;

  private:
    BuiltinDriver *driver_;
};

}  // namespace qor::windows
