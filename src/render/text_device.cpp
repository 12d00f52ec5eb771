#include "render/text_device.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "kernel/kernel_coordinates.h"
#include "kernel/kernel_state.h"
#include "kernel/kernel_text.h"
#include "render/drawing_layer.h"
#include "render/render_state.h"
#include "windows/builtin_driver.h"

namespace qor::render {

namespace {

// Steps of the advance from the anchor to the first character: none for
// left-justified text, half the row for centred text, the whole row for
// right-justified text (in halves of a step). Bottom, middle and top
// justification of a stack share the values of left, centre and right.
long long leadHalfSteps(int horizontal, long long count) {
    if (horizontal == Justify::Centre) return count - 1;
    if (horizontal == Justify::Right) return 2 * (count - 1);
    return 0;
}

// Character positions far off the page are held at a bound, so a long text
// cannot overflow them.
constexpr long long kMaxPosition = 1 << 24;
int onPage(long long v) {
    return static_cast<int>(std::clamp(v, -kMaxPosition, kMaxPosition));
}

// Face mode 1 names a font of the device.
constexpr int kFaceByName = 1;
// The style bits of the device's font command.
constexpr int kDeviceItalic = 1;
constexpr int kDeviceBold = 8;

// Between the chart world and virtual units, through the viewport.
std::int64_t worldToVirtual(std::int64_t v, int span, int page) {
    return page == 0 ? 0 : v * span / page;
}
std::int64_t virtualToWorld(std::int64_t v, int span, int page) {
    return span == 0 ? 0 : v * page / span;
}

// Lines of a text in a device font written whole: each at its offset from
// the anchor, the block justified as a whole.
void drawDeviceFontLines(std::string_view text, const TextState &state, int x, int y,
                         DeviceTextSink &sink) {
    const std::vector<std::string_view> lines = deviceFontLines(text);
    const long long below = static_cast<long long>(lines.size()) - 1;
    const long long step = sink.lineHeight(state);
    // The block's shift from the anchor, in halves of a line, before the
    // text angle turns it.
    long long halvesUp = 0, halvesLeft = 0;
    if (state.path == kHorizontalPath) {
        if (state.vertical == Justify::Bottom) halvesUp = 2 * below;
        if (state.vertical == Justify::Middle) halvesUp = below;
    } else {
        if (state.horizontal == Justify::Centre) halvesLeft = below;
        if (state.horizontal == Justify::Right) halvesLeft = 2 * below;
    }
    for (long long i = 0; i < static_cast<long long>(lines.size()); ++i) {
        const Offset local{static_cast<std::int32_t>(onPage(-halvesLeft * step / 2)),
                           static_cast<std::int32_t>(onPage((halvesUp - 2 * i) * step / 2))};
        const Offset o = state.angle == 0 ? local : sink.turn(local, state.angle);
        sink.moveTo(onPage(static_cast<long long>(x) + o.dx),
                    onPage(static_cast<long long>(y) + o.dy));
        if (!lines[static_cast<std::size_t>(i)].empty())
            sink.text(lines[static_cast<std::size_t>(i)]);
    }
    sink.moveTo(x, y);
}

}  // namespace

std::string_view deviceFace(const TextState &s) {
    return s.faceMode == kFaceByName && s.faceName != nullptr ? s.faceName : "";
}

int deviceStyle(const TextState &s) {
    return ((s.flags & StyleBit::Slanted) != 0 ? kDeviceItalic : 0) |
           ((s.flags & StyleBit::Bold) != 0 ? kDeviceBold : 0);
}

int DeviceTextSink::lineHeight(const TextState &state) {
    const Viewport v = viewport();
    const auto height = static_cast<std::int32_t>(
        worldToVirtual(state.charHeight, v.y1 - v.y0, renderState().page.height));
    const auto extent = kernel::kernelMeasureDeviceText("", deviceFace(state), deviceStyle(state), height);
    return extent ? std::abs(extent->height) : std::abs(height);
}

Offset DeviceTextSink::turn(Offset offset, int degrees) {
    std::int32_t x = 0, y = 0;
    rotateTextOffset(offset.dx, offset.dy, degrees, &x, &y);
    return {x, y};
}

std::vector<std::string_view> deviceFontLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0;;) {
        const std::size_t split = text.find(kDeviceLineBreak, at);
        if (split == std::string_view::npos) {
            lines.push_back(text.substr(at));
            return lines;
        }
        lines.push_back(text.substr(at, split - at));
        at = split + kDeviceLineBreak.size();
    }
}

bool writesWithDeviceFont(const TextState &state) {
    if (state.quality != Quality::DeviceText && state.faceMode != kFaceByName) return false;
    return kernel::kernelSendsWholeText();
}

std::optional<TextSize> deviceCharacterCell(const TextState &state) {
    if (!writesWithDeviceFont(state)) return std::nullopt;
    const kernel::FittedArea area = kernel::kernelFittedArea();
    const std::int64_t xExt = std::abs(static_cast<std::int64_t>(area.right) - area.left);
    const std::int64_t yExt = std::abs(static_cast<std::int64_t>(area.top) - area.bottom);
    if (xExt == 0 || yExt == 0) return std::nullopt;
    const Viewport v = viewport();
    const PageExtent page = renderState().page;
    const std::int64_t height = worldToVirtual(state.charHeight, v.y1 - v.y0, page.height);
    const auto deviceHeight = static_cast<int>(height * yExt / kernel::kVirtualMax);
    const std::int64_t widest =
        windows::widestDeviceCharacter(deviceFace(state), deviceStyle(state), deviceHeight);
    const windows::DeviceTextExtent font =
        windows::measureDeviceText("", deviceFace(state), deviceStyle(state), deviceHeight);
    const std::int64_t widthVirtual = widest * kernel::kVirtualMax / xExt;
    const std::int64_t heightVirtual = std::int64_t{font.height} * kernel::kVirtualMax / yExt;
    return TextSize{
        static_cast<int>(onPage(virtualToWorld(widthVirtual, v.x1 - v.x0, page.width))),
        static_cast<int>(onPage(virtualToWorld(heightVirtual, v.y1 - v.y0, page.height)))};
}

void drawDeviceText(std::string_view text, const TextState &state, int x, int y, Offset advance,
                    bool wholeStrings, DeviceTextSink &sink) {
    if (text.empty()) return;
    if (wholeStrings && state.faceMode == kFaceByName) {
        drawDeviceFontLines(text, state, x, y, sink);
        return;
    }
    if (wholeStrings) {
        sink.moveTo(x, y);
        sink.text(text);
        return;
    }
    const long long count = static_cast<long long>(text.size());
    const bool inOrder = state.path == kHorizontalPath;
    // A stack is written from its last character upwards; its bottom, middle
    // or top stands at the anchor as a row's left, centre or right does.
    const long long lead = leadHalfSteps(inOrder ? state.horizontal : state.vertical, count);
    for (long long i = 0; i < count; ++i) {
        const long long twice = 2 * i - lead;
        sink.moveTo(onPage(x + twice * advance.dx / 2), onPage(y + twice * advance.dy / 2));
        const std::size_t k = static_cast<std::size_t>(inOrder ? i : count - 1 - i);
        sink.text(text.substr(k, 1));
    }
    sink.moveTo(x, y);
}

}  // namespace qor::render
