// Pixels of the built-in driver's picture as page thousandths, for picking
// in its window: the driver takes a pixel back to device coordinates (the
// picture's origin subtracted first), the kernel takes those to virtual
// coordinates, and these become thousandths of the page.
#pragma once

#include <optional>

namespace qor::render {

struct PagePoint {
    int x, y;
    bool operator==(const PagePoint &) const = default;
};

// The page point under pixel (x, y) of the picture the driver drew last, in
// the draw session in use; none before any picture.
std::optional<PagePoint> windowPixelToPage(int x, int y);

}  // namespace qor::render
