#include "render/tick_label_text.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace qor::render {

namespace {

constexpr char kPeriod = '.';
constexpr char kLabelSeparator = '|';
constexpr std::string_view kBlank = " ";
constexpr std::size_t kThousandsGroup = 3;

// 10^k for the scaled codes -1..-9.
constexpr std::array<float, 10> kPowersOfTen = {1.0F, 1e1F, 1e2F, 1e3F, 1e4F,
                                                1e5F, 1e6F, 1e7F, 1e8F, 1e9F};
static_assert(kPowersOfTen.size() == 1 - FormatCode::FirstScaled);

// Values from this magnitude on are grouped in thousands.
constexpr float kGroupingThreshold = 1000.0F;

// dec(v) counts the exponents 1, 0, -1, ..., -5 that are not below log10 |v|.
constexpr int kHighestDecimalExponent = 1;
constexpr int kLowestDecimalExponent = -5;
// Fixed decimals serve values below 10^8 that need fewer than 6 decimals;
// the others are written with two significant digits.
constexpr int kLargestFixedMagnitude = 8;
constexpr int kMostFixedDecimals = 6;
// Intervals assumed when the step does not divide the range into any.
constexpr int kDefaultHorizontalIntervals = 5;
constexpr int kDefaultVerticalIntervals = 10;
constexpr float kDecade = 10.0F;

// The C type a format text's conversion takes.
enum class Argument { None, Signed, Unsigned, Floating, Invalid };

struct Conversion {
    Argument argument = Argument::None;
    char letter = '\0';
};

constexpr bool isFlag(char c) {
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr Argument argumentOf(char letter) {
    switch (letter) {
        case 'd':
        case 'i':
            return Argument::Signed;
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            return Argument::Unsigned;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            return Argument::Floating;
        default:
            return Argument::Invalid;
    }
}

// The one conversion of a format text: flags, a width and a precision, then
// a numeric conversion letter. Anything else (a length modifier, "*", a
// positional argument, a text conversion, a second conversion, a "%" at the
// end) makes the text unusable, so the C library never sees an argument of
// another type than it expects.
Conversion scanConversion(std::string_view format) {
    Conversion found;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (++i < format.size() && format[i] == '%') continue;
        if (found.argument != Argument::None) return {Argument::Invalid, '\0'};
        while (i < format.size() && isFlag(format[i])) ++i;
        while (i < format.size() && isDigit(format[i])) ++i;
        if (i < format.size() && format[i] == kPeriod) {
            ++i;
            while (i < format.size() && isDigit(format[i])) ++i;
        }
        if (i >= format.size()) return {Argument::Invalid, '\0'};
        found = {argumentOf(format[i]), format[i]};
        if (found.argument == Argument::Invalid) return found;
    }
    return found;
}

int clampedInt(double v) {
    if (std::isnan(v)) return 0;
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(v, kLow, kHigh));
}

// The C library writes the radix character of the process's locale, which
// the application may have changed; labels are built with a period.
void normaliseRadix(Text &text) {
    const char *radix = std::localeconv()->decimal_point;
    if (radix == nullptr || radix[0] == '\0' || std::strcmp(radix, ".") == 0) return;
    const std::size_t at = text.find(radix);
    if (at != Text::npos) text.replace(at, std::strlen(radix), 1, kPeriod);
}

template <typename T>
Text printWith(const Text &format, T argument) {
    Text out(kDrawCapacity, '\0');
    int n = std::snprintf(out.data(), out.size() + 1, format.c_str(), argument);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) > out.size()) {
        out.resize(static_cast<std::size_t>(n));
        n = std::snprintf(out.data(), out.size() + 1, format.c_str(), argument);
        if (n < 0) return {};
    }
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// The value written with the format text: truncated toward zero when integer
// is set, and handed over as the type the conversion takes.
Text writeNumber(std::string_view format, float value, bool integer) {
    format = format.substr(0, format.find('\0'));
    const Conversion conversion = scanConversion(format);
    const Text cFormat(format);
    const double v = integer ? std::trunc(static_cast<double>(value)) : value;
    Text out;
    switch (conversion.argument) {
        case Argument::Invalid:
            return {};
        case Argument::Signed:
            out = printWith(cFormat, clampedInt(v));
            break;
        case Argument::Unsigned:
            out = printWith(cFormat, static_cast<unsigned>(clampedInt(v)));
            break;
        case Argument::None:
        case Argument::Floating:
            out = printWith(cFormat, v);
            break;
    }
    normaliseRadix(out);
    return out;
}

// Groups the run of integer digits of a written number in threes with the
// separator between the groups; characters before the run (a sign, a
// format's own text) and after it (the decimal part) stay as they are. The
// run is taken from the text, not from the value, so a value that rounds up
// to one more digit is grouped as it is written.
Text groupThousands(const Text &number, std::string_view separator) {
    std::size_t lead = 0;
    while (lead < number.size() && !isDigit(number[lead])) ++lead;
    std::size_t end = lead;
    while (end < number.size() && isDigit(number[end])) ++end;
    const std::size_t head = (end - lead) % kThousandsGroup;
    Text out(number, 0, lead + head);
    for (std::size_t group = lead + head; group < end; group += kThousandsGroup) {
        if (group > lead) out.append(separator);
        out.append(number, group, kThousandsGroup);
    }
    out.append(number, end);
    return out;
}

// The whole part of log10 |v|; 0 for 0 (which has no logarithm).
int magnitude(float v) {
    if (v == 0.0F || !std::isfinite(v)) return 0;
    return static_cast<int>(std::trunc(floatLog10(v)));
}

