// The wording of tick labels and pie quantities: a number written with a
// format text between a prefix and a suffix, with an optional currency text
// and the thousands and decimal punctuation of the label; the choice of the
// format text from a label's format code (automatic, scaled integers, fixed
// decimals or a format text of the user's own); and the pieces of a text
// label list.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/memory.h"

namespace qor::render {

// A text and a list held in the document's memory.
using Text = std::basic_string<char, std::char_traits<char>, core::DocumentAllocator<char>>;
template <typename T>
using DocVector = std::vector<T, core::DocumentAllocator<T>>;

// log10 |v| of a single-precision value, snapped to the whole number it lies
// within 1e-6 of: a float nearest a power of ten (0.1f is 0.100000001,
// 1e-5f is 9.99999975e-06) counts as that power, so decade and decimal
// counts do not flip there. v must not be 0.
double floatLog10(float v);

// Number format codes of a tick label or pie quantity.
namespace FormatCode {
inline constexpr int Automatic = 12312;
inline constexpr int FirstScaled = -9;  // -k: the value divided by 10^k, no decimals
inline constexpr int LastScaled = -1;
inline constexpr int FirstFixed = 0;  // k: k fixed decimals
inline constexpr int LastFixed = 7;
inline constexpr int Custom = 100;  // the prefix text is the format text
}  // namespace FormatCode

// Where the currency text goes.
namespace CurrencyPosition {
inline constexpr int Before = 0;
inline constexpr int After = 1;
inline constexpr int BeforeWithBlank = 2;
inline constexpr int AfterWithBlank = 3;
}  // namespace CurrencyPosition

// Bits of the punctuation flags.
namespace PunctuationFlag {
inline constexpr int ShowCurrency = 1;
inline constexpr int GroupThousands = 2;
}  // namespace PunctuationFlag

// Room for a label text, terminating zero included: while a layout measures
// it, when it is drawn, and for a pie label.
inline constexpr int kMeasureCapacity = 80;
inline constexpr int kDrawCapacity = 128;
inline constexpr int kPieLabelCapacity = 40;

// A text label is cut to this many characters.
inline constexpr std::size_t kMaxTextLabelLength = 79;

// The punctuation of a label; an empty decimal separator keeps the period.
struct Punctuation {
    std::string_view currency;
    int currencyPosition = CurrencyPosition::Before;
    std::string_view thousands;
    std::string_view decimal;
};

// How a label is written, as a tick mark or the pie attributes hold it.
struct NumberStyle {
    int code = FormatCode::Automatic;
    int flags = 0;  // PunctuationFlag bits
    std::string_view prefix;
    std::string_view suffix;
    Punctuation punctuation;
};

// A printf format text for one number ("%d", "%.3f", ...).
struct FormatText {
    std::array<char, 8> text{};
    std::string_view view() const { return text.data(); }
};

FormatText integerFormat();            // "%d"
FormatText fixedFormat(int decimals);  // "%.<decimals>f", decimals 0..7
FormatText generalFormat();            // "%.2g"

struct FormattedNumber {
    Text text;
    bool cut = false;  // a piece did not fit into the capacity and was left out
};

// Writes value: the prefix (not for the custom code, whose prefix is the
// format text), a leading currency, the number (divided by 10^k for the
// scaled codes, truncated toward zero when integer is set), its decimal
// separator and thousands groups, a trailing currency and the suffix. Each
// piece is appended only when the text stays below capacity characters.
// A format text that is not one plain numeric conversion (flags, width and
// precision before the letter), such as "%s", "%ld" or two conversions,
// writes no number; a text without a conversion is written as it is.
FormattedNumber formatNumber(float value, bool integer, std::string_view format,
                             const NumberStyle &style, int capacity);

// Decimals a value needs on its own: 0 above 10, 1 above 1, 2 above 0.1 and
// so on, up to 7; 0 for the value 0.
int decimalsFor(float value);

// What the format of a tick label depends on.
struct LabelFormatInputs {
    int code = FormatCode::Automatic;
    std::string_view customFormat;  // the prefix text, for the custom code
    bool category = false;          // a category axis
    bool linear = true;             // numeric axis without logarithms
    bool horizontal = true;
    // The first and last tick value and the step; for logarithmic axes the
    // values the labels show and ten times the axis base.
    float first = 0.0F, last = 0.0F, step = 0.0F;
    int categoryCount = 0;
};

struct LabelFormat {
    FormatText format;  // unused for the custom code (formatNumber takes the prefix)
    bool integer = false;
};

// The format of number labels: category axes write integers unless their
// format has a conversion ending in f or G; automatic value labels get the
// decimals their first, last and step values need, reduced on linear axes to
// what the interval between ticks needs, or "%.2g" for very large or very
// small values.
LabelFormat chooseLabelFormat(const LabelFormatInputs &inputs);

// Whether a format text has a conversion ending in f or G.
bool hasFloatingConversion(std::string_view format);

// The labels of a list separated by "|", in list order (label 1 first),
// each cut to kMaxTextLabelLength characters. An empty list has no labels.
DocVector<std::string_view> splitTextLabels(std::string_view list);

}  // namespace qor::render
