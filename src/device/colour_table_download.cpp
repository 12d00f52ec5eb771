/*
 * Sends the device one colour command per table entry, framed by db and de. The hue, lightness and
 * saturation tables start from eight repeating defaults, and the lists zh, zl and zs overwrite
 * what they give. Each entry then goes out through dc, unchanged when hs is set, otherwise
 * converted to red, green and blue. With co at 0 or below nothing is sent, not even the frame.
 */
#include "device/colour_table_download.h"

#include <algorithm>
#include <cmath>

#include "device/capability_loader.h"
#include "device/capability_set.h"
#include "device/device_dispatcher.h"

namespace qor::device {

namespace {

constexpr int kDefaultEntries = 8;
constexpr std::int32_t kDefaultHues[kDefaultEntries] = {0, 120, 240, 180, 0, 60, 300, 0};
constexpr std::int32_t kFullScale = 32767;
constexpr std::int32_t kHalfScale = 16384;
constexpr int kWhiteEntry = 0;
constexpr int kBlackEntry = 7;
constexpr double kComponentScale = 1000.0;
constexpr int kListLimit = 256;
// Entries sent at most, however many colours the entry claims.
constexpr int kMaxDownloadedEntries = 4096;
constexpr double kFullCircle = 360.0;

struct HlsEntry {
    std::int32_t hue, lightness, saturation;
};

HlsEntry defaultEntry(int i) {
    int k = i % kDefaultEntries;
    HlsEntry e{kDefaultHues[k], kHalfScale, kFullScale};
    if (k == kWhiteEntry) e = HlsEntry{kDefaultHues[k], kFullScale, 0};
    if (k == kBlackEntry) e.lightness = 0;
    return e;
}

// Gives one colour component as a function of the hue: rising from m1 to m2 over 0 to 60, m2 up to
// 180, falling back by 240, m1 beyond. The caller's shifted hues can be negative and fmod keeps
// the sign, hence the added full circle: -120 becomes 240.
double component(double m1, double m2, double h) {
    h = std::fmod(h, kFullCircle);
    if (h < 0) h += kFullCircle;
    if (h < 60) return m1 + (m2 - m1) * h / 60;
    if (h < 180) return m2;
    if (h < 240) return m1 + (m2 - m1) * (240 - h) / 60;
    return m1;
}

}  // namespace

void downloadColourTable() {
    const CapabilitySet &set = capabilities();
    int count = std::min(set.number(NumCap::co), kMaxDownloadedEntries);
    if (count <= 0) return;
    int listed = count < kListLimit ? count : kListLimit;
    std::int32_t hues[kListLimit], lightness[kListLimit], saturation[kListLimit];
    for (int i = 0; i < listed; ++i) {
        HlsEntry e = defaultEntry(i);
        hues[i] = e.hue;
        lightness[i] = e.lightness;
        saturation[i] = e.saturation;
    }
    // The tables must hold the defaults before this runs, because an empty list entry keeps the
    // value already there.
    auto list = [&](int code, std::int32_t *table) {
        if (set.string(code).present()) readIntegerList(set.string(code).text(), table, listed);
    };
    list(StrCap::zh, hues);
    list(StrCap::zl, lightness);
    list(StrCap::zs, saturation);

    send(StrCap::db, {});
    for (int i = 0; i < count; ++i) {
        // Entries past the 256 tabulated ones reuse them from the start: entry 300 takes the
        // colour of entry 44.
        int k = i < listed ? i : i % listed;
        std::int32_t index = i % count;
        if (set.number(NumCap::hs) != 0) {
            send(StrCap::dc, {integerArgument(index), integerArgument(hues[k]),
                              integerArgument(lightness[k]), integerArgument(saturation[k])});
            continue;
        }
        double l = static_cast<double>(lightness[k]) / kFullScale;
        double s = static_cast<double>(saturation[k]) / kFullScale;
        // For default entry 1 (hue 120, half lightness, full saturation) m2 is 1 and m1 about
        // 0.00003, so red is 1000 and green and blue are cut to 0. On this circle hue 0 is blue,
        // 120 red and 240 green.
        double m2 = l < 0.5 ? l * (1 + s) : l + s - l * s;
        double m1 = 2 * l - m2;
        double h = hues[k];
        auto scaled = [](double v) { return static_cast<std::int32_t>(v * kComponentScale); };
        send(StrCap::dc, {integerArgument(index), integerArgument(scaled(component(m1, m2, h))),
                          integerArgument(scaled(component(m1, m2, h - 120))),
                          integerArgument(scaled(component(m1, m2, h - 240)))});
    }
    send(StrCap::de, {});
}

}  // namespace qor::device
