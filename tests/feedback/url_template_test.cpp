// URL templates: every escape expanded with an object's identity, the
// characters a template may hold for each category of tags, and the room of
// an expanded URL.
#include "feedback/url_template.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "scratch_support.h"

namespace qor::feedback {
namespace {

namespace TC = core::TagCategory;

// Each word holds a value that no other word has, so an escape that took the wrong word would show
// in the expanded text.
ObjectIdentity sampleIdentity() {
    ObjectIdentity id;
    id.axis = 2;
    id.chart = 1;
    id.dataIndex = 3;
    id.dataSet = 12;
    id.dataValue = 12.5F;
    id.legendItem = 4;
    id.primitive = 5;
    id.pieSegment = 6;
    id.symbol = 7;
    id.tickMark = 8;
    id.tickValue = 1234567.0F;
    id.objectType = 13;
    id.textLine = 9;
    return id;
}

// Expands into a buffer of exactly the URL room. The count returned leaves out the closing zero,
// which is checked to stand right behind the text; a refusal becomes a marker text, so that each
// test can compare plain strings.
std::string expanded(std::string_view url, const ObjectIdentity &id = sampleIdentity()) {
    std::array<char, kExpandedUrlSize> out{};
    const std::size_t n = expandUrl(url, id, out);
    if (n == kDoesNotFit) return "(does not fit)";
    EXPECT_EQ(out[n], '\0');
    return std::string(out.data(), n);
}

struct ExpansionCase {
    const char *name;
    const char *url;
    const char *expanded;
};

// GoogleTest finds this by argument type and prints a failing case by its name rather than as raw
// bytes.
void PrintTo(const ExpansionCase &c, std::ostream *os) {
    *os << c.name;
}

// An escape is a percent sign and two lower-case letters; unknown letters, or a percent sign with
// too little behind it, stay as they are. A double percent is taken as a pair before the letters
// behind it are looked at, so "%%ch" gives "%ch" and not a chart number. Floats keep six
// significant digits: 1234567 becomes 1.23457e+06.
const ExpansionCase kExpansions[] = {
    {"Axis", "a%axb", "a2b"},
    {"Chart", "/%ch/", "/1/"},
    {"ObjectType", "%ty", "13"},
    {"DataIndex", "i=%di", "i=3"},
    {"DataSet", "s=%ds", "s=12"},
    {"DataValueAsG", "v=%dv", "v=12.5"},
    {"Legend", "%lg", "4"},
    {"Primitive", "%pr", "5"},
    {"PieSegment", "%ps", "6"},
    {"Symbol", "%sy", "7"},
    {"TickMark", "%tm", "8"},
    {"TickValueAsGWithExponent", "%tv", "1.23457e+06"},
    {"TextLine", "%tx", "9"},
    {"AllBetweenFixedText", "http://x/c%ch/s%ds/i%di?v=%dv", "http://x/c1/s12/i3?v=12.5"},
    {"DoublePercent", "100%%", "100%"},
    {"DoublePercentBeforeLetters", "%%ch", "%ch"},
    {"LonePercentAtTheEnd", "abc%", "abc%"},
    {"PercentWithOneCharacterLeft", "abc%c", "abc%c"},
    {"UnknownEscapeStays", "%zz%CH", "%zz%CH"},
    {"NothingToExpand", "http://qor.test/", "http://qor.test/"},
    {"Empty", "", ""},
};

class Expansion : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(Expansion, ReplacesEachEscape) {
    EXPECT_EQ(expanded(GetParam().url), GetParam().expanded);
}

INSTANTIATE_TEST_SUITE_P(Templates, Expansion, ::testing::ValuesIn(kExpansions), test::CaseName());

TEST(ExpansionValues, WordsWithoutAValueAndLimitsOfTheNumbers) {
    ObjectIdentity none;  // every word -1, the floats -1.0
    EXPECT_EQ(expanded("%ds/%di/%dv/%tv", none), "-1/-1/-1/-1");
    // INT32_MIN has the longest text of the 32-bit integers, 11 characters with its sign. The
    // float nearest to 0.1 is not exactly 0.1, but six significant digits round it back.
    ObjectIdentity extremes;
    extremes.dataSet = INT32_MIN;
    extremes.dataValue = 1.0e-30F;
    extremes.tickValue = 0.1F;
    EXPECT_EQ(expanded("%ds %dv %tv", extremes), "-2147483648 1e-30 0.1");
}

TEST(ExpansionRoom, HoldsFourHundredNinetyNineCharacters) {
    // One place of the buffer is kept for the closing zero, so 499 characters fit and 500 do not.
    const std::string fits(kExpandedUrlSize - 1, 'u');
    EXPECT_EQ(expanded(fits), fits);
    EXPECT_EQ(expanded(fits + "u"), "(does not fit)");
    // The room counts the expanded text, not the template.
    EXPECT_EQ(expanded(std::string(kExpandedUrlSize - 3, 'u') + "%ch"),
              std::string(kExpandedUrlSize - 3, 'u') + "1");
    // 489 fixed characters and the 11 of 1.23457e+06 make 500, one too many, although the template
    // itself has only 492.
    EXPECT_EQ(expanded(std::string(kExpandedUrlSize - 11, 'u') + "%tv"), "(does not fit)");
    // A template that does not fit leaves the empty text.
    std::array<char, kExpandedUrlSize> out{};
    // The buffer starts out as zeros; this mark shows that the failed call itself writes the empty
    // text.
    out[0] = 'x';
    EXPECT_EQ(expandUrl(fits + fits, sampleIdentity(), out), kDoesNotFit);
    EXPECT_EQ(out[0], '\0');
}

struct ValidityCase {
    const char *name;
    std::uint16_t category;
    const char *url;
    bool valid;
};

void PrintTo(const ValidityCase &c, std::ostream *os) {
    *os << c.name;
}

// A percent sign with fewer than two characters behind it is plain text here as in the expansion,
// but an unknown escape is refused although the expansion would leave it standing. Control
// characters and 0x7f are refused, while a byte above that passes.
const ValidityCase kValidity[] = {
    {"ChartAndTypeInEveryCategory", TC::Symbol, "%ch%ty", true},
    {"DataEscapesInDataItems", TC::DataItem, "%ds%di%dv", true},
    {"DataEscapesInDisplayedValues", TC::DisplayedValue, "%ds%di%dv", true},
    {"DataSetInAChartTag", TC::Chart, "%ds", false},
    {"AxisInAxisTitles", TC::AxisTitle, "%ax", true},
    {"AxisAndTicksInTickLabels", TC::TickLabel, "%ax%tm%tv", true},
    {"TickValueInAnAxisTitle", TC::AxisTitle, "%tv", false},
    {"LegendItem", TC::LegendItem, "%lg", true},
    {"SegmentInPieLabels", TC::PieLabel, "%ps", true},
    {"SegmentInSegments", TC::PieSegment, "%ps", true},
    {"PrimitiveInASymbolTag", TC::Symbol, "%pr", false},
    {"TextLine", TC::TextLine, "%tx", true},
    {"DataSpaceAllowsNoDataEscape", TC::DataSpace, "%di", false},
    {"EveryEscapeInAnAllTag", TC::All, "%ax%ch%ty%di%ds%dv%lg%pr%ps%sy%tm%tv%tx", true},
    {"UnknownEscapeEvenInAnAllTag", TC::All, "%zz", false},
    {"UpperCaseIsNoEscape", TC::All, "%CH", false},
    {"DefaultTagTakesDoublePercent", kDefaultTagCategory, "100%%", true},
    {"DefaultTagTakesNoChart", kDefaultTagCategory, "%ch", false},
    {"PercentAtTheEnd", TC::Chart, "a%", true},
    {"PercentAndOneCharacter", TC::Chart, "a%c", true},
    {"BlankQuotesAndBrackets", TC::Chart, "a b\"<c>'", true},
    {"CarriageReturn", TC::All, "a\rb", false},
    {"LineFeed", TC::Chart, "a\nrect b", false},
    {"Tab", TC::Chart, "a\tb", false},
    {"Delete", kDefaultTagCategory, "a\x7f", false},
    {"EightBitText", TC::Chart, "caf\xe9", true},
};

class Validity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(Validity, DependsOnTheCategory) {
    EXPECT_EQ(validUrlTemplate(GetParam().url, GetParam().category), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Templates, Validity, ::testing::ValuesIn(kValidity), test::CaseName());

}  // namespace
}  // namespace qor::feedback
