// Axes, tick marks and tick labels of the current chart.
#include <gtest/gtest.h>

#include <cstring>

#include "core/chart_elements.h"
#include "core/counted_text.h"
#include "core/text_attributes.h"
#include "core_test_support.h"
#include "document_fingerprint.h"
#include "qor32.h"
#include "settings/locale_punctuation.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::expectCodes;
using qor::test::objectsOf;
using qor::test::SessionTest;
using qor::test::withChartType;
namespace AX = AxisField;
namespace TM = TickMarkField;
namespace TA = TextAttributesField;

// Drives the axis, tick-mark and tick-label calls of the current chart and compares their return
// codes, the stored fields and the values the queries give back. A test makes a public call, then
// reads the object through axis() or tick(), so a value is checked in the document as well as
// through the query. Many rows of the code tables are wrong in several arguments at once, and the
// expected code shows which check comes first. Steps inside a test build on one another, for
// example moving the current text attributes away so that a later query can be seen to bring them
// back.
constexpr float kAuto = 12312.0f;
constexpr int kNoColour = 18;  // one above the built-in palette

// Objects are looked up again on each call of axis() or tick(), through doc(), which also makes
// the session's context the active one. A test that calls core functions directly therefore has
// its context set by passing doc() as their argument.
class Axes : public SessionTest {
  protected:
    Template &doc() { return currentDocument(); }
    ChartObject *axis(int n) { return findAxis(doc(), n); }
    ChartObject *tick(int a, int n) { return findTickMark(doc(), a, n); }
    // The contents go first because obRelease gives the object up, after which it may no longer be
    // touched. The ASSERT leaves only this helper: if the axis is missing, a fatal failure is
    // recorded but the calling test carries on.
    void removeAxis(int n) {
        ChartObject *o = axis(n);
        ASSERT_NE(o, nullptr);
        obFreeContents(o);
        obRelease(doc(), o, kAxis);
    }
    // The returned closure holds its own copy of the call, because the parameter is gone by the
    // time the table runs its rows. The type is switched around that one call, so rows with and
    // without the wrapper can stand side by side.
    static auto pie(std::function<int()> call) {
        return [call] { return withChartType(2, call); };
    }
    // Same as pie() with chart type 5, the other type for which the axis and tick-mark setters are
    // expected to refuse.
    static auto page(std::function<int()> call) {
        return [call] { return withChartType(5, call); };
    }
};

TEST_F(Axes, NewChartHasThreeAxesWithOneTickMarkEach) {
    for (int a = 0; a < 3; ++a) EXPECT_EQ(grNumTickMarks(a), 1) << a;
    // Valid axis numbers are 0 to 2. Creating axis 1 gives -3 because a new chart already has it,
    // while 3 and -1 give -2 for the number itself.
    expectCodes({
        {"grNumTickMarks axis 3", [] { return grNumTickMarks(3); }, -2},
        {"grCreateAxis 1 exists", [] { return grCreateAxis(1); }, -3},
        {"grCreateAxis 3", [] { return grCreateAxis(3); }, -2},
        {"grCreateAxis -1", [] { return grCreateAxis(-1); }, -2},
    });
}

