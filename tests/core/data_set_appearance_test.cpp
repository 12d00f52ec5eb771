// Data-set appearances: style, bars, value labels and the data-set label.
#include <gtest/gtest.h>

#include <vector>

#include "core/counted_text.h"
#include "core/data_sets.h"
#include "core/text_attributes.h"
#include "core_test_support.h"
#include "document_fingerprint.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::expectCodes;
using qor::test::SessionTest;
using qor::test::withChartType;
namespace DT = DataSetField;

// Tests the calls that set and query data-set appearances: style, bars, value labels and the label
// of the set. Setters create the appearance they need, and the tests then look it up by key to see
// which one was touched. The set number given by the caller is not always that key: on pair charts
// some calls translate it, and others use it as it is. Value labels also remember the text
// attributes current at the time, which their query makes current again.
constexpr int kNoColour = 18;  // one above the built-in palette

// appearance() takes the internal key and does no translation, so a test on a pair chart has to
// work out the key itself.
class Appearances : public SessionTest {
  protected:
    Template &doc() { return currentDocument(); }
    ChartObject *appearance(int key) { return findAppearance(doc(), key); }
    static auto pie(std::function<int()> call) {
        return [call] { return withChartType(2, call); };
    }
    static auto page(std::function<int()> call) {
        return [call] { return withChartType(5, call); };
    }
};

// The chart type is checked first and gives -11 even with set 0. After that the arguments are
// checked from left to right. Style 7 is refused although 6 and 11 pass. Upper limits that still
// pass are 100 for the width, 5 for the line style and 47 for the pattern.
TEST_F(Appearances, DataAppearCodesInCheckingOrder) {
    expectCodes({
        {"pie first", pie([] { return ggDataAppear(0, 0, 0, -1, -1, -1, -1, -1, -1); }), -11},
        {"page first", page([] { return ggDataAppear(0, 0, 0, -1, -1, -1, -1, -1, -1); }), -11},
        {"set", [] { return ggDataAppear(0, 0, 0, -1, -1, -1, -1, -1, -1); }, -2},
        {"set too large",
         [] { return ggDataAppear(kMaxDataSetNumber + 1, 1, 1, 1, 1, 1, 1, 1, 1); }, -2},
        {"axis", [] { return ggDataAppear(1, 3, 0, -1, -1, -1, -1, -1, -1); }, -3},
        {"style 0", [] { return ggDataAppear(1, 1, 0, -1, -1, -1, -1, -1, -1); }, -4},
        {"style 7", [] { return ggDataAppear(1, 2, 7, -1, -1, -1, -1, -1, -1); }, -4},
        {"style 12", [] { return ggDataAppear(1, 2, 12, 1, 1, 1, 1, 1, 1); }, -4},
        {"colour", [] { return ggDataAppear(1, 2, 11, kNoColour, -1, -1, -1, -1, -1); }, -5},
        {"colour 2", [] { return ggDataAppear(1, 2, 6, 0, kNoColour, -1, -1, -1, -1); }, -6},
        {"width", [] { return ggDataAppear(1, 2, 6, 0, 0, 101, -1, -1, -1); }, -7},
        {"line style", [] { return ggDataAppear(1, 2, 6, 0, 0, 100, 6, -1, -1); }, -8},
        {"pattern", [] { return ggDataAppear(1, 2, 6, 0, 0, 0, 5, 48, -1); }, -9},
        {"marker", [] { return ggDataAppear(1, 2, 6, 0, 0, 0, 0, 47, 16); }, -10},
        {"marker -1", [] { return ggDataAppear(1, 2, 6, 0, 0, 0, 0, 0, -1); }, -10},
    });
}

