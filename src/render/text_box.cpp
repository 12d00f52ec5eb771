#include "render/text_box.h"

#include <cstdint>

#include "render/chart_layout.h"
#include "render/sine_table.h"
#include "render/text_device.h"

namespace qor::render {

namespace {

// Box margins are a quarter of the character cell.
constexpr int kMarginDivisor = 4;

// A product of the rotation truncated toward zero; a narrow chart stretches
// it by up to a thousand, so it is taken in the wider type.
std::int64_t truncated(double v) {
    return static_cast<std::int64_t>(v);
}

}  // namespace

int justifyOffsetX(int horizontal, int width) {
    if (horizontal == Justify::Centre) return -width / 2;
    if (horizontal == Justify::Right) return -width;
    return 0;
}

int justifyOffsetY(int vertical, int height) {
    if (vertical == Justify::Middle) return -height / 2;
    if (vertical == Justify::Top) return -height;
    return 0;
}

Quad textBoxCorners(const TextState &state, TextSize size, int x, int y, int chartWidth,
                    int chartHeight) {
    return textBoxCorners(state, size, deviceCharacterCell(state), x, y, chartWidth, chartHeight);
}

Quad textBoxCorners(const TextState &state, TextSize size, std::optional<TextSize> deviceCell,
                    int x, int y, int chartWidth, int chartHeight) {
    // A device font's margins come from its own character cell (its widest
    // character and its height), and its slant needs no room of its own.
    const int cellWidth = deviceCell ? deviceCell->width : state.charWidth;
    const int cellHeight = deviceCell ? deviceCell->height : state.charHeight;
    const int mx = cellWidth / kMarginDivisor;
    const int my = cellHeight / kMarginDivisor;
    const int extra = state.slanted() && !deviceCell ? state.charWidth / kMarginDivisor : 0;
    const int ox = justifyOffsetX(state.horizontal, size.width);
    const int oy = justifyOffsetY(state.vertical, size.height);
    const int left = ox - mx;
    const int right = ox + size.width + mx + extra;
    const int bottom = oy - my;
    const int top = oy + size.height + my;
    const int dxs[4] = {left, right, right, left};
    const int dys[4] = {bottom, bottom, top, top};

    Quad q;
    if (state.angle == 0) {
        for (int i = 0; i < 4; ++i) {
            q.x[i] = x + dxs[i];
            q.y[i] = y + dys[i];
        }
        return q;
    }
    // A chart that is not square on the page stretches the world; the
    // rotation undoes that so the box stays rectangular on the page.
    const bool flat = chartWidth <= 0 || chartHeight <= 0;
    const double heightPerWidth = flat ? 1.0 : static_cast<double>(chartHeight) / chartWidth;
    const double widthPerHeight = flat ? 1.0 : static_cast<double>(chartWidth) / chartHeight;
    const double c = icos(state.angle);
    const double s = isin(state.angle);
    for (int i = 0; i < 4; ++i) {
        q.x[i] = boundedWorld(std::int64_t{x} + truncated(dxs[i] * c) -
                              truncated(dys[i] * s * heightPerWidth));
        q.y[i] = boundedWorld(std::int64_t{y} + truncated(dxs[i] * s * widthPerHeight) +
                              truncated(dys[i] * c));
    }
    return q;
}

}  // namespace qor::render
