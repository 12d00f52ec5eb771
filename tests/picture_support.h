// Pictures that real tools made of our output, read back for pixel checks:
// colours, a picture with rows from the top, and the binary PPM that
// Ghostscript's ppmraw device and ImageMagick write.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace qor::test {

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const Rgb &c) {
    return os << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

// Whether two colours differ by at most tolerance in every channel.
inline bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

// A picture, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    // The pixel, or (-1, -1, -1) outside the picture.
    Rgb at(int column, int row) const {
        if (column < 0 || row < 0 || column >= width || row >= height) return {-1, -1, -1};
        return pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(column)];
    }
    // Whether a pixel of colour c lies in the rectangle of columns and rows.
    bool holds(Rgb c, int c0, int c1, int r0, int r1) const {
        for (int r = r0; r <= r1; ++r)
            for (int k = c0; k <= c1; ++k)
                if (at(k, r) == c) return true;
        return false;
    }
    // How many pixels of the rectangle (inclusive) are within tolerance of c.
    int count(Rgb c, int c0, int c1, int r0, int r1, int tolerance = 0) const {
        int n = 0;
        for (int r = std::max(0, r0); r <= std::min(height - 1, r1); ++r)
            for (int k = std::max(0, c0); k <= std::min(width - 1, c1); ++k)
                if (near(at(k, r), c, tolerance)) ++n;
        return n;
    }
};

// A binary PPM (P6, maximum 255); an empty picture, with a failure, for
// anything else.
inline Picture readPpm(const std::string &path) {
    Picture p;
    std::ifstream in(path, std::ios::binary);
    // Header fields, with "#" comment lines between them.
    const auto field = [&in]() {
        std::string word;
        while (in >> word && word[0] == '#') std::getline(in, word);
        return word;
    };
    const std::string magic = field();
    p.width = std::atoi(field().c_str());
    p.height = std::atoi(field().c_str());
    const int maximum = std::atoi(field().c_str());
    in.get();
    if (magic != "P6" || maximum != 255) {
        ADD_FAILURE() << path << " is not a binary PPM";
        return Picture{};
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(p.width) * p.height * 3);
    in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
        p.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
    return p;
}

}  // namespace qor::test