// Rows for one function correct one argument at a time. ggAxisAppear(3, 9, 18, 101) is wrong in
// all four and gives -2; with axis 0 and position 4 it gives -3, with position 3 it gives -4 for
// the colour, with colour 1 it gives -5 for the width. Only with width 100 does the chart type
// show, as -6, so the type is checked last. ggAxisLabel has one code, -2, for both a bad axis and
// a bad position.
TEST_F(Axes, AxisSetterCodesInCheckingOrder) {
    expectCodes({
        {"appear axis", [] { return ggAxisAppear(3, 9, kNoColour, 101); }, -2},
        {"appear position", [] { return ggAxisAppear(0, 4, kNoColour, 101); }, -3},
        {"appear colour", [] { return ggAxisAppear(0, 3, kNoColour, 101); }, -4},
        {"appear width", [] { return ggAxisAppear(0, 3, 1, 101); }, -5},
        {"appear pie", pie([] { return ggAxisAppear(0, 3, 1, 100); }), -6},
        {"appear page", page([] { return ggAxisAppear(0, 3, 1, 100); }), -6},
        {"label axis", [] { return ggAxisLabel(-1, "T", 1); }, -2},
        {"label position", [] { return ggAxisLabel(0, "T", 4); }, -2},
        {"label pie", pie([] { return ggAxisLabel(0, "T", 1); }), -3},
        {"scale axis", [] { return ggAxisScale(3, 0, 0, 0, 0); }, -2},
        {"scale minimum mode", [] { return ggAxisScale(0, 0, 4, 0, 0); }, -3},
        {"scale maximum mode", [] { return ggAxisScale(0, 3, 4, 0, 0); }, -4},
        {"scale pie", pie([] { return ggAxisScale(0, 1, 1, 0, 0); }), -5},
        {"type axis", [] { return ggAxisType(3, 0); }, -2},
        {"type value", [] { return ggAxisType(0, 3); }, -3},
        {"type pie", pie([] { return ggAxisType(0, 2); }), -4},
    });
}

// Removing axis 2 gives a number that is in range but has no object, so the queries answer -4 for
// it and keep -2 for numbers out of range. Between the two stands -3 for a chart type without
// axes.
TEST_F(Axes, AxisQueryCodesInCheckingOrder) {
    removeAxis(2);
    // These receive whatever the queries write and are never read; only the return codes matter
    // here.
    int i;
    float f;
    char *t;
    expectCodes({
        {"appear axis", [&] { return grAxisAppear(3, &i, &i, &i); }, -2},
        {"appear pie", pie([&] { return grAxisAppear(0, &i, &i, &i); }), -3},
        {"appear absent", [&] { return grAxisAppear(2, &i, &i, &i); }, -4},
        {"label axis", [&] { return grAxisLabel(3, &t, &i); }, -2},
        {"label pie", pie([&] { return grAxisLabel(0, &t, &i); }), -3},
        {"label absent", [&] { return grAxisLabel(2, &t, &i); }, -4},
        {"scale axis", [&] { return grAxisScale(-1, &i, &i, &f, &f); }, -2},
        {"scale page", page([&] { return grAxisScale(0, &i, &i, &f, &f); }), -3},
        {"scale absent", [&] { return grAxisScale(2, &i, &i, &f, &f); }, -4},
        {"type axis", [&] { return grAxisType(3, &i); }, -2},
        {"type pie", pie([&] { return grAxisType(0, &i); }), -3},
        {"type absent", [&] { return grAxisType(2, &i); }, -4},
    });
}

// Axis 1 is used with a different value in each argument, so that a swap of two fields or of two
// out-parameters would show.
TEST_F(Axes, AppearScaleAndTypeAreStoredAndQueried) {
    ASSERT_EQ(ggAxisAppear(1, 2, 5, 7), 0);
    ASSERT_EQ(ggAxisScale(1, 2, 3, 1.5f, kAuto), 0);
    ASSERT_EQ(ggAxisType(1, 2), 0);
    const ChartObject *o = axis(1);
    EXPECT_EQ(o->integer(AX::Position), 2);
    EXPECT_EQ(o->integer(AX::Colour), 5);
    EXPECT_EQ(o->integer(AX::LineWidth), 7);
    // Both scale modes share one field, the minimum mode in the low four bits and the maximum mode
    // in the next four: 2 + 3 * 16 = 50.
    EXPECT_EQ(o->integer(AX::ScaleModes), 50);
    EXPECT_EQ(o->integer(AX::Type), 2);

    int position, colour, width, low, high, type;
    float minimum, maximum;
    ASSERT_EQ(grAxisAppear(1, &position, &colour, &width), 0);
    // Three values in one comparison: 2 * 10000 + 5 * 100 + 7 = 20507.
    EXPECT_EQ(position * 10000 + colour * 100 + width, 20507);
    ASSERT_EQ(grAxisScale(1, &low, &high, &minimum, &maximum), 0);
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 3);
    EXPECT_EQ(minimum, 1.5f);
    // Exact comparison is right here, since the same float constant goes in and comes out without
    // arithmetic.
    EXPECT_EQ(maximum, kAuto);
    ASSERT_EQ(grAxisType(1, &type), 0);
    EXPECT_EQ(type, 2);
    // Null out-parameters are skipped.
    EXPECT_EQ(grAxisScale(1, nullptr, nullptr, nullptr, nullptr), 0);
    // Bits beyond the two modes are not reported as modes.
    axis(1)->integer(AX::ScaleModes) = 0x1F3;
    // 0x1F3 has 3 in its low four bits, 15 in the next four and one more bit above. A query that
    // only shifted, without masking, would report 31 as the maximum mode instead of 15.
    ASSERT_EQ(grAxisScale(1, &low, &high, nullptr, nullptr), 0);
    EXPECT_EQ(low, 3);
    EXPECT_EQ(high, 15);
}

