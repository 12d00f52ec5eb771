// The device's hot regions, for the renderer's hot regions and for the Jim
// functions: whether the loaded device is an image device, and the begin and
// end of a region, which reach an image driver as the MB and ME
// capabilities. They act on the draw session in use.
#pragma once

namespace qor::render {

// Whether the loaded device makes image maps (IT 2, 3 or 4).
bool imageDevice();

// Ends an open polyline, so that its points go out before the region, and
// sends MB with the URL whole and mode (1: the region's graphics go to the
// map only).
void beginDeviceRegion(const char *url, int mode);

// Sends ME; endPolyline first sends the polyline still open, so that its
// points belong to the region.
void endDeviceRegion(bool endPolyline);

}  // namespace qor::render
