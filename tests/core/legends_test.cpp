// The legend of the current chart and the labels it shows.
#include "core/legends.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/chart_elements.h"
#include "core/data_sets.h"
#include "core_test_support.h"
#include "document_fingerprint.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::expectCodes;
using qor::test::objectsOf;
using qor::test::SessionTest;
using qor::test::withChartType;
namespace LG = LegendField;
namespace DS = DataSetField;

// A new document holds 18 palette colours, and this number lies just past them.
constexpr int kNoColour = 18;

// Labels live in the data set appearances or, for a pie, in the pie segments. The helpers read
// them there directly and also as the joined text of the public query.
class Legends : public SessionTest {
  protected:
    Template &doc() { return currentDocument(); }
    ChartObject *chart() { return currentChart(doc()); }
    // Writes the fields directly, so the chart is not converted: the axes stay and no pie
    // attributes appear. A test that needs them has to create them itself.
    void setType(int type, int subtype = 1) {
        chart()->integer(ChartField::Type) = type;
        chart()->integer(ChartField::Subtype) = subtype;
    }
    // Creates the appearances 1 to n without any data values; the legend calls take their highest
    // number as the limit.
    void makeSets(int n) {
        for (int k = 1; k <= n; ++k) findOrCreateAppearance(doc(), k);
    }
    // Separates three cases: a text, null for an appearance without a label, and a marker for a
    // missing appearance. A null result therefore also proves that the appearance exists.
    const char *label(int key) {
        const ChartObject *o = findAppearance(doc(), key);
        return o != nullptr ? o->text(DS::Label) : "(no appearance)";
    }
    const char *segmentLabel(int k) {
        const ChartObject *o = findPieSegment(doc(), k);
        return o != nullptr ? o->text(PieSegmentField::Label) : "(no segment)";
    }
    // The joined labels as grLegendLabels gives them, released again.
    std::string joined() {
        // The text is copied before the block is released. The query also makes the attribute set
        // of the legend, or of the pie labels, the current one, so calling this helper can change
        // currentAttributes.
        char *labels = nullptr;
        EXPECT_EQ(grLegendLabels(nullptr, &labels), 0);
        if (labels == nullptr) return "(null)";
        std::string text(labels);
        grFree(labels);
        return text;
    }
};

TEST_F(Legends, Codes) {
    // The null in second place lets the same array pass with count 1 and fail with count 3.
    const char *texts[] = {"a", nullptr, "c"};
    char **t = const_cast<char **>(texts);
    int i;
    char *s;
    auto page = [](std::function<int()> call) { return [call] { return withChartType(5, call); }; };
    // Three data sets put all three texts within reach, so the null one is not merely beyond the
    // highest set.
    makeSets(3);
    // The order of the rows matters. The "absent" rows need a chart without a legend, so the
    // failing setters before them must not have created one, and "create exists" relies on the row
    // above it. The limits show up in pairs: 100 passes as the appearance value and 101 does not,
    // 1000 passes as a position and 1001 does not.
    expectCodes({
        {"legend page", page([&] { return ggLegend(1, t); }), -2},
        {"legend null text", [&] { return ggLegend(3, t); }, -3},
        {"legend null array", [] { return ggLegend(1, nullptr); }, -3},
        {"legend negative", [&] { return ggLegend(-1, t); }, -3},
        {"labels page", page([] { return ggLegendLabels("T", "a"); }), -2},
        {"query labels page", page([&] { return grLegendLabels(&s, &s); }), -2},
        {"query labels absent", [&] { return grLegendLabels(&s, &s); }, -3},
        {"appear colour 1", [] { return ggLegendAppear(kNoColour, kNoColour, 101); }, -2},
        {"appear colour 2", [] { return ggLegendAppear(0, kNoColour, 101); }, -3},
        {"appear value", [] { return ggLegendAppear(0, 1, 101); }, -4},
        {"appear page", page([] { return ggLegendAppear(0, 1, 100); }), -5},
        {"query appear page", page([&] { return grLegendAppear(&i, &i, &i); }), -2},
        {"query appear absent", [&] { return grLegendAppear(&i, &i, &i); }, -3},
        {"style", [] { return ggLegendStyle(5, 0, 0, -1, -1); }, -2},
        {"style placement 1", [] { return ggLegendStyle(4, 0, 0, -1, -1); }, -3},
        {"style placement 2", [] { return ggLegendStyle(0, 3, 4, -1, -1); }, -4},
        {"style x", [] { return ggLegendStyle(0, 3, 1, 1001, -1); }, -5},
        {"style y", [] { return ggLegendStyle(0, 3, 1, 1000, -1); }, -6},
        {"style page", page([] { return ggLegendStyle(0, 1, 1, 0, 0); }), -7},
        {"query style page", page([&] { return grLegendStyle(&i, &i, &i, &i, &i); }), -2},
        {"query style absent", [&] { return grLegendStyle(&i, &i, &i, &i, &i); }, -3},
        {"create page", page([] { return grCreateLegend(); }), -2},
        {"create", [] { return grCreateLegend(); }, 0},
        {"create exists", [] { return grCreateLegend(); }, -3},
    });
}

