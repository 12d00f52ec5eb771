/*
 * Puts a capability set into the state of an empty entry and gives access to the set held in the
 * device state. The reset clears the tables first and then lays the non-zero defaults over them,
 * so no value of a previously loaded device stays reachable. The two default titles live inside
 * the set, and wh and ih are pointed at them once the string table has been cleared.
 */
#include "device/capability_set.h"

#include "device/device_state.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace qor::device {

namespace {

// Numeric capabilities whose default is not 0.
struct NumericDefault {
    int code;
    std::int32_t value;
};

constexpr NumericDefault kNumericDefaults[] = {
    {NumCap::co, 8},  {NumCap::in, 1},  {NumCap::lw, 1},  {NumCap::ls, 1},   {NumCap::fn, 1},
    {NumCap::cs, 1},  {NumCap::pg, 1},  {NumCap::si, 1},  {NumCap::vs, 1},   {NumCap::hd, 1},
    {NumCap::fd, 1},  {NumCap::sl, 1},  {NumCap::nb, 1},  {NumCap::lf, 1},   {NumCap::pl, 1},
    {NumCap::dz, 1},  {NumCap::dt, 1},  {NumCap::c1, 1},  {NumCap::c2, 1},   {NumCap::c3, 1},
    {NumCap::c4, 1},  {NumCap::c5, 1},  {NumCap::c6, 1},  {NumCap::c7, 1},   {NumCap::c8, 1},
    {NumCap::c9, 1},  {NumCap::mr, 5},  {NumCap::jf, 2},  {NumCap::mp, 100}, {NumCap::IT, -1},
    {NumCap::lv, -1}, {NumCap::rv, -1}, {NumCap::bv, -1}, {NumCap::tv, -1},
};

constexpr std::int32_t kDefaultColourMap[] = {7, 1, 2, 3, 4, 5, 6, 7, 0};
constexpr std::int32_t kDefaultMarkers[] = {'.', '+', '*', 'o', 'x'};

}  // namespace

CapabilitySet &capabilities() {
    return deviceState().capabilities;
}

// Builds the layout that StringCapability expects. The eight characters of "Plotwise" give slot[0]
// = 8, the text in slot[1] to slot[8] and the NUL in slot[9]. The cut to 127 characters keeps the
// length within one byte and the NUL inside the slot.
void setDefaultTitle(std::uint8_t (&slot)[kDefaultTitleSize + 2], std::string_view title) {
    std::size_t n = std::min(title.size(), kDefaultTitleSize - 1);
    slot[0] = static_cast<std::uint8_t>(n);
    std::copy_n(title.data(), n, slot + 1);
    slot[n + 1] = 0;
}

void resetCapabilities(CapabilitySet &set) {
    std::fill(std::begin(set.numbers), std::end(set.numbers), 0);
    for (const NumericDefault &d : kNumericDefaults) set.numbers[d.code] = d.value;
    std::fill(std::begin(set.strings), std::end(set.strings), StringCapability{nullptr, nullptr});
    std::fill(std::begin(set.numberSeen), std::end(set.numberSeen), false);
    std::fill(std::begin(set.stringSeen), std::end(set.stringSeen), false);

    set.pixelAspect = 1.0;
    std::fill(std::begin(set.colourMap), std::end(set.colourMap), 0);
    std::copy(std::begin(kDefaultColourMap), std::end(kDefaultColourMap), set.colourMap);
    std::fill(std::begin(set.characterWidths), std::end(set.characterWidths), 0);
    std::fill(std::begin(set.characterHeights), std::end(set.characterHeights), 0);
    std::fill(std::begin(set.dx), std::end(set.dx), 0);
    std::fill(std::begin(set.dy), std::end(set.dy), 0);
    std::fill(std::begin(set.markers), std::end(set.markers), 0);
    std::copy(std::begin(kDefaultMarkers), std::end(kDefaultMarkers), set.markers);
    std::fill(std::begin(set.xp), std::end(set.xp), 0);
    std::fill(std::begin(set.yp), std::end(set.yp), 0);
    std::fill(std::begin(set.background), std::end(set.background), 0);
    // An index of -1 marks the background as not given; applyImageRules then builds a white one
    // from bg.
    set.background[0] = -1;
    set.imageType5 = false;
    setDefaultTitle(set.windowTitleDefault, kProductTitle);
    setDefaultTitle(set.iconTitleDefault, kProductTitle);
    // These pointers lead into the set itself, so a member-wise copy of a set would still refer to
    // the titles of its source.
    set.strings[StrCap::wh] = StringCapability{set.windowTitleDefault, nullptr};
    set.strings[StrCap::ih] = StringCapability{set.iconTitleDefault, nullptr};
    // Only the fill mark goes back; old bytes stay in the pool, but no string capability points at
    // them any more.
    set.poolUsed = 0;
}

}  // namespace qor::device
