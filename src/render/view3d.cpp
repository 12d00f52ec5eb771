// 3-D projection with whole-degree sines.
#include "render/view3d.h"

#include <algorithm>
#include <cmath>

#include "kernel/kernel_coordinates.h"
#include "render/drawing_layer.h"
#include "render/render_state.h"
#include "render/sine_table.h"

namespace qor::render {

namespace {

constexpr int kFlatElevation = 90;
constexpr std::int32_t kVirtualMax = 32767;

ViewState &view() {
    return renderState().view;
}

// Clamping comes before the cast because converting a double outside the int32 range is undefined.
std::int32_t limit(double v) {
    return static_cast<std::int32_t>(std::clamp(v, 0.0, static_cast<double>(kVirtualMax)));
}

}  // namespace

void set3DView(int rotation, int elevation, std::int32_t cx, std::int32_t cy, std::int32_t cz,
               std::int32_t viewportWidth, std::int32_t pageWidth) {
    view().rotation = rotation;
    view().elevation = elevation;
    // Stored before the flat test, so depthScale() returns the new width for a flat view too.
    view().depth = viewportWidth;
    view().flat = rotation == 0 && elevation == kFlatElevation;
    // The sines and origin keep their earlier values here, so readers must test flat before using
    // them.
    if (view().flat) {
        syncCurrentPointToSent();
        return;
    }
    view().sinR = isin(rotation);
    view().cosR = icos(rotation);
    view().sinE = isin(elevation);
    view().cosE = icos(elevation);
    const Viewport vp = viewport();
    // A zero page width would divide by zero below.
    const std::int64_t w = pageWidth == 0 ? 1 : pageWidth;
    // The product is formed in 64 bits, since two 32-bit factors can overflow. With x0 = 100,
    // width 2000, cx = 1 and w = 3 the origin is 100 + 666 = 766.
    view().ox = static_cast<std::int32_t>(vp.x0 + static_cast<std::int64_t>(viewportWidth) * cx / w);
    view().oy = static_cast<std::int32_t>(vp.y0 + static_cast<std::int64_t>(viewportWidth) * cy / w);
    view().oz = static_cast<std::int32_t>(static_cast<std::int64_t>(viewportWidth) * cz / w);
}

bool isFlatView() {
    return view().flat;
}
std::int32_t depthScale() {
    return view().depth;
}

ViewPoint project(std::int32_t x, std::int32_t y, std::int32_t z) {
    const ViewState &v = view();
    if (v.flat) return {x, y};
    const double dx = x - v.ox, dy = y - v.oy, dz = z - v.oz;
    if (v.rotation != 0) {
        return {limit(std::trunc(dz * v.sinR + dx * v.cosR + v.ox + 0.5)),
                limit(std::trunc(dz * v.cosE * v.cosR - dx * v.cosE * v.sinR + dy * v.sinE + v.oy +
                                 0.5))};
    }
    // Without rotation, depth shifts x obliquely and z is taken directly, not relative to oz: x =
    // 1000, z = 400 and sinE = 0.5 give 1100.
    return {limit(std::trunc(z * v.sinE / 2 + x + 0.5)),
            limit(std::trunc(dy * v.sinE + z * v.cosE + v.oy + 0.5))};
}

ViewPoint unproject(std::int32_t xp, std::int32_t yp, std::int32_t z) {
    const ViewState &v = view();
    if (v.flat) return {xp, yp};
    const double dz = z - v.oz;
    double x = xp;
    double y = yp;
    if (v.rotation != 0) {
        // x is solved first because y depends on it. With cosR at 0 the equation does not
        // determine x, so xp stands in.
        if (v.cosR != 0) x = std::trunc((xp - v.ox - dz * v.sinR) / v.cosR + v.ox + 0.5);
        const double dx = x - v.ox;
        if (v.sinE != 0)
            y = std::trunc((yp - v.oy - dz * v.cosE * v.cosR + dx * v.cosE * v.sinR) / v.sinE +
                           v.oy + 0.5);
    } else {
        // Undoes the oblique shift of project(): 1100 gives 1000 again at z = 400 and sinE = 0.5.
        // Points that project() clamped do not come back.
        x = std::trunc(xp - z * v.sinE / 2 + 0.5);
        if (v.sinE != 0) y = std::trunc((yp - v.oy - z * v.cosE) / v.sinE + v.oy + 0.5);
    }
    return {kernel::toCoordinate(x), kernel::toCoordinate(y)};
}

}  // namespace qor::render