TEST_F(Appearances, DataAppearStoresAndQueries) {
    ASSERT_EQ(ggDataAppear(2, 2, 11, 3, 4, 5, 0, 47, 15), 0);
    int v[8] = {};
    ASSERT_EQ(grDataAppear(2, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]), 0);
    // The values are all different, so an exchange of two out-parameters would show. The fields
    // are read as well, because a setter and a query with the same mistake would agree with each
    // other.
    EXPECT_EQ(std::vector<int>(v, v + 8), (std::vector<int>{2, 11, 3, 4, 5, 0, 47, 15}));
    const ChartObject *o = appearance(2);
    EXPECT_EQ(o->integer(DT::ValueAxis), 2);
    EXPECT_EQ(o->integer(DT::EdgeColour), 4);
    EXPECT_EQ(o->integer(DT::LineWidth), 5);
    EXPECT_EQ(appearance(1), nullptr);  // only the set addressed is created

    expectCodes({
        {"query pie", pie([] { return grDataAppear(2, 0, 0, 0, 0, 0, 0, 0, 0); }), -2},
        {"query set", [] { return grDataAppear(0, 0, 0, 0, 0, 0, 0, 0, 0); }, -3},
        {"query absent", [] { return grDataAppear(3, 0, 0, 0, 0, 0, 0, 0, 0); }, -4},
    });
}

// On type 4 the first four sets take style key + 6, so set 1 gets 7 and set 4 gets 10. The style
// argument is ignored for them, which is why 12 succeeds on set 1. From set 5 on it is checked and
// stored as usual.
TEST_F(Appearances, HighLowChartForcesTheStylesOfItsFirstFourSets) {
    ASSERT_EQ(ggChartType(4, 1, 1, 0), 0);
    ASSERT_EQ(ggDataAppear(1, 1, 12, 1, 1, 1, 1, 1, 1), 0);
    EXPECT_EQ(appearance(1)->integer(DT::Style), 7);
    ASSERT_EQ(ggDataAppear(4, 1, 2, 1, 1, 1, 1, 1, 1), 0);
    EXPECT_EQ(appearance(4)->integer(DT::Style), 10);
    EXPECT_EQ(ggDataAppear(5, 1, 12, 1, 1, 1, 1, 1, 1), -4);
    ASSERT_EQ(ggDataAppear(5, 1, 2, 1, 1, 1, 1, 1, 1), 0);
    EXPECT_EQ(appearance(5)->integer(DT::Style), 2);
}

