// Applying the fields of an entry: first occurrence, '@' cancelling, value
// decoding, expression programs, list capabilities and derived settings.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "device/capability_codes.h"
#include "device/expression_program.h"
#include "device_test_support.h"

namespace qor::test {
namespace {

using device::NumCap::Code;
namespace NumCap = device::NumCap;
namespace StrCap = device::StrCap;

// An absent value becomes a marker text of its own, so that a value given as empty, which yields
// "", compares differently.
std::string bytesOf(const device::StringCapability &value) {
    return value.present() ? std::string(value.text()) : std::string("<absent>");
}

// The program as space-separated tokens, literals as their numbers.
std::string programOf(const device::StringCapability &value) {
    if (value.program == nullptr) return "<none>";
    std::string text;
    // The loop header has no step because tokens differ in length: both branches must move p past
    // what they read.
    for (const std::uint8_t *p = value.program; *p != device::Token::End;) {
        if (!text.empty()) text += ' ';
        if (*p == device::Token::Literal) {
            ++p;
            // The value lies at an aligned address, and the gap before it is filled with further
            // Literal bytes. If the alignment were 4, a marker at address 5 would be followed by
            // filler at 6 and 7 and the value at 8. The gap depends on the real address, so the
            // program must be walked in place, not in a copy.
            while (reinterpret_cast<std::uintptr_t>(p) % device::Token::kLiteralAlignment != 0) {
                EXPECT_EQ(*p, device::Token::Literal);
                ++p;
            }
            std::int32_t v;
            std::memcpy(&v, p, sizeof v);
            text += std::to_string(v);
            p += device::Token::kLiteralValueBytes;
        } else {
            text += static_cast<char>(*p++);
        }
    }
    return text;
}

// Strict less-than between neighbours shows order and uniqueness at once. The last loop shows that
// the string lookup finds its own codes, so the -1 for the numeric codes proves the tables
// disjoint.
TEST(CapabilityCodes, TablesAreSortedUniqueAndDisjoint) {
    // Both characters form one number, taken as unsigned so that the order is by byte value. "CT"
    // gives 67 * 256 + 84 = 17236 and "co" 99 * 256 + 111 = 25455: capitals sort before small
    // letters.
    auto key = [](const char *c) {
        return static_cast<unsigned char>(c[0]) * 256 + static_cast<unsigned char>(c[1]);
    };
    for (int i = 1; i < device::kNumericCount; ++i)
        EXPECT_LT(key(device::kNumericCodes[i - 1]), key(device::kNumericCodes[i]));
    for (int i = 1; i < device::kStringCount; ++i)
        EXPECT_LT(key(device::kStringCodes[i - 1]), key(device::kStringCodes[i]));
    for (int i = 0; i < device::kNumericCount; ++i) {
        const char *c = device::kNumericCodes[i];
        EXPECT_EQ(device::findNumericCode(c[0], c[1]), i) << c;
        EXPECT_EQ(device::findStringCode(c[0], c[1]), -1) << c;
    }
    for (int i = 0; i < device::kStringCount; ++i) {
        const char *c = device::kStringCodes[i];
        EXPECT_EQ(device::findStringCode(c[0], c[1]), i) << c;
    }
}

TEST(CapabilityCodes, EveryCodeHasTwoCharactersAndAMeaning) {
    for (int i = 0; i < device::kNumericCount; ++i) {
        EXPECT_EQ(std::strlen(device::kNumericCodes[i]), 2u) << i;
        EXPECT_FALSE(device::kNumericMeanings[i].empty()) << device::kNumericCodes[i];
    }
    for (int i = 0; i < device::kStringCount; ++i) {
        EXPECT_EQ(std::strlen(device::kStringCodes[i]), 2u) << i;
        EXPECT_FALSE(device::kStringMeanings[i].empty()) << device::kStringCodes[i];
    }
    EXPECT_STREQ(device::kNumericCodes[NumCap::or_], "or");
    EXPECT_EQ(device::findNumericCode('o', 'r'), NumCap::or_);
}

TEST(CapabilityLoader, DefaultsOfAnEmptyEntry) {
    device::CapabilitySet &set = loadFields("");
    EXPECT_EQ(set.number(NumCap::co), 8);
    EXPECT_EQ(set.number(NumCap::mp), 100);
    EXPECT_EQ(set.number(NumCap::jf), 2);
    EXPECT_EQ(set.number(NumCap::IT), -1);
    EXPECT_EQ(set.number(NumCap::pl), 1);
    EXPECT_EQ(set.number(NumCap::rv), 0);  // -1 replaced by rd
    EXPECT_EQ(set.number(NumCap::PX), 0);
    EXPECT_EQ(set.pixelAspect, 1.0);
    const std::int32_t map[] = {7, 1, 2, 3, 4, 5, 6, 7, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(set.colourMap[i], map[i]) << i;
    EXPECT_EQ(set.markers[3], 'o');
    EXPECT_EQ(set.background[0], -1);
    EXPECT_EQ(bytesOf(set.string(StrCap::wh)), "Plotwise");
    EXPECT_FALSE(set.string(StrCap::pb).present());
}

TEST(CapabilityLoader, FirstOccurrenceWinsAndAtCancels) {
    // co is cancelled by its first field, so the later 16 is passed over and the default 8 stays.
    // The unknown code zz and the closing co without a value change nothing and raise no error.
    device::CapabilitySet &set = loadFields(":co#@:co#16:mp#7:mp#9:pb=one:pb=two:zz#5:co:");
    EXPECT_EQ(set.number(NumCap::co), 8);
    EXPECT_EQ(set.number(NumCap::mp), 7);
    EXPECT_EQ(bytesOf(set.string(StrCap::pb)), "one");
    EXPECT_EQ(device::deviceError(), 0);
}

TEST(CapabilityLoader, NumbersReadAsDecimals) {
    // A blank and a sign may lead, and reading stops at the first other character, so " -12x"
    // gives -12. Numbers beyond 32 bits stop at the nearest limit, and an empty number, as for rc,
    // reads as 0.
    device::CapabilitySet &set = loadFields(":co# -12x:mp#99999999999:rd#-99999999999:bc#+5:rc#:");
    EXPECT_EQ(set.number(NumCap::co), -12);
    EXPECT_EQ(set.number(NumCap::mp), INT32_MAX);
    EXPECT_EQ(set.number(NumCap::rd), INT32_MIN);
    EXPECT_EQ(set.number(NumCap::bc), 5);
    EXPECT_EQ(set.number(NumCap::rc), 0);
}

// The expected bytes are a std::string because some hold a zero byte, at which a plain C string
// would end.
struct DecodeCase {
    const char *name;
    const char *field;
    std::string bytes;
    friend void PrintTo(const DecodeCase &c, std::ostream *os) { *os << c.name; }
};

// A caret gives the next character less 64: "[" is 91 and yields 27, "?" is 63 and yields -1, the
// byte 0xff. Octal takes three digits, 9 included: 9 * 64 + 9 * 8 + 9 = 657, whose low byte is
// 0x91. With fewer digits the backslash is dropped and the rest is text. An escaped percent sign
// is doubled inside quotes, as a printf format needs it, and stays single outside.
const DecodeCase kDecodeCases[] = {
    {"CaretControl", "^[[H", "\x1b[H"},
    {"OctalEscape", "\\033", "\x1b"},
    {"EscapedColon", "a\\:b", "a:b"},
    {"LetterEscapes", "\\E\\n\\r\\t\\f\\b", "\x1b\n\r\t\f\b"},
    {"UnknownEscapeAndBackslash", "\\q\\\\", "q\\"},
    {"OctalKeepsItsLowByte", "\\999", "\x91"},
    {"ShortOctalIsText", "\\07x", "07x"},
    {"CaretDeleteAndNul", "^?^@", std::string("\xff\x00", 2)},
    {"EscapedPercent", "100\\%", "100%"},
    {"QuotedEscapedPercent", "\"100\\%\"", "100%%"},
    {"QuotedColon", "\"a:b\"", "a:b"},
    {"QuotedQuotes", "\"say \\\"hi\\\"\"", "say \"hi\""},
    {"UnclosedQuote", "\"open", "open"},
    {"OctalZero", "\\000z", std::string("\0z", 2)},
    {"EmptyValue", "", ""},
};

class ValueDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ValueDecoding, DecodesEscapes) {
    const DecodeCase &c = GetParam();
    // An unclosed quote has to end at the colon for mp to be found, while a colon between two
    // quotes belongs to the value.
    device::CapabilitySet &set = loadFields(std::string(":pb=") + c.field + ":mp#3:");
    EXPECT_EQ(bytesOf(set.string(StrCap::pb)), c.bytes);
    EXPECT_EQ(set.number(NumCap::mp), 3) << "the field after the value is read";
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueDecoding, ::testing::ValuesIn(kDecodeCases), CaseName());

struct ProgramCase {
    const char *expressions;
    const char *program;
    bool error;
    friend void PrintTo(const ProgramCase &c, std::ostream *os) { *os << c.expressions; }
};

// Operators of one level group from the left, and | and & share a level, so a|b&c means (a|b)&c. A
// function becomes a letter after its argument. A number too large for 32 bits becomes 2147483647.
// After an error the translation carries on, so "a$b" still yields both operands.
const ProgramCase kProgramCases[] = {
    {"a+2*b", "a 2 b * +", false},
    {"(a+2)*b", "a 2 + b *", false},
    {"a-b-c", "a b - c -", false},
    {"a|b&c", "a b | c &", false},
    {"a+b*c%d", "a b c * d % +", false},
    {"attr(13),b", "13 A , b", false},
    {"config(1)+1, tattr(7), delay(5)", "1 C 1 + , 7 T , 5 D", false},
    {"w , x,y,z", "w , x , y , z", false},
    {" 2147483648", "2147483647", false},
    {"a$b", "a b", true},
    {"a)", "a", true},
    {"(a", "a", true},
    {"atx", "x", true},
};

class ExpressionTranslation : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ExpressionTranslation, GivesThePostfixProgram) {
    const ProgramCase &c = GetParam();
    // The program of ps follows the one under test, so it shows that operators left over from a
    // broken expression do not leak into the next, and that a good program does not clear the
    // error.
    device::CapabilitySet &set =
        loadFields(std::string(":pb=\"%d\",") + c.expressions + ":ps=\"x\",12:mp#3:");
    EXPECT_EQ(programOf(set.string(StrCap::pb)), c.program);
    EXPECT_EQ(device::deviceError() != 0, c.error);
    EXPECT_EQ(programOf(set.string(StrCap::ps)), "12");
    EXPECT_EQ(set.number(NumCap::mp), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExpressionTranslation, ::testing::ValuesIn(kProgramCases));

TEST(CapabilityLoader, OperatorStackOverflowIsAnError) {
    device::CapabilitySet &set = loadFields(":pb=\"%d\"," + std::string(100, '(') + "a:");
    EXPECT_EQ(device::deviceError(), device::DeviceError::Expression);
    EXPECT_EQ(programOf(set.string(StrCap::pb)), "a");
}

TEST(CapabilityLoader, PoolOverflowLeavesLaterValuesAbsent) {
    std::string entry;
    // Seven values of 250 bytes make 1750, more than the pool holds, while each stays below the
    // cut at 255 bytes, so that the pool's limit is the one met.
    for (const char *code : {"pb", "ps", "pe", "gb", "gs", "ge", "ms"})
        entry += std::string(":") + code + "=" + std::string(250, 'x');
    device::CapabilitySet &set = loadFields(entry + ":mp#3:");
    EXPECT_EQ(device::deviceError(), device::DeviceError::Expression);
    EXPECT_EQ(set.string(StrCap::pb).length(), 250u);
    EXPECT_FALSE(set.string(StrCap::ms).present());
    EXPECT_LE(set.poolUsed, device::kPoolSize);
    EXPECT_EQ(set.number(NumCap::mp), 3);
}

TEST(CapabilityLoader, ValuesLongerThan255BytesAreCut) {
    device::CapabilitySet &set = loadFields(":pb=" + std::string(300, 'y') + ":");
    EXPECT_EQ(set.string(StrCap::pb).length(), 255u);
}

TEST(CapabilityLoader, ListCapabilities) {
    // An empty position keeps its default, so cm=/5//9 changes entries 1 and 3 and leaves 7 and 2
    // in entries 0 and 2. The 30 slashes put the 4 at index 30, past the end of xp, where it is
    // dropped.
    device::CapabilitySet &set =
        loadFields(":cm=/5//9:hx=1/2/3:bk=3/10/20/30/99:ma=65/:xp=" + std::string(30, '/') + "4:");
    EXPECT_EQ(set.colourMap[0], 7);
    EXPECT_EQ(set.colourMap[1], 5);
    EXPECT_EQ(set.colourMap[2], 2);
    EXPECT_EQ(set.colourMap[3], 9);
    EXPECT_EQ(set.characterWidths[2], 3);
    const std::int32_t background[] = {3, 10, 20, 30};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(set.background[i], background[i]);
    EXPECT_EQ(set.markers[0], 65);
    EXPECT_EQ(set.markers[1], '+');
    for (int v : set.xp) EXPECT_EQ(v, 0);
}

TEST(CapabilityLoader, DerivedSettings) {
    // m1 and l0 stand in for the later numbers that the entry does not give, so m4 keeps its own
    // text. Likewise ld, rd and bd supply lv, rv and bv, while tv, given as 70, does not take the
    // 80 of td. With dl#1 CT is turned off, and image type 5 is stored as 2 plus a flag.
    device::CapabilitySet &set = loadFields(
        ":dl#1:CT#1:m1=M:m4=four:l0=L:dz#4:sx#5:sy#5:lx#5:ly#5:ld#3:rd#90:bd#4:td#80:tv#70:"
        "IT#5:ra=0.75:");
    EXPECT_EQ(set.number(NumCap::CT), 0);
    EXPECT_EQ(bytesOf(set.string(StrCap::m2)), "M");
    EXPECT_EQ(bytesOf(set.string(StrCap::m4)), "four");
    EXPECT_EQ(bytesOf(set.string(StrCap::m9)), "M");
    EXPECT_EQ(bytesOf(set.string(StrCap::l7)), "L");
    for (Code c : {NumCap::sx, NumCap::sy, NumCap::lx, NumCap::ly}) EXPECT_EQ(set.number(c), 0);
    EXPECT_EQ(set.number(NumCap::lv), 3);
    EXPECT_EQ(set.number(NumCap::rv), 90);
    EXPECT_EQ(set.number(NumCap::bv), 4);
    EXPECT_EQ(set.number(NumCap::tv), 70);
    EXPECT_EQ(set.number(NumCap::IT), 2);
    EXPECT_TRUE(set.imageType5);
    EXPECT_DOUBLE_EQ(set.pixelAspect, 0.75);
}

// The pixel aspect is a real number; a text that reads as none (letters,
// infinity, not-a-number, out of range) gives 0, which the kernel ignores.
TEST(CapabilityLoader, PixelAspectReadsOnlyFiniteNumbers) {
    const std::pair<const char *, double> cases[] = {
        {"+1.5", 1.5}, {" 2,5", 2.0},      {"abc", 0.0},   {"nan", 0.0},
        {"inf", 0.0},  {"-infinity", 0.0}, {"1e400", 0.0},
    };
    for (const auto &[text, aspect] : cases) {
        device::CapabilitySet &set = loadFields(std::string(":ra=") + text + ":");
        EXPECT_DOUBLE_EQ(set.pixelAspect, aspect) << text;
    }
}

}  // namespace
}  // namespace qor::test
