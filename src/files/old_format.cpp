/*
 * Splits a printf-like format text into prefix, currency sign, number of decimals and suffix, and
 * stores each in its own field of the same chart object. convertOldFormat does the parsing, and a
 * FormatTarget tells it which fields to write. The two functions for tick marks and pie attributes
 * pick the text, convert a copy and empty the old field last, so a second call finds nothing to
 * do.
 */
#include "files/old_format.h"

#include <string>

#include "core/counted_text.h"
#include "core/kinds.h"
#include "core/memory.h"

namespace qor::files {

namespace TM = core::TickMarkField;
namespace PI = core::PieAttributesField;

const FormatTarget kTickLabelFormat = {
    TM::Prefix, TM::Currency, TM::CurrencyPosition, TM::NumericFormat, TM::PunctuationFlags,
    TM::Suffix, true};
const FormatTarget kPieQuantityFormat = {PI::QuantityPrefix,
                                         PI::Currency,
                                         PI::CurrencyPosition,
                                         PI::QuantityFormat,
                                         PI::QuantityPunctuation,
                                         PI::QuantitySuffix,
                                         true};
// The zeros are no usable field numbers; takesCurrency being false keeps convertOldFormat from
// writing to them.
const FormatTarget kPiePercentFormat = {PI::PercentPrefix, 0,    0, PI::PercentFormat, 0,
                                        PI::PercentSuffix, false};

namespace {

using Text = std::basic_string<char, std::char_traits<char>, core::DocumentAllocator<char>>;

constexpr int kLabelTypeFormatted = 1;
constexpr int kCurrencyBefore = 0;
constexpr int kCurrencyBeforeWithBlank = 2;
constexpr int kCurrencyFormatValue = 1;
// A digit above this after the point is not read as a number of decimals and stays in the suffix.
constexpr char kHighestFormatDigit = '7';
constexpr std::string_view kPieFormatSplit = "%|";

// Turns each "%%" into "%" from left to right, so "%%%" gives "%%"; a lone "%" is kept.
Text unescapePercent(std::string_view text) {
    Text out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return out;
}

void storeText(core::ChartObject &object, int field, const Text &text) {
    core::txtAssign(object.text(field), text.data(), text.size());
}

}  // namespace

// Pieces that are absent leave their fields untouched. For example, "$ %.2f k" stores "$",
// position 2 for the blank after it, format number 2 and the suffix " k".
void convertOldFormat(std::string_view text, core::ChartObject &object,
                      const FormatTarget &target) {
    // The prefix runs to the first "$", the first "%" that is no "%%", or the end.
    Text prefix;
    std::size_t i = 0;
    bool dollar = false;
    while (i < text.size()) {
        if (text[i] == '$') {
            dollar = true;
            break;
        }
        if (text[i] == '%') {
            if (i + 1 < text.size() && text[i + 1] == '%') {
                prefix.push_back('%');
                i += 2;
                continue;
            }
            break;
        }
        prefix.push_back(text[i++]);
    }
    if (!prefix.empty()) storeText(object, target.prefix, prefix);

    if (dollar && target.takesCurrency) {
        core::txtAssign(object.text(target.currency), "$");
        object.integer(target.formatValue) = kCurrencyFormatValue;
        ++i;
        object.integer(target.currencyPosition) =
            i < text.size() && text[i] == ' ' ? kCurrencyBeforeWithBlank : kCurrencyBefore;
        while (i < text.size() && text[i] == ' ') ++i;
    }

    // Searched from i, so a point within the prefix, as in "ca. %.1f", is not taken for the one in
    // the conversion. Without a point, the number format and suffix stay as they are.
    std::size_t point = text.find('.', i);
    if (point == std::string_view::npos) return;
    std::size_t suffixStart = point + 1;
    if (suffixStart < text.size() && text[suffixStart] >= '0' &&
        text[suffixStart] <= kHighestFormatDigit) {
        const std::size_t digit = suffixStart;
        // Only "f" keeps the digit: "%.2f" gives 2, "%.2g" gives 0.
        const bool fixed = digit + 1 < text.size() && text[digit + 1] == 'f';
        object.integer(target.formatNumber) = fixed ? text[digit] - '0' : 0;
        // Skips the digit and the conversion letter. If the text ends at the digit, the start must
        // not pass the end, or substr would throw.
        suffixStart = digit + 1 < text.size() ? digit + 2 : digit + 1;
    }
    Text suffix = unescapePercent(text.substr(suffixStart));
    if (!suffix.empty()) storeText(object, target.suffix, suffix);
}

void convertOldTickMark(core::ChartObject &tickMark) {
    const char *format = tickMark.text(TM::LabelTexts);
    if (tickMark.integer(TM::LabelType) != kLabelTypeFormatted || format == nullptr ||
        *format == '\0')
        return;
    // A copy, since the conversion writes to other text fields of the object that owns this text.
    Text copy(format);
    convertOldFormat(copy, tickMark, kTickLabelFormat);
    core::txtAssign(tickMark.text(TM::LabelTexts), "", 0);
}

void convertOldPieAttributes(core::ChartObject &pie) {
    const char *format = pie.text(PI::OldLabelText);
    if (format == nullptr || *format == '\0') return;
    Text copy(format);
    std::string_view whole(copy.data(), copy.size());
    // "%.1f%|%.0f%%" splits into "%.1f" for the quantity and "%.0f%%" for the percentage, whose
    // suffix becomes "%". Without the split mark, the whole text is the quantity format.
    std::size_t split = whole.find(kPieFormatSplit);
    convertOldFormat(whole.substr(0, split), pie, kPieQuantityFormat);
    if (split != std::string_view::npos) {
        std::string_view percent = whole.substr(split + kPieFormatSplit.size());
        if (!percent.empty()) convertOldFormat(percent, pie, kPiePercentFormat);
    }
    core::txtAssign(pie.text(PI::OldLabelText), "", 0);
}

}  // namespace qor::files