// Pair n has the keys 2n - 1 and 2n. Set 2 therefore means key 3, with key 4 as its partner, and
// key 2 belongs to pair 1 and must stay absent.
TEST_F(Appearances, PairChartsAddressTheOddMember) {
    ASSERT_EQ(ggChartType(3, 0, 1, 0), 0);
    ASSERT_EQ(ggDataAppear(2, 1, 5, 6, 1, 1, 1, 1, 1), 0);
    ASSERT_NE(appearance(3), nullptr);
    EXPECT_EQ(appearance(3)->integer(DT::Style), 5);
    EXPECT_EQ(appearance(3)->integer(DT::Colour), 6);
    ASSERT_NE(appearance(4), nullptr);  // its partner
    EXPECT_EQ(appearance(2), nullptr);
    int style = 0;
    ASSERT_EQ(
        grDataAppear(2, nullptr, &style, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(style, 5);

    ASSERT_EQ(ggDataLabel(2, "Pair two"), 0);
    EXPECT_STREQ(appearance(3)->text(DT::Label), "Pair two");
    char *label = nullptr;
    ASSERT_EQ(grDataLabel(2, &label), 0);
    EXPECT_STREQ(label, "Pair two");

    // Bars and value labels always use the set number itself.
    ASSERT_EQ(ggDataBar(2, 50, 0), 0);
    ASSERT_NE(appearance(2), nullptr);
    EXPECT_EQ(appearance(2)->integer(DT::BarWidth), 50);
    // -1 is the width of an appearance on which no bar width was set, so ggDataBar did not reach
    // key 3.
    EXPECT_EQ(appearance(3)->integer(DT::BarWidth), -1);
    // Creating translates the number as well: 2 leads to key 3, which exists, and 5 makes the keys
    // 9 and 10.
    EXPECT_EQ(grCreateDataSet(2), -3);
    ASSERT_EQ(grCreateDataSet(5), 0);
    EXPECT_NE(appearance(9), nullptr);
    EXPECT_NE(appearance(10), nullptr);
}

// Setter and query differ here. On bars of subtype 3 ggDataLabel stores under the set number
// itself, while grDataLabel(2) reads key 2 * 2 - 1 = 3 and so returns the text given to set 3.
TEST_F(Appearances, LabelQueryPairsOnSubtype3Bars) {
    ASSERT_EQ(ggChartType(1, 3, 1, 0), 0);
    ASSERT_EQ(ggDataLabel(2, "Set two"), 0);  // the setter keys set 2 itself
    ASSERT_EQ(ggDataLabel(3, "Key three"), 0);
    char *label = nullptr;
    ASSERT_EQ(grDataLabel(2, &label), 0);
    EXPECT_STREQ(label, "Key three");
    // Set 1 leads to key 1, which was never created.
    EXPECT_EQ(grDataLabel(1, &label), -4);
    ASSERT_EQ(ggDataLabel(4, ""), 0);
    ASSERT_EQ(grCreateDataSet(7), 0);
    // With subtype 1 the query uses the number itself. Under subtype 3, asking for set 4 would
    // have read key 7.
    ASSERT_EQ(ggChartType(1, 1, 1, 0), 0);
    ASSERT_EQ(grDataLabel(4, &label), 0);
    EXPECT_STREQ(label, "");
    ASSERT_EQ(grDataLabel(7, &label), 0);
    // A set created without a label gives null, whereas the empty label stored for set 4 comes
    // back as an empty text.
    EXPECT_EQ(label, nullptr);
}

// The place of the type check varies. For bars and value labels the set number is checked before
// it, in setter and query alike; for the data-set label the type comes first, so set 0 on a pie
// gives -2 and not -3. Bar widths pass from -1 to 100 and offsets from -50 to 50.
TEST_F(Appearances, BarValueAndLabelCodes) {
    expectCodes({
        {"bar set", [] { return ggDataBar(0, -2, -51); }, -2},
        {"bar width", [] { return ggDataBar(1, -2, -51); }, -3},
        {"bar width 101", [] { return ggDataBar(1, 101, 0); }, -3},
        {"bar offset", [] { return ggDataBar(1, 100, -51); }, -4},
        {"bar offset 51", [] { return ggDataBar(1, -1, 51); }, -4},
        {"bar pie", pie([] { return ggDataBar(1, -1, 50); }), -5},
        {"bar page", page([] { return ggDataBar(1, -1, -50); }), -5},
        {"query bar set", [] { return grDataBar(0, nullptr, nullptr); }, -2},
        {"query bar type", pie([] { return grDataBar(1, nullptr, nullptr); }), -3},
        {"query bar absent", [] { return grDataBar(1, nullptr, nullptr); }, -4},
        {"values set", [] { return ggDataValues(-1, 3); }, -2},
        {"values display", [] { return ggDataValues(1, 3); }, -3},
        {"values pie", pie([] { return ggDataValues(1, 2); }), -4},
        {"query values set", [] { return grDataValues(0, nullptr); }, -2},
        {"query values type", page([] { return grDataValues(1, nullptr); }), -3},
        {"query values absent", [] { return grDataValues(1, nullptr); }, -4},
        {"label pie first", pie([] { return ggDataLabel(0, nullptr); }), -2},
        {"label set", [] { return ggDataLabel(0, nullptr); }, -3},
        {"label null", [] { return ggDataLabel(1, nullptr); }, -4},
        {"query label type", page([] { return grDataLabel(0, nullptr); }), -2},
        {"query label set", [] { return grDataLabel(0, nullptr); }, -3},
        {"query label absent", [] { return grDataLabel(1, nullptr); }, -4},
        {"create set", [] { return grCreateDataSet(0); }, -2},
        {"create pie", pie([] { return grCreateDataSet(1); }), -4},
    });
}

TEST_F(Appearances, BarAndValueFields) {
    ASSERT_EQ(ggDataBar(3, 100, -50), 0);
    int width = 0, offset = 0;
    ASSERT_EQ(grDataBar(3, &width, &offset), 0);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(offset, -50);
    // A created appearance has its implicit defaults.
    EXPECT_EQ(appearance(3)->integer(DT::FillPattern), 21);
    EXPECT_EQ(appearance(3)->integer(DT::Colour), 3);

    // Switches to a set other than 1, so that the id stored by ggDataValues cannot be mistaken for
    // the default.
    ASSERT_EQ(ggTextFont(5, 2, 1), 0);
    int id = doc().currentAttributes;
    ASSERT_NE(id, 1);
    ASSERT_EQ(ggDataValues(3, 2), 0);
    EXPECT_EQ(appearance(3)->integer(DT::ValueLabels), 2);
    EXPECT_EQ(appearance(3)->integer(DT::ValueLabelAttributes), id);
    // Leaves that set before the query. Without this the check that grDataValues makes it current
    // again would hold even if the query did nothing.
    ASSERT_EQ(ggTextFont(1, 0, 0), 0);
    ASSERT_NE(doc().currentAttributes, id);
    int display = -1;
    ASSERT_EQ(grDataValues(3, &display), 0);
    EXPECT_EQ(display, 2);
    EXPECT_EQ(doc().currentAttributes, id);
    EXPECT_EQ(doc().attributes->integer(TextAttributesField::Font), 5);
}

}  // namespace

// The interface promises data-set and pie-segment numbers 1..100000: a setter
// refuses a larger number, so that no single call can make the next data load
// create more appearances than that.
TEST_F(Appearances, SetNumbersEndAtTheInterfaceLimit) {
    constexpr int kLimit = 100000;
    // Holds a single text. The load with kLimit + 1 sets must be refused before the array is read,
    // or it would run past this entry.
    const char *one[] = {"1"};
    expectCodes({
        {"bar above", [] { return ggDataBar(kLimit + 1, -1, 0); }, -2},
        {"values above", [] { return ggDataValues(kLimit + 1, 0); }, -2},
        {"label above", [] { return ggDataLabel(kLimit + 1, "x"); }, -3},
        {"create above", [] { return grCreateDataSet(kLimit + 1); }, -2},
        {"create data above", [] { return grCreateData(kLimit + 1); }, -2},
        {"error bar above", [] { return ggErrorBarAppear(kLimit + 1, 0, 0, 1, 1, 1); }, -2},
        {"segment above", pie([] { return ggPieSegment(kLimit + 1, 1, 1, 0, 0); }), -2},
        {"segment label above", pie([] { return ggSegmentLabel(kLimit + 1, "x"); }), -2},
        {"shown set above", pie([] { return ggPieAppear(500, 500, 150, 0, 2, 1, kLimit + 1); }),
         -8},
        {"load above", [&] { return ggData(kLimit + 1, const_cast<char **>(one)); }, -2},
        {"int load above", [] { return ggIntData(kLimit + 1, 0, nullptr); }, -2},
    });
    // The limit itself is still accepted. This makes one appearance with the highest key and must
    // come before the load, which creates appearances up to that key.
    ASSERT_EQ(ggDataBar(kLimit, -1, 0), 0);
    ASSERT_EQ(ggData(1, const_cast<char **>(one)), 0);
    // One data set is loaded, yet there are 100000 appearances: the gap below the highest key has
    // been filled, and the existing one is not made twice.
    EXPECT_EQ(obCount(doc(), kDataSetAppearance), kLimit);
}
