// The icon of the driver's windows (when the device's ic asks for one): a
// small bar chart of our own, four coloured bars standing on an axis, made
// at compile time from the table of its bars. It is laid out as the window
// manager's icon property wants it: the width, the height, then one
// 0xAARRGGBB value per pixel, row by row from the top.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qor::windows {

inline constexpr int kIconSide = 32;

struct IconBar {
    int left, right;  // columns, the right one excluded
    int top;          // the first row of the bar; bars reach down to the axis
    std::uint32_t colour;
};

// The bars, and where the axes run.
inline constexpr IconBar kIconBars[] = {
    {5, 10, 17, 0xFFE03030},
    {11, 16, 9, 0xFF30A040},
    {17, 22, 13, 0xFF3050D0},
    {23, 28, 4, 0xFFF0C020},
};
inline constexpr int kIconAxisColumn = 3;  // the vertical axis
inline constexpr int kIconAxisRow = 28;    // the baseline the bars stand on
inline constexpr int kIconAxisTop = 2;
inline constexpr int kIconAxisRight = 30;  // excluded
inline constexpr std::uint32_t kIconBackground = 0xFFFFFFFF;
inline constexpr std::uint32_t kIconAxis = 0xFF000000;

inline constexpr std::size_t kIconValues = 2 + std::size_t{kIconSide} * kIconSide;

constexpr std::uint32_t iconPixel(int column, int row) {
    if (column == kIconAxisColumn && row >= kIconAxisTop && row <= kIconAxisRow) return kIconAxis;
    if (row == kIconAxisRow && column >= kIconAxisColumn && column < kIconAxisRight)
        return kIconAxis;
    for (const IconBar &bar : kIconBars)
        if (column >= bar.left && column < bar.right && row >= bar.top && row < kIconAxisRow)
            return bar.colour;
    return kIconBackground;
}

constexpr std::array<std::uint32_t, kIconValues> makeWindowIcon() {
    std::array<std::uint32_t, kIconValues> icon{};
    icon[0] = kIconSide;
    icon[1] = kIconSide;
    for (int row = 0; row < kIconSide; ++row)
        for (int column = 0; column < kIconSide; ++column)
            icon[2 + static_cast<std::size_t>(row) * kIconSide + column] = iconPixel(column, row);
    return icon;
}

inline constexpr std::array<std::uint32_t, kIconValues> kWindowIcon = makeWindowIcon();

}  // namespace qor::windows
