// The devices of the grafcap in use, for `qor devices`: the file is found as
// the library finds it (GRAFCAP, then $KVT/files/grafcap, $KVT/grafcap,
// ./grafcap; with KVT unset the share/qor installed beside the tool stands
// for it), and every entry is listed with its description.
#pragma once

#include <string>
#include <vector>

namespace qor::cli {

struct GrafcapDevice {
    std::string name;
    std::string description;
};

struct GrafcapListing {
    std::string path;  // empty when no grafcap was found
    std::vector<GrafcapDevice> devices;
};

GrafcapListing listGrafcap();

}  // namespace qor::cli
