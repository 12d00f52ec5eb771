// Device text and its attribute pairs.
#include "kernel/kernel_text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/kernel_attributes.h"
#include "kernel/kernel_coordinates.h"
#include "kernel/kernel_lines.h"
#include "kernel/kernel_polygons.h"
#include "kernel/kernel_state.h"
#include "windows/builtin_driver.h"

namespace qor::kernel {

namespace N = device::NumCap;
namespace S = device::StrCap;

namespace {

// Values of dz: 1 matches the width against the device's list and reuses its position for the
// height, 2 does the reverse, and 3 matches each on its own.
constexpr int kWidthFromList = 1, kHeightFromList = 2, kBothFromList = 3;
// With cs at this value the listed sizes themselves are stored; with another value, their
// positions in the list.
constexpr std::int32_t kListedSizes = 32767;
// The longest text sent whole to the built-in driver. Texts of the document
// are counted texts of at most 65535 bytes, so every one fits; anything longer
// is cut.
constexpr std::size_t kWholeTextLength = 65535;

// Last position among the first count entries whose value is at most size;
// entries of 0 are sizes the list does not give.
int lastAtMost(const std::int32_t *list, int count, std::int32_t size) {
    // Position 0 also stands for no match, so an empty list or too small a size selects the first
    // entry. The last fitting position wins, not the largest value: {10, 30, 20} with size 35
    // gives 2.
    int found = 0;
    for (int i = 0; i < count; ++i)
        if (list[i] > 0 && list[i] <= size) found = i;
    return found;
}

}  // namespace

void kernelSetTextFont(std::string_view name, std::int32_t first, std::int32_t second) {
    // The setters only store values in the state; kernelText sends them.
    KernelState &s = kernelState();
    // One byte is kept back for the terminator, which a string_view does not supply.
    const std::size_t n = std::min(name.size(), static_cast<std::size_t>(kFontNameSize - 1));
    std::memcpy(s.fontName, name.data(), n);
    s.fontName[n] = '\0';
    s.fontFirst = first;
    s.fontSecond = second;
}

void kernelSetTextAlign(std::int32_t horizontal, std::int32_t vertical) {
    KernelState &s = kernelState();
    s.justification.first = horizontal;
    s.justification.second = vertical;
}

void kernelSetTextSize(std::int32_t width, std::int32_t height) {
    KernelState &s = kernelState();
    // The extent is widened before its sign is dropped, so neither the absolute value nor the
    // product overflows 32 bits. With an extent of half kVirtualMax, a width of 300 becomes 150.
    const std::int32_t w =
        toCoordinate(width * std::abs(static_cast<std::int64_t>(s.xExt)) / kVirtualMax);
    const std::int32_t h =
        toCoordinate(height * std::abs(static_cast<std::int64_t>(s.yExt)) / kVirtualMax);
    const std::int32_t mode = cap(s, N::dz);
    // Outside modes 1 to 3 the scaled size is used as it is, without a list.
    if (mode < kWidthFromList || mode > kBothFromList) {
        s.size.first = w;
        s.size.second = h;
        return;
    }
    // cs is both a count and a flag, so 32767 must be cut to the list's real length before the
    // search.
    const int count =
        std::clamp(cap(s, N::cs), 0, static_cast<std::int32_t>(device::kCharacterSizeListSize));
    int i = 0, j = 0;
    if (mode != kHeightFromList) i = lastAtMost(s.caps->characterWidths, count, w);
    if (mode != kWidthFromList) j = lastAtMost(s.caps->characterHeights, count, h);
    if (mode == kWidthFromList) j = i;
    if (mode == kHeightFromList) i = j;
    // With widths 8, 12, 16 and w = 13 in mode 1, i and j are both 1: the stored width is 12 when
    // cs is 32767 and 1 when cs is 3.
    if (cap(s, N::cs) == kListedSizes) {
        s.size.first = s.caps->characterWidths[i];
        s.size.second = s.caps->characterHeights[j];
    } else {
        s.size.first = i;
        s.size.second = j;
    }
}

void kernelText(std::string_view text) {
    KernelState &s = kernelState();
    if (s.mode == KernelMode::Closed) return;
    // Text in the middle of a polygon gives the polygon up and draws nothing itself.
    if (s.mode == KernelMode::Polygon) {
        abandonPolygon();
        return;
    }
    kernelEndPolyline();
    // The move is left out only when the device position is known and already equals the requested
    // one.
    if (!s.deviceValid || !(s.device == s.requested))
        kernelDeviceMove(s.requested.x, s.requested.y);
    sendAttribute(Attribute::LineColour);
    sendAttribute(Attribute::Device2);
    sendAttribute(Attribute::Device11);
    if (s.justification.changed()) {
        sendIntegers(S::tj, {s.justification.first, s.justification.second});
        s.justification.markSent();
    }
    if (s.size.changed()) {
        sendIntegers(S::ts, {s.size.first, s.size.second});
        s.size.markSent();
    }
    const ArgEntry font[] = {stringEntry(s.fontName), integerEntry(s.fontFirst),
                             integerEntry(s.fontSecond)};
    sendEntries(S::tf, font, 3);
    // Attributes go out for an empty text too; only the drawing strings are skipped.
    if (!text.empty()) {
        sendIntegers(S::bs, {s.device.x, s.device.y});
        const device::StringCapability &ot = stringCap(s, S::ot);
        if (ot.present()) {
            if (ot.isBuiltinCommand()) {
                // The copy supplies the terminator and must outlive sendEntries, as arg is made
                // from its pointer.
                const std::string whole(text.substr(0, kWholeTextLength));
                const ArgEntry arg = stringEntry(whole.c_str());
                sendEntries(S::ot, &arg, 1);
            } else {
                // Characters listed in at go through ac, but only if the device has both strings.
                // With at = "AB", the text "CA" sends C by ot and A by ac.
                const bool alternate =
                    stringCap(s, S::ac).present() && stringCap(s, S::at).present();
                const std::string_view listed = stringCap(s, S::at).text();
                for (char c : text) {
                    const bool viaAc = alternate && listed.find(c) != std::string_view::npos;
                    // The cast fixes the sign whatever the platform's char is: byte 0xE9 is sent
                    // as -23.
                    sendIntegers(viaAc ? S::ac : S::ot, {static_cast<signed char>(c)});
                }
            }
        }
        sendIntegers(S::tt, {});
    }
    // The position after drawing counts as unknown, so the next text moves again even to the same
    // point.
    s.deviceValid = false;
}

bool kernelSendsWholeText() {
    const KernelState &s = kernelState();
    return s.caps != nullptr && stringCap(s, S::ot).isBuiltinCommand();
}

std::optional<TextExtent> kernelMeasureDeviceText(std::string_view text, std::string_view face,
                                                  std::int32_t styleBits, std::int32_t height) {
    if (!kernelSendsWholeText()) return std::nullopt;
    const KernelState &s = kernelState();
    const std::int64_t xExt = std::abs(static_cast<std::int64_t>(s.xExt));
    const std::int64_t yExt = std::abs(static_cast<std::int64_t>(s.yExt));
    // Both extents are divisors in the conversion back to virtual units.
    if (xExt == 0 || yExt == 0) return std::nullopt;
    const std::int32_t deviceHeight = toCoordinate(height * yExt / kVirtualMax);
    const windows::DeviceTextExtent extent =
        windows::measureDeviceText(text, face, styleBits, deviceHeight);
    // This inverts the scaling of the height: with xExt a quarter of kVirtualMax, a measured width
    // of 50 becomes 200.
    return TextExtent{toCoordinate(static_cast<std::int64_t>(extent.width) * kVirtualMax / xExt),
                      toCoordinate(static_cast<std::int64_t>(extent.height) * kVirtualMax / yExt)};
}

}  // namespace qor::kernel
