// Evaluating and formatting capabilities: operators, functions, errors, NUL
// bytes, upper-case hexadecimal and conversions the formatter refuses.
#include "device/capability_interpreter.h"

#include <string>
#include <vector>

#include "device/capability_formatter.h"
#include "device/configuration_table.h"
#include "device/device_dispatcher.h"
#include "device/drawing_state.h"
#include "device/output_channel.h"
#include "device_test_support.h"

namespace qor::test {
namespace {

namespace DeviceError = device::DeviceError;
namespace StrCap = device::StrCap;

constexpr const char *kOutput = "interpreted.out";

// Sends pb of an entry holding extra fields and the pb value to a file and
// returns the bytes written.
std::string interpret(const std::string &value, std::vector<ArgEntry> arguments,
                      const std::string &fields = "") {
    loadFields(fields + ":pb=" + value + ":");
    device::clearDeviceError();
    EXPECT_EQ(device::outputChannel().open(kOutput), 0);
    device::send(StrCap::pb, arguments);
    device::outputChannel().close();
    return readFile(kOutput);
}

std::vector<ArgEntry> integers(std::initializer_list<std::int32_t> values) {
    std::vector<ArgEntry> list;
    for (std::int32_t v : values) list.push_back(device::integerArgument(v));
    return list;
}

// One value of pb with the arguments it is sent with, and the bytes and the device error expected
// from it. An error of 0 means that none was recorded.
struct EvaluationCase {
    const char *value;
    std::vector<ArgEntry> arguments;
    std::string output;
    int error;
    friend void PrintTo(const EvaluationCase &c, std::ostream *os) { *os << c.value; }
};

// The letters from a on count all arguments: with "url" and 4, b is the 4. The letter w is the
// first string wherever it stands, and x the second, empty if absent. Division truncates towards
// zero, so -7 / 2 is -3 with remainder -1. Addition wraps around at 32 bits. Dividing by zero
// gives 0 and records an error, whereas a missing operand counts as 0 without one. delay(3) adds 0
// to the result.
const EvaluationCase kEvaluationCases[] = {
    {"\"%d\",a+b", integers({7, 3}), "10", 0},
    {"\"%d\",a-b", integers({7, 3}), "4", 0},
    {"\"%d\",a*b", integers({7, 3}), "21", 0},
    {"\"%d %d\",a/b,a%b", integers({-7, 2}), "-3 -1", 0},
    {"\"%d %d\",a&b,a|b", integers({6, 3}), "2 7", 0},
    {"\"%d\",a+b*c-d", integers({1, 2, 3, 4}), "3", 0},
    {"\"%d\",(a+b)*c", integers({1, 2, 3}), "9", 0},
    {"\"%d\",2147483647+1", {}, "-2147483648", 0},
    {"\"[%d]\",a/0", integers({5}), "[0]", DeviceError::DivisionByZero},
    {"\"[%d]\",a%b", integers({5, 0}), "[0]", DeviceError::DivisionByZero},
    {"\"%d\",w+1", {device::stringArgument("text")}, "0", DeviceError::Expression},
    {"\"%s=%d\",w,b", {device::stringArgument("url"), device::integerArgument(4)}, "url=4", 0},
    {"\"%d.%s\",a,w", {device::integerArgument(9), device::stringArgument("s")}, "9.s", 0},
    {"\"%d\",delay(3)+a", integers({5}), "5", 0},
    {"\"<%s>\",x", {}, "<>", 0},
    {"\"%d\",a+", integers({5}), "5", 0},
    {"\"%d\",+", {}, "0", 0},
};

class Evaluation : public ::testing::TestWithParam<EvaluationCase> {};

TEST_P(Evaluation, FormatsTheResults) {
    const EvaluationCase &c = GetParam();
    EXPECT_EQ(interpret(c.value, c.arguments), c.output);
    EXPECT_EQ(device::deviceError(), c.error);
}

INSTANTIATE_TEST_SUITE_P(Cases, Evaluation, ::testing::ValuesIn(kEvaluationCases));

TEST(Evaluation, AttributeTextAttributeAndConfigurationTables) {
    device::resetDrawingState();
    device::drawingState().attributes[13] = 200;
    device::drawingState().attributes[1] = 7;
    device::drawingState().textAttributes[7] = 12;
    device::setConfigurationInteger(device::ConfigItem::ImageType, 4);
    device::setConfigurationText(device::ConfigItem::DeviceName, "dev");
    // The indices go straight into the tables set up above: 3 and 1 of config are the image type
    // and the device name.
    EXPECT_EQ(interpret("\"%d %d %d %d %s\",attr(13),attr(1),tattr(7),config(3),config(1)", {}),
              "200 7 12 4 dev");
    EXPECT_EQ(device::deviceError(), 0);

    // The indices lie just outside the tables at either end. Each one gives 0 and IndexRange.
    for (const char *bad : {"attr(0)", "attr(19)", "tattr(9)", "config(16)", "config(0)"}) {
        EXPECT_EQ(interpret(std::string("\"%d\",") + bad, {}), "0") << bad;
        EXPECT_EQ(device::deviceError(), DeviceError::IndexRange) << bad;
    }
}

TEST(Evaluation, StackOverflowEmptiesTheStack) {
    // One push more than the stack holds, followed by an addition and the 0 that ends the program.
    std::vector<std::uint8_t> program(device::kEvaluationStackSize + 1, 'a');
    program.push_back('+');
    program.push_back(0);
    device::EvaluationResults results;
    device::clearDeviceError();
    device::evaluateProgram(program.data(), integers({3}), results);
    EXPECT_EQ(device::deviceError(), DeviceError::StackOverflow);
    ASSERT_EQ(results.count, 1u);
    // Had the overflow kept the earlier values, the addition would give 3 + 3 = 6.
    EXPECT_EQ(results.entries[0].value, 0);  // + on the emptied stack
}

TEST(Evaluation, MoreThanTwentyResults) {
    std::string format = "\"";
    std::string expressions;
    for (int i = 0; i < 25; ++i) {
        format += "%d";
        expressions += i == 0 ? "1" : ",1";
    }
    // Twenty results are kept. The last five conversions find no value, write nothing and cause
    // the error.
    EXPECT_EQ(interpret(format + "\"," + expressions, {}), std::string(20, '1'));
    EXPECT_EQ(device::deviceError(), DeviceError::Expression);
}

TEST(Formatting, NulBytesFromTheFormatAndFromCharacterZero) {
    // The expected bytes are 0xFF from the escape, 0 from %c, 0 from the second escape, x, and 254
    // as 0xFE. The length of 5 is given because the string would otherwise end at its first NUL.
    EXPECT_EQ(interpret("\"\\377%c\\000x%c\",a,b", integers({0, 254})),
              std::string("\xff\0\0x\xfe", 5));
    EXPECT_EQ(device::deviceError(), 0);
    EXPECT_EQ(
        interpret("\"%s%c\",w,a", {device::stringArgument("\xff\xfe"), device::integerArgument(0)}),
        std::string("\xff\xfe\0", 3));
}

TEST(Formatting, UpperCaseHexadecimal) {
    // The uh field changes the literal text too: "face" becomes "FACE", not just the digits of
    // 255.
    EXPECT_EQ(interpret("\"%x face %d\",a,b", integers({255, 10}), ":uh#1:"), "FF FACE 10");
    EXPECT_EQ(interpret("\"%x face\",a", integers({255})), "ff face");
}

TEST(Formatting, FlagsWidthAndPrecision) {
    // a is 42, which is 052 in octal, and b is 255, or ff. The last conversion gives FF without
    // the uh field, by its own upper-case letter.
    EXPECT_EQ(interpret("\"[%5d|%-4d|%04x|%+d|%.3d|%#o|%3s|%.2s|%X]\",a,a,b,a,a,a,w,w,b",
                        {device::integerArgument(42), device::integerArgument(255),
                         device::stringArgument("abc")}),
              "[   42|42  |00ff|+42|042|052|abc|ab|FF]");
}

struct RefusedCase {
    const char *value;
    std::string output;
    friend void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.value; }
};

// Most refused conversions are dropped and the text after them goes on, which leaves "[]". After
// %n the output stays at "[". Types have to match, so %s refuses an integer and %d a string. In
// "[%d%d]" the first conversion is written and the second has no value left.
const RefusedCase kRefusedCases[] = {
    {"\"[%n]%d\",a", "["},   {"\"[%*d]\",a,b", "[]"},   {"\"[%ld]\",a", "[]"},
    {"\"[%1$d]\",a", "[]"},  {"\"[%s]\",a", "[]"},      {"\"[%d]\",w", "[]"},
    {"\"[%d%d]\",a", "[1]"}, {"\"[%5.3.2d]\",a", "[]"},
};

class RefusedConversion : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedConversion, ProducesNothingAndRecords108) {
    const RefusedCase &c = GetParam();
    EXPECT_EQ(interpret(c.value, {device::integerArgument(1), device::integerArgument(2),
                                  device::stringArgument("s")}),
              c.output);
    EXPECT_EQ(device::deviceError(), DeviceError::Expression);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedConversion, ::testing::ValuesIn(kRefusedCases));