// The decimals that the distance between two ticks needs: count how many
// times a tenth of an interval fits below 1.
int intervalDecimals(const LabelFormatInputs &in, int decimals) {
    const double range = static_cast<double>(in.last) - in.first;
    int n = 0;
    if (in.step > 0.0F) {
        const double intervals = range / in.step;
        if (intervals >= 1.0 && intervals < std::numeric_limits<int>::max())
            n = static_cast<int>(intervals);
    }
    if (n < 1) {
        n = in.horizontal ? kDefaultHorizontalIntervals : kDefaultVerticalIntervals;
        if (in.categoryCount > 0) n = std::min(n, in.categoryCount);
    }
    float s = static_cast<float>(std::fabs(range) / n);
    if (!(s > 0.0F)) return decimals;
    int k = 0;
    while (s < 1.0F && k < decimals) {
        s *= kDecade;
        ++k;
    }
    return k;
}

FormatText automaticFormat(const LabelFormatInputs &in) {
    int d = std::max({decimalsFor(in.first), decimalsFor(in.last), decimalsFor(in.step)});
    const int g = d == 0 ? std::max(magnitude(in.first), magnitude(in.last)) : 0;
    if (g >= kLargestFixedMagnitude || d >= kMostFixedDecimals) return generalFormat();
    if (in.linear) d = std::min(d, intervalDecimals(in, d));
    return fixedFormat(d);
}

FormatText formatOf(std::string_view text) {
    FormatText f;
    std::copy_n(text.begin(), std::min(text.size(), f.text.size() - 1), f.text.begin());
    return f;
}

}  // namespace

FormatText integerFormat() {
    return formatOf("%d");
}

FormatText fixedFormat(int decimals) {
    FormatText f;
    const int d = std::clamp(decimals, FormatCode::FirstFixed, FormatCode::LastFixed);
    std::snprintf(f.text.data(), f.text.size(), "%%.%df", d);
    return f;
}

FormatText generalFormat() {
    return formatOf("%.2g");
}

FormattedNumber formatNumber(float value, bool integer, std::string_view format,
                             const NumberStyle &style, int capacity) {
    FormattedNumber result;
    const std::size_t room = static_cast<std::size_t>(std::max(capacity, 0));
    const auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        if (result.text.size() + piece.size() < room)
            result.text.append(piece);
        else
            result.cut = true;
    };

    int code = style.code;
    if (code == FormatCode::Custom) {
        format = style.prefix;
        code = FormatCode::FirstFixed;
    } else {
        append(style.prefix);
    }

    const Punctuation &p = style.punctuation;
    const bool currency = (style.flags & PunctuationFlag::ShowCurrency) != 0;
    if (currency && (p.currencyPosition == CurrencyPosition::Before ||
                     p.currencyPosition == CurrencyPosition::BeforeWithBlank)) {
        append(p.currency);
        if (p.currencyPosition == CurrencyPosition::BeforeWithBlank) append(kBlank);
    }

    if (code >= FormatCode::FirstScaled && code <= FormatCode::LastScaled)
        value /= kPowersOfTen[static_cast<std::size_t>(-code)];

    Text number = writeNumber(format, value, integer);
    if (!p.decimal.empty()) {
        const std::size_t period = number.find(kPeriod);
        if (period != Text::npos) number.replace(period, 1, p.decimal);
    }
    if ((style.flags & PunctuationFlag::GroupThousands) != 0 &&
        std::fabs(value) >= kGroupingThreshold)
        number = groupThousands(number, p.thousands);
    append(number);

    if (currency && (p.currencyPosition == CurrencyPosition::After ||
                     p.currencyPosition == CurrencyPosition::AfterWithBlank)) {
        if (p.currencyPosition == CurrencyPosition::AfterWithBlank) append(kBlank);
        append(p.currency);
    }
    append(style.suffix);
    return result;
}

double floatLog10(float v) {
    constexpr double kPowerSnap = 1e-6;
    const double l = std::log10(std::fabs(static_cast<double>(v)));
    const double whole = std::round(l);
    return std::fabs(l - whole) < kPowerSnap ? whole : l;
}

int decimalsFor(float value) {
    if (value == 0.0F) return 0;
    const double logarithm = floatLog10(value);
    int count = 0;
    for (int k = kHighestDecimalExponent; k >= kLowestDecimalExponent && k >= logarithm; --k)
        ++count;
    return count;
}

bool hasFloatingConversion(std::string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (++i < format.size() && format[i] == '%') continue;
        while (i < format.size() &&
               (isFlag(format[i]) || isDigit(format[i]) || format[i] == kPeriod))
            ++i;
        if (i < format.size() && (format[i] == 'f' || format[i] == 'G')) return true;
    }
    return false;
}

LabelFormat chooseLabelFormat(const LabelFormatInputs &in) {
    LabelFormat out;
    if (in.code == FormatCode::Custom) {
        out.integer = in.category && !hasFloatingConversion(in.customFormat);
        return out;
    }
    if (in.code >= FormatCode::FirstScaled && in.code <= FormatCode::LastScaled)
        out.format = fixedFormat(0);
    else if (in.code >= FormatCode::FirstFixed && in.code <= FormatCode::LastFixed)
        out.format = fixedFormat(in.code);
    else if (in.category)
        out.format = integerFormat();
    else
        out.format = automaticFormat(in);
    out.integer = in.category && !hasFloatingConversion(out.format.view());
    return out;
}

DocVector<std::string_view> splitTextLabels(std::string_view list) {
    DocVector<std::string_view> labels;
    if (list.empty()) return labels;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = list.find(kLabelSeparator, start);
        const std::string_view piece = list.substr(
            start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        labels.push_back(piece.substr(0, kMaxTextLabelLength));
        if (bar == std::string_view::npos) return labels;
        start = bar + 1;
    }
}

}  // namespace qor::render
