/*
 * Pins down how numbers are read from and written to text. Fixed tables of inputs cover parsing,
 * shortest-form formatting and truncation, including empty, malformed and out-of-range input. A
 * round trip over pseudo-random bit patterns then ties formatting and parsing together: what one
 * writes, the other must read back bit for bit.
 */
#include "files/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

using namespace qor::files;

// Leading blanks and one sign are accepted, and reading stops at the first character that is no
// digit, so "3.9" gives 3. Without digits the result is 0; beyond the 32-bit range it stays at the
// nearer limit.
TEST(NumberText, ParsesIntegersLikeTheirLine) {
    struct Case {
        const char *text;
        std::int32_t value;
    } cases[] = {
        {"42", 42},
        {"  -17", -17},
        {"\t+8x", 8},
        {"", 0},
        {"abc", 0},
        {"3.9", 3},
        {"-", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {"999999999999999999999999", INT_MAX},
    };
    for (const Case &c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << c.text;
}

// A comma ends the number, so "1,5" gives 1. The words inf and nan count as no number, and 1e400
// gives FLT_MAX instead of infinity.
TEST(NumberText, ParsesRealsWithoutTheLocale) {
    struct Case {
        const char *text;
        float value;
    } cases[] = {
        {"1.5", 1.5f}, {" -0.25", -0.25f}, {"+3e2", 300.0f},     {".5", 0.5f},     {"7.", 7.0f},
        {"1,5", 1.0f}, {"x1", 0.0f},       {"", 0.0f},           {"inf", 0.0f},    {"nan", 0.0f},
        {"-.", 0.0f},  {"1e400", FLT_MAX}, {"-1e400", -FLT_MAX}, {"1e-400", 0.0f}, {"12abc", 12.0f},
    };
    for (const Case &c : cases) EXPECT_EQ(parseReal(c.text), c.value) << c.text;
    std::size_t used = 0;
    // The count includes the leading blanks: two blanks and the six characters of "-2.5e1" make 8.
    parseReal("  -2.5e1 rest", &used);
    EXPECT_EQ(used, 8u);
    parseReal("none", &used);
    EXPECT_EQ(used, 0u);
}

TEST(NumberText, EveryFiniteFloatReadsBackExactly) {
    std::mt19937 random(7);
    char text[kNumberTextSize + 1];
    for (int i = 0; i < 200000; ++i) {
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        int length = formatReal(value, text);
        ASSERT_LT(length, kNumberTextSize);
        float back = parseReal(std::string_view(text, static_cast<std::size_t>(length)));
        // Comparing bits tells -0 from 0, which == would not.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value))
            << std::string(text, static_cast<std::size_t>(length));
    }
}

TEST(NumberText, FormatsRealsInTheirShortestForm) {
    struct Case {
        float value;
        const char *text;
    } cases[] = {{4.0f, "4"},   {1.5f, "1.5"},           {-0.25f, "-0.25"},        {1e10f, "1e+10"},
                 {0.1f, "0.1"}, {1234567.0f, "1234567"}, {16777215.0f, "16777215"}};
    char text[kNumberTextSize];
    for (const Case &c : cases) {
        int length = formatReal(c.value, text);
        EXPECT_EQ(std::string(text, static_cast<std::size_t>(length)), c.text);
    }
}

// 3e9 lies above INT_MAX, where a plain cast to int would be undefined; the result stops at the
// limit, and NaN gives 0.
TEST(NumberText, TruncatesTowardZeroWithinTheIntegerRange) {
    EXPECT_EQ(truncateToInteger(2.9f), 2);
    EXPECT_EQ(truncateToInteger(-2.9f), -2);
    EXPECT_EQ(truncateToInteger(3e9f), INT_MAX);
    EXPECT_EQ(truncateToInteger(-3e9f), INT_MIN);
    EXPECT_EQ(truncateToInteger(NAN), 0);
}

}  // namespace
