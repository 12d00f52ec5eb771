#include "render/text_layer.h"

#include <cstdint>

#include "kernel/kernel_lines.h"
#include "kernel/kernel_text.h"
#include "render/drawing_layer.h"
#include "render/glyph_source.h"
#include "render/render_state.h"
#include "render/text_device.h"
#include "render/text_vector.h"

namespace qor::render {

namespace {

// The box behind a text is filled solid.
constexpr int kSolidPattern = 47;
constexpr int kSolidStyle = 0;
constexpr int kCorners = 4;

int virtualWidth(int w) {
    const Viewport v = viewport();
    const int page = renderState().page.width;
    return page == 0 ? 0 : static_cast<int>(static_cast<long long>(w) * (v.x1 - v.x0) / page);
}

int virtualHeight(int h) {
    const Viewport v = viewport();
    const int page = renderState().page.height;
    return page == 0 ? 0 : static_cast<int>(static_cast<long long>(h) * (v.y1 - v.y0) / page);
}

Offset turned(Offset o, int degrees) {
    if (degrees == 0) return o;
    std::int32_t x, y;
    rotateTextOffset(o.dx, o.dy, degrees, &x, &y);
    return {x, y};
}

// Vector text reaches the kernel through the drawing layer's clipped moves
// and lines.
class LayerCanvas final : public StrokeCanvas {
  public:
    void moveTo(int x, int y) override { move3(x, y, 0); }
    void lineTo(int x, int y) override { line3(x, y, 0); }
    Offset turn(Offset offset, int degrees) const override { return turned(offset, degrees); }
};

class KernelTextSink final : public DeviceTextSink {
  public:
    void moveTo(int x, int y) override { kernel::kernelMoveTo(x, y); }
    void text(std::string_view characters) override { kernel::kernelText(characters); }
};

bool usesDeviceText(const TextState &s) {
    return s.quality == Quality::DeviceText;
}

VectorMetrics worldMetrics(const TextState &s) {
    return {s.charWidth, s.charHeight, 1.0, 1.0, renderState().page.height};
}

VectorMetrics virtualMetrics(const TextState &s) {
    const PageExtent page = renderState().page;
    const Viewport v = viewport();
    VectorMetrics m;
    m.charWidth = virtualWidth(s.charWidth);
    m.charHeight = virtualHeight(s.charHeight);
    m.scaleX = page.width == 0 ? 0.0 : static_cast<double>(v.x1 - v.x0) / page.width;
    m.scaleY = page.height == 0 ? 0.0 : static_cast<double>(v.y1 - v.y0) / page.height;
    m.worldHeight = page.height;
    return m;
}

void drawBox(std::string_view text, int x, int y, const int *z, DrawnObject object) {
    const TextState &s = renderState().text;
    const bool visible = s.boxFill != 0 || s.boxBorder != 0;
    if (!visible) object.regionMode = kRegionMapOnly;
    const ObjectScope scope(object);
    if (!visible && !scope.regionBegun()) return;
    const Quad q = textBoxCorners(s, measureText(text), x, y, renderState().chartWidth,
                                  renderState().chartHeight);
    setLine(s.boxBorder, kSolidStyle, s.boxWidth);
    setFill(s.boxFill, kSolidPattern);
    setOutlineHidden(false);
    setFillShown(s.boxFill != 0);
    if (z == nullptr) {
        polygonPage(q.x, q.y, kCorners);
    } else {
        const std::int32_t zs[kCorners] = {*z, *z, *z, *z};
        faces3D(q.x, q.y, zs, kCorners);
    }
}

}  // namespace

void loadTextStyle(int id) {
    RenderState &r = renderState();
    r.text = textStyle(r.styles, id);
}

void applyTextStyle() {
    const TextState &s = renderState().text;
    kernel::kernelSetTextSize(virtualWidth(s.charWidth), virtualHeight(s.charHeight));
    kernel::kernelSetTextAlign(s.horizontal, s.vertical);
    // No device of the library has fonts of its own yet, so the font goes by
    // its code, with an empty name.
    kernel::kernelSetTextFont("", s.fontCode, s.flags);
    setLine(s.colour, kSolidStyle, 0);
}

TextSize measureText(std::string_view text) {
    const TextState &s = renderState().text;
    if (!usesDeviceText(s)) return glyphSourceFor(s).measure(text, s, worldMetrics(s));
    const auto n = static_cast<std::int64_t>(text.size());
    if (s.path == kHorizontalPath) return {boundedWorld(n * s.charWidth), s.charHeight};
    return {s.charWidth, boundedWorld(n * s.charHeight)};
}

namespace {

// Writes text anchored at the virtual point (vx, vy).
void drawTextAt(std::string_view text, int vx, int vy) {
    const TextState &s = renderState().text;
    if (usesDeviceText(s)) {
        KernelTextSink sink;
        const bool whole = kernel::kernelSendsWholeText();
        const Offset spacing = s.path == kHorizontalPath ? Offset{virtualWidth(s.charWidth), 0}
                                                         : Offset{0, virtualHeight(s.charHeight)};
        drawDeviceText(text, s, vx, vy, turned(spacing, s.angle), whole, sink);
    } else {
        LayerCanvas canvas;
        glyphSourceFor(s).draw(text, s, virtualMetrics(s), vx, vy, canvas);
    }
    move3(vx, vy, 0);
}

}  // namespace

void drawText(std::string_view text, int x, int y) {
    drawTextAt(text, pageToVirtualX(x), pageToVirtualY(y));
}

void drawText3D(std::string_view text, int x, int y, int z) {
    const int vx = pageToVirtualX(x), vy = pageToVirtualY(y);
    if (isFlatView()) {
        drawTextAt(text, vx, vy);
        return;
    }
    const ViewPoint p = project(vx, vy, pageToVirtualZ(z));
    drawTextAt(text, p.x, p.y);
}

void drawTextBox(std::string_view text, int x, int y, DrawnObject object) {
    drawBox(text, x, y, nullptr, object);
}

void drawTextBox3D(std::string_view text, int x, int y, int z, DrawnObject object) {
    drawBox(text, x, y, &z, object);
}

}  // namespace qor::render
