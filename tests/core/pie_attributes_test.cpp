// The pie operations: codes in checking order, the stored fields, segments
// created on demand, and the pie labels with their text attributes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/data_sets.h"
#include "core/kinds.h"
#include "core/numbered_objects.h"
#include "core_test_support.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::objectsOf;
using qor::test::SessionTest;

namespace PI = PieAttributesField;
namespace PS = PieSegmentField;

constexpr int kPie = 2;

// Starts each test on a pie chart with its default pie attributes. The base SetUp has to run
// first, since ggChartType needs an open session.
class Pies : public SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_EQ(ggChartType(kPie, 0, 1, 0), 0);
    }
    // Looks the object up anew on each call, so it stays right after a test has released the
    // attributes and had them created again.
    ChartObject &pie() {
        ChartObject *o = obFind(currentDocument(), kPieAttributes, 1);
        EXPECT_NE(o, nullptr);
        return *o;
    }
    // Turns the current chart into a bar chart (which has no pie attributes).
    static void makeBarChart() { ASSERT_EQ(ggChartType(1, 1, 1, 0), 0); }
};

// One call with its expected code. Wrapping the call in a function lets operations with different
// parameter lists share a table.
struct CodeRow {
    const char *what;
    std::function<int()> call;
    int code;
};

// Runs the rows in order on the same document, so a row that changed something would be felt by
// the rows after it.
void expectCodes(const std::vector<CodeRow> &rows) {
    for (const CodeRow &row : rows) EXPECT_EQ(row.call(), row.code) << row.what;
}

// Each row has one bad argument, and the code tells which: -2 for the first, -3 for the second and
// so on, so the radius, third in ggPieAppear, gives -4. In ggPieLabelPunctuation only the position
// is checked, which is why its second argument gives -2. Fill colour 18 is the first number past
// the built-in palette.
TEST_F(Pies, SetterCodesInCheckingOrder) {
    expectCodes({
        {"appear x", [] { return ggPieAppear(1001, 0, 0, 0, 1, 0, 1); }, -2},
        {"appear y", [] { return ggPieAppear(0, -1, 0, 0, 1, 0, 1); }, -3},
        {"appear radius", [] { return ggPieAppear(0, 0, 1001, 0, 1, 0, 1); }, -4},
        {"appear angle", [] { return ggPieAppear(0, 0, 0, 360, 1, 0, 1); }, -5},
        {"appear direction", [] { return ggPieAppear(0, 0, 0, 0, 3, 0, 1); }, -6},
        {"appear width", [] { return ggPieAppear(0, 0, 0, 0, 1, 101, 1); }, -7},
        {"appear set", [] { return ggPieAppear(0, 0, 0, 0, 1, 0, 0); }, -8},
        {"3d tilt", [] { return gg3dPie(91, 0); }, -2},
        {"3d depth", [] { return gg3dPie(0, 1001); }, -3},
        {"segment number", [] { return ggPieSegment(0, 1, 1, 0, 0); }, -2},
        {"segment fill", [] { return ggPieSegment(1, 18, 1, 0, 0); }, -3},
        {"segment edge", [] { return ggPieSegment(1, 1, -1, 0, 0); }, -4},
        {"segment pattern", [] { return ggPieSegment(1, 1, 1, 48, 0); }, -5},
        {"segment value", [] { return ggPieSegment(1, 1, 1, 0, 4); }, -6},
        {"label segment", [] { return ggSegmentLabel(0, "x"); }, -2},
        {"label type segments", [] { return ggPieLabelType(4, 0, 0); }, -2},
        {"label type quantities", [] { return ggPieLabelType(0, 3, 0); }, -3},
        {"label type percentages", [] { return ggPieLabelType(0, 0, -1); }, -4},
        {"punctuation position", [] { return ggPieLabelPunctuation("", 4, "", ""); }, -2},
        {"quantity format", [] { return ggPieQuantityFormat(8, 0, "", ""); }, -2},
        {"quantity format low", [] { return ggPieQuantityFormat(-10, 0, "", ""); }, -2},
        {"quantity flags", [] { return ggPieQuantityFormat(12312, 4, "", ""); }, -3},
        {"percent format", [] { return ggPiePercentFormat(-1, "", ""); }, -2},
        {"percent format high", [] { return ggPiePercentFormat(8, "", ""); }, -2},
    });
    // Nothing changed: the pie attributes hold their defaults and there are no segments.
    ChartObject &p = pie();
    // Elevation is stored as the tilt plus 90, so the default 120 stands for a tilt of 30.
    EXPECT_EQ(p.integer(PI::Radius), 150);
    EXPECT_EQ(p.integer(PI::Elevation), 120);
    EXPECT_EQ(p.integer(PI::SegmentLabelMode), 2);
    EXPECT_EQ(p.integer(PI::QuantityFormat), 12312);
    EXPECT_TRUE(objectsOf(currentDocument(), kPieSegment).empty());
}

