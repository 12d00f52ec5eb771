// Downloading the device's colour table (capability dl): at device open and
// close the entries 0 to co-1 are sent with db, dc and de, as red, green and
// blue (0 to 1000) converted from hue, lightness and saturation, or as those
// three values themselves when the device takes them (hs).
#pragma once

namespace qor::device {

void downloadColourTable();

}  // namespace qor::device
