// The tag operations, the default tag, the tolerance and the image options
// through the interface: their codes in the order of their checks, and the
// tag lists they leave in the document.
#include "core/url_tags.h"

#include <functional>
#include <string>

#include "core/process_context.h"
#include "test_support.h"

namespace qor::test {
namespace {

namespace TC = core::TagCategory;

core::Template &current() {
    return *core::findProcessContext()->currentTemplate;
}

// The URL of the tag that an object of category, chart and keys finds.
std::string urlFor(std::uint16_t category, int chart, int key1 = -1, int key2 = -1) {
    const core::UrlTag *tag = core::findUrlTag(current(), category, chart, key1, key2);
    return tag == nullptr ? "(none)" : tag->url;
}

int tagCount() {
    int n = 0;
    for (const core::UrlTag *list : current().urlTags)
        for (const core::UrlTag *t = list; t != nullptr; t = t->next) ++n;
    return n;
}

struct CodeCase {
    const char *name;
    std::function<int()> call;
    int code;
};

void PrintTo(const CodeCase &c, std::ostream *os) {
    *os << c.name;
}

const char *const kUrl = "http://qor.test/%ch";

const CodeCase kCodes[] = {
    {"AllForAnyChart", [] { return ggURLAllTag(-1, "%ds%tv"); }, 0},
    {"AllChartZero", [] { return ggURLAllTag(0, kUrl); }, -2},
    {"AllNullUrl", [] { return ggURLAllTag(1, nullptr); }, -3},
    {"ChartWithDataEscape", [] { return ggURLChartTag(1, "x%ds"); }, -3},
    {"ChartLineFeed", [] { return ggURLChartTag(1, "x\ny"); }, -3},
    {"DataspaceChartMinusTwo", [] { return ggURLDataspaceTag(-2, kUrl); }, -2},
    {"AxisTitleAxisThree", [] { return ggURLAxisTitleTag(1, 3, kUrl); }, -3},
    {"AxisTitleAxisMinusOne", [] { return ggURLAxisTitleTag(1, -1, "%ax"); }, 0},
    {"AxisTitleBadUrl", [] { return ggURLAxisTitleTag(1, 0, "%tm"); }, -4},
    {"DataItemSetZero", [] { return ggURLDataItemTag(1, 0, 1, "%ds%di%dv"); }, 0},
    {"DataItemSetMinusTwo", [] { return ggURLDataItemTag(1, -2, 1, kUrl); }, -3},
    {"DataItemIndexZero", [] { return ggURLDataItemTag(1, 1, 0, kUrl); }, -4},
    {"DataItemCarriageReturn", [] { return ggURLDataItemTag(1, 1, 1, "a\rb"); }, -5},
    {"DisplayValueChartFirst", [] { return ggURLDisplayValueTag(0, -2, 0, nullptr); }, -2},
    {"DisplayValueUrl", [] { return ggURLDisplayValueTag(1, 1, 1, "%lg"); }, -5},
    {"LegendItemZero", [] { return ggURLLegendItemTag(1, 0, kUrl); }, -3},
    {"LegendItemUrl", [] { return ggURLLegendItemTag(1, 2, "%lg%ps"); }, -4},
    {"PieLabel", [] { return ggURLPieLabelTag(1, 3, "%ps"); }, 0},
    {"PieLabelSegmentZero", [] { return ggURLPieLabelTag(1, 0, kUrl); }, -3},
    {"PrimitiveUrl", [] { return ggURLPrimitiveTag(1, 1, "%tx"); }, -4},
    {"SegmentUrl", [] { return ggURLSegmentTag(-1, -1, "%ps/%dv"); }, -4},
    {"SymbolMinusThree", [] { return ggURLSymbolTag(1, -3, kUrl); }, -3},
    {"Text", [] { return ggURLTextTag(2, 1, "%tx"); }, 0},
    {"TickLabelAxisFirst", [] { return ggURLTickmarkLabelTag(1, 5, 0, nullptr); }, -3},
    {"TickLabelTickZero", [] { return ggURLTickmarkLabelTag(1, 0, 0, kUrl); }, -4},
    {"TickLabelUrl", [] { return ggURLTickmarkLabelTag(1, 0, 1, "%di"); }, -5},
    {"TickLabel", [] { return ggURLTickmarkLabelTag(1, 0, 1, "%ax/%tm/%tv"); }, 0},
    {"DefaultWithChart", [] { return ggURLDefaultTag("x%ch"); }, -2},
    {"DefaultWithControl", [] { return ggURLDefaultTag("x\x01"); }, -2},
    {"DefaultNull", [] { return ggURLDefaultTag(nullptr); }, -2},
    {"DefaultPercent", [] { return ggURLDefaultTag("100%%"); }, 0},
    {"ToleranceAbove", [] { return ggURLTolerance(101); }, -2},
    {"ToleranceNegative", [] { return ggURLTolerance(-1); }, -2},
    {"InterlaceTwo", [] { return ggImageConfigureInterlace(2); }, -2},
    {"InterlaceUnset", [] { return ggImageConfigureInterlace(-1); }, 0},
    {"SortedMinusTwo", [] { return ggImageConfigureSortedPalette(-2); }, -2},
    {"AspectUnchecked", [] { return ggImageConfigurePixelAspectRatio(-7, 0); }, 0},
    {"SizeUnchecked", [] { return ggImageConfigureSize(0, 70000); }, 0},
    {"TransparencyZero", [] { return ggImageConfigureTransparency(0); }, -2},
    {"TransparencyMinusOne", [] { return ggImageConfigureTransparency(-1); }, 0},
};

class Codes : public SessionTest, public ::testing::WithParamInterface<CodeCase> {};

// A refused call leaves the document without a tag.
TEST_P(Codes, ComeInTheOrderOfTheChecks) {
    EXPECT_EQ(GetParam().call(), GetParam().code);
    if (GetParam().code != 0) {
        EXPECT_EQ(tagCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, Codes, ::testing::ValuesIn(kCodes), CaseName());

TEST(WithoutContext, EveryOperationAnswersMinusOne) {
    EXPECT_EQ(ggURLChartTag(1, "x"), -1);
    EXPECT_EQ(ggURLClearTags(), -1);
    EXPECT_EQ(ggURLDefaultTag("x"), -1);
    EXPECT_EQ(ggURLTolerance(1), -1);
    EXPECT_EQ(ggImageConfigureInterlace(0), -1);
    EXPECT_EQ(ggImageConfigureSize(1, 1), -1);
    EXPECT_EQ(ggImageConfigureTransparency(2), -1);
}

class Tags : public SessionTest {};

TEST_F(Tags, ToleranceAndSettingsAreStored) {
    ASSERT_EQ(ggURLTolerance(10), 0);
    EXPECT_EQ(current().urlTolerance, 327);
    ASSERT_EQ(ggURLTolerance(101), -2);
    EXPECT_EQ(current().urlTolerance, 327);
    ASSERT_EQ(ggURLDefaultTag("http://qor.test/?p=100%%"), 0);
    EXPECT_STREQ(current().defaultUrlTag, "http://qor.test/?p=100%%");
    ASSERT_EQ(ggImageConfigureSize(150, 300), 0);
    ASSERT_EQ(ggImageConfigurePixelAspectRatio(3, 2), 0);
    ASSERT_EQ(ggImageConfigureTransparency(5), 0);
    ASSERT_EQ(ggImageConfigureInterlace(1), 0);
    ASSERT_EQ(ggImageConfigureSortedPalette(0), 0);
    const std::vector<std::int32_t> image(std::begin(current().imageConfiguration),
                                          std::end(current().imageConfiguration));
    // Interlace, sorted palette, aspect x and y, height, width, transparency.
    EXPECT_EQ(image, (std::vector<std::int32_t>{1, 0, 3, 2, 150, 300, 5}));
}

// Within a category and chart the tags with keys come before those of any
// key, so the most specific tag wins whatever the order they were added in.
TEST_F(Tags, TheMostSpecificTagMatches) {
    ASSERT_EQ(ggURLDataItemTag(-1, -1, -1, "any chart"), 0);
    ASSERT_EQ(ggURLDataItemTag(1, -1, -1, "chart 1"), 0);
    ASSERT_EQ(ggURLDataItemTag(1, 2, -1, "set 2"), 0);
    ASSERT_EQ(ggURLDataItemTag(1, 2, 3, "set 2 item 3"), 0);
    EXPECT_EQ(urlFor(TC::DataItem, 1, 2, 3), "set 2 item 3");
    EXPECT_EQ(urlFor(TC::DataItem, 1, 2, 4), "set 2");
    EXPECT_EQ(urlFor(TC::DataItem, 1, 1, 3), "chart 1");
    EXPECT_EQ(urlFor(TC::DataItem, 2, 2, 3), "any chart");
    EXPECT_EQ(urlFor(TC::DisplayedValue, 1, 2, 3), "(none)");
    // The specific list comes first, then the tags of every category (which
    // replace the one of any chart and key, having its keys).
    ASSERT_EQ(ggURLAllTag(-1, "everything"), 0);
    EXPECT_EQ(urlFor(TC::DisplayedValue, 1, 2, 3), "everything");
    EXPECT_EQ(urlFor(TC::DataItem, 1, 1, 3), "chart 1");
    EXPECT_EQ(urlFor(TC::DataItem, 2, 2, 3), "everything");
    ASSERT_EQ(ggURLClearTags(), 0);
    EXPECT_EQ(tagCount(), 0);
}

// A tag replaces one of an overlapping category with the same chart and
// keys: first in the list of its own kind, else in the other list.
TEST_F(Tags, ANewTagReplacesOneWithTheSameKeys) {
    ASSERT_EQ(ggURLChartTag(1, "first"), 0);
    ASSERT_EQ(ggURLChartTag(1, "second"), 0);
    EXPECT_EQ(tagCount(), 1);
    EXPECT_EQ(urlFor(TC::Chart, 1), "second");
    ASSERT_EQ(ggURLAllTag(1, "all of chart 1"), 0);
    EXPECT_EQ(tagCount(), 1);
    EXPECT_EQ(urlFor(TC::Chart, 1), "all of chart 1");
    ASSERT_EQ(ggURLDataspaceTag(1, "data space"), 0);
    EXPECT_EQ(tagCount(), 1);
    EXPECT_EQ(urlFor(TC::Chart, 1), "(none)");
    EXPECT_EQ(urlFor(TC::DataSpace, 1), "data space");
    // Other keys are other tags.
    ASSERT_EQ(ggURLDataspaceTag(2, "chart 2"), 0);
    ASSERT_EQ(ggURLTextTag(1, 1, "text 1"), 0);
    EXPECT_EQ(tagCount(), 3);
}

// Tags belong to their document and go with it; ggNew keeps them.
TEST_F(Tags, TagsLiveAndDieWithTheirDocument) {
    ASSERT_EQ(ggURLChartTag(1, "kept"), 0);
    ASSERT_EQ(ggNew(), 0);
    EXPECT_EQ(urlFor(TC::Chart, 1), "kept");
    GGTemplate second = nullptr;
    ASSERT_EQ(ggNewTemplate(&second), 0);
    EXPECT_EQ(urlFor(TC::Chart, 1), "(none)");
    ASSERT_EQ(ggURLChartTag(1, "second"), 0);
    ASSERT_EQ(ggRemoveTemplate(second), 0);
    EXPECT_EQ(urlFor(TC::Chart, 1), "kept");
}

}  // namespace
}  // namespace qor::test
