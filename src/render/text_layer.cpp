#include "render/text_layer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "kernel/kernel_lines.h"
#include "kernel/kernel_text.h"
#include "render/drawing_layer.h"
#include "render/glyph_source.h"
#include "render/render_state.h"
#include "render/text_device.h"
#include "render/text_vector.h"

namespace qor::render {

namespace {

// The box behind a text and the regions and glyphs of the stroke fonts are
// filled solid.
constexpr int kSolidPattern = 47;
constexpr int kSolidStyle = 0;
constexpr int kCorners = 4;
// Outline files 1 and 10 (the plain sans serif and the stencil face) are
// drawn with the coarser detail, the others with the finer one.
constexpr int kCoarseDetailFiles[] = {1, 10};
constexpr int kCoarseOutlineDetail = 14000;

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

// Stroke text reaches the kernel through the drawing layer's clipped moves,
// lines and polygons. The fill settings of the layer are given back when the
// text is written.
class LayerCanvas final : public StrokeCanvas {
  public:
    LayerCanvas() = default;
    LayerCanvas(const LayerCanvas &) = delete;
    LayerCanvas &operator=(const LayerCanvas &) = delete;
    ~LayerCanvas() override {
        if (!filled_) return;
        setFill(kept_.colour, kept_.pattern);
        setFillShown(kept_.fillShown);
        setOutlineHidden(kept_.outlineHidden);
    }

    void moveTo(int x, int y) override { move3(x, y, 0); }
    void lineTo(int x, int y) override { line3(x, y, 0); }
    void fill(const std::int32_t *xs, const std::int32_t *ys, int count, int colour) override {
        if (!filled_) kept_ = fillSettings();
        filled_ = true;
        setFill(colour, kSolidPattern);
        setFillShown(true);
        // The outline is drawn as lines afterwards, in the line colour.
        setOutlineHidden(true);
        polygonVirtual(xs, ys, count);
    }
    Offset turn(Offset offset, int degrees) const override { return turned(offset, degrees); }

  private:
    bool filled_ = false;
    FillSettings kept_{};
};

class KernelTextSink final : public DeviceTextSink {
  public:
    void moveTo(int x, int y) override { kernel::kernelMoveTo(x, y); }
    void text(std::string_view characters) override { kernel::kernelText(characters); }
};

// A device that takes texts whole (the built-in driver) has fonts of its
// own, found by face name, and measures texts itself.
bool deviceHasFonts() {
    return kernel::kernelSendsWholeText();
}

// Face mode 1 names a font of the device.
constexpr int kFaceByName = 1;

bool usesDeviceText(const TextState &s) {
    return s.quality == Quality::DeviceText || (s.faceMode == kFaceByName && deviceHasFonts());
}

// Virtual units back to the chart world.
int worldWidth(int v) {
    const Viewport view = viewport();
    const int span = view.x1 - view.x0;
    return span == 0 ? 0
                     : boundedWorld(static_cast<std::int64_t>(v) * renderState().page.width / span);
}

int worldHeight(int v) {
    const Viewport view = viewport();
    const int span = view.y1 - view.y0;
    return span == 0
               ? 0
               : boundedWorld(static_cast<std::int64_t>(v) * renderState().page.height / span);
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
    // A device with fonts of its own gets the face name (or none, for its
    // default face) and the style; any other the font code.
    if (deviceHasFonts())
        kernel::kernelSetTextFont(deviceFace(s), deviceStyle(s), 0);
    else
        kernel::kernelSetTextFont("", s.fontCode, s.flags);
    setLine(s.colour, kSolidStyle, 0);
    // The stroke fonts draw their bold forms filled: the regions of the text
    // fonts and the glyphs of the outline fonts, in the text colour.
    const bool bold = (s.flags & StyleBit::Bold) != 0;
    const int fillColour = bold ? s.colour : 0;
    if (s.quality == Quality::TextFonts) setTextFontSettings({fillColour, fillColour, false});
    if (s.quality == Quality::OutlineFonts) {
        const int file = kernel::outlineFontFile(s.fontCode);
        const bool coarse = std::find(std::begin(kCoarseDetailFiles), std::end(kCoarseDetailFiles),
                                      file) != std::end(kCoarseDetailFiles);
        setOutlineFontSettings(
            {bold, s.colour, coarse ? kCoarseOutlineDetail : kernel::kFineOutlineDetail, false});
    }
}

void setTextFontSettings(const kernel::TextFontSettings &settings) {
    renderState().strokeText.textSettings = settings;
}

void setOutlineFontSettings(const kernel::OutlineFontSettings &settings) {
    renderState().strokeText.outlineSettings = settings;
}

TextSize measureText(std::string_view text) {
    const TextState &s = renderState().text;
    if (!usesDeviceText(s)) return glyphSourceFor(s).measure(text, s, worldMetrics(s));
    // A device font writes its texts line by line at each [SPLIT]: the first
    // line is what aligns.
    if (s.faceMode == kFaceByName && deviceHasFonts()) text = deviceFontLines(text).front();
    if (s.path == kHorizontalPath) {
        if (const auto extent = kernel::kernelMeasureDeviceText(text, deviceFace(s), deviceStyle(s),
                                                                virtualHeight(s.charHeight)))
            return {worldWidth(extent->width), worldHeight(extent->height)};
    }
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
    // The text stands upright at its projected anchor: its strokes are
    // written in the flat view, or they would be projected a second time.
    ViewState &view = renderState().view;
    const ViewState kept = view;
    view.flat = true;
    drawTextAt(text, p.x, p.y);
    view = kept;
}

void drawTextBox(std::string_view text, int x, int y, DrawnObject object) {
    drawBox(text, x, y, nullptr, object);
}

void drawTextBox3D(std::string_view text, int x, int y, int z, DrawnObject object) {
    drawBox(text, x, y, &z, object);
}

}  // namespace qor::render
