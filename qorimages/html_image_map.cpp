// Client-side image maps.
#include "html_image_map.h"

#include <charconv>

namespace qor::images {

namespace {

// Writes an HTML page with an image and its map, reading the regions and the default label from
// the device without changing it. writeHtmlMap() builds the page head as one string, then sends
// each region through writeRegion(), which turns its points into a coordinate list, and
// writeArea(), which writes the tag. The attributes all go through attribute(), so escaping
// happens in one place and callers pass plain text.
constexpr std::string_view kLineEnd = "\n";
constexpr int kNumberPrecision = 6;
constexpr std::size_t kNumberBuffer = 32;

void writeText(IOSource &out, std::string_view text) {
    out.writeBlock({reinterpret_cast<const uint8_t *>(text.data()), text.size()});
}

String number(double v) {
    char digits[kNumberBuffer];
    // Six significant digits, independent of the locale: 123.4567 becomes 123.457 and 0.5 stays
    // 0.5. The longest result, such as -1.23457e-308, has 13 characters, so the buffer cannot
    // overflow.
    auto r = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::general,
                           kNumberPrecision);
    return String(digits, static_cast<std::size_t>(r.ptr - digits));
}

String integer(int v) {
    char digits[kNumberBuffer];
    auto r = std::to_chars(digits, digits + sizeof digits, v);
    return String(digits, static_cast<std::size_t>(r.ptr - digits));
}

// name="value" with the value escaped, after a blank.
String attribute(std::string_view name, std::string_view value) {
    String a = " ";
    a += name;
    a += "=\"";
    a += htmlEscaped(value);
    a += '"';
    return a;
}

// An area whose link and text are the label as the map file carries it.
void writeArea(IOSource &out, std::string_view shape, std::string_view coords,
               std::string_view label) {
    // Converted once, so that the link, title and alternative text are the same string.
    const String url = mapLabel(label);
    String line = "<area";
    line += attribute("shape", shape);
    // The default area has no coordinates and goes without the attribute.
    if (!coords.empty()) line += attribute("coords", coords);
    line += attribute("href", url);
    line += attribute("title", url);
    line += attribute("alt", url);
    line += ">";
    writeText(out, line);
    writeText(out, kLineEnd);
}

void writeRegion(IOSource &out, const LabeledGraphic &region) {
    String keyword;
    PointList points;
    region.shape(keyword, points);
    String coords;
    for (const Point &p : points) {
        // A comma goes before every point but the first: (10,20) and (30,40) give 10,20,30,40.
        if (!coords.empty()) coords += ',';
        coords += number(p.x);
        coords += ',';
        coords += number(p.y);
    }
    writeArea(out, keyword, coords, region.label());
}

}  // namespace

String htmlEscaped(std::string_view text) {
    String escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // One pass over the source text, so the & of an inserted reference is not escaped again:
        // a<b becomes a&lt;b.
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
                break;
        }
    }
    return escaped;
}

void writeHtmlMap(IOSource &out, const ImageMapDevice &device, const HtmlMapPage &page) {
    // The labels are 8-bit texts of the application, as ISO 8859-1.
    String head = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"iso-8859-1\">\n<title>" +
                  htmlEscaped(page.mapName) + "</title>\n</head>\n<body>\n<img";
    head += attribute("src", page.imageFile);
    head += attribute("width", integer(page.width));
    head += attribute("height", integer(page.height));
    head += attribute("alt", page.mapName);
    // The part after # must equal the name of the map element below, or the browser finds no map
    // for the image; both come from mapName.
    head += attribute("usemap", "#" + page.mapName);
    head += ">\n<map";
    head += attribute("name", page.mapName);
    head += ">\n";
    writeText(out, head);
    const auto &regions = device.regions();
    for (auto region = regions.rbegin(); region != regions.rend(); ++region)
        writeRegion(out, **region);
    // An empty default label means that none is set, and the map then ends with the last region.
    if (!device.defaultLabel().empty()) writeArea(out, "default", {}, device.defaultLabel());
    writeText(out, "</map>\n</body>\n</html>\n");
}

}  // namespace qor::images
