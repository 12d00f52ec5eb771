/*
 * Checks how settings reach the program from ini files, the locale and search-path variables. The
 * configuration tests write an ini file into a scratch directory, call importSettings or
 * readColourTable, and then inspect the environment or the collected colours. The remaining tests
 * cover the parser of one colour value, the locale's punctuation and the file search of _xpath.
 * The environment, the current directory and the stored punctuation belong to the whole process,
 * so tests change them through scoped helpers or read them afresh at the end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "qor32.h"
#include "settings/configuration.h"
#include "settings/locale_punctuation.h"
#include "test_support.h"

namespace {

using qor::test::ScopedEnv;
using qor::test::writeFile;

struct Colour {
    int red, green, blue;
    std::string name;
};

// Callback for readColourTable, with the vector passed as its context. It returns false for a
// component outside 0 to 255, before storing anything, so a refused colour leaves no entry.
bool collect(void *context, int red, int green, int blue, const char *name) {
    auto &list = *static_cast<std::vector<Colour> *>(context);
    if (red < 0 || red > 255 || green < 0 || green > 255 || blue < 0 || blue > 255) return false;
    list.push_back({red, green, blue, name});
    return true;
}

// Each test works in a scratch directory, where a bare "libqor.ini" is found first.
class ConfigurationTest : public ::testing::Test {
  protected:
    // Built before the test body and destroyed after it, so relative file names in the body fall
    // inside the scratch directory.
    qor::test::ScratchDirectory scratch;
};

TEST_F(ConfigurationTest, SettingsSectionGoesIntoTheEnvironment) {
    writeFile("libqor.ini", "[Settings]\nQOR_TEST_A=1\nQOR_TEST_B=two\n[Other]\nQOR_TEST_C=3\n");
    // Unset first, so that a value found later can only come from the import; the guards also undo
    // the import at the end of the test.
    ScopedEnv a("QOR_TEST_A", nullptr), b("QOR_TEST_B", nullptr), c("QOR_TEST_C", nullptr);
    qor::settings::importSettings();
    ASSERT_NE(::getenv("QOR_TEST_A"), nullptr);
    EXPECT_STREQ(::getenv("QOR_TEST_A"), "1");
    ASSERT_NE(::getenv("QOR_TEST_B"), nullptr);
    EXPECT_STREQ(::getenv("QOR_TEST_B"), "two");
    EXPECT_EQ(::getenv("QOR_TEST_C"), nullptr);
}

TEST_F(ConfigurationTest, SettingsKeysBeyondTheListBufferAreNotImported) {
    std::string text = "[Settings]\n";
    // Twelve keys of ten characters and their zeros need 132 characters.
    for (int i = 0; i < 12; ++i) text += "QOR_KEY_" + std::to_string(10 + i) + "=v\n";
    writeFile("libqor.ini", text);
    for (int i = 0; i < 12; ++i) ::unsetenv(("QOR_KEY_" + std::to_string(10 + i)).c_str());
    qor::settings::importSettings();
    // Eleven keys take 11 * 11 = 121 characters, so QOR_KEY_20 is the last that fits; the twelfth
    // is dropped whole, not cut.
    EXPECT_NE(::getenv("QOR_KEY_10"), nullptr);
    EXPECT_NE(::getenv("QOR_KEY_20"), nullptr);
    EXPECT_EQ(::getenv("QOR_KEY_21"), nullptr);
}

TEST_F(ConfigurationTest, ColourTableStopsAtTheFirstEmptyValue) {
    writeFile("libqor.ini", "[Colors]\nColor0=255, 0, 0, Red\nColor1=\nColor2=1,2,3,Late\n");
    // An inherited value could name another ini file and change the table under test.
    ScopedEnv ini("LIBQOR_INI", nullptr);
    std::vector<Colour> colours;
    // Stopping at an empty value still counts as success, and Color2 after it is not read.
    EXPECT_TRUE(qor::settings::readColourTable(&collect, &colours));
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0].red, 255);
    EXPECT_EQ(colours[0].green, 0);
    EXPECT_EQ(colours[0].name, "Red");
}

TEST_F(ConfigurationTest, ColourTableFromLibqorIniVariableAndRefusedColour) {
    writeFile("other.ini",
              "[Colors]\nColor0=1,2,3,One\nColor1=4,5\nColor2=300,0,0,Bad\n"
              "Color3=7,8,9,Never\n");
    ScopedEnv ini("LIBQOR_INI", "./other.ini");
    std::vector<Colour> colours;
    EXPECT_TRUE(qor::settings::readColourTable(&collect, &colours));
    // One and Two-piece Color1 arrive; the callback refuses red 300, which ends the table before
    // Color3 yet leaves the result true.
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[1].red, 4);
    EXPECT_EQ(colours[1].green, 5);
    EXPECT_EQ(colours[1].blue, 0);
    EXPECT_EQ(colours[1].name, "");
}

// Missing or non-numeric pieces become 0, the name is whatever follows the third comma, and a
// number too large for int is held at 2147483647. The parser lets -5 through; range checks are
// left to the callback.
TEST(ColourValue, PiecesAndMissingCommas) {
    struct Case {
        const char *value;
        int red, green, blue;
        const char *name;
    } cases[] = {
        {"255,0,0,Red", 255, 0, 0, "Red"},
        {" 12 , 34 , 56 ,  Sea Green", 12, 34, 56, "Sea Green"},
        {"7", 7, 0, 0, ""},
        {"7,8", 7, 8, 0, ""},
        {"7,8,9", 7, 8, 9, ""},
        {"x,y,z,Name,with,commas", 0, 0, 0, "Name,with,commas"},
        {"99999999999,-5,3,Big", 2147483647, -5, 3, "Big"},
    };
    for (const Case &c : cases) {
        auto entry = qor::settings::parseColourValue(c.value);
        EXPECT_EQ(entry.red, c.red) << c.value;
        EXPECT_EQ(entry.green, c.green) << c.value;
        EXPECT_EQ(entry.blue, c.blue) << c.value;
        EXPECT_STREQ(entry.name, c.name) << c.value;
    }
}

TEST(Locale, PunctuationComesFromTheEnvironmentsLocale) {
    {
        ScopedEnv all("LC_ALL", "C");
        qor::settings::readLocale();
        const auto &p = qor::settings::localePunctuation();
        // The C locale itself has no currency sign or thousands separator, so "$" and "," are
        // defaults put in their place.
        EXPECT_STREQ(p.currency, "$");
        EXPECT_EQ(p.currencyPosition, 0);
        EXPECT_STREQ(p.thousands, ",");
        EXPECT_STREQ(p.decimal, ".");
    }
    {
        // de_DE is present only where the locale was generated.
        ScopedEnv all("LC_ALL", "de_DE.UTF-8");
        // Only a probe: newlocale gives null for a locale that is not installed and does not
        // change the current one.
        locale_t probe = ::newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", nullptr);
        if (probe != nullptr) {
            ::freelocale(probe);
            qor::settings::readLocale();
            const auto &p = qor::settings::localePunctuation();
            EXPECT_STREQ(p.decimal, ",");
            EXPECT_STREQ(p.thousands, ".");
            EXPECT_STREQ(p.currency, "€");
            EXPECT_EQ(p.currencyPosition, 3);
        }
    }
    // Runs after both guards have restored LC_ALL, so later tests see the punctuation of the
    // original environment.
    qor::settings::readLocale();
}

TEST(XPath, SearchesTheVariablesDirectories) {
    qor::test::ScratchDirectory scratch;
    ::mkdir("xpath_a", 0755);
    ::mkdir("xpath_b", 0755);
    writeFile("xpath_b/chart.qch", "x");
    writeFile("here.qch", "x");
    {
        ScopedEnv path("QOR_TEST_PATH", "xpath_a;xpath_b");
        EXPECT_STREQ(_xpath("chart.qch", "QOR_TEST_PATH", R_OK), "xpath_b/chart.qch");
        // Found in the current directory, which the variable does not list, and returned without a
        // directory prefix.
        EXPECT_STREQ(_xpath("here.qch", "QOR_TEST_PATH", R_OK), "here.qch");
        EXPECT_EQ(_xpath("none.qch", "QOR_TEST_PATH", R_OK), nullptr);
    }
    {
        ScopedEnv path("QOR_TEST_PATH", "xpath_a:xpath_b");
        EXPECT_STREQ(_xpath("chart.qch", "QOR_TEST_PATH", R_OK), "xpath_b/chart.qch");
    }
    {
        // An empty element stands for the current directory; the search goes on.
        ScopedEnv path("QOR_TEST_PATH", ";xpath_b");
        EXPECT_STREQ(_xpath("chart.qch", "QOR_TEST_PATH", R_OK), "xpath_b/chart.qch");
        // Declared after path and so destroyed first: it puts ";xpath_b" back, and then path
        // restores the original value.
        ScopedEnv only("QOR_TEST_PATH", ";");
        EXPECT_EQ(_xpath("chart.qch", "QOR_TEST_PATH", R_OK), nullptr);
    }
    {
        ScopedEnv path("QOR_TEST_PATH", nullptr);
        EXPECT_EQ(_xpath("chart.qch", "QOR_TEST_PATH", R_OK), nullptr);
        EXPECT_EQ(_xpath(nullptr, "QOR_TEST_PATH", R_OK), nullptr);
        EXPECT_EQ(_xpath("chart.qch", nullptr, R_OK), nullptr);
    }
    {
        // Longer than a directory name may be on the usual Linux file systems; such an element
        // must not stop the search from reaching xpath_b.
        std::string longDir(2000, 'd');
        ScopedEnv path("QOR_TEST_PATH", (longDir + ";xpath_b").c_str());
        EXPECT_STREQ(_xpath("chart.qch", "QOR_TEST_PATH", R_OK), "xpath_b/chart.qch");
    }
}

}  // namespace