// ggAxisType is given an axis that was just removed and has to make it before storing the type, so
// the other fields show what a created axis starts with.
TEST_F(Axes, SettersCreateAMissingAxis) {
    removeAxis(2);
    ASSERT_EQ(ggAxisType(2, 2), 0);
    const ChartObject *o = axis(2);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->integer(AX::Chart), 1);
    EXPECT_EQ(o->integer(AX::Axis), 2);
    EXPECT_EQ(o->integer(AX::Type), 2);
    // 17 is 1 + 1 * 16: both scale modes are 1 on a created axis, and setting the type leaves them
    // so.
    EXPECT_EQ(o->integer(AX::ScaleModes), 17);
}

// Unlike the setters, grCreateAxis succeeds under type 2, and the axis is still there once
// withChartType has returned. The second call then finds it and gives -3.
TEST_F(Axes, CreateAxisIgnoresTheChartType) {
    removeAxis(1);
    EXPECT_EQ(withChartType(2, [] { return grCreateAxis(1); }), 0);
    EXPECT_NE(axis(1), nullptr);
    EXPECT_EQ(grCreateAxis(1), -3);
}

// An axis has no field of its own for the title position. It is kept as the orientation of the
// attribute set that the title refers to, so storing it must neither alter the working attributes
// nor move the current id.
TEST_F(Axes, TitleCarriesItsPositionWithoutChangingTheCurrentId) {
    ASSERT_EQ(ggTextSize(30), 0);
    int current = doc().currentAttributes;
    ASSERT_EQ(ggAxisLabel(0, "Months", 3), 0);
    EXPECT_EQ(doc().currentAttributes, current);
    const ChartObject *o = axis(0);
    EXPECT_STREQ(o->text(AX::Title), "Months");
    // TitleAttributes is an index into the attribute table, not a pointer. The set found there
    // combines the size in force at the call, 30, with the position 3 as its orientation.
    const ChartObject *set = doc().attributeTable[o->integer(AX::TitleAttributes)];
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->integer(TA::Orientation), 3);
    EXPECT_EQ(set->integer(TA::Size), 30);
    // The working attributes still have orientation 1, so the position went into a set of the
    // title's own.
    EXPECT_EQ(doc().attributes->integer(TA::Orientation), 1);

    // A null title keeps the text; the position still changes.
    ASSERT_EQ(ggAxisLabel(0, nullptr, 2), 0);
    // The pointer taken before the second call is used again, which relies on the setter updating
    // the existing axis rather than replacing it.
    EXPECT_STREQ(o->text(AX::Title), "Months");

    // Going back to size 20 makes set 1 current again. Without this step the next query would have
    // less to prove, as the size would already be 30.
    ASSERT_EQ(ggTextSize(20), 0);
    EXPECT_EQ(doc().currentAttributes, 1);
    char *title = nullptr;
    int position = 0, size = 0;
    ASSERT_EQ(grAxisLabel(0, &title, &position), 0);
    EXPECT_STREQ(title, "Months");
    EXPECT_EQ(position, 2);
    // Querying a title has a side effect: its attribute set becomes the current one, so that
    // grTextSize afterwards reports the title's size 30 and not the 20 set just before.
    EXPECT_EQ(doc().currentAttributes, o->integer(AX::TitleAttributes));
    ASSERT_EQ(grTextSize(&size), 0);
    EXPECT_EQ(size, 30);
}

