// Tokenizes, measures and draws a fuzzed text with the vector font, with the
// stroke fonts the build tree ships (text fonts and outline fonts, read once
// and kept across inputs) and as device text. The first four bytes choose the
// text state (justification, path, slant, angle and character size) and the
// stroke fonts' slot and settings; the rest is the text. Every point must
// stay within the bounds the text layer promises.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "render/sine_table.h"
#include "render/stroke_glyphs.h"
#include "render/text_device.h"
#include "render/text_markup.h"
#include "render/text_vector.h"

namespace {

using namespace qor::render;

constexpr long long kBound = 1 << 24;
constexpr std::size_t kStateBytes = 4;

void check(long long v) {
    if (v < -kBound || v > kBound) std::abort();
}

class CheckingCanvas final : public StrokeCanvas {
  public:
    void moveTo(int x, int y) override { check(x), check(y); }
    void lineTo(int x, int y) override { check(x), check(y); }
    void fill(const std::int32_t *xs, const std::int32_t *ys, int count, int) override {
        for (int i = 0; i < count; ++i) check(xs[i]), check(ys[i]);
    }
    Offset turn(Offset o, int degrees) const override {
        return {rcos(o.dx, degrees) - rsin(o.dy, degrees),
                rsin(o.dx, degrees) + rcos(o.dy, degrees)};
    }
};

class CheckingSink final : public DeviceTextSink {
  public:
    void moveTo(int x, int y) override { check(x), check(y); }
    void text(std::string_view characters) override {
        if (characters.empty()) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < kStateBytes) return 0;
    TextState state;
    state.horizontal = 1 + data[0] % 3;
    state.vertical = 1 + (data[0] / 3) % 3;
    state.path = 1 + (data[0] / 9) % 2;
    state.fontCode = 1 + (data[0] / 18) % 2;
    state.angle = data[1] * 360 / 256;
    state.charHeight = 1 + data[2] * 64;
    state.charWidth = state.charHeight * 8 / 10;
    const std::string_view text(reinterpret_cast<const char *>(data + kStateBytes),
                                size - kStateBytes);
    const bool report = (data[3] & 1) != 0;

    std::size_t position = 0;
    for (;;) {
        const std::size_t before = position;
        const MarkupToken t = nextMarkupToken(text, position, report);
        if (t.kind == Markup::End) break;
        if (position <= before || position > text.size()) std::abort();
    }

    const VectorMetrics metrics{state.charWidth, state.charHeight, 1.0 + data[3] % 40, 1.0, 700};
    const TextSize measured = measureVectorText(text, state, metrics);
    check(measured.width);
    check(measured.height);
    CheckingCanvas canvas;
    drawVectorText(text, state, metrics, 16000, 16000, canvas);
    static StrokeTextState fonts;
    TextState stroke = state;
    stroke.fontCode = 1 + data[1] % 24;
    fonts.textSettings = {data[2] & 3, (data[2] >> 2) & 3, (data[3] & 4) != 0};
    fonts.outlineSettings = {(data[3] & 8) != 0, 1, (data[3] & 16) != 0 ? 22000 : 4000,
                             (data[3] & 4) != 0};
    for (StrokeFamily family : {StrokeFamily::TextFonts, StrokeFamily::OutlineFonts}) {
        const TextSize size = measureStrokeText(fonts, family, text, stroke, metrics);
        check(size.width);
        check(size.height);
        drawStrokeText(fonts, family, text, stroke, metrics, 16000, 16000, canvas);
    }

    CheckingSink sink;
    drawDeviceText(text, state, 16000, 16000, canvas.turn({state.charWidth, 0}, state.angle),
                   (data[3] & 2) != 0, sink);
    return 0;
}