// For the setters the chart type code follows the last argument code: ggPieAppear uses -2 to -8
// for its seven arguments and -9 for a chart that is not a pie. The rows with both a bad argument
// and a bar chart show that the argument is reported first.
TEST_F(Pies, ChartTypeIsCheckedAfterTheArguments) {
    makeBarChart();
    expectCodes({
        {"appear", [] { return ggPieAppear(0, 0, 0, 0, 1, 0, 1); }, -9},
        {"appear radius first", [] { return ggPieAppear(0, 0, 1001, 0, 1, 0, 1); }, -4},
        {"3d", [] { return gg3dPie(0, 0); }, -4},
        {"segment", [] { return ggPieSegment(1, 1, 1, 0, 0); }, -7},
        {"segment query", [] { return grPieSegment(1, nullptr, nullptr, nullptr, nullptr); }, -3},
        {"segment query number", [] { return grPieSegment(0, nullptr, nullptr, nullptr, nullptr); },
         -2},
        {"create segment", [] { return grCreatePieSegment(1); }, -3},
        {"create attributes", [] { return grCreatePieAttribute(); }, -2},
        {"label", [] { return ggSegmentLabel(1, "x"); }, -3},
        {"label query", [] { return grSegmentLabel(1, nullptr); }, -3},
        {"char labels", [] { return ggPieCharLabels("a|b"); }, -2},
        {"label type", [] { return ggPieLabelType(0, 0, 0); }, -5},
        {"punctuation", [] { return ggPieLabelPunctuation("", 0, "", ""); }, -3},
        {"quantity format", [] { return ggPieQuantityFormat(0, 0, "", ""); }, -4},
        {"percent format", [] { return ggPiePercentFormat(0, "", ""); }, -3},
        {"appear query",
         [] { return grPieAppear(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); },
         -2},
        {"3d query", [] { return gr3dPie(nullptr, nullptr); }, -2},
        // The label queries only ask for pie attributes.
        {"char labels query", [] { return grPieCharLabels(nullptr); }, -2},
        {"label type query", [] { return grPieLabelType(nullptr, nullptr, nullptr); }, -2},
        {"punctuation query",
         [] { return grPieLabelPunctuation(nullptr, nullptr, nullptr, nullptr); }, -2},
        {"quantity query", [] { return grPieQuantityFormat(nullptr, nullptr, nullptr, nullptr); },
         -2},
        {"percent query", [] { return grPiePercentFormat(nullptr, nullptr, nullptr); }, -2},
    });
    // Setters create missing objects on a pie chart; here the refused calls must not have created
    // any.
    EXPECT_TRUE(objectsOf(currentDocument(), kPieAttributes).empty());
    EXPECT_TRUE(objectsOf(currentDocument(), kPieSegment).empty());
}