// Id 77 has no set in the table, so the query has to fall back to position 1 instead of following
// an empty entry.
TEST_F(Axes, TitleWithoutAttributeSetReportsPositionOne) {
    axis(1)->integer(AX::TitleAttributes) = 77;
    // A non-null start value that is never dereferenced. It makes the later check for null prove
    // that the query wrote to the pointer.
    char *title = reinterpret_cast<char *>(1);
    int position = 0;
    ASSERT_EQ(grAxisLabel(1, &title, &position), 0);
    EXPECT_EQ(title, nullptr);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(doc().currentAttributes, 1);
}

TEST_F(Axes, FullAttributeTableGivesTheTitleSetOne) {
    // Every id up to 99 referenced by a text line of another chart.
    for (int size = 100; doc().highestAttributes < kMaxAttributeId; ++size) {
        // A size not used before makes the working attributes differ from the sets already stored,
        // so taIntern has to hand out a new id and highestAttributes rises until the loop ends.
        doc().attributes->integer(TA::Size) = size;
        int id = taIntern(doc(), *doc().attributes);
        // The text line keeps the id in use. Chart 9 is not the current chart, so references from
        // the whole document count, not just those of the chart being edited.
        ChartObject *line = obNew(doc(), kTextLine);
        line->integer(TextLineField::Chart) = 9;
        line->integer(TextLineField::Attributes) = id;
    }
    // Restores the size and the current id that the loop disturbed, so that the checks below start
    // from set 1.
    doc().attributes->integer(TA::Size) = 20;
    doc().currentAttributes = 1;
    // The call fails only in part: -4 reports that no attribute set was free, yet the title text
    // is stored and refers to set 1. Position 3 is lost, and it must not leak into the working
    // attributes or the current id.
    EXPECT_EQ(ggAxisLabel(1, "Full", 3), -4);
    EXPECT_STREQ(axis(1)->text(AX::Title), "Full");
    EXPECT_EQ(axis(1)->integer(AX::TitleAttributes), 1);
    EXPECT_EQ(doc().attributes->integer(TA::Orientation), 1);
    EXPECT_EQ(doc().currentAttributes, 1);
}

// Here the chart type is checked before anything else, the reverse of the axis setters: under type
// 2 even axis 9 gives -9. The order of start and end is not tested when either is kAuto, so 12312
// to 5 gets as far as the tick style and gives -5. Equal start and end are accepted, as 5 to 5
// reaches the width check. The last row is the one setter call meant to succeed.
TEST_F(Axes, TickMarkCodesInCheckingOrder) {
    expectCodes({
        {"pie first", pie([] { return ggTickMark(9, -1, 10, 5, 0, 0, 9, 9, 99, 999); }), -9},
        {"page first", page([] { return ggTickMark(0, 0, 0, 1, 0, 0, 0, 0, 0, 0); }), -9},
        {"axis", [] { return ggTickMark(3, -1, 10, 5, 0, 0, 9, 9, 99, 999); }, -2},
        {"number", [] { return ggTickMark(0, -1, 10, 5, 0, 0, 9, 9, 99, 999); }, -3},
        {"number 50", [] { return ggTickMark(0, 50, 10, 5, 0, 0, 9, 9, 99, 999); }, -3},
        {"start above end", [] { return ggTickMark(0, 0, 10, 5, 0, 0, 9, 9, 99, 999); }, -4},
        {"tick style", [] { return ggTickMark(0, 0, kAuto, 5, 0, 0, 4, 9, 99, 999); }, -5},
        {"grid style", [] { return ggTickMark(0, 0, 10, kAuto, 0, 0, 3, 4, 99, 999); }, -6},
        {"colour", [] { return ggTickMark(0, 0, 5, 10, 0, 0, 3, 3, kNoColour, 999); }, -7},
        {"width", [] { return ggTickMark(0, 0, 5, 5, 0, 0, 3, 3, 17, 101); }, -8},
        {"automatic start", [] { return ggTickMark(0, 0, kAuto, 5, 1, 0.5f, 0, 0, 17, 0); }, 0},
    });
    int i;
    float f;
    // The query has one code, -3, for a tick mark that is absent and for a negative number.
    // Creating tells them apart, with -3 for a number outside 0 to 49 and -4 for one already
    // present.
    expectCodes({
        {"query pie first", pie([&] { return grTickMark(9, 0, &f, &f, &f, &f, &i, &i, &i, &i); }),
         -4},
        {"query axis", [&] { return grTickMark(3, 0, &f, &f, &f, &f, &i, &i, &i, &i); }, -2},
        {"query absent", [&] { return grTickMark(0, 1, &f, &f, &f, &f, &i, &i, &i, &i); }, -3},
        {"query negative", [&] { return grTickMark(0, -1, &f, &f, &f, &f, &i, &i, &i, &i); }, -3},
        {"create pie first", pie([] { return grCreateTickMark(9, -1); }), -5},
        {"create axis", [] { return grCreateTickMark(3, -1); }, -2},
        {"create number", [] { return grCreateTickMark(0, -1); }, -3},
        {"create number 50", [] { return grCreateTickMark(0, 50); }, -3},
        {"create exists", [] { return grCreateTickMark(0, 0); }, -4},
    });
}

