// The 3-D view of the drawing layer: a rotation about the vertical axis and an
// elevation, both in whole degrees, around an origin in virtual units. The
// flat view (0, 90) leaves points unchanged.
#pragma once

#include <cstdint>

namespace qor::render {

struct ViewPoint {
    std::int32_t x, y;
    bool operator==(const ViewPoint &) const = default;
};

// The view of a draw session: flat, or rotated and elevated about a centre.
inline constexpr int kFlatViewElevation = 90;
struct ViewState {
    bool flat = true;
    int rotation = 0, elevation = kFlatViewElevation;
    double sinR = 0, cosR = 1, sinE = 1, cosE = 0;
    std::int32_t ox = 0, oy = 0, oz = 0;
    std::int32_t depth = 0;
};

// (rotation, elevation) = (0, 90) selects the flat view. The origin is
// (vx0 + width cx / W, vy0 + width cy / W, width cz / W) with vx0, vy0 the
// current viewport's lower left corner.
void set3DView(int rotation, int elevation, std::int32_t cx, std::int32_t cy, std::int32_t cz,
               std::int32_t viewportWidth, std::int32_t pageWidth);
bool isFlatView();
// Depth scale of the chart-world mapping (the width given with the view).
std::int32_t depthScale();

// Projection into 0..32767 and its inverse at a given depth.
ViewPoint project(std::int32_t x, std::int32_t y, std::int32_t z);
ViewPoint unproject(std::int32_t xp, std::int32_t yp, std::int32_t z);

}  // namespace qor::render
