// The wording of tick labels: number formatting with prefix, suffix,
// currency and punctuation, the choice of a label's format text, and text
// label lists.
#include "render/tick_label_text.h"

#include <gtest/gtest.h>

#include <string>

namespace qor::render {
namespace {

std::string plain(const Text &t) {
    return std::string(t.begin(), t.end());
}

NumberStyle style(int code, int flags, std::string_view prefix = {}, std::string_view suffix = {},
                  Punctuation punctuation = {"$", CurrencyPosition::Before, ",", "."}) {
    NumberStyle s;
    s.code = code;
    s.flags = flags;
    s.prefix = prefix;
    s.suffix = suffix;
    s.punctuation = punctuation;
    return s;
}

constexpr int kCurrency = PunctuationFlag::ShowCurrency;
constexpr int kGroups = PunctuationFlag::GroupThousands;

TEST(TickLabelText, FormatsNumbersWithPunctuationCurrencyPrefixAndSuffix) {
    const Punctuation european{"$", CurrencyPosition::AfterWithBlank, ".", ","};
    const struct {
        float value;
        bool integer;
        const char *format;
        NumberStyle style;
        const char *expected;
    } cases[] = {
        {1234567.5F, false, "%.1f", style(1, kCurrency | kGroups, {}, {}, european),
         "1.234.567,5 $"},
        {42.0F, true, "%d", style(FormatCode::Automatic, 0, "n=", " units"), "n=42 units"},
        {12.5F, false, "%.2f", style(2, kCurrency), "$12.50"},
        {12.5F, false, "%.2f",
         style(2, kCurrency, {}, {}, {"EUR", CurrencyPosition::BeforeWithBlank, ",", "."}),
         "EUR 12.50"},
        {12.5F, false, "%.2f",
         style(2, kCurrency, {}, {}, {"$", CurrencyPosition::After, ",", "."}), "12.50$"},
        {12.5F, false, "%.2f", style(2, kGroups), "12.50"},  // currency not shown
        // Scaled codes divide before writing; grouping applies to what is written.
        {1234567.0F, false, "%.0f", style(-3, 0), "1235"},
        {1234567.0F, false, "%.0f", style(-3, kGroups), "1,235"},
        {999.5F, false, "%.1f", style(1, kGroups), "999.5"},
        {-1234567.0F, false, "%.0f", style(0, kGroups), "-1,234,567"},
        {123456.0F, false, "%.0f", style(0, kGroups), "123,456"},
        // A value that rounds up to one more digit is grouped as written.
        {999999.94F, false, "%.0f", style(0, kGroups), "1,000,000"},
        {1234.5F, false, "%.1f", style(1, kGroups, {}, {}, {"", 0, "", ""}), "1234.5"},
        // Integer labels are truncated toward zero.
        {-2.7F, true, "%d", style(FormatCode::Automatic, 0), "-2"},
    };
    for (const auto &c : cases) {
        const FormattedNumber f =
            formatNumber(c.value, c.integer, c.format, c.style, kDrawCapacity);
        EXPECT_EQ(plain(f.text), c.expected) << c.value << " " << c.format;
        EXPECT_FALSE(f.cut) << c.expected;
    }
}

TEST(TickLabelText, CustomFormatTextIsCheckedBeforeTheCLibrarySeesIt) {
    const struct {
        const char *format;
        float value;
        const char *expected;
    } cases[] = {
        {"%.2f%%", 0.5F, "0.50%kg"},  // the prefix is the format and is not written
        {"%d", 3.9F, "3kg"},          // an integer conversion gets an integer
        {"%x", 255.0F, "ffkg"},       // and an unsigned one an unsigned
        {"%+08.2e", 1500.0F, "+1.50e+03kg"},
        {"N/A", 7.0F, "N/Akg"},  // no conversion: the text as it is
        {"%s", 1.0F, "kg"},      // no text conversion
        {"%ld", 1.0F, "kg"},     // no length modifier
        {"%*d", 1.0F, "kg"},     // no width from an argument
        {"%1$d", 1.0F, "kg"},    // no positional argument
        {"%d %d", 1.0F, "kg"},   // one conversion only
        {"%n", 1.0F, "kg"},
        {"100%", 1.0F, "kg"},  // a conversion cut off at the end
    };
    for (const auto &c : cases) {
        const FormattedNumber f = formatNumber(
            c.value, false, "%.1f", style(FormatCode::Custom, 0, c.format, "kg"), kDrawCapacity);
        EXPECT_EQ(plain(f.text), c.expected) << c.format;
    }
}

TEST(TickLabelText, PiecesThatDoNotFitAreLeftOutAndReported) {
    // "abc" fits into 8; "abc12345" would need room for the terminating zero,
    // so the number is left out, and the short suffix still fits.
    const FormattedNumber f = formatNumber(12345.0F, true, "%d", style(0, 0, "abc", "x"), 8);
    EXPECT_EQ(plain(f.text), "abcx");
    EXPECT_TRUE(f.cut);
    const FormattedNumber fits = formatNumber(1234.0F, true, "%d", style(0, 0, "abc"), 8);
    EXPECT_EQ(plain(fits.text), "abc1234");
    EXPECT_FALSE(fits.cut);
}

TEST(TickLabelText, DecimalsAValueNeeds) {
    const struct {
        float value;
        int decimals;
    } cases[] = {{0.0F, 0}, {50.0F, 0}, {10.0F, 1}, {5.0F, 1},  {-5.0F, 1},
                 {1.0F, 2}, {0.5F, 2},  {0.05F, 3}, {3e-5F, 6}, {1e-6F, 7}};
    for (const auto &c : cases) EXPECT_EQ(decimalsFor(c.value), c.decimals) << c.value;
}

TEST(TickLabelText, LabelFormatFromTheCodeAndTheTickValues) {
    const auto inputs = [](int code, bool category, bool linear, float first, float last,
                           float step, std::string_view custom = {}) {
        LabelFormatInputs in;
        in.code = code;
        in.customFormat = custom;
        in.category = category;
        in.linear = linear;
        in.first = first;
        in.last = last;
        in.step = step;
        in.categoryCount = 3;
        return in;
    };
    constexpr int kAuto = FormatCode::Automatic;
    const struct {
        LabelFormatInputs in;
        const char *format;
        bool integer;
    } cases[] = {
        {inputs(kAuto, true, true, 0, 3, 1), "%d", true},
        {inputs(2, true, true, 0, 3, 1), "%.2f", false},
        {inputs(FormatCode::Custom, true, true, 0, 3, 1, "%5.1f"), "", false},
        {inputs(FormatCode::Custom, true, true, 0, 3, 1, "%G"), "", false},
        {inputs(FormatCode::Custom, true, true, 0, 3, 1, "%e"), "", true},
        {inputs(FormatCode::Custom, false, true, 0, 3, 1, "%d"), "", false},
        // 1 and 0.2 ask for two decimals; five intervals of 0.2 need one.
        {inputs(kAuto, false, true, 0, 1, 0.2F), "%.1f", false},
        {inputs(kAuto, false, true, -10, 50, 10), "%.0f", false},
        {inputs(kAuto, false, true, 0, 5e8F, 1e8F), "%.2g", false},
        {inputs(kAuto, false, true, 0, 1e-6F, 2e-7F), "%.2g", false},
        // Logarithmic axes keep the decimals of their values; 0.1 is not
        // above 0.1, so it takes three, as 0.1 exactly does.
        {inputs(kAuto, false, false, 0.1F, 1000, 0.1F), "%.3f", false},
        {inputs(-3, false, true, 0, 1, 0.2F), "%.0f", false},
        {inputs(4, false, true, 0, 1, 0.2F), "%.4f", false},
        {inputs(8, false, true, 0, 1, 0.2F), "%.1f", false},  // no such code: automatic
    };
    for (const auto &c : cases) {
        const LabelFormat f = chooseLabelFormat(c.in);
        EXPECT_EQ(f.format.view(), c.format) << c.in.code << " " << c.in.last;
        EXPECT_EQ(f.integer, c.integer) << c.in.code << " " << c.in.customFormat;
    }
}

TEST(TickLabelText, TextLabelListsSplitAtTheBarAndCutLongLabels) {
    const DocVector<std::string_view> months = splitTextLabels("Jan|Feb|Mar");
    ASSERT_EQ(months.size(), 3U);
    EXPECT_EQ(months[0], "Jan");
    EXPECT_EQ(months[2], "Mar");
    const DocVector<std::string_view> gap = splitTextLabels("a||b|");
    ASSERT_EQ(gap.size(), 4U);
    EXPECT_EQ(gap[1], "");
    EXPECT_EQ(gap[3], "");
    EXPECT_TRUE(splitTextLabels("").empty());
    const std::string list = std::string(100, 'x') + "|y";
    const DocVector<std::string_view> cut = splitTextLabels(list);
    ASSERT_EQ(cut.size(), 2U);
    EXPECT_EQ(cut[0].size(), kMaxTextLabelLength);
    EXPECT_EQ(cut[1], "y");
}

}  // namespace
}  // namespace qor::render
