// Conversion of a chart from one type to another.
#include "core/chart_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chart_elements.h"
#include "core/counted_text.h"
#include "core/data_sets.h"
#include "core_test_support.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::objectsOf;
using qor::test::SessionTest;
namespace DT = DataSetField;
namespace PS = PieSegmentField;
namespace TM = TickMarkField;

// Converts charts between types and checks which objects disappear, which are created and what is
// carried across. A test loads data, calls convert() and then compares object counts, segment
// labels or appearance styles. Between bar and pie charts the category labels travel from the
// label texts of tick mark 0 on axis 0 to the pie segments and back. What a conversion yields
// depends on the type it starts from and on what earlier ones left, so the steps within a test
// cannot be reordered.
class ChartTypes : public SessionTest {
  protected:
    Template &doc() { return currentDocument(); }
    // Compares field 1 for whatever kind is asked for, so it is right only for kinds that keep
    // their chart number in that field. Objects of other charts in the same list are left out.
    int count(int kind) {
        int n = 0;
        for (ChartObject *o : objectsOf(doc(), kind))
            if (o->integer(1) == doc().currentChart) ++n;
        return n;
    }
    // Each text is one data set with its values separated by blanks. The cast is needed because
    // ggData takes non-const pointers.
    void load(std::vector<const char *> texts) {
        ASSERT_EQ(ggData(static_cast<int>(texts.size()), const_cast<char **>(texts.data())), 0);
    }
    // Uses two marker texts so that a missing segment, a null label and an empty label stay three
    // different results.
    std::string segmentLabel(int k) {
        ChartObject *s = findPieSegment(doc(), k);
        if (s == nullptr) return "<none>";
        return s->text(PS::Label) != nullptr ? s->text(PS::Label) : "<null>";
    }
    // Walks the keys from 1 and stops at the first gap, so an appearance beyond a missing key
    // would not be listed.
    std::vector<int> styles() {
        std::vector<int> list;
        for (int k = 1; findAppearance(doc(), k) != nullptr; ++k)
            list.push_back(findAppearance(doc(), k)->integer(DT::Style));
        return list;
    }
    // Types 2, 3 and 5 accept only subtype 0 and the others need at least 1, so the subtype
    // follows from the type. Direction 1 and flag 0 are valid for all of them.
    int convert(int type) {
        return ggChartType(type, type == 2 || type == 3 || type == 5 ? 0 : 1, 1, 0);
    }
};

TEST_F(ChartTypes, BarToPieAndBackCarriesTheCategoryLabels) {
    load({"1 2 3", "4 5 6"});
    ASSERT_EQ(ggTextFont(3, 1, 0), 0);  // labels drawn with attributes of their own
    ASSERT_EQ(ggTickLabelChar(0, 0, "Q1|Q2|Q3"), 0);
    ASSERT_EQ(ggTickLabelType(0, 0, 2), 0);
    int labelId = findTickMark(doc(), 0, 0)->integer(TM::LabelAttributes);
    // Set 1 is also what a pie gets when nothing is handed over, so the checks on labelId below
    // would prove little if the labels used it.
    ASSERT_NE(labelId, 1);
    ASSERT_EQ(ggLegendAppear(1, 2, 3), 0);

    ASSERT_EQ(convert(2), 0);
    for (int kind : {kAxis, kTickMark, kLegend, kDataSpace, kDataSetAppearance})
        EXPECT_EQ(count(kind), 0) << kind;
    EXPECT_EQ(count(kPieAttributes), 1);
    EXPECT_EQ(obFind(doc(), kPieAttributes, 1)->integer(PieAttributesField::LabelAttributes),
              labelId);
    EXPECT_EQ(count(kPieSegment), 3);  // one per value of data set 1
    EXPECT_EQ(segmentLabel(1), "Q1");
    EXPECT_EQ(segmentLabel(3), "Q3");
    EXPECT_EQ(count(kDataValues), 2);

    ASSERT_EQ(ggPieSegment(2, 1, 1, 0, 0), 0);
    // Changes one label while the chart is a pie. Getting "Q1|Second|Q3" back shows that the
    // labels are rebuilt from the segments and not restored from an earlier copy.
    txtAssign(findPieSegment(doc(), 2)->text(PS::Label), "Second");
    ASSERT_EQ(convert(1), 0);
    for (int kind : {kPieSegment, kPieAttributes, kLegend}) EXPECT_EQ(count(kind), 0) << kind;
    EXPECT_EQ(count(kAxis), 3);
    EXPECT_EQ(count(kDataSpace), 1);
    ChartObject *tick = findTickMark(doc(), 0, 0);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->integer(TM::LabelType), 2);
    EXPECT_STREQ(tick->text(TM::LabelTexts), "Q1|Second|Q3");
    EXPECT_EQ(tick->integer(TM::LabelAttributes), labelId);
    EXPECT_EQ(count(kDataSetAppearance), 2);
}