// The chart stays a pie while its attributes are taken away. grPieAppear and gr3dPie tell the two
// cases apart, -2 for another chart type and -3 for missing attributes, whereas the label queries
// give -2 for both.
TEST_F(Pies, QueriesWithoutPieAttributes) {
    releaseObject(currentDocument(), &pie());
    expectCodes({
        {"appear query",
         [] { return grPieAppear(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); },
         -3},
        {"3d query", [] { return gr3dPie(nullptr, nullptr); }, -3},
        {"char labels query", [] { return grPieCharLabels(nullptr); }, -2},
        {"label type query", [] { return grPieLabelType(nullptr, nullptr, nullptr); }, -2},
    });
    EXPECT_EQ(grCreatePieAttribute(), 0);
    // Creating is refused with -3 when the attributes already exist, so existing settings are not
    // reset.
    EXPECT_EQ(grCreatePieAttribute(), -3);
    ChartObject &p = pie();
    // Freshly created attributes must carry their default texts, not null pointers, because the
    // label queries hand these texts out.
    EXPECT_STREQ(p.text(PI::PercentSuffix), "%");
    EXPECT_NE(p.text(PI::Decimal), nullptr);
    EXPECT_NE(p.text(PI::Thousands), nullptr);
    EXPECT_NE(p.text(PI::Currency), nullptr);

    // A setter creates missing pie attributes too.
    releaseObject(currentDocument(), &pie());
    ASSERT_EQ(gg3dPie(10, 20), 0);
    // The tilt of 10 is stored as 100, while the percent suffix shows that the other fields were
    // given their defaults.
    EXPECT_EQ(pie().integer(PI::Elevation), 100);
    EXPECT_STREQ(pie().text(PI::PercentSuffix), "%");
}

TEST_F(Pies, AppearanceAnd3dFields) {
    ASSERT_EQ(ggPieAppear(400, 600, 200, 90, 1, 3, 2), 0);
    ChartObject &p = pie();
    EXPECT_EQ(p.integer(PI::CentreX), 400);
    EXPECT_EQ(p.integer(PI::CentreY), 600);
    EXPECT_EQ(p.integer(PI::Radius), 200);
    EXPECT_EQ(p.integer(PI::StartAngle), 90);
    EXPECT_EQ(p.integer(PI::Direction), 1);
    EXPECT_EQ(p.integer(PI::EdgeWidth), 3);
    EXPECT_EQ(p.integer(PI::DataSet), 2);
    int v[7] = {};
    // The query gives the values in the order the setter takes them, so the array can be compared
    // with the setter's arguments.
    ASSERT_EQ(grPieAppear(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), 0);
    EXPECT_EQ((std::vector<int>(v, v + 7)), (std::vector<int>{400, 600, 200, 90, 1, 3, 2}));

    // The setter changes the existing object, so the reference p taken earlier still shows the new
    // values.
    ASSERT_EQ(gg3dPie(30, 250), 0);
    EXPECT_EQ(p.integer(PI::Elevation), 120);
    EXPECT_EQ(p.integer(PI::Depth), 250);
    int tilt = 0, depth = 0;
    ASSERT_EQ(gr3dPie(&tilt, &depth), 0);
    // The query takes the 90 off again: 120 in the field comes back as 30.
    EXPECT_EQ(tilt, 30);
    EXPECT_EQ(depth, 250);
}

