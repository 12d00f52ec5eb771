/*
 * Parses profile text held in strings, so these tests touch no file. IniFile::parse gives an
 * object whose lookups yield an empty optional for a missing section or key. profileString queries
 * the same object but copies into a caller's buffer, so its tests turn on sizes.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using qor::platform::IniFile;
using qor::platform::profileString;

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase) {
    IniFile file = IniFile::parse(
        "[Colors]\nColor0=255,0,0,Red\r\n  color1 = 1,2,3 , Blue  \n"
        "[Settings]\nA=1\n");
    EXPECT_EQ(file.value("colors", "COLOR0").value_or("?"), "255,0,0,Red");
    EXPECT_EQ(file.value("Colors", "Color1").value_or("?"), "1,2,3 , Blue");
    EXPECT_EQ(file.value("Settings", "a").value_or("?"), "1");
    EXPECT_FALSE(file.value("Settings", "B"));
    EXPECT_FALSE(file.value("Missing", "A"));
}

TEST(IniFile, MalformedLinesGiveOnlyTheWellFormedEntries) {
    std::string text = "A=outside any section\n[S\nB=after broken header\n[S]\n";
    text += "no equals sign here\n";
    text += "=no key\n";
    // The literal is split because the 'a' of "ary" is a hex digit and would otherwise extend the
    // escape \xff.
    text += std::string("bin\x01\xff") + "ary=\x02value\xfe\n";
    text += "Long=" + std::string(1 << 20, 'x') + "\n";
    text += "Good=yes\n";
    // The first entry wins, within a section and again when the section is repeated below.
    text += "good=second occurrence\n";
    text += "Quoted=\"  kept  \"\n";
    // Appended by itself, since += with a literal stops at the first NUL.
    text.push_back('\0');
    text += "Nul=after nul\n[S]\nGood=repeated section\n";
    IniFile file = IniFile::parse(text);
    EXPECT_EQ(file.value("S", "Good").value_or("?"), "yes");
    EXPECT_EQ(file.value("S", "Quoted").value_or("?"), "  kept  ");
    EXPECT_EQ(file.value("S", "Long").value_or("").size(), std::size_t{1} << 20);
    EXPECT_EQ(file.value("S", std::string("bin\x01\xff") + "ary").value_or("?"), "\x02value\xfe");
    EXPECT_FALSE(file.value("S", "B"));
    EXPECT_FALSE(file.value("S", "A"));
    // binary, Long, Good, Quoted and the key that starts with the NUL byte.
    EXPECT_EQ(file.keys("S").size(), 5u);
}

TEST(IniFile, ProfileStringCutsValuesAndListsWholeKeys) {
    IniFile file = IniFile::parse("[S]\nalpha=0123456789\nbeta=x\ngamma=y\n");
    char buffer[8];
    // Seven characters and the closing zero fill the 8 bytes; the count leaves the zero out.
    EXPECT_EQ(profileString(file, "S", "alpha", "", buffer, sizeof buffer), 7u);
    EXPECT_STREQ(buffer, "0123456");
    EXPECT_EQ(profileString(file, "S", "delta", "dflt", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "dflt");

    char keys[12];
    std::size_t used = profileString(file, "S", nullptr, "", keys, sizeof keys);
    // "alpha\0beta\0" fills 11 characters; "gamma" no longer fits whole.
    EXPECT_EQ(used, 11u);
    // The twelfth byte is the extra zero that ends the list.
    EXPECT_EQ(std::memcmp(keys, "alpha\0beta\0\0", 12), 0);
}

}  // namespace