TEST(Formatting, OutputStaysWithinItsBuffer) {
    // The first width alone is far beyond the buffer, so the output has to be cut rather than
    // written in full.
    std::string out = interpret("\"%999999999d%200s%200s\",a,w,w",
                                {device::integerArgument(1), device::stringArgument("s")});
    EXPECT_EQ(out.size(), device::kFormatBufferSize - 1);
    std::string forty = "\"";
    for (int i = 0; i < 40; ++i) forty += "%d";
    // Forty conversions share a single result, so the first writes it and the others write
    // nothing.
    EXPECT_EQ(interpret(forty + "\",a", integers({1})), "1");
    // A conversion cut off by the end of the format, here % and then %5, is dropped and the text
    // before it kept.
    EXPECT_EQ(interpret("\"ab%\",a", integers({1})), "ab");
    EXPECT_EQ(interpret("\"ab%5\",a", integers({1})), "ab");
}

TEST(Dispatcher, PlainValuesAreWrittenUpToTheirFirstNul) {
    // Without the quotes the value is no format: the escape still becomes a NUL, which ends the
    // output, while %d in the next line is written as it stands and the argument is not used.
    EXPECT_EQ(interpret("ab\\000cd", integers({1})), "ab");
    EXPECT_EQ(interpret("%d", integers({1})), "%d");
    EXPECT_EQ(interpret("", integers({1})), "");
}

}  // namespace
}  // namespace qor::test
