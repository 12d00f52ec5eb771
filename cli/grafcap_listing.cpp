#include "grafcap_listing.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace qor::cli {

namespace {

bool readable(const std::string &path) {
    return !path.empty() && ::access(path.c_str(), R_OK) == 0;
}

// The share/qor directory installed beside the tool (PREFIX/bin/qor gives
// PREFIX/share/qor), which stands for KVT when it is not set.
std::string installedDataDirectory() {
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    std::string path(exe, static_cast<std::size_t>(n));
    path = path.substr(0, path.rfind('/'));  // PREFIX/bin
    path = path.substr(0, path.rfind('/'));  // PREFIX
    return path + "/share/qor";
}

std::string findGrafcap() {
    if (const char *env = std::getenv("GRAFCAP"); env != nullptr && env[0] != '\0')
        return readable(env) ? env : std::string();
    const char *kvt = std::getenv("KVT");
    const std::string base = kvt != nullptr && kvt[0] != '\0' ? kvt : installedDataDirectory();
    for (const std::string &candidate : {base + "/files/grafcap", base + "/grafcap"})
        if (readable(candidate)) return candidate;
    if (readable("grafcap")) return "grafcap";
    return {};
}

// An entry starts a line with its names, separated by '|', the last being
// the description, up to the first ':'.
bool parseEntryLine(std::string_view line, GrafcapDevice &device) {
    if (line.empty() || line[0] == '#' || line[0] == ' ' || line[0] == '\t') return false;
    const std::string_view head = line.substr(0, line.find(':'));
    const std::size_t bar = head.find('|');
    device.name = std::string(head.substr(0, bar));
    device.description = bar == std::string_view::npos ? "" : std::string(head.substr(head.rfind('|') + 1));
    return !device.name.empty();
}

}  // namespace

GrafcapListing listGrafcap() {
    GrafcapListing listing;
    listing.path = findGrafcap();
    if (listing.path.empty()) return listing;
    std::ifstream in(listing.path);
    std::string line;
    bool continued = false;
    while (std::getline(in, line)) {
        GrafcapDevice device;
        if (!continued && parseEntryLine(line, device)) listing.devices.push_back(device);
        continued = !line.empty() && line.back() == '\\';
    }
    return listing;
}

}  // namespace qor::cli
