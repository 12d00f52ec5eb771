// Image-map regions.
#include "labeled_graphic.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace qor::images {

namespace {

// Turns a labelled shape into one text line of an image map. Control runs from write to shape,
// which takes the vertices from outline and reduces an upright rectangle to two corners, and then
// to writeMapLine, which sends the line to the stream in small pieces. The formatting helpers keep
// no state, and the region itself is only read.
constexpr int kNumberPrecision = 6;  // that of %lg
// Enough for any double in %lg form.
constexpr std::size_t kNumberBuffer = 32;
constexpr std::size_t kRectanglePoints = 4;
constexpr std::string_view kRect = "rect";
constexpr std::string_view kPoly = "poly";
constexpr std::string_view kLineEnd = "\r\n";

void writeText(IOSource &out, std::string_view text) {
    out.writeBlock({reinterpret_cast<const uint8_t *>(text.data()), text.size()});
}

// The digits carry no terminating zero, so their length comes from the returned end pointer. Six
// significant digits are kept: 1234.5678 becomes 1234.57.
void writeNumber(IOSource &out, double v) {
    std::array<char, kNumberBuffer> digits{};
    auto result = std::to_chars(digits.data(), digits.data() + digits.size(), v,
                                std::chars_format::general, kNumberPrecision);
    writeText(out, {digits.data(), static_cast<std::size_t>(result.ptr - digits.data())});
}

constexpr unsigned char kBlank = 0x20;
constexpr unsigned char kDelete = 0x7F;
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int kNibbleBits = 4;
constexpr unsigned char kLowNibble = 0x0F;

}  // namespace

// Bytes from 0x80 up and the percent sign itself pass unchanged, so a label that already contains
// %20 is not encoded twice. A tab (0x09) becomes %09.
String mapLabel(std::string_view label) {
    String encoded;
    encoded.reserve(label.size());
    for (char c : label) {
        // Where plain char is signed, bytes from 0x80 up would be negative, compare below the
        // blank and be encoded.
        const auto byte = static_cast<unsigned char>(c);
        if (byte > kBlank && byte != kDelete) {
            encoded += c;
            continue;
        }
        encoded += '%';
        encoded += kHexDigits[byte >> kNibbleBits];
        encoded += kHexDigits[byte & kLowNibble];
    }
    return encoded;
}

void writeMapLine(IOSource &out, std::string_view keyword, std::string_view label,
                  const PointList &points) {
    writeText(out, keyword);
    writeText(out, " ");
    writeText(out, mapLabel(label));
    for (const auto &p : points) {
        writeText(out, " ");
        writeNumber(out, p.x);
        writeText(out, ",");
        writeNumber(out, p.y);
    }
    writeText(out, kLineEnd);
}

void LabeledGraphic::outline(PointList &points) const {
    // A graphic that is not a Polygraphic leaves the list empty, and shape then reports a poly
    // without points.
    points.clear();
    if (const auto *shape = dynamic_cast<const Polygraphic *>(graphic_.get()))
        points = shape->vertices();
    if (points.size() >= 2 && points.back() == points.front()) points.pop_back();
}

void LabeledGraphic::shape(String &keyword, PointList &points) const {
    PointList pts;
    outline(pts);
    if (pts.size() == kRectanglePoints) {
        // Given a braced list, minmax returns values, so the bounds do not refer to the temporary
        // list. Equal bounds on either axis mean a flat shape, which stays a poly.
        auto [xmin, xmax] = std::minmax({pts[0].x, pts[1].x, pts[2].x, pts[3].x});
        auto [ymin, ymax] = std::minmax({pts[0].y, pts[1].y, pts[2].y, pts[3].y});
        // Point 0 needs no test: the other three fix the rectangle.
        bool rectangle = xmin != xmax && ymin != ymax;
        for (std::size_t i = 1; rectangle && i < kRectanglePoints; ++i)
            rectangle =
                (pts[i].y == ymin || pts[i].y == ymax) && (pts[i].x == xmin || pts[i].x == xmax);
        if (rectangle) {
            keyword = kRect;
            points = {{xmin, ymin}, {xmax, ymax}};
            return;
        }
    }
    keyword = kPoly;
    points = std::move(pts);
}

void LabeledGraphic::write(IOSource &out) const {
    String keyword;
    PointList points;
    shape(keyword, points);
    writeMapLine(out, keyword, label_, points);
}

}  // namespace qor::images