TEST_F(Axes, TickMarkFieldsAndKeys) {
    ASSERT_EQ(ggTickMark(1, 2, 0, 100, 10, 2.5f, 3, 2, 4, 6), 0);
    const ChartObject *o = tick(1, 2);
    ASSERT_NE(o, nullptr);
    // The key joins number and axis as number * 4 + axis, here 2 * 4 + 1 = 9.
    EXPECT_EQ(o->integer(TM::Key), 9);
    EXPECT_EQ(o->integer(TM::Chart), 1);
    // A new tick mark takes its punctuation from the locale settings. Comparing with the settings
    // themselves keeps the test independent of the locale it runs under.
    const auto &p = qor::settings::localePunctuation();
    EXPECT_STREQ(o->text(TM::Currency), p.currency);
    EXPECT_EQ(o->integer(TM::CurrencyPosition), p.currencyPosition);
    EXPECT_STREQ(o->text(TM::Thousands), p.thousands);
    EXPECT_STREQ(o->text(TM::Decimal), p.decimal);

    float first, last, step, minor;
    int tickStyle, gridStyle, colour, width;
    ASSERT_EQ(
        grTickMark(1, 2, &first, &last, &step, &minor, &tickStyle, &gridStyle, &colour, &width), 0);
    EXPECT_EQ(first, 0.0f);
    EXPECT_EQ(last, 100.0f);
    EXPECT_EQ(step, 10.0f);
    EXPECT_EQ(minor, 2.5f);
    // 3 * 1000 + 2 * 100 + 4 * 10 + 6 = 3246, so each digit stands for one of the four integers.
    EXPECT_EQ(tickStyle * 1000 + gridStyle * 100 + colour * 10 + width, 3246);

    // Number 1 is missing, so the count stops there until it is made.
    EXPECT_EQ(grNumTickMarks(1), 1);
    ASSERT_EQ(grCreateTickMark(1, 1), 0);
    // The unbroken run is now 0, 1, 2. The count is the length of that run and not the number of
    // objects, which was already two while the count was 1.
    EXPECT_EQ(grNumTickMarks(1), 3);
    EXPECT_EQ(tick(1, 1)->integer(TM::Key), 5);
    EXPECT_NE(tick(1, 1)->text(TM::Decimal), nullptr);
    EXPECT_EQ(grNumTickMarks(0), 1);
}