// The label texts alone are not enough: label type 2 must be set for them to be handed over. Here
// the segment label stays null and the pie uses attribute set 1.
TEST_F(ChartTypes, WithoutCharacterLabelsNothingIsHandedToThePie) {
    load({"1 2"});
    ASSERT_EQ(ggTickLabelChar(0, 0, "A|B"), 0);  // label type stays numeric
    ASSERT_EQ(convert(2), 0);
    EXPECT_EQ(segmentLabel(1), "<null>");
    EXPECT_EQ(obFind(doc(), kPieAttributes, 1)->integer(PieAttributesField::LabelAttributes), 1);
}

TEST_F(ChartTypes, LabelPiecesForSegments) {
    std::string longPiece(100, 'x');
    // Four pieces: a short one, one of 100 characters that must be cut to kMaxSegmentLabel, an
    // empty one and a last one. The last must still become segment 4, so an empty piece uses up
    // its number.
    std::string labels = "A|" + longPiece + "||D";
    load({"1 2"});
    ASSERT_EQ(ggTickLabelChar(0, 0, labels.c_str()), 0);
    ASSERT_EQ(ggTickLabelType(0, 0, 2), 0);
    ASSERT_EQ(convert(2), 0);
    EXPECT_EQ(segmentLabel(1), "A");
    EXPECT_EQ(segmentLabel(2), std::string(kMaxSegmentLabel, 'x'));
    EXPECT_EQ(segmentLabel(3), "<none>");  // an empty piece creates no segment
    EXPECT_EQ(segmentLabel(4), "D");

    // Segments beyond the last piece get an empty label.
    ASSERT_EQ(convert(1), 0);
    ASSERT_EQ(ggTickLabelChar(0, 0, "Only"), 0);
    ASSERT_EQ(ggPieSegment(1, 1, 1, 0, 0), -7);  // not a pie chart now
    ASSERT_EQ(convert(2), 0);
    EXPECT_EQ(segmentLabel(1), "Only");
    EXPECT_EQ(segmentLabel(2), "");
}

// Segment 3 is made before segment 1 and segment 2 not at all. The joined text goes by segment
// number, and the gap leaves an empty piece, "A||C", so that C remains the third label.
TEST_F(ChartTypes, PieSegmentLabelsKeepTheirPositions) {
    ASSERT_EQ(convert(2), 0);
    ASSERT_EQ(ggPieSegment(3, 1, 1, 0, 0), 0);
    ASSERT_EQ(ggPieSegment(1, 1, 1, 0, 0), 0);
    txtAssign(findPieSegment(doc(), 1)->text(PS::Label), "A");
    txtAssign(findPieSegment(doc(), 3)->text(PS::Label), "C");
    ASSERT_EQ(convert(3), 0);
    EXPECT_STREQ(findTickMark(doc(), 0, 0)->text(TM::LabelTexts), "A||C");
}

