// Paints graphics through the raster device into a GIF file in a scratch
// directory and hands back giflib's decoding of it.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gif_decoding.h"
#include "gif_image.h"
#include "graphic_devices.h"
#include "scratch_support.h"

namespace qor::images::test {

inline const Color kRed{Red(255), Green(0), Blue(0)};
inline const Color kBlue{Red(0), Green(0), Blue(255)};

// The pixels (column, row) of a decoded image that have the given colour.
using PixelSet = std::set<std::pair<int, int>>;

inline PixelSet pixelsOf(const DecodedGif &gif, const Color &c) {
    PixelSet set;
    Rgb wanted{c.red(), c.green(), c.blue()};
    for (int row = 0; row < gif.height; ++row)
        for (int column = 0; column < gif.width; ++column)
            if (gif.color(column, row) == wanted) set.insert({column, row});
    return set;
}

// Row r covering columns first..last, for each listed row.
struct RowSpan {
    int row;
    int first;
    int last;
};

inline PixelSet spans(std::initializer_list<RowSpan> rows) {
    PixelSet set;
    for (const RowSpan &r : rows)
        for (int column = r.first; column <= r.last; ++column) set.insert({column, r.row});
    return set;
}

class RasterFixture : public ::testing::Test {
  protected:
    // Paints the graphics in order on a white image of the given size.
    DecodedGif paint(const std::vector<GraphicPtr> &graphics, int rows = 24, int columns = 32,
                     bool interlaced = false, GifVersion version = GifVersion::Gif89a) {
        std::string name = scratch_.path() + "/picture.gif";
        GifImage image(name, version, false, -1, interlaced, rows, columns, colors::white(), 256);
        RasterImageDevice device(image);
        device.execute(InitCommand());
        for (const auto &g : graphics) device.execute(PutGraphicCommand(g));
        device.execute(TerminateCommand());
        auto decoded = decodeGifFile(name);
        EXPECT_TRUE(decoded.has_value());
        return decoded.value_or(DecodedGif{});
    }

    ::qor::test::ScratchDirectory scratch_;
};

inline GraphicPtr filled(const PointList &points, const Color &c = kRed) {
    return GraphicPtr(new SimplePolygon(points, c, 0));
}

inline GraphicPtr outlined(const PointList &points, const Color &c = kRed) {
    return GraphicPtr(new SimplePolygon(points, c, 1));
}

template <typename Shape>
GraphicPtr penShape(const PointList &points, double width, const Color &line = kRed,
                    const Color &fill = colors::transparent()) {
    auto shape = makeCounted<Shape>(Pen(width, line, fill));
    for (const auto &p : points) shape->addPoint(p);
    return shape;
}

}  // namespace qor::images::test