TEST_F(Pies, SegmentsAndTheirLabels) {
    ASSERT_EQ(ggPieSegment(2, 5, 6, 7, 3), 0);
    Template &doc = currentDocument();
    ChartObject *s = obFindBy(doc, kPieSegment, PS::Segment, 2, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->integer(PS::FillColour), 5);
    EXPECT_EQ(s->integer(PS::EdgeColour), 6);
    EXPECT_EQ(s->integer(PS::FillPattern), 7);
    EXPECT_EQ(s->integer(PS::Value), 3);
    int v[4] = {};
    ASSERT_EQ(grPieSegment(2, &v[0], &v[1], &v[2], &v[3]), 0);
    EXPECT_EQ((std::vector<int>(v, v + 4)), (std::vector<int>{5, 6, 7, 3}));
    // Segment 1 has a valid number but does not exist yet. Queries do not create segments; they
    // give -4.
    EXPECT_EQ(grPieSegment(1, &v[0], &v[1], &v[2], &v[3]), -4);

    EXPECT_EQ(grCreatePieSegment(0), -2);
    // The same -4 here means the opposite: segment 2 exists already and is not created twice.
    EXPECT_EQ(grCreatePieSegment(2), -4);
    ASSERT_EQ(grCreatePieSegment(1), 0);
    ChartObject *first = obFindBy(doc, kPieSegment, PS::Segment, 1, 1);
    // Defaults follow from the segment number: the fill colour is the number itself and the
    // pattern is 18 more, so segment 1 gets 1 and 19, and segment 3 gets 3 and 21.
    EXPECT_EQ(first->integer(PS::FillColour), 1);
    EXPECT_EQ(first->integer(PS::FillPattern), 19);

    // Any non-null address will do. It makes sure that the null read afterwards was written by the
    // query and was not there before.
    char *label = reinterpret_cast<char *>(&v);
    ASSERT_EQ(grSegmentLabel(1, &label), 0);
    EXPECT_EQ(label, nullptr);
    EXPECT_EQ(grSegmentLabel(3, &label), -4);
    EXPECT_EQ(grSegmentLabel(0, &label), -2);
    ASSERT_EQ(ggSegmentLabel(3, "Third"), 0);  // created on demand
    ASSERT_EQ(ggSegmentLabel(3, nullptr), 0);  // a null text keeps the label
    ASSERT_EQ(grSegmentLabel(3, &label), 0);
    EXPECT_STREQ(label, "Third");
    // Setting a label on a missing segment gives it the same number-based defaults as
    // grCreatePieSegment does.
    ChartObject *third = obFindBy(doc, kPieSegment, PS::Segment, 3, 1);
    EXPECT_EQ(third->integer(PS::FillColour), 3);
    EXPECT_EQ(third->integer(PS::FillPattern), 21);
}

TEST_F(Pies, CharLabelsCreateSegmentsAndJoinBack) {
    ASSERT_EQ(grCreatePieSegment(1), 0);
    ASSERT_EQ(ggPieCharLabels("North||South"), 0);
    Template &doc = currentDocument();
    // The text has three pieces, the middle one empty. Segment 1 exists and is reused, while 2 and
    // 3 are created, so the total is three.
    ASSERT_EQ(objectsOf(doc, kPieSegment).size(), 3u);
    ChartObject *second = obFindBy(doc, kPieSegment, PS::Segment, 2, 1);
    ChartObject *third = obFindBy(doc, kPieSegment, PS::Segment, 3, 1);
    EXPECT_EQ(second->integer(PS::FillColour), 2);
    EXPECT_EQ(second->integer(PS::FillPattern), 20);
    EXPECT_EQ(third->integer(PS::FillColour), 3);
    EXPECT_EQ(third->integer(PS::FillPattern), 21);
    // An empty piece gives an empty label, not none.
    ASSERT_NE(second->text(PS::Label), nullptr);
    EXPECT_STREQ(second->text(PS::Label), "");

    char *joined = nullptr;
    ASSERT_EQ(grPieCharLabels(&joined), 0);
    EXPECT_STREQ(joined, "North||South");
    grFree(joined);

    // Absent labels, and segments beyond the pieces, give empty pieces.
    ASSERT_EQ(ggSegmentLabel(5, "Fifth"), 0);
    ASSERT_EQ(ggPieCharLabels("A"), 0);
    ASSERT_EQ(grPieCharLabels(&joined), 0);
    // Only segment 1 got a new label. Segment 2 keeps its empty one, 3 keeps South, 4 does not
    // exist and gives an empty piece, and 5 gives Fifth.
    EXPECT_STREQ(joined, "A||South||Fifth");
    grFree(joined);
    ASSERT_EQ(grPieCharLabels(nullptr), 0);
}

TEST_F(Pies, CharLabelsStopAtTheLastSegmentNumber) {
    // A text of more pieces than segment numbers: the rest is ignored.
    std::string many;
    // Each round adds one label and one separator, so the text holds more pieces than there are
    // segment numbers.
    for (int k = 0; k < kMaxDataSetNumber + 5; ++k) many += "x|";
    ASSERT_EQ(ggPieCharLabels(many.c_str()), 0);
    Template &doc = currentDocument();
    EXPECT_EQ(obCount(doc, kPieSegment), kMaxDataSetNumber);
    // A segment beyond the numbers (as a chart file may hold) is left out.
    ChartObject *far = obNew(doc, kPieSegment);
    // Writing the field directly goes round the number check of the public calls.
    far->integer(PS::Segment) = kMaxDataSetNumber + 1;
    char *joined = nullptr;
    ASSERT_EQ(grPieCharLabels(&joined), 0);
    // The joined text has one character for each label and a separator between neighbours, with
    // none at the end: three labels would give x|x|x, which is 2 * 3 - 1 = 5 characters.
    EXPECT_EQ(std::string(joined), many.substr(0, 2 * kMaxDataSetNumber - 1));
    grFree(joined);
}