// Axis 2 starts with tick mark 0, so creating 1 to 49 fills it. The count has to end at the limit,
// as there is no gap left to stop it.
TEST_F(Axes, TickCountStopsAtFifty) {
    for (int n = 1; n < kTickMarksPerAxis; ++n) ASSERT_EQ(grCreateTickMark(2, n), 0) << n;
    EXPECT_EQ(grNumTickMarks(2), 50);
    EXPECT_EQ(grNumTickMarks(1), 1);
}

// The type checks sit last in the setters. Some codes have two causes: ggTickLabelChar gives -3
// for a bad number and for a pie chart, and the punctuation query gives -4 for a pie chart and for
// an absent tick mark. In the numeric format, 8 and -10 are refused, while -9 and 12312 pass on to
// the later checks.
TEST_F(Axes, TickLabelCodesInCheckingOrder) {
    int i;
    char *t;
    expectCodes({
        {"type axis", [] { return ggTickLabelType(3, -1, 7); }, -2},
        {"type number", [] { return ggTickLabelType(0, -1, 7); }, -3},
        {"type value", [] { return ggTickLabelType(0, 0, 7); }, -4},
        {"type pie", pie([] { return ggTickLabelType(0, 0, 6); }), -5},
        {"type query axis", [&] { return grTickLabelType(3, 0, &i); }, -2},
        {"type query number", [&] { return grTickLabelType(0, -1, &i); }, -3},
        {"type query absent", [&] { return grTickLabelType(0, 1, &i); }, -4},
        {"char axis", [] { return ggTickLabelChar(-1, -1, "a"); }, -2},
        {"char number", [] { return ggTickLabelChar(0, -1, "a"); }, -3},
        {"char pie", pie([] { return ggTickLabelChar(0, 0, "a"); }), -3},
        {"char query axis", [&] { return grTickLabelChar(3, 0, &t); }, -2},
        {"char query number", [&] { return grTickLabelChar(0, -1, &t); }, -3},
        {"char query absent", [&] { return grTickLabelChar(0, 49, &t); }, -4},
        {"format axis", [] { return ggTickLabelNumericFormat(3, -1, 8, 4, "", ""); }, -2},
        {"format number", [] { return ggTickLabelNumericFormat(0, -1, 8, 4, "", ""); }, -3},
        {"format high", [] { return ggTickLabelNumericFormat(0, 0, 8, 4, "", ""); }, -4},
        {"format low", [] { return ggTickLabelNumericFormat(0, 0, -10, 4, "", ""); }, -4},
        {"format flags", [] { return ggTickLabelNumericFormat(0, 0, 12312, 4, "", ""); }, -5},
        {"format pie", pie([] { return ggTickLabelNumericFormat(0, 0, -9, 3, "", ""); }), -6},
        {"format query axis", [&] { return grTickLabelNumericFormat(3, 0, &i, &i, &t, &t); }, -2},
        {"format query number", [&] { return grTickLabelNumericFormat(0, -1, &i, &i, &t, &t); },
         -3},
        {"format query absent", [&] { return grTickLabelNumericFormat(1, 1, &i, &i, &t, &t); }, -4},
        {"punctuation axis", [] { return ggTickLabelPunctuation(3, -1, "", 4, "", ""); }, -2},
        {"punctuation number", [] { return ggTickLabelPunctuation(0, -1, "", 4, "", ""); }, -3},
        {"punctuation position", [] { return ggTickLabelPunctuation(0, 0, "", 4, "", ""); }, -4},
        {"punctuation pie", pie([] { return ggTickLabelPunctuation(0, 0, "", 3, "", ""); }), -5},
        {"punctuation query axis", [&] { return grTickLabelPunctuation(3, 0, &t, &i, &t, &t); },
         -2},
        {"punctuation query number", [&] { return grTickLabelPunctuation(0, -1, &t, &i, &t, &t); },
         -3},
        {"punctuation query pie", pie([&] { return grTickLabelPunctuation(0, 0, &t, &i, &t, &t); }),
         -4},
        {"punctuation query absent", [&] { return grTickLabelPunctuation(0, 1, &t, &i, &t, &t); },
         -4},
    });
}

