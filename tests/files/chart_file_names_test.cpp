/*
 * Checks how a given name becomes a chart file name in a buffer of fixed size, which names are
 * refused as null or too long, and which carry the chart suffix.
 */
#include "files/chart_file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace qor::files;

// The letter of .v may be of either case, but .egr counts only in lower case; another ending is
// taken as part of the name and the suffix is added behind it.
TEST(ChartFileNames, AppendsTheSuffixUnlessTheNameHasOne) {
    struct Case {
        const char *given;
        const char *formed;
    } cases[] = {
        {"chart", "chart.v"},
        {"chart.v", "chart.v"},
        {"chart.V", "chart.V"},
        {"chart.egr", "chart.egr"},
        {"chart.EGR", "chart.EGR.v"},
        {"dir/x.txt", "dir/x.txt.v"},
        {"v", "v.v"},
    };
    for (const Case &c : cases) {
        char out[kFileNameBufferSize];
        ASSERT_TRUE(formChartFileName(c.given, out)) << c.given;
        EXPECT_STREQ(out, c.formed);
    }
}

TEST(ChartFileNames, RefusesNamesThatDoNotFitTheBuffer) {
    char out[kFileNameBufferSize];
    std::string fits(kFileNameBufferSize - 3, 'n');  // 77 + ".v" and the zero make 80
    EXPECT_TRUE(formChartFileName(fits.c_str(), out));
    EXPECT_EQ(std::string(out), fits + ".v");
    // 78 characters, the suffix and the zero need 81 places.
    std::string longer(kFileNameBufferSize - 2, 'n');
    EXPECT_FALSE(formChartFileName(longer.c_str(), out));
    // Here the name has its suffix already: 80 characters leave no place for the zero, 79 just
    // fit.
    std::string kept(kFileNameBufferSize, 'n');
    kept.replace(kept.size() - 2, 2, ".v");
    EXPECT_FALSE(formChartFileName(kept.c_str(), out));
    kept.erase(0, 1);
    EXPECT_TRUE(formChartFileName(kept.c_str(), out));
    EXPECT_FALSE(formChartFileName(nullptr, out));
}

TEST(ChartFileNames, TellsWhichNamesNeedTheMagicTest) {
    EXPECT_TRUE(hasChartSuffix("a.v"));
    EXPECT_TRUE(hasChartSuffix("a.V"));
    EXPECT_TRUE(hasChartSuffix(".v"));
    EXPECT_FALSE(hasChartSuffix("a.egr"));
    EXPECT_FALSE(hasChartSuffix("av"));
    EXPECT_FALSE(hasChartSuffix("v"));
}

}  // namespace
