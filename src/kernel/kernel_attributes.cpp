// Attribute table, sent cache and colour rules of the kernel.
#include "kernel/kernel_attributes.h"

#include <algorithm>
#include <cmath>

#include "device/capability_loader.h"
#include "kernel/kernel_state.h"

namespace qor::kernel {

namespace N = device::NumCap;
namespace S = device::StrCap;

namespace {

constexpr int kColourMapExtra = 2;
constexpr Rgb kBlack = {0, 0, 0};
constexpr int kSharedLineAndFill = 1;
constexpr int kSharedBackground = 2;
constexpr int kInterpreterAttributeCount = 18;
// 19 is the extent of the attributes array in kernelInterpreterValues: numbers 1 to 18 are used
// directly as indices and element 0 stays unused.
static_assert(kInterpreterAttributeCount + 1 == 19);
constexpr int kPositionX = 11, kPositionY = 12;
constexpr int kLineRed = 13, kFillRed = 16;
constexpr int kTextHorizontal = 3, kTextVertical = 4, kTextWidth = 7, kTextHeight = 8;
constexpr int kTextAttributeCount = 8;
constexpr double kThousand = 1000.0;
// Guards the truncation to thousandths against representation error
// (a lightness of one half plus a saturation of one must give 1000).
constexpr double kTruncationGuard = 1e-9;

// Capability that sends attribute k (1 and 3 have their own rules).
constexpr S::Code kAttributeCapability[kAttributeCount + 1] = {
    S::cc, S::cc, S::ci, S::l0, S::cw, S::cp, S::ce, S::ct, S::cf, S::cn, S::ca, S::ck,
};
// Indexed by line style; send checks the style against kStyleCount before it looks here.
constexpr S::Code kStyleCapability[] = {S::l0, S::l1, S::l2, S::l3, S::l4,
                                        S::l5, S::l6, S::l7, S::l8, S::l9};
constexpr int kStyleCount = 10;

// Unset (-1) counts as off like 0.
bool isOn(std::int32_t value) {
    return value != 0 && value != kUnset;
}

// A colour the source doesn't know takes the values of colour 0, and black is the last resort when
// that is unknown too or there is no lookup function.
Rgb documentColour(const KernelState &s, int colour) {
    Rgb rgb{};
    if (s.colours.find == nullptr) return kBlack;
    if (s.colours.find(s.colours.context, colour, &rgb)) return rgb;
    if (s.colours.find(s.colours.context, 0, &rgb)) return rgb;
    return kBlack;
}

// cc, cf and sb carry the number, and red, green, blue on a true-colour device.
void sendColour(S::Code capability, std::int32_t number, Rgb rgb) {
    if (cap(kernelState(), N::CT) != 0)
        sendIntegers(capability, {number, rgb.red, rgb.green, rgb.blue});
    else
        sendIntegers(capability, {number});
}

// Sends without consulting the cache, so callers decide beforehand whether the operation is
// needed.
void sendFillColour(std::int32_t number, Rgb rgb) {
    KernelState &s = kernelState();
    // While cf goes out, attr reads the fill colour as the line colour when the
    // device was last told to draw no outline.
    const std::int32_t savedLine = s.attributes[Attribute::LineColour];
    const Rgb savedRgb = s.lineRgb;
    if (isOn(s.sent[Attribute::Outline])) {
        s.attributes[Attribute::LineColour] = number;
        s.lineRgb = rgb;
    }
    sendColour(S::cf, number, rgb);
    s.attributes[Attribute::LineColour] = savedLine;
    s.lineRgb = savedRgb;
    s.sent[Attribute::FillColour] = number;
    // With sc 1 a fill colour also replaces the line colour in the cache, so the next line colour
    // that differs from it is sent again.
    if (cap(s, N::sc) == kSharedLineAndFill) s.sent[Attribute::LineColour] = number;
}

// Returns whether an operation went to the device.
bool send(int attribute, std::int32_t value) {
    KernelState &s = kernelState();
    // A value the renderer never set is not sent.
    if (value == kUnset) return false;
    // A value equal to the cached one is skipped, except a fill colour on a device with non-zero
    // sc, which is sent every time because the cache alone doesn't settle what a shared register
    // holds.
    if (value == s.sent[attribute] && !(attribute == Attribute::FillColour && cap(s, N::sc) != 0))
        return false;
    bool sent = true;
    switch (attribute) {
        case Attribute::LineColour:
            // With pn non-zero and attribute 5 on, no cc goes out. The cache takes the number all
            // the same, and the result is false.
            sent = !(cap(s, N::pn) != 0 && isOn(s.attributes[Attribute::Device5]));
            if (sent) sendColour(S::cc, value, s.lineRgb);
            s.sent[attribute] = value;
            if (cap(s, N::sc) == kSharedLineAndFill) s.sent[Attribute::FillColour] = value;
            return sent;
        case Attribute::FillColour:
            sendFillColour(value, s.fillRgb);
            return true;
        case Attribute::LineStyle:
            // Only 0 to 9 have an entry in kStyleCapability. Another style sends nothing, but is
            // cached below like one that was sent.
            sent = value >= 0 && value < kStyleCount;
            if (sent) sendIntegers(kStyleCapability[value], {value});
            break;
        default:
            sendIntegers(kAttributeCapability[attribute], {value});
            break;
    }
    s.sent[attribute] = value;
    return sent;
}

}  // namespace

// A true-colour device gets the chart's number unchanged. Otherwise the number wraps into the
// first co + 2 entries of the colour map: with co 6 the modulus is 8, so colour 9 reads entry 1.
std::int32_t deviceColour(int colour) {
    const KernelState &s = kernelState();
    if (cap(s, N::CT) != 0) return colour;
    std::int64_t modulus = static_cast<std::int64_t>(cap(s, N::co)) + kColourMapExtra;
    // Keeps the modulus positive and within the map, so the index below can't run past its end
    // whatever co says.
    if (modulus < 1 || modulus > device::kColourMapSize) modulus = device::kColourMapSize;
    auto index = static_cast<int>(colour % modulus);
    // The remainder of a negative colour is negative; with modulus 8, colour -1 becomes entry 7.
    if (index < 0) index += modulus;
    return s.caps->colourMap[index];
}

void kernelSetLineColor(int colour) {
    KernelState &s = kernelState();
    s.attributes[Attribute::LineColour] = deviceColour(colour);
    s.lineRgb = documentColour(s, colour);
}

void kernelSetFillColor(int colour) {
    KernelState &s = kernelState();
    s.attributes[Attribute::FillColour] = deviceColour(colour);
    s.fillRgb = documentColour(s, colour);
}

// The two colours are refused because number and RGB must change together, as their own setters
// do. Values are stored unchecked and reach the device only when the attribute is sent.
void kernelSetAttribute(int attribute, std::int32_t value) {
    if (attribute < Attribute::Device2 || attribute > kAttributeCount ||
        attribute == Attribute::FillColour)
        return;
    kernelState().attributes[attribute] = value;
}

void kernelSetLineStyle(int style) {
    KernelState &s = kernelState();
    const std::int32_t hardwareStyles = cap(s, N::ls);
    int code = 0;
    // Styles above 0 fold onto the hardware styles 1 to ls - 1, so a dashed style never turns into
    // solid 0. With ls 4, style 3 stays 3 and style 4 becomes 1. The code stays 0 here, which
    // switches software dashing off.
    if (hardwareStyles > 1)
        s.attributes[Attribute::LineStyle] = style > 0 ? (style - 1) % (hardwareStyles - 1) + 1 : 0;
    else {
        // The device is told to draw solid, since the dash code makes the pattern in software.
        code = style > 0 ? kDashCodes[style % kDashStyleCount] : 0;
        s.attributes[Attribute::LineStyle] = 0;
    }
    // Setting the same dash again keeps its phase; another one starts afresh.
    if (code == s.dashCode) return;
    s.dashCode = code;
    s.dashIndex = 0;
    s.dashRemaining = 1.0;
}

void kernelSetLineWidth(std::int32_t width) {
    KernelState &s = kernelState();
    const std::int32_t widths = cap(s, N::lw);
    if (widths == 1 || widths <= 0) return;
    // The + 1 makes the divisor larger than kVirtualMax / widths, so a width of kVirtualMax still
    // gives a step below widths. It also keeps the divisor above zero when widths exceeds
    // kVirtualMax.
    s.attributes[Attribute::LineWidth] = width / (kVirtualMax / widths + 1);
}

bool sendAttribute(int attribute) {
    return send(attribute, kernelState().attributes[attribute]);
}

// For the two colours the passed value is ignored and the table's is sent, because the RGB that
// goes with it is kept beside the table.
bool sendAttributeValue(int attribute, std::int32_t value) {
    if (attribute == Attribute::LineColour || attribute == Attribute::FillColour)
        return sendAttribute(attribute);
    return send(attribute, value);
}

void sendFillAsLineColour() {
    KernelState &s = kernelState();
    const std::int32_t number = s.sent[Attribute::LineColour];
    // Equal cached numbers mean the fill register already holds the line colour, but that is
    // relied on only when sc is 0.
    if (number == s.sent[Attribute::FillColour] && cap(s, N::sc) == 0) return;
    const std::int32_t savedFill = s.attributes[Attribute::FillColour];
    const Rgb savedRgb = s.fillRgb;
    // The table shows the line colour as the fill colour just while cf goes out, because the
    // capability interpreter reads the table. The chart's own fill colour is put back afterwards,
    // while the cache keeps what was really sent.
    s.attributes[Attribute::FillColour] = number;
    s.fillRgb = s.lineRgb;
    sendFillColour(number, s.lineRgb);
    s.attributes[Attribute::FillColour] = savedFill;
    s.fillRgb = savedRgb;
}

// Each channel reads the same curve at a hue shifted by 120 degrees, between the low value m1 and
// the high value m2. With l 0.5 and sat 1, m2 is 1 and m1 is 0: hue 0 then gives {0, 0, 1000},
// which is blue, and hue 120 gives red.
Rgb hlsToRgb(std::int32_t hue, std::int32_t lightness, std::int32_t saturation) {
    const double l = static_cast<double>(lightness) / kFullScale;
    const double sat = static_cast<double>(saturation) / kFullScale;
    const double m2 = l < 0.5 ? l * (1.0 + sat) : l + sat - l * sat;
    const double m1 = 2.0 * l - m2;
    auto value = [&](double h) {
        // fmod keeps the sign, so a shifted hue such as -120 has to be lifted to 240 before the
        // ranges are tested.
        h = std::fmod(h, 360.0);
        if (h < 0) h += 360.0;
        double v;
        if (h < 60.0)
            v = m1 + (m2 - m1) * h / 60.0;
        else if (h < 180.0)
            v = m2;
        else if (h < 240.0)
            v = m1 + (m2 - m1) * (240.0 - h) / 60.0;
        else
            v = m1;
        return static_cast<std::int32_t>(v * kThousand + kTruncationGuard);
    };
    return Rgb{value(hue), value(hue - 120.0), value(hue - 240.0)};
}

void kernelDownloadColourTable() {
    KernelState &s = kernelState();
    if (s.caps == nullptr || cap(s, N::dl) == 0) return;
    // However many colours the entry claims, at most this many are sent.
    constexpr std::int32_t kMaxDownloadedEntries = 4096;
    // With co at zero or less the loop below doesn't run, and db and de go out with nothing
    // between them.
    const std::int32_t count = std::min(cap(s, N::co), kMaxDownloadedEntries);
    sendIntegers(S::db, {});
    // The hue, saturation and lightness lists override the defaults entry by
    // entry; entries past the lists keep them.
    std::int32_t hues[device::kColourMapSize];
    std::int32_t saturations[device::kColourMapSize];
    std::int32_t lightnesses[device::kColourMapSize];
    // Every element is filled first, so a list shorter than the table leaves usable defaults
    // behind it.
    for (int i = 0; i < device::kColourMapSize; ++i) {
        const HlsEntry e =
            i < kDefaultColourCount ? kDefaultColourTable[i] : kDefaultColourBeyondTable;
        hues[i] = e.hue;
        saturations[i] = e.saturation;
        lightnesses[i] = e.lightness;
    }
    device::readIntegerList(stringCap(s, S::zh).text(), hues, device::kColourMapSize);
    device::readIntegerList(stringCap(s, S::zs).text(), saturations, device::kColourMapSize);
    device::readIntegerList(stringCap(s, S::zl).text(), lightnesses, device::kColourMapSize);
    for (std::int32_t i = 0; i < count; ++i) {
        // Entries past the table size repeat the last table entry's settings.
        const int t = i < device::kColourMapSize ? i : device::kColourMapSize - 1;
        // A device with hs takes the entry unconverted, in the order hue, lightness, saturation;
        // others get red, green and blue in thousandths.
        if (cap(s, N::hs) != 0) {
            sendIntegers(S::dc, {i % count, hues[t], lightnesses[t], saturations[t]});
            continue;
        }
        const Rgb rgb = hlsToRgb(hues[t], lightnesses[t], saturations[t]);
        sendIntegers(S::dc, {i % count, rgb.red, rgb.green, rgb.blue});
    }
    sendIntegers(S::de, {});
}

void kernelSetBackground(std::int32_t colour, Rgb rgb) {
    KernelState &s = kernelState();
    if (s.caps == nullptr) return;
    sendColour(S::sb, colour, rgb);
    // With sc 2 the background lands in the cache as the fill colour last sent.
    if (cap(s, N::sc) == kSharedBackground) s.sent[Attribute::FillColour] = colour;
}

// Numbers 1 to 10 come from the table, 11 and 12 are the device position, 13 to 15 the line RGB
// and 16 to 18 the fill RGB. Table attribute 11 therefore can't be read here, since 11 means x. On
// false, value is left untouched.
bool kernelAttributeValue(int n, std::int32_t *value) {
    const KernelState &s = kernelState();
    if (n < 1 || n > kInterpreterAttributeCount) return false;
    if (n <= Attribute::Device10)
        *value = s.attributes[n];
    else if (n == kPositionX)
        *value = s.device.x;
    else if (n == kPositionY)
        *value = s.device.y;
    else if (n < kFillRed) {
        // The offset from the first colour number picks the channel: 14 gives index 1, green.
        const std::int32_t rgb[] = {s.lineRgb.red, s.lineRgb.green, s.lineRgb.blue};
        *value = rgb[n - kLineRed];
    } else {
        const std::int32_t rgb[] = {s.fillRgb.red, s.fillRgb.green, s.fillRgb.blue};
        *value = rgb[n - kFillRed];
    }
    return true;
}

// Must agree with kernelAttributeValue and kernelTextAttributeValue, number for number. Element 0
// of both arrays is not written.
void kernelInterpreterValues(std::int32_t (&attributes)[19], std::int32_t (&text)[9]) {
    const KernelState &s = kernelState();
    for (int n = 1; n <= Attribute::Device10; ++n) attributes[n] = s.attributes[n];
    attributes[kPositionX] = s.device.x;
    attributes[kPositionY] = s.device.y;
    attributes[kLineRed] = s.lineRgb.red;
    attributes[kLineRed + 1] = s.lineRgb.green;
    attributes[kLineRed + 2] = s.lineRgb.blue;
    attributes[kFillRed] = s.fillRgb.red;
    attributes[kFillRed + 1] = s.fillRgb.green;
    attributes[kFillRed + 2] = s.fillRgb.blue;
    for (int n = 1; n <= kTextAttributeCount; ++n) text[n] = 0;
    text[kTextHorizontal] = s.justification.first;
    text[kTextVertical] = s.justification.second;
    text[kTextWidth] = s.size.first;
    text[kTextHeight] = s.size.second;
}

bool kernelTextAttributeValue(int n, std::int32_t *value) {
    const KernelState &s = kernelState();
    if (n < 1 || n > kTextAttributeCount) return false;
    switch (n) {
        case kTextHorizontal:
            *value = s.justification.first;
            break;
        case kTextVertical:
            *value = s.justification.second;
            break;
        case kTextWidth:
            *value = s.size.first;
            break;
        case kTextHeight:
            *value = s.size.second;
            break;
        // Numbers 1, 2, 5 and 6 are valid but have no value in the kernel, so they read as 0 with
        // a true result.
        default:
            *value = 0;
            break;
    }
    return true;
}

}  // namespace qor::kernel
