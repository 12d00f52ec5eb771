// Markers of data points: fifteen kinds (squares, plus, star, circles, cross,
// diamonds, triangles), outlined or filled, with sizes from a divisor of each
// kind, drawn centred at their points through the drawing layer.
#pragma once

#include <array>
#include <cstdint>

namespace qor::render {

// The marker settings of a draw session.
struct MarkerState {
    int type = 0;
    int colour = 0;
    bool hit = false;
    std::int32_t size = 0;
};

enum class MarkerShape { None, Square, Plus, Star, Circle, Cross, Diamond, Triangle };

struct MarkerKind {
    MarkerShape shape;
    bool filled;
    std::int32_t divisor;
};

inline constexpr int kMarkerKinds = 15;
inline constexpr std::array<MarkerKind, kMarkerKinds + 1> kMarkerTable = {{
    {MarkerShape::None, false, 1},  // 0: no marker
    {MarkerShape::Square, true, 60000},
    {MarkerShape::Plus, false, 40000},
    {MarkerShape::Star, false, 40000},
    {MarkerShape::Circle, false, 40000},
    {MarkerShape::Cross, false, 40000},
    {MarkerShape::Square, false, 25000},
    {MarkerShape::Diamond, false, 25000},
    {MarkerShape::Triangle, false, 25000},
    {MarkerShape::Circle, false, 25000},
    {MarkerShape::Square, true, 25000},
    {MarkerShape::Diamond, true, 25000},
    {MarkerShape::Triangle, true, 25000},
    {MarkerShape::Circle, true, 25000},
    {MarkerShape::Circle, true, 80000},
    {MarkerShape::Circle, true, 120000},
}};

// Marker size in virtual units: (extent x length) / divisor, then x scale /
// scaleDivisor (the renderer passes W / 1000 for a horizontal category axis,
// H / 700 for a vertical one). 0 for an unknown kind.
std::int32_t markerSize(int type, std::int32_t extent, std::int32_t length, std::int32_t scale,
                        std::int32_t scaleDivisor);

// The marker drawn by drawMarkers: kind 0..15, chart colour, whether image-map
// hit shapes are wanted.
void setMarker(int type, int colour, bool hit);
// Full size (vertical, virtual units) of the markers drawn next.
void setMarkerSize(std::int32_t size);
// Draws the current marker at each world point whose centre lies inside the
// viewport. The line and fill settings of the layer are restored afterwards.
void drawMarkers(const float *xs, const float *ys, int count);

}  // namespace qor::render
