// The mapping of device coordinates to the picture's pixels: the scales,
// the aspect kept by the larger scale, the centring, the printed page's
// margin and the picture's origin, and the way back from a pixel.
#include "windows/pixel_mapping.h"

#include <gtest/gtest.h>

namespace qor::windows {

void PrintTo(const PixelPoint &p, std::ostream *os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

struct MappingCase {
    const char *name;
    MappingInput input;
    // Device points and the pixels they must land on.
    DevicePoint topLeft, bottomRight;
    PixelPoint topLeftPixel, bottomRightPixel;
};

// The built-in devices: 10000 by 7000 device units, y downwards. The
// offsets are truncated toward zero, which takes up the pixel of margin on
// the near sides.
constexpr int kRight = 10000, kBottom = 7000;

const MappingCase kCases[] = {
    // A 10:7 page in a 640 x 480 window: the page's width fills the window
    // less a pixel each side, and the larger scale centres it vertically.
    {"window",
     {640, 480, false, 10000, -7000, true, kRight, kBottom, {0, 0}},
     {0, 0},
     {10000, 7000},
     {0, 16},
     {638, 463}},
    // Without an aspect each axis fills its side.
    {"stretched",
     {640, 480, false, 10000, -7000, false, kRight, kBottom, {0, 0}},
     {0, 0},
     {10000, 7000},
     {0, 0},
     {638, 478}},
    // A square page (fitted in the middle of the device) keeps its shape.
    {"square",
     {640, 480, false, 7000, -7000, true, kRight, kBottom, {0, 0}},
     {1500, 0},
     {8500, 7000},
     {81, 0},
     {559, 478}},
    // A printed page keeps a margin of (W + H) / 100 (14 points) and a point.
    {"printed",
     {842, 595, true, 10000, -7000, true, kRight, kBottom, {0, 0}},
     {0, 0},
     {10000, 7000},
     {17, 14},
     {824, 579}},
    // A picture that begins at (20, 10) of its target.
    {"origin",
     {400, 280, false, 10000, -7000, true, kRight, kBottom, {20, 10}},
     {0, 0},
     {10000, 7000},
     {21, 10},
     {418, 288}},
};

void PrintTo(const MappingCase &c, std::ostream *os) {
    *os << c.name;
}

class Mapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(Mapping, DevicePointsLandOnTheirPixelsAndComeBack) {
    const MappingCase &c = GetParam();
    const PixelMapping m = computeMapping(c.input);
    EXPECT_EQ(m.toPixel(c.topLeft.x, c.topLeft.y), c.topLeftPixel);
    EXPECT_EQ(m.toPixel(c.bottomRight.x, c.bottomRight.y), c.bottomRightPixel);
    // Back from a pixel: within one pixel's worth of device units.
    for (const DevicePoint &d : {c.topLeft, c.bottomRight}) {
        const DevicePoint back = m.toDevice(m.toPixel(d.x, d.y));
        EXPECT_NEAR(back.x, d.x, m.scaleX + 1) << c.name;
        EXPECT_NEAR(back.y, d.y, m.scaleY + 1) << c.name;
    }
    if (c.input.documentAspect) {
        EXPECT_DOUBLE_EQ(m.scaleX, m.scaleY);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Mapping, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Mapping, TinyExtentsKeepAScaleOfOneAndWidthsAHeightOfAtLeastOne) {
    const PixelMapping m = computeMapping({640, 480, false, 100, -70, true, 100, 70, {0, 0}});
    EXPECT_DOUBLE_EQ(m.scaleX, 1.0);
    EXPECT_DOUBLE_EQ(m.scaleY, 1.0);
    EXPECT_EQ(m.fontHeight(0), 1);
    EXPECT_EQ(m.fontHeight(-12), 12);
    EXPECT_EQ(m.penWidth(-3), 0);
}

}  // namespace
}  // namespace qor::windows
