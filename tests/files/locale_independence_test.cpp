// Numbers in chart files and data files do not follow the process's locale: a
// document saved under a German locale (decimal comma) reads back unchanged
// under the C locale, and data files are read with the decimal point.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/data_sets.h"
#include "core/kinds.h"
#include "core/template.h"
#include "files_test_support.h"

namespace {

using namespace qor::core;
using qor::test::document;

// Builds a German locale of our own (the machine need not have one installed)
// and makes it the process's locale for the test.
class GermanLocaleTest : public qor::test::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        std::filesystem::path dir = std::filesystem::absolute("locales");
        std::filesystem::create_directories(dir);
        std::string command =
            "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(dir / "de_DE.UTF-8"))
            GTEST_SKIP() << "localedef cannot build de_DE";
        path_.emplace("LOCPATH", dir.c_str());
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale";
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        ASSERT_STREQ(text, "1,5");
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        path_.reset();
        SessionTest::TearDown();
    }

  private:
    std::optional<qor::test::ScopedEnv> path_;
};

TEST_F(GermanLocaleTest, ChartFilesKeepTheirNumbers) {
    Template &doc = document();
    ChartObject *axis = obFindBy(doc, kAxis, AxisField::Axis, 1, 1);
    ASSERT_NE(axis, nullptr);
    axis->real(AxisField::ScaleMinimum) = 1.5f;
    axis->real(AxisField::ScaleMaximum) = -1234.5678f;
    float *block = newValueBlock(3);
    block[1] = 0.25f;
    block[2] = 1e-7f;
    block[3] = 65536.5f;
    setBlockLimits(block, BlockLimits::SkipMissing);
    attachValues(doc, 1, block);
    ASSERT_EQ(ggSave("german"), 0);
    std::string text = qor::test::readAll("german.v");
    EXPECT_NE(text.find("\n1.5\n"), std::string::npos);
    EXPECT_EQ(text.find("0,25"), std::string::npos);

    std::setlocale(LC_ALL, "C");
    ASSERT_EQ(ggOpen("german", 0), 0);
    Template &opened = document();
    axis = obFindBy(opened, kAxis, AxisField::Axis, 1, 1);
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->real(AxisField::ScaleMinimum), 1.5f);
    EXPECT_EQ(axis->real(AxisField::ScaleMaximum), -1234.5678f);
    const float *values = findDataValues(opened, 1)->array(DataValuesField::Values);
    ASSERT_EQ(blockCount(values), 3);
    EXPECT_EQ(values[1], 0.25f);
    EXPECT_EQ(values[2], 1e-7f);
    EXPECT_EQ(values[3], 65536.5f);
}

TEST_F(GermanLocaleTest, DataFilesUseTheDecimalPoint) {
    qor::test::writeFile("points.txt", "1.5  2.25\n");
    ASSERT_EQ(ggFile("points.txt", 0, 0), 0);
    const float *values = findDataValues(document(), 1)->array(DataValuesField::Values);
    ASSERT_EQ(blockCount(values), 2);
    EXPECT_EQ(values[1], 1.5f);
    EXPECT_EQ(values[2], 2.25f);
}

}  // namespace
