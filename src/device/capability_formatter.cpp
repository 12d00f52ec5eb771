/*
 * Expands a printf-like byte string into a fixed buffer, taking one result entry per conversion.
 * formatCapability copies plain bytes itself and hands the modifiers of a conversion to
 * parseConversion; buildFormat then writes a fresh C format from the parsed fields, so the
 * capability's own text never reaches snprintf as a format. The running length decides where the
 * next piece goes and how much room is left, and both ways of writing keep one byte free for the
 * closing NUL.
 */
#include "device/capability_formatter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "device/device_errors.h"

namespace qor::device {

namespace {

constexpr std::string_view kConversionLetters = "Xcdiosux";
constexpr std::string_view kFlags = "-+ #0";
// Widths and precisions are limited to what the output can hold.
constexpr int kMaxFieldWidth = static_cast<int>(kFormatBufferSize) - 1;

struct Conversion {
    char letter;
    bool left, plus, space, alternate, zero;
    int width;      // -1 none
    int precision;  // -1 none
};

bool isDigit(std::uint8_t c) {
    return c >= '0' && c <= '9';
}

// Parses the modifiers between '%' and the conversion letter: flags, a
// width and a precision, in that order.
bool parseConversion(std::span<const std::uint8_t> modifiers, char letter, Conversion &out) {
    // The order is strict: for "-08.3" the loop takes '-' and '0' as flags, then 8 becomes the
    // width and 3 the precision. Leftover characters make the result false, which refuses a length
    // modifier such as 'l' and a '*' that would read another argument.
    out = Conversion{letter, false, false, false, false, false, -1, -1};
    std::size_t i = 0;
    for (; i < modifiers.size() &&
           kFlags.find(static_cast<char>(modifiers[i])) != std::string_view::npos;
         ++i) {
        switch (modifiers[i]) {
            case '-':
                out.left = true;
                break;
            case '+':
                out.plus = true;
                break;
            case ' ':
                out.space = true;
                break;
            case '#':
                out.alternate = true;
                break;
            default:
                out.zero = true;
                break;
        }
    }
    // Clamping after each digit keeps the value at 255 or below, so the next step is at most 2559
    // and cannot overflow; "99999" gives 255.
    auto number = [&](int &value) {
        value = 0;
        for (; i < modifiers.size() && isDigit(modifiers[i]); ++i)
            value = std::min(value * 10 + (modifiers[i] - '0'), kMaxFieldWidth);
    };
    if (i < modifiers.size() && isDigit(modifiers[i])) number(out.width);
    // A '.' without digits gives precision 0, not -1, as in C.
    if (i < modifiers.size() && modifiers[i] == '.') {
        ++i;
        number(out.precision);
    }
    return i == modifiers.size();
}

// Builds the C format of a checked conversion, leaving out what the C
// library does not define for the conversion letter.
void buildFormat(const Conversion &c, char (&format)[32]) {
    bool integer = c.letter != 's' && c.letter != 'c';
    bool isSigned = c.letter == 'd' || c.letter == 'i';
    std::size_t n = 0;
    // Even five flags, a three-digit width, a '.' with three digits, the letter and the NUL come
    // to 15 of the 32 bytes.
    format[n++] = '%';
    if (c.left) format[n++] = '-';
    if (c.plus && isSigned) format[n++] = '+';
    if (c.space && isSigned) format[n++] = ' ';
    if (c.alternate && (c.letter == 'o' || c.letter == 'x' || c.letter == 'X')) format[n++] = '#';
    if (c.zero && integer) format[n++] = '0';
    if (c.width >= 0) n += static_cast<std::size_t>(std::snprintf(format + n, 8, "%d", c.width));
    if (c.precision >= 0 && c.letter != 'c')
        n += static_cast<std::size_t>(std::snprintf(format + n, 8, ".%d", c.precision));
    format[n++] = c.letter;
    format[n] = '\0';
}

}  // namespace

FormatResult formatCapability(std::span<const std::uint8_t> format,
                              std::span<const ArgEntry> results,
                              std::uint8_t (&output)[kFormatBufferSize]) {
    constexpr std::size_t kCapacity = kFormatBufferSize - 1;
    FormatResult result{0, 0};
    std::size_t next = 0;
    auto emit = [&](std::uint8_t byte) {
        if (result.length < kCapacity) output[result.length++] = byte;
    };

    for (std::size_t i = 0; i < format.size();) {
        std::uint8_t c = format[i];
        if (c != '%') {
            emit(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            emit('%');
            i += 2;
            continue;
        }
        // The scan stops at the first conversion letter whatever lies between, so "%ld" is one
        // conversion with the modifier "l" and is skipped whole.
        std::size_t end = i + 1;
        while (end < format.size() &&
               kConversionLetters.find(static_cast<char>(format[end])) == std::string_view::npos)
            ++end;
        if (end == format.size()) break;  // no conversion letter: nothing more

        Conversion conversion;
        char letter = static_cast<char>(format[end]);
        bool valid = parseConversion(format.subspan(i + 1, end - i - 1), letter, conversion);
        i = end + 1;
        const ArgEntry *entry = next < results.size() ? &results[next] : nullptr;
        // The entry counts as used even if the conversion is refused, so later conversions keep
        // their own entries.
        ++next;
        bool wantsString = letter == 's';
        if (!valid || entry == nullptr || (entry->kind == QOR_ARG_STRING) != wantsString) {
            recordDeviceError(DeviceError::Expression);
            continue;
        }

        char cFormat[32];
        buildFormat(conversion, cFormat);
        // Room for the bytes and the terminating NUL of snprintf.
        std::size_t room = kFormatBufferSize - result.length;
        char *at = reinterpret_cast<char *>(output) + result.length;
        int written = 0;
        if (wantsString) {
            const char *text = reinterpret_cast<const char *>(entry->value);
            written = std::snprintf(at, room, cFormat, text == nullptr ? "" : text);
        } else {
            auto value = static_cast<std::int32_t>(entry->value);
            if (letter == 'd' || letter == 'i' || letter == 'c')
                written = std::snprintf(at, room, cFormat, static_cast<int>(value));
            else
                written = std::snprintf(at, room, cFormat, static_cast<unsigned>(value));
        }
        if (written < 0) continue;
        // snprintf returns the length the uncut text would have. With 250 bytes used, room is 6
        // and a 10-byte result adds min(10, 5) = 5, which leaves index 255 for the NUL.
        result.length += std::min(static_cast<std::size_t>(written), room - 1);
        ++result.conversions;
    }
    output[result.length] = 0;
    return result;
}

}  // namespace qor::device