TEST_F(ChartTypes, AppearanceStylesFollowTheType) {
    load({"1", "2", "3", "4", "5"});
    findAppearance(doc(), 1)->integer(DT::Colour) = 6;
    ASSERT_EQ(convert(3), 0);
    EXPECT_EQ(styles(), (std::vector<int>{3, 3, 3, 3, 3, 3}));  // pairs: one more
    // Type 4 gives keys 1 to 4 the styles 7 to 10. Keys 5 and 6 are outside that group and keep
    // the 3 from the pair chart.
    ASSERT_EQ(convert(4), 0);
    EXPECT_EQ(styles(), (std::vector<int>{7, 8, 9, 10, 3, 3}));
    // The colour was set on key 1 only, before the change to pairs, and is now found on its
    // partner, key 2, as well.
    EXPECT_EQ(findAppearance(doc(), 2)->integer(DT::Colour), 6);
    ASSERT_EQ(convert(1), 0);
    // Coming from type 4, only the styles 7 to 10 are turned back to 1, and the two 3s stay.
    // Coming straight from type 3, as at the end of this test, all six become 1.
    EXPECT_EQ(styles(), (std::vector<int>{1, 1, 1, 1, 3, 3}));
    ASSERT_EQ(convert(4), 0);
    ASSERT_EQ(convert(3), 0);
    EXPECT_EQ(styles(), (std::vector<int>{3, 3, 3, 3, 3, 3}));
    ASSERT_EQ(convert(1), 0);
    EXPECT_EQ(styles(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
}

TEST_F(ChartTypes, PageChartLosesEverythingButItsTextAndGetsAppearancesBack) {
    load({"1 2", "3 4"});
    ASSERT_EQ(ggErrorBarValues(1, 0, 0, "1 1"), 0);
    ASSERT_EQ(ggIdata("7"), 0);
    ASSERT_EQ(ggTextLine(1, "kept", 10, 10), 0);
    ASSERT_EQ(convert(5), 0);
    for (int kind : {kAxis, kTickMark, kLegend, kPieSegment, kDataSetAppearance, kPieAttributes,
                     kDataSpace, kDataValues, kErrorBar})
        EXPECT_EQ(count(kind), 0) << kind;
    EXPECT_EQ(count(kTextLine), 1);

    load({"1", "2", "3"});  // a page chart keeps data without appearances
    EXPECT_EQ(count(kDataSetAppearance), 0);
    // Appearances are made from the data loaded meanwhile: three data sets give three of them,
    // with the styles 7, 8 and 9 of the new type.
    ASSERT_EQ(convert(4), 0);
    EXPECT_EQ(styles(), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(count(kAxis), 3);
    EXPECT_EQ(count(kDataSpace), 1);
}

TEST_F(ChartTypes, PieSegmentsFollowTheShownDataSet) {
    load({"1 2", "3 4 5 6"});
    ASSERT_EQ(convert(2), 0);
    EXPECT_EQ(count(kPieSegment), 2);
    ASSERT_EQ(convert(1), 0);
    ASSERT_EQ(convert(2), 0);
    ASSERT_EQ(ggPieAppear(500, 500, 100, 0, 1, 1, 2), 0);
    ASSERT_EQ(convert(5), 0);
    load({"1 2", "3 4 5 6"});
    ASSERT_EQ(convert(2), 0);  // from a page chart: one segment per data set
    EXPECT_EQ(count(kPieSegment), 2);
    // The last argument selects data set 2 as the one shown. It has to come before the load, which
    // then makes segments for the four values of that set.
    ASSERT_EQ(ggPieAppear(500, 500, 100, 0, 1, 1, 2), 0);
    load({"1 2", "3 4 5 6"});
    EXPECT_EQ(count(kPieSegment), 4);
}

TEST_F(ChartTypes, RemoveChartKindTouchesOnlyThatChart) {
    ASSERT_EQ(ggChart(2), 0);
    load({"1", "2"});
    ASSERT_EQ(ggChart(1), 0);
    load({"1", "2"});
    removeChartKind(doc(), 2, kDataSetAppearance);
    removeChartKind(doc(), 2, kDataSpace);
    // count() looks at the current chart 1 and obCount at the whole document. Both giving 2 means
    // that chart 1 lost nothing and chart 2 has nothing left.
    EXPECT_EQ(count(kDataSetAppearance), 2);
    EXPECT_EQ(obCount(doc(), kDataSetAppearance), 2);
    EXPECT_EQ(obCount(doc(), kDataSpace), 1);
    EXPECT_NE(obFind(doc(), kDataSpace, 1), nullptr);
}

}  // namespace
