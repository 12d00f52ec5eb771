// The records of the built-in driver, shared by its units: one window
// record per target it has drawn into (a window of its own or of the
// application, a printed page, a context), each with the journal of its
// picture; the picture being drawn, with its mapping and drawing state;
// and the driver of a draw session, which holds them with its connection to
// the display, the printed page in progress and the attached export surface.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "windows/builtin_driver.h"
#include "windows/command_journal.h"
#include "windows/font_families.h"
#include "windows/image_picture.h"
#include "windows/pixel_mapping.h"
#include "windows/print_job.h"
#include "windows/x11_display.h"

namespace qor::windows {

inline constexpr std::size_t kMaxPoints = 600;

struct WindowRecord {
    DriverMode mode = DriverMode::Window;
    intptr_t handle = 0;        // the window (modes 0 and 3) or the context (mode 2)
    bool created = false;       // the driver made the window
    int width = 0, height = 0;  // client size
    X11Id window = 0;
    X11Id parent = 0;
    X11Id background = 0;  // the pixmap showing the picture in a window of the driver
    std::shared_ptr<ImagePicture> picture;  // the memory picture
    bool pictureValid = false;
    CommandJournal journal;
    bool destroyOnClose = true;
    bool closed = false;
    std::string message;  // the text of a message wait in progress

    // What a repaint needs to draw the picture as the draw did.
    DeviceSettings device{};
    WindowRectangle rectangle{};
    MappingExtents extents{};
    bool documentAspect = false;
};

struct DrawingState {
    Pen pen{kBlack, PenStyle::Solid, 0};
    Colour fill = kWhite;
    std::string face;
    int styleBits = 0;
    int fontHeight = 1;
    PixelPoint textPosition{0, 0};
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Bottom;
    std::vector<PixelPoint> points;
    bool insideRegion = false, regionOnly = false;
};

struct PictureSize {
    int width, height;
};

// A picture being drawn: the draw's own, or the repaint of a window; or the
// preview of an invisible draw, which has the size and mapping of the
// picture the draw would start and draws nowhere.
struct Picture {
    WindowRecord *record = nullptr;
    std::unique_ptr<WindowRecord> preview;  // the record of a preview, its own
    std::shared_ptr<ImagePicture> image;    // the memory picture it draws on
    std::unique_ptr<DrawingSurface> own;    // a surface made for this picture
    DrawingSurface *surface = nullptr;      // where it draws; null: nowhere
    int width = 0, height = 0;              // the picture size of the mapping
    PixelPoint origin{0, 0};
    bool printing = false, metafile = false, cancelled = false;
    bool viewportAtOrigin = false;  // the device's viewport begins at its left and top
    int imageType = -1;
    PixelMapping mapping;
    DrawingState state;
};

struct BuiltinDriver::Impl {
    ~Impl();

    BuiltinDriverState state{};
    std::string outputName;
    bool documentAspect = false;
    DeviceSettings device{};
    MappingExtents extents{};

    std::vector<std::unique_ptr<WindowRecord>> records;
    std::unique_ptr<Picture> live;       // the picture of the draw in progress
    const WindowRecord *last = nullptr;  // the record of the draw before
    std::optional<PixelMapping> lastMapping;
    std::unique_ptr<X11Display> display;
    std::unique_ptr<PrintJob> printJob;
    cairo_t *savedContext = nullptr;  // an application's context while its state is kept

    struct Attached {
        DrawingSurface *surface;
        int width, height;
        bool metafile;
    };
    std::optional<Attached> attached;

    FontFamilies fonts;
    std::unique_ptr<ImagePicture> measure;  // measures texts when the picture draws nowhere
    PictureReport report{};
    bool waitEnded = false;
};

// Runs one command on a picture; replay: from a journal (the commands that
// end or close a picture, or wait, do nothing then). Returns 0 or a device
// error.
int executeCommand(BuiltinDriver::Impl &driver, Picture &picture, int sum, std::string_view text,
                   std::span<const ArgEntry> arguments, bool replay);

// The window parts of the driver (builtin_windows.cpp).
int startWindowPicture(BuiltinDriver::Impl &driver, Picture &picture);
int startApplicationWindowPicture(BuiltinDriver::Impl &driver, Picture &picture);
void endWindowPicture(BuiltinDriver::Impl &driver, Picture &picture);
void closeWindow(BuiltinDriver::Impl &driver, WindowRecord &record);
void waitForWindow(BuiltinDriver::Impl &driver, Picture &picture, std::string_view message);
// Handles the pending events of the driver's windows and repaints those
// whose picture was lost.
void serviceWindows(BuiltinDriver::Impl &driver);
bool showWindowPicture(BuiltinDriver::Impl &driver, WindowRecord &record);
void releaseWindows(BuiltinDriver::Impl &driver);
// The size a window picture (mode 0) or an application window's picture
// (mode 3) would have, without making or drawing anything; none when the
// application's window cannot be reached.
std::optional<PictureSize> previewWindowPicture(BuiltinDriver::Impl &driver, Picture &picture);
std::optional<PictureSize> previewApplicationWindowPicture(BuiltinDriver::Impl &driver);

}  // namespace qor::windows
