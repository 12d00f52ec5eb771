// The drawing layer between the renderer and the graphics kernel: world
// coordinates (floats, or page thousandths of the chart world) mapped onto the
// kernel's virtual units through a window and a viewport, an optional 3-D
// projection, clipping to the viewport, and the renderer's line and fill
// requests adapted to the device.
#pragma once

#include <cstdint>

#include "render/clipping.h"
#include "render/drawn_object.h"
#include "render/view3d.h"

namespace qor::render {

struct Window {
    float x0, x1, y0, y1;
};
struct Viewport {
    std::int32_t x0, x1, y0, y1;
};

void setWindow(float x0, float x1, float y0, float y1);
void setViewport(std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1);
// The page extent W x H (thousandths, longer side 1000); fits the kernel's
// picture to it.
void setPage(std::int32_t width, std::int32_t height);
Window window();
Viewport viewport();
std::int32_t pageWidth();
std::int32_t pageHeight();
void saveViewport();
void restoreViewport();
void saveWindow();
void restoreWindow();

void setClipping(bool on);
bool clipping();

// World to virtual: trunc(x sx + ox), trunc(y sy + oy), limited to 0..32767.
// Moves, lines and polygons keep points beyond that range until they are
// clipped, and limit them only when they are sent.
std::int32_t worldToVirtualX(double x);
std::int32_t worldToVirtualY(double y);
double scaleX();
double scaleY();
double offsetX();
double offsetY();
// Chart world (page thousandths) to virtual units.
std::int32_t pageToVirtualX(std::int32_t x);
std::int32_t pageToVirtualY(std::int32_t y);
std::int32_t pageToVirtualZ(std::int32_t z);

void moveWorld(double x, double y);
void lineWorld(double x, double y);
void move3(std::int32_t x, std::int32_t y, std::int32_t z);
void line3(std::int32_t x, std::int32_t y, std::int32_t z);
void movePage3(std::int32_t x, std::int32_t y, std::int32_t z);
void linePage3(std::int32_t x, std::int32_t y, std::int32_t z);
void moveRelative(std::int32_t dx, std::int32_t dy);

void polylineWorld(const float *xs, const float *ys, int count);
void polygonWorld(const float *xs, const float *ys, int count);
void polygonPage(const std::int32_t *xs, const std::int32_t *ys, int count);
// A polygon in virtual units at depth 0, and one whose vertices lie at depths
// of their own (the faces of 3-D data drawn in axis units).
void polygonVirtual(const std::int32_t *xs, const std::int32_t *ys, int count);
void polygonVirtual3D(const std::int32_t *xs, const std::int32_t *ys, const std::int32_t *zs,
                      int count);
void rectangleWorld(float x0, float y0, float x1, float y1);
// A face of a 3-D shape: page thousandths of the chart world with depth.
void faces3D(const std::int32_t *xs, const std::int32_t *ys, const std::int32_t *zs, int count);

// Line colour, style 0..9 and width in thousandths of the page (at most 100).
void setLine(int colour, int style, int width);
// Fill colour and pattern 0..47.
void setFill(int colour, int pattern);
void setOutlineHidden(bool hidden);
void setFillShown(bool shown);

struct LineSettings {
    int colour, style, width;
};
struct FillSettings {
    int colour, pattern;
    bool outlineHidden, fillShown;
};
LineSettings lineSettings();
FillSettings fillSettings();

// Rotates a virtual-unit offset by a whole-degree angle in the proportions of
// the page.
void rotateTextOffset(std::int32_t dx, std::int32_t dy, int degrees, std::int32_t *rx,
                      std::int32_t *ry);

// The layer's state in a draw session: window, viewport and their saved
// copies, the page, the world-to-virtual mapping, clipping and the current
// point, the line and fill requests.
inline constexpr int kMaxPolygonPoints = 600;
inline constexpr int kClippedCapacity = 2 * 604;
inline constexpr std::int32_t kVirtualFull = 32767;
inline constexpr std::int32_t kPageThousandths = 1000;
struct DrawingLayerState {
    Window window{0, 1, 0, 1};
    Viewport viewport{0, kVirtualFull, 0, kVirtualFull};
    Window savedWindow{0, 1, 0, 1};
    Viewport savedViewport{0, kVirtualFull, 0, kVirtualFull};
    std::int32_t pageW = kPageThousandths, pageH = kPageThousandths;
    double sx = 1, sy = 1, ox = 0, oy = 0;
    bool clipping = false;
    ClipPoint current{0, 0, 0};
    int outcode = 0;
    // Whether the kernel's pen is at the current point (else the next line
    // starts with a move).
    bool penAtCurrent = false;
    ViewPoint lastSent{0, 0};
    bool sentValid = false;
    LineSettings line{0, 0, 0};
    FillSettings fill{0, 0, false, false};
};

// Working storage of the polygons the layer sends, and of the polygon its
// observers get (one vertex more, to close it).
struct DrawingLayerWork {
    ClipPoint polygon[kMaxPolygonPoints];
    ClipPoint clipped[kClippedCapacity];
    ClipWorkspace workspace;
    ShapePoint shape[kClippedCapacity + 1];
};

// Resets the layer at the start of a draw: flat view, no clipping, the current
// point at the origin.
void resetDrawingLayer();
// The current point becomes the last point actually sent (on leaving a 3-D
// view).
void syncCurrentPointToSent();

}  // namespace qor::render
