#include "files/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qor::files {

namespace {

std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether an out-of-range number text is too small rather than too large: its exponent is negative,
// or it has no exponent and no non-zero digit before the point.
bool tooSmall(std::string_view text) {
    std::size_t e = text.find_first_of("eE");
    if (e != std::string_view::npos) return e + 1 < text.size() && text[e + 1] == '-';
    for (char c : text) {
        if (c == '.') return true;
        if (c >= '1' && c <= '9') return false;
    }
    return true;
}

}  // namespace

std::int32_t parseInteger(std::string_view text) {
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    // Accumulate past the limit only as far as needed to know it is exceeded.
    for (; i < text.size() && isDigit(text[i]); ++i)
        if (value <= kLimit + 1) value = value * 10 + (text[i] - '0');
    if (negative) {
        value = -value;
        if (value < std::numeric_limits<std::int32_t>::min())
            return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(value);
    }
    return static_cast<std::int32_t>(value > kLimit ? kLimit : value);
}

float parseReal(std::string_view text, std::size_t *used) {
    if (used != nullptr) *used = 0;
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Only a digit, or a point and a digit, start a number.
    bool starts =
        i < text.size() &&
        (isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])));
    if (!starts) return 0.0f;
    const char *first = text.data() + i;
    const char *last = text.data() + text.size();
    float value = 0.0f;
    auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        value = tooSmall(std::string_view(first, static_cast<std::size_t>(end - first)))
                    ? 0.0f
                    : std::numeric_limits<float>::max();
    } else if (error != std::errc()) {
        return 0.0f;
    }
    if (used != nullptr) *used = static_cast<std::size_t>(end - text.data());
    return negative ? -value : value;
}

std::int32_t truncateToInteger(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kHigh = 2147483648.0f;  // 2^31, the first value above the range
    if (value >= kHigh) return std::numeric_limits<std::int32_t>::max();
    if (value < -kHigh) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

int formatInteger(std::int32_t value, char *out) {
    auto result = std::to_chars(out, out + kNumberTextSize, value);
    return static_cast<int>(result.ptr - out);
}

int formatReal(float value, char *out) {
    auto result = std::to_chars(out, out + kNumberTextSize, value);
    return static_cast<int>(result.ptr - out);
}

}  // namespace qor::files
