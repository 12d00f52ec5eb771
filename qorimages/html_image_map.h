// The client-side image map: an HTML page that shows the GIF picture with a
// map of the same regions as the server-side map file. The areas come in the
// order in which a browser must test them, which is the order of the map
// file: the region drawn last (on top) first, the default area last. Every
// attribute value is escaped for HTML.
#pragma once

#include <string_view>

#include "graphic_devices.h"
#include "io_source.h"
#include "text_string.h"

namespace qor::images {

struct HtmlMapPage {
    String imageFile;  // the GIF's name as the page refers to it
    String mapName;
    int width = 0;
    int height = 0;
};

// The text with &, <, >, " and ' as character references.
String htmlEscaped(std::string_view text);

void writeHtmlMap(IOSource &out, const ImageMapDevice &device, const HtmlMapPage &page);

}  // namespace qor::images