TEST_F(Axes, CharacterLabelsTakeTheCurrentAttributes) {
    ASSERT_EQ(ggTextSize(44), 0);
    // The id that the new size produced. The labels must record this id, since they take whatever
    // set is current when ggTickLabelChar runs.
    int labelled = doc().currentAttributes;
    ASSERT_EQ(ggTickLabelChar(0, 0, "Jan|Feb|Mar"), 0);
    ASSERT_EQ(ggTickLabelType(0, 0, 2), 0);
    EXPECT_EQ(tick(0, 0)->integer(TM::LabelAttributes), labelled);
    // Moves the current id away from the labels' set, so that the query below can be seen to bring
    // it back.
    ASSERT_EQ(ggTextSize(20), 0);

    char *labels = nullptr;
    int type = 0, size = 0;
    ASSERT_EQ(grTickLabelChar(0, 0, &labels), 0);
    EXPECT_STREQ(labels, "Jan|Feb|Mar");
    EXPECT_EQ(doc().currentAttributes, labelled);
    ASSERT_EQ(grTextSize(&size), 0);
    EXPECT_EQ(size, 44);
    ASSERT_EQ(grTickLabelType(0, 0, &type), 0);
    EXPECT_EQ(type, 2);

    // Labels of a tick mark not there yet create it; null removes the labels.
    ASSERT_EQ(ggTickLabelChar(2, 3, "x"), 0);
    // 3 * 4 + 2 = 14, number 3 on axis 2.
    EXPECT_EQ(tick(2, 3)->integer(TM::Key), 14);
    ASSERT_EQ(ggTickLabelChar(0, 0, nullptr), 0);
    ASSERT_EQ(grTickLabelChar(0, 0, &labels), 0);
    EXPECT_EQ(labels, nullptr);
}

TEST_F(Axes, NumericFormatKeepsTextsGivenAsNull) {
    ASSERT_EQ(ggTickLabelNumericFormat(1, 0, 2, 1, nullptr, nullptr), 0);
    int format = 0, flags = 0;
    char *prefix = nullptr, *suffix = nullptr;
    ASSERT_EQ(grTickLabelNumericFormat(1, 0, &format, &flags, &prefix, &suffix), 0);
    EXPECT_EQ(format, 2);
    EXPECT_EQ(flags, 1);
    ASSERT_NE(prefix, nullptr);  // an empty text where there was none
    EXPECT_STREQ(prefix, "");
    EXPECT_STREQ(suffix, "");

    ASSERT_EQ(ggTickLabelNumericFormat(1, 0, -9, 3, "EUR ", " k"), 0);
    // A null prefix leaves "EUR " in place while the suffix is replaced. Format and flags have no
    // such exception and are overwritten on each call.
    ASSERT_EQ(ggTickLabelNumericFormat(1, 0, 12312, 0, nullptr, "%"), 0);
    ASSERT_EQ(grTickLabelNumericFormat(1, 0, &format, &flags, &prefix, &suffix), 0);
    EXPECT_EQ(format, 12312);
    EXPECT_EQ(flags, 0);
    EXPECT_STREQ(prefix, "EUR ");
    EXPECT_STREQ(suffix, "%");
    EXPECT_EQ(grTickLabelNumericFormat(1, 0, nullptr, nullptr, nullptr, nullptr), 0);
}

// The second call passes null for currency and thousands, so "EUR" and "." survive from the first,
// while the position goes from 3 to 1 and the decimal text from "," to ";".
TEST_F(Axes, PunctuationKeepsTextsGivenAsNull) {
    ASSERT_EQ(ggTickLabelPunctuation(2, 0, "EUR", 3, ".", ","), 0);
    ASSERT_EQ(ggTickLabelPunctuation(2, 0, nullptr, 1, nullptr, ";"), 0);
    char *currency, *thousands, *decimal;
    int position;
    ASSERT_EQ(grTickLabelPunctuation(2, 0, &currency, &position, &thousands, &decimal), 0);
    EXPECT_STREQ(currency, "EUR");
    EXPECT_EQ(position, 1);
    EXPECT_STREQ(thousands, ".");
    EXPECT_STREQ(decimal, ";");
}

}  // namespace