// With nothing to join, the caller still gets a text of its own to release, not a null pointer.
TEST_F(Pies, LabelsWithoutSegmentsJoinToAnEmptyText) {
    char *joined = nullptr;
    ASSERT_EQ(grPieCharLabels(&joined), 0);
    ASSERT_NE(joined, nullptr);
    EXPECT_STREQ(joined, "");
    grFree(joined);
}

// Text settings are kept as numbered sets, and a document has one current set. The label setters
// store the number of the current set in the pie attributes, and the label queries make that
// stored set current again.
TEST_F(Pies, LabelSettersRecordTheCurrentAttributes) {
    Template &doc = currentDocument();
    ASSERT_EQ(ggTextSize(40), 0);
    int big = doc.currentAttributes;
    // Set 1 is the one in use at the start. The new size must have led to another number, or the
    // comparisons below would prove nothing.
    ASSERT_NE(big, 1);
    struct Row {
        const char *what;
        std::function<int()> set;
    } rows[] = {
        {"char labels", [] { return ggPieCharLabels(nullptr); }},
        {"quantity format", [] { return ggPieQuantityFormat(2, 1, "(", ")"); }},
        {"percent format", [] { return ggPiePercentFormat(1, "", " pct"); }},
    };
    for (const Row &row : rows) {
        // Put back before each setter, so that no row passes on the number stored by the row
        // before it.
        pie().integer(PI::LabelAttributes) = 1;
        ASSERT_EQ(row.set(), 0) << row.what;
        EXPECT_EQ(pie().integer(PI::LabelAttributes), big) << row.what;
    }
    // A null text records the attributes without creating segments. No legend appears either,
    // because the default label mode, 2, does not place the labels there.
    EXPECT_TRUE(objectsOf(doc, kPieSegment).empty());
    EXPECT_TRUE(objectsOf(doc, kLegend).empty());

    // The queries make the pie label attributes current again.
    ASSERT_EQ(ggTextSize(20), 0);
    // Returning to size 20 finds the existing set 1 again and does not add another.
    EXPECT_EQ(doc.currentAttributes, 1);
    int format = 0, flags = 0;
    char *prefix = nullptr, *suffix = nullptr;
    ASSERT_EQ(grPieQuantityFormat(&format, &flags, &prefix, &suffix), 0);
    EXPECT_EQ(format, 2);
    EXPECT_EQ(flags, 1);
    EXPECT_STREQ(prefix, "(");
    EXPECT_STREQ(suffix, ")");
    EXPECT_EQ(doc.currentAttributes, big);
    // Moves away from the stored set before the next query, so that a query which loads nothing
    // would be noticed.
    ASSERT_EQ(ggTextSize(20), 0);
    ASSERT_EQ(grPiePercentFormat(&format, &prefix, &suffix), 0);
    EXPECT_EQ(format, 1);
    EXPECT_STREQ(prefix, "");
    EXPECT_STREQ(suffix, " pct");
    EXPECT_EQ(doc.currentAttributes, big);
    EXPECT_EQ(doc.attributes->integer(TextAttributesField::Size), 40);
    ASSERT_EQ(ggTextSize(20), 0);
    ASSERT_EQ(grPieCharLabels(nullptr), 0);
    EXPECT_EQ(doc.currentAttributes, big);

    // Null prefix and suffix keep the texts.
    ASSERT_EQ(ggPieQuantityFormat(12312, 0, nullptr, nullptr), 0);
    // The prefix is still the one the table of setters stored above, although the format itself
    // has changed.
    EXPECT_STREQ(pie().text(PI::QuantityPrefix), "(");
    EXPECT_EQ(pie().integer(PI::QuantityFormat), 12312);
}

