// The element reader of custom symbols: headers in their short and long
// forms, the pad byte after odd lengths, the element id's six bits, and
// data that ends inside a header or a parameter list.
#include "render/symbol_elements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbol_library_fixture.h"

namespace qor::render {
namespace {

// "class/id:length" for every element of data, then "end".
std::string walk(const std::string &data) {
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(data.data());
    SymbolElementReader reader(std::span<const std::uint8_t>(bytes, data.size()));
    std::string out;
    while (const auto e = reader.next())
        out += std::to_string(e->elementClass) + "/" + std::to_string(e->id) + ":" +
               std::to_string(e->parameters.size()) + " ";
    return out + "end";
}

TEST(SymbolElements, HeadersLengthsAndPadding) {
    using test::elementBytes;
    const std::string shortOdd = elementBytes(5, 22, "abc");
    const std::string longForm = elementBytes(4, 7, std::string(40, 'p'));
    const std::string empty = elementBytes(0, 3, "");
    std::string bit11;  // bit 11 set: the id keeps its low six bits
    test::appendWord(bit11, 4 << 12 | 1 << 11 | 7 << 5 | 2);
    test::appendWord(bit11, 0);
    const struct {
        const char *what;
        std::string data;
        std::string expected;
    } cases[] = {
        {"nothing", "", "end"},
        {"one byte", "\x40", "end"},
        {"an odd length and its pad byte", shortOdd + empty, "5/22:3 0/3:0 end"},
        {"the long form", longForm + shortOdd, "4/7:40 5/22:3 end"},
        {"the long form's length keeps its low 15 bits", std::string("\x40\xFF\x80\x02", 4) + "ab",
         "4/7:2 end"},
        {"bit 11 is not part of the id", bit11, "4/7:2 end"},
        {"parameters cut by the end of the data", shortOdd + longForm.substr(0, 20), "5/22:3 end"},
        {"a long form cut after its header", shortOdd + longForm.substr(0, 2), "5/22:3 end"},
        {"a pad byte missing at the end", shortOdd.substr(0, 5), "5/22:3 end"},
    };
    for (const auto &c : cases) EXPECT_EQ(walk(c.data), c.expected) << c.what;
}

TEST(SymbolElements, WordsAreBigEndianAndBoundedByTheParameters) {
    const std::uint8_t bytes[] = {0x80, 0x01, 0x12, 0x34, 0xFF};
    const ElementWords words(bytes);
    EXPECT_EQ(words.count(), 2U);
    EXPECT_EQ(words.signedAt(0), -32767);
    EXPECT_EQ(words.at(0), 0x8001);
    EXPECT_EQ(words.at(1), 0x1234);
    EXPECT_EQ(words.at(2), 0) << "the odd byte is no word";
}

}  // namespace
}  // namespace qor::render