TEST_F(Legends, AppearAndStyleAreStored) {
    ASSERT_EQ(ggLegendAppear(3, 4, 100), 0);
    ASSERT_EQ(ggLegendStyle(4, 1, 3, 1000, 250), 0);
    const ChartObject *legend = findLegend(doc());
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->integer(LG::Chart), 1);
    int a, b, c, d, e;
    ASSERT_EQ(grLegendAppear(&a, &b, &c), 0);
    // Packs three results into one number so that a swap shows up: 3, 4 and 100 give 34100. The
    // style check below does the same with 4, 1 and 3 for 413.
    EXPECT_EQ(a * 10000 + b * 1000 + c, 34100);
    ASSERT_EQ(grLegendStyle(&a, &b, &c, &d, &e), 0);
    EXPECT_EQ(legend->integer(LG::Style), 4);
    EXPECT_EQ(legend->integer(LG::Placement1), 1);
    EXPECT_EQ(legend->integer(LG::Placement2), 3);
    EXPECT_EQ(a * 100 + b * 10 + c, 413);
    EXPECT_EQ(d, 1000);
    EXPECT_EQ(e, 250);
    EXPECT_EQ(grLegendStyle(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    // Both setters worked on the same legend; the second did not add another.
    EXPECT_EQ(objectsOf(doc(), kLegend).size(), 1u);
}

TEST_F(Legends, TextsLabelTheDataSetsUpToTheHighest) {
    makeSets(2);
    findOrCreateAppearance(doc(), 4);  // set 3 is missing
    // Changes the current attributes first, so that the check further down compares the legend
    // with something other than the initial set.
    ASSERT_EQ(ggTextSize(33), 0);
    const char *texts[] = {"North", "South", "East", "West", "Beyond"};
    ASSERT_EQ(ggLegend(5, const_cast<char **>(texts)), 0);
    EXPECT_STREQ(label(1), "North");
    EXPECT_STREQ(label(3), "East");  // created on the way
    EXPECT_STREQ(label(4), "West");
    EXPECT_EQ(findAppearance(doc(), 5), nullptr);  // texts beyond the highest are ignored
    EXPECT_EQ(findLegend(doc())->integer(LG::Attributes), doc().currentAttributes);

    // A shorter list does not leave the rest alone: the labels of sets 2 to 4 are removed. The
    // joined text still has a place for each of the four sets, hence three separators.
    const char *fewer[] = {"Only"};
    ASSERT_EQ(ggLegend(1, const_cast<char **>(fewer)), 0);
    EXPECT_STREQ(label(1), "Only");
    EXPECT_EQ(label(2), nullptr);
    EXPECT_EQ(label(4), nullptr);
    EXPECT_EQ(joined(), "Only|||");
}

TEST_F(Legends, TextsLabelThePieSegments) {
    setType(2);
    // Segment 3 fixes the highest number, and segments 1 and 2 are created when the texts are
    // assigned. Segment 3 gets no text and ends up without a label.
    findOrCreatePieSegment(doc(), 3);
    const char *texts[] = {"a", "b"};
    ASSERT_EQ(ggLegend(2, const_cast<char **>(texts)), 0);
    EXPECT_STREQ(segmentLabel(1), "a");
    EXPECT_STREQ(segmentLabel(2), "b");
    EXPECT_EQ(segmentLabel(3), nullptr);
    EXPECT_EQ(findAppearance(doc(), 1), nullptr);
    EXPECT_EQ(joined(), "a|b|");
}

TEST_F(Legends, LabelPiecesWithAnEmptyMiddle) {
    makeSets(3);
    findAppearance(doc(), 2)->text(DS::Label) = nullptr;
    ASSERT_EQ(ggLegendLabels("Regions", "one||three"), 0);
    EXPECT_STREQ(label(1), "one");
    EXPECT_EQ(label(2), nullptr);
    EXPECT_STREQ(label(3), "three");
    char *title = nullptr;
    // The title is only read here and not released, unlike the joined labels.
    ASSERT_EQ(grLegendLabels(&title, nullptr), 0);
    EXPECT_STREQ(title, "Regions");
    EXPECT_EQ(joined(), "one||three");

    // Null title and null labels keep both; pieces create missing sets.
    ASSERT_EQ(ggLegendLabels(nullptr, nullptr), 0);
    ASSERT_EQ(grLegendLabels(&title, nullptr), 0);
    EXPECT_STREQ(title, "Regions");
    // Label 1 was "one" before, so an empty piece clears a label instead of keeping it. The five
    // pieces also create sets 4 and 5, which did not exist yet.
    ASSERT_EQ(ggLegendLabels(nullptr, "|two|||five"), 0);
    EXPECT_EQ(label(1), nullptr);
    EXPECT_STREQ(label(2), "two");
    EXPECT_STREQ(label(5), "five");
    EXPECT_EQ(joined(), "|two|||five");
}

// When two appearances make up one shown set, piece k goes to appearance 2k - 1, so "second" lands
// in appearance 3. Type 3 also creates the even partner; type 1 with subtype 3 uses the same
// numbering without creating it.
TEST_F(Legends, PairedSetsUseTheOddAppearances) {
    setType(3);
    ASSERT_EQ(ggLegendLabels(nullptr, "first|second"), 0);
    EXPECT_STREQ(label(1), "first");
    EXPECT_STREQ(label(3), "second");
    EXPECT_EQ(label(2), nullptr);
    EXPECT_NE(findAppearance(doc(), 4), nullptr);  // with its pair
    EXPECT_EQ(joined(), "first|second");

    setType(1, 3);
    ASSERT_EQ(ggLegendLabels(nullptr, "a|b|c"), 0);
    EXPECT_STREQ(label(5), "c");
    EXPECT_EQ(findAppearance(doc(), 6), nullptr);  // only type 3 adds the pair
    // Appearance 5 without its partner still shows as set 3.
    EXPECT_EQ(joined(), "a|b|c");
    // With subtype 1 each appearance counts again, so the unlabelled numbers 2 and 4 show up as
    // empty pieces between a, b and c.
    setType(1, 1);
    EXPECT_EQ(joined(), "a||b||c");
}

// The cut applies to the stored label only. The next piece still starts after the separator, so
// "end" reaches set 3.
TEST_F(Legends, LongPiecesAreCut) {
    std::string longPiece(300, 'x');
    std::string labels = "short|" + longPiece + "|end";
    ASSERT_EQ(ggLegendLabels(nullptr, labels.c_str()), 0);
    EXPECT_EQ(std::strlen(label(2)), kMaxLegendLabel);
    EXPECT_STREQ(label(3), "end");
    // ggLegend texts are not cut.
    const char *texts[] = {longPiece.c_str()};
    ASSERT_EQ(ggLegend(1, const_cast<char **>(texts)), 0);
    EXPECT_EQ(std::strlen(label(1)), longPiece.size());
}

TEST_F(Legends, QueryLoadsTheLegendOrPieLabelAttributes) {
    ASSERT_EQ(ggTextSize(55), 0);
    int legendSet = doc().currentAttributes;
    // Creates the legend while size 55 is current, so it keeps that attribute set. The size then
    // goes back to 20, which makes the reload by the query visible.
    ASSERT_EQ(ggLegendLabels("T", nullptr), 0);
    ASSERT_EQ(ggTextSize(20), 0);
    EXPECT_EQ(joined(), "");
    EXPECT_EQ(doc().currentAttributes, legendSet);

    ASSERT_EQ(ggTextSize(20), 0);
    setType(2);
    // setType created no pie attributes, so the object whose label set the query loads is made by
    // hand.
    ChartObject *pie = obNew(doc(), kPieAttributes);
    pie->integer(PieAttributesField::LabelAttributes) = 1;
    // Starts from a set other than 1, because otherwise the final check could pass without any
    // reload.
    doc().currentAttributes = legendSet;
    EXPECT_EQ(joined(), "");
    EXPECT_EQ(doc().currentAttributes, 1);
}

// The joined labels are a block in the allocation chain of the context. Its header lies directly
// in front of the caller's memory, so the address after the newest header is the one handed out.
TEST_F(Legends, JoinedLabelsAreReleasedWithGrFree) {
    makeSets(2);
    ASSERT_EQ(ggLegendLabels(nullptr, "a|b"), 0);
    char *labels = nullptr;
    ASSERT_EQ(grLegendLabels(nullptr, &labels), 0);
    ProcessContext *context = findProcessContext();
    ASSERT_NE(context->allocations, nullptr);
    // The block is the newest of the chain until grFree releases it.
    EXPECT_EQ(reinterpret_cast<char *>(context->allocations + 1), labels);
    grFree(labels);
    EXPECT_NE(reinterpret_cast<char *>(context->allocations + 1), labels);
}

TEST_F(Legends, ManyPiecesAndFarNumbersStayWithinTheSetNumbers) {
    // Pieces after the last set number are ignored.
    std::string many;
    for (int k = 0; k < kMaxDataSetNumber + 5; ++k) many += "x|";
    ASSERT_EQ(ggLegendLabels(nullptr, many.c_str()), 0);
    EXPECT_EQ(obCount(doc(), kDataSetAppearance), kMaxDataSetNumber);
    EXPECT_STREQ(label(kMaxDataSetNumber), "x");
    // n labels of one character need n - 1 separators, so the text has 2n - 1 characters; three
    // labels would give "x|x|x" with 5.
    EXPECT_EQ(joined(), many.substr(0, 2 * kMaxDataSetNumber - 1));
    // An appearance beyond the last key (from a chart file) is relabelled
    // like the others, but the gap below it is filled only up to that key.
    ChartObject *far = createAppearance(doc(), kMaxAppearanceNumber + 10);
    const char *texts[] = {"a"};
    ASSERT_EQ(ggLegend(1, const_cast<char **>(texts)), 0);
    // Numbers 1 up to the last key all exist now, and the far appearance adds one. Filling the gap
    // up to the far number would give a higher count.
    EXPECT_EQ(obCount(doc(), kDataSetAppearance), kMaxAppearanceNumber + 1);
    EXPECT_STREQ(label(1), "a");
    EXPECT_EQ(label(2), nullptr);
    EXPECT_EQ(far->text(DS::Label), nullptr);
}

// Without a context every operation gives -1, without a template -2.
TEST(AxesTextAndLegendsWithoutDocument, GiveTheEntryCodes) {
    // The lambdas capture nothing, so they convert to plain function pointers and the same table
    // can run twice, once for each state.
    struct Case {
        const char *what;
        int (*call)();
    } cases[] = {
        {"ggAxisAppear", [] { return ggAxisAppear(0, 0, 0, 0); }},
        {"ggTickMark", [] { return ggTickMark(0, 0, 0, 1, 1, 0, 0, 0, 0, 0); }},
        {"grNumTickMarks", [] { return grNumTickMarks(0); }},
        {"ggTickLabelChar", [] { return ggTickLabelChar(0, 0, "a"); }},
        {"ggTextSize", [] { return ggTextSize(20); }},
        {"grTextSize",
         [] {
             int size;
             return grTextSize(&size);
         }},
        {"ggTextLine", [] { return ggTextLine(1, "a", 0, 0); }},
        {"grNumTextLines", [] { return grNumTextLines(); }},
        {"ggLegendLabels", [] { return ggLegendLabels("t", "a"); }},
        {"grCreateLegend", [] { return grCreateLegend(); }},
    };
    for (const Case &c : cases) EXPECT_EQ(c.call(), -1) << c.what;
    ASSERT_EQ(ggBegin(), 0);
    // Removing the only template keeps the context, which is the state that gives -2.
    ASSERT_EQ(ggRemoveTemplate(reinterpret_cast<GGTemplate>(&currentDocument())), 0);
    for (const Case &c : cases) EXPECT_EQ(c.call(), -2) << c.what;
    // No fixture cleans up here, so the context has to be ended for the tests that follow.
    ASSERT_EQ(ggEnd(), 0);
}

}  // namespace