// Type 3 for the segment labels moves them into the legend, so setting the labels creates a legend
// when there is none and stores the current text attributes in it.
TEST_F(Pies, LabelsShownInTheLegend) {
    ASSERT_EQ(ggPieLabelType(3, 1, 2), 0);
    int modes[3] = {};
    ASSERT_EQ(grPieLabelType(&modes[0], &modes[1], &modes[2]), 0);
    EXPECT_EQ((std::vector<int>(modes, modes + 3)), (std::vector<int>{3, 1, 2}));

    ASSERT_EQ(ggTextSize(60), 0);
    Template &doc = currentDocument();
    int id = doc.currentAttributes;
    ASSERT_EQ(ggPieCharLabels("a|b"), 0);
    auto legends = objectsOf(doc, kLegend);
    ASSERT_EQ(legends.size(), 1u);
    EXPECT_EQ(legends[0]->integer(LegendField::Placement1), 3);
    EXPECT_EQ(legends[0]->integer(LegendField::Placement2), 3);
    EXPECT_EQ(legends[0]->integer(LegendField::Attributes), id);

    // An existing legend keeps its placement.
    legends[0]->integer(LegendField::Placement1) = 1;
    ASSERT_EQ(ggTextSize(20), 0);
    ASSERT_EQ(ggPieCharLabels(nullptr), 0);
    EXPECT_EQ(legends[0]->integer(LegendField::Placement1), 1);
    // Unlike the placement, the attributes of an existing legend are replaced, here by set 1,
    // which size 20 selects.
    EXPECT_EQ(legends[0]->integer(LegendField::Attributes), 1);

    // Shown in the legend, the pie labels take the legend's attributes: the
    // legend query loads the same set as grTextAttributes for the pie labels.
    ASSERT_EQ(ggTextSize(70), 0);
    int legendId = doc.currentAttributes;
    // Null texts leave only the current attributes to record. The legend now has the size 70 set
    // while the pie labels were last set with size 20, so loading legendId shows that the legend's
    // set is the one used.
    ASSERT_EQ(ggLegendLabels(nullptr, nullptr), 0);
    ASSERT_EQ(ggTextSize(20), 0);
    ASSERT_EQ(grTextAttributes(5, 0), 0);
    EXPECT_EQ(doc.currentAttributes, legendId);
    ASSERT_EQ(ggTextSize(20), 0);
    ASSERT_EQ(grLegendLabels(nullptr, nullptr), 0);
    EXPECT_EQ(doc.currentAttributes, legendId);
}

TEST_F(Pies, Punctuation) {
    ChartObject &p = pie();
    // Copied into a string because the setter below replaces the text, and the old pointer need
    // not outlive that.
    std::string decimal = p.text(PI::Decimal);
    ASSERT_EQ(ggPieLabelPunctuation("EUR", 3, nullptr, "'"), 0);
    char *currency = nullptr, *thousands = nullptr, *point = nullptr;
    int position = 0;
    ASSERT_EQ(grPieLabelPunctuation(&currency, &position, &thousands, &point), 0);
    EXPECT_STREQ(currency, "EUR");
    EXPECT_EQ(position, 3);
    // The null argument in the setter call kept the thousands separator, which the query must
    // return as it is stored.
    EXPECT_STREQ(thousands, p.text(PI::Thousands));
    EXPECT_NE(thousands, nullptr);
    EXPECT_STREQ(point, "'");
    // The original decimal text must have been a different one, otherwise the check above would
    // pass without any change.
    EXPECT_NE(decimal, "'");
}

// Uses no fixture, so no session is open. The missing context is reported as -1, before the chart
// type or the pie attributes are looked at.
TEST(PiesWithoutSession, NeedAContext) {
    EXPECT_EQ(ggPieAppear(0, 0, 0, 0, 1, 0, 1), -1);
    EXPECT_EQ(grPieCharLabels(nullptr), -1);
    EXPECT_EQ(ggPieCharLabels(nullptr), -1);
}

}  // namespace
