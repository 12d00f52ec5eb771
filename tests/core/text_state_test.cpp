// The current text attributes: setters, queries, loading an element's
// attributes and the text quality.
#include <gtest/gtest.h>

#include "core/chart_elements.h"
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
namespace TA = TextAttributesField;

// A colour number that the setters refuse. It is put next to other bad arguments to show which of
// them is reported first.
constexpr int kNoColour = 18;

// The state under test has two halves: the buffer with the current values, and currentAttributes
// with the id of an equal set. The setters write the buffer and then intern it, so after a
// successful call the two agree.
class TextState : public SessionTest {
  protected:
    Template &doc() { return currentDocument(); }
    ChartObject &buffer() { return *doc().attributes; }
    // Uses up ids 2..99 with sets that elements of another chart refer to.
    void fillAttributeTable() {
        // Sizes from 500 up match no existing set, so each round adds one. The reference from a
        // text line keeps compaction from releasing the set, which makes the table truly full.
        for (int size = 500; doc().highestAttributes < kMaxAttributeId; ++size) {
            buffer().integer(TA::Size) = size;
            int id = taIntern(doc(), buffer());
            ChartObject *line = obNew(doc(), kTextLine);
            line->integer(TextLineField::Chart) = 9;
            line->integer(TextLineField::Attributes) = id;
        }
        // Interning left the last size in the buffer. Loading set 1 and resetting the id brings
        // both halves of the state back together.
        loadAttributeBuffer(doc(), *doc().attributeTable[1]);
        doc().currentAttributes = 1;
    }
    // A set that differs from set 1 in its size, for element references.
    int setOfSize(int size) {
        int old = buffer().integer(TA::Size);
        buffer().integer(TA::Size) = size;
        int id = taIntern(doc(), buffer());
        buffer().integer(TA::Size) = old;
        return id;
    }
    int currentSize() {
        // -1 is not a valid size, so a query that fails to write its result shows up in the
        // comparison.
        int size = -1;
        EXPECT_EQ(grTextSize(&size), 0);
        return size;
    }
};

TEST_F(TextState, SetterCodesInCheckingOrder) {
    // The code tells the position of the first bad argument: -2 for the first, -3 for the second
    // and -4 for the third. Each following case replaces that argument with an accepted value,
    // often the largest one such as font 17 or style 31, and leaves the later ones bad. ggTextFace
    // has no code for its name, so there the style already gives -2. Elements are numbered 1 to 6,
    // so 0 and 7 are both refused.
    expectCodes({
        {"font", [] { return ggTextFont(18, 32, kNoColour); }, -2},
        {"font negative", [] { return ggTextFont(-1, 0, 0); }, -2},
        {"font style", [] { return ggTextFont(17, 32, kNoColour); }, -3},
        {"font colour", [] { return ggTextFont(17, 31, kNoColour); }, -4},
        {"face style", [] { return ggTextFace("Sans", 32, kNoColour); }, -2},
        {"face colour", [] { return ggTextFace("Sans", 31, kNoColour); }, -3},
        {"box colour 1", [] { return ggTextBox(kNoColour, kNoColour, 101); }, -2},
        {"box colour 2", [] { return ggTextBox(1, kNoColour, 101); }, -3},
        {"box value", [] { return ggTextBox(1, 2, 101); }, -4},
        {"horizontal", [] { return ggTextJustification(0, 4); }, -2},
        {"vertical", [] { return ggTextJustification(3, 4); }, -3},
        {"mode", [] { return ggTextOrientation(3, 360); }, -2},
        {"angle", [] { return ggTextOrientation(2, 360); }, -3},
        {"angle negative", [] { return ggTextOrientation(1, -1); }, -3},
        {"size", [] { return ggTextSize(1001); }, -2},
        {"size negative", [] { return ggTextSize(-1); }, -2},
        {"quality 0", [] { return ggTxtq(0); }, -2},
        {"quality 4", [] { return ggTxtq(4); }, -2},
        {"element 0", [] { return grTextAttributes(0, 1); }, -2},
        {"element 7", [] { return grTextAttributes(7, 1); }, -2},
    });
}

TEST_F(TextState, SettersStoreAndQueriesReport) {
    // Most values here are the largest accepted ones: font 17, style 31, box value 100, angle 359
    // and size 1000.
    ASSERT_EQ(ggTextFont(17, 31, 5), 0);
    ASSERT_EQ(ggTextBox(3, 4, 100), 0);
    ASSERT_EQ(ggTextJustification(1, 3), 0);
    ASSERT_EQ(ggTextOrientation(2, 359), 0);
    ASSERT_EQ(ggTextSize(1000), 0);
    int a, b, c, type;
    ASSERT_EQ(grTextFont(&a, &b, &c), 0);
    // Each query's results are packed into one number, here 17 * 10000 + 31 * 100 + 5 = 173105.
    EXPECT_EQ(a * 10000 + b * 100 + c, 173105);
    ASSERT_EQ(grTextBox(&a, &b, &c), 0);
    // 3 * 10000 + 4 * 100 + 100 = 30500; the box value of 100 carries into the hundreds.
    EXPECT_EQ(a * 10000 + b * 100 + c, 30500);
    ASSERT_EQ(grTextJustification(&a, &b), 0);
    EXPECT_EQ(a * 10 + b, 13);
    ASSERT_EQ(grTextOrientation(&a, &b), 0);
    EXPECT_EQ(a * 1000 + b, 2359);
    EXPECT_EQ(currentSize(), 1000);
    ASSERT_EQ(grTextType(&type), 0);
    EXPECT_EQ(type, 0);
    // Every result pointer may be null, so a caller can ask for just the values it needs.
    EXPECT_EQ(grTextFont(nullptr, nullptr, nullptr), 0);

    // The id names a set equal to the buffer.
    const ChartObject *set = doc().attributeTable[doc().currentAttributes];
    ASSERT_NE(set, nullptr);
    // Compares contents rather than ids: the setters must have interned the buffer after the last
    // change.
    EXPECT_TRUE(attributesEqual(*set, buffer()));
}

TEST_F(TextState, FaceNameSwitchesTheTextType) {
    char *face = nullptr;
    int style, colour, type;
    ASSERT_EQ(grTextFace(&face, &style, &colour), 0);
    // Before any name is set the query reports null, which differs from the empty name below.
    EXPECT_EQ(face, nullptr);

    // A null name is stored as an empty string, and it still switches the text type to 1.
    ASSERT_EQ(ggTextFace(nullptr, 2, 3), 0);
    int emptyName = doc().currentAttributes;
    EXPECT_NE(emptyName, 1);
    ASSERT_EQ(grTextFace(&face, &style, &colour), 0);
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face, "");
    EXPECT_EQ(style * 10 + colour, 23);
    ASSERT_EQ(grTextType(&type), 0);
    EXPECT_EQ(type, 1);

    ASSERT_EQ(ggTextFace("DejaVu Sans", 2, 3), 0);
    EXPECT_NE(doc().currentAttributes, emptyName);
    ASSERT_EQ(grTextFace(&face, nullptr, nullptr), 0);
    EXPECT_STREQ(face, "DejaVu Sans");
    // The font setter turns back to the font number but keeps the name.
    ASSERT_EQ(ggTextFont(1, 0, 0), 0);
    ASSERT_EQ(grTextType(&type), 0);
    EXPECT_EQ(type, 0);
    ASSERT_EQ(grTextFace(&face, nullptr, nullptr), 0);
    EXPECT_STREQ(face, "DejaVu Sans");
}

TEST_F(TextState, SizeThereAndBackReturnsToSetOne) {
    ASSERT_EQ(ggTextSize(30), 0);
    int thirty = doc().currentAttributes;
    EXPECT_NE(thirty, 1);
    ASSERT_EQ(ggTextSize(20), 0);
    // The buffer equals set 1 again, so interning returns id 1 instead of adding a set.
    EXPECT_EQ(doc().currentAttributes, 1);
    ASSERT_EQ(ggTextSize(30), 0);
    // The set of size 30 stayed in the table although nothing refers to it, so it is found again
    // under its old id.
    EXPECT_EQ(doc().currentAttributes, thirty);
}

TEST_F(TextState, FullTableGivesEachSetterItsLastCode) {
    fillAttributeTable();
    // All arguments are valid, so the failure comes from interning. Its code follows the last
    // argument code of each setter: three checked arguments end at -4 and give -5, two give -4,
    // and the single size gives -3.
    struct Case {
        const char *what;
        int (*call)();
        int code;
    } cases[] = {
        {"font", [] { return ggTextFont(3, 0, 0); }, -5},
        {"face", [] { return ggTextFace("Mono", 0, 0); }, -4},
        {"box", [] { return ggTextBox(1, 1, 1); }, -5},
        {"justification", [] { return ggTextJustification(1, 1); }, -4},
        {"orientation", [] { return ggTextOrientation(2, 0); }, -4},
        {"size", [] { return ggTextSize(31); }, -3},
    };
    for (const Case &c : cases) {
        // A failed setter leaves its values in the buffer. Without the reload each case would
        // start from the leftovers of the one before.
        loadAttributeBuffer(doc(), *doc().attributeTable[1]);
        EXPECT_EQ(c.call(), c.code) << c.what;
        EXPECT_EQ(doc().currentAttributes, 1) << c.what;
    }
    // The buffer keeps the new values of the last setter.
    EXPECT_EQ(currentSize(), 31);
    EXPECT_EQ(doc().highestAttributes, kMaxAttributeId);
}

TEST_F(TextState, TextQualityValues) {
    ASSERT_EQ(ggTxtq(1), 0);
    EXPECT_EQ(doc().textQuality, 4);
    ASSERT_EQ(ggTxtq(2), 0);
    EXPECT_EQ(doc().textQuality, 2);
    // Puts the stored value back to 4, so that the 2 expected after ggTxtq(3) cannot be left over
    // from ggTxtq(2).
    ASSERT_EQ(ggTxtq(1), 0);
    ASSERT_EQ(ggTxtq(3), 0);
    EXPECT_EQ(doc().textQuality, 2);
}

TEST_F(TextState, ElementCodes) {
    // -3 means that the numbered element does not exist, and -4 that the chart type has no such
    // element. The legend and the pie labels ignore the number and report a missing element as -2.
    // withChartType makes the call under another type: 2 for the pie cases and 5 for the page
    // cases.
    expectCodes({
        {"line missing", [] { return grTextAttributes(1, 5); }, -3},
        {"line 0", [] { return grTextAttributes(1, 0); }, -3},
        {"line 200", [] { return grTextAttributes(1, 200); }, -3},
        {"axis missing", [] { return grTextAttributes(2, 3); }, -3},
        {"axis pie", [] { return withChartType(2, [] { return grTextAttributes(2, 0); }); }, -4},
        {"tick key missing", [] { return grTextAttributes(3, 4); }, -3},
        {"tick key 200", [] { return grTextAttributes(3, 200); }, -3},
        {"tick page", [] { return withChartType(5, [] { return grTextAttributes(3, 0); }); }, -4},
        {"legend missing", [] { return grTextAttributes(4, 0); }, -2},
        {"legend page", [] { return withChartType(5, [] { return grTextAttributes(4, 0); }); }, -4},
        {"pie labels on bars", [] { return grTextAttributes(5, 0); }, -4},
        {"pie labels missing",
         [] { return withChartType(2, [] { return grTextAttributes(5, 0); }); }, -2},
        {"data set missing", [] { return grTextAttributes(6, 1); }, -3},
        {"data set pie", [] { return withChartType(2, [] { return grTextAttributes(6, 1); }); },
         -4},
    });
}

TEST_F(TextState, ElementAttributesBecomeCurrent) {
    // Each set gets a size of its own, so the loaded size alone tells which element the attributes
    // came from.
    int lineSet = setOfSize(41), titleSet = setOfSize(42), tickSet = setOfSize(43);
    int legendSet = setOfSize(44), valueSet = setOfSize(45), pieSet = setOfSize(46);
    ASSERT_EQ(grCreateTextLine(3), 0);
    // The ids are written straight into the elements, so the current attributes stay as they were
    // until grTextAttributes loads them.
    doc().textLineIndex[3]->integer(TextLineField::Attributes) = lineSet;
    findAxis(doc(), 2)->integer(AxisField::TitleAttributes) = titleSet;
    // Element 3 takes a single number for a tick mark; the one created here is asked for as 5 in
    // the table below.
    findOrCreateTickMark(doc(), 1, 1)->integer(TickMarkField::LabelAttributes) = tickSet;
    ASSERT_EQ(grCreateLegend(), 0);
    findLegend(doc())->integer(LegendField::Attributes) = legendSet;
    createAppearance(doc(), 2)->integer(DataSetField::ValueLabelAttributes) = valueSet;

    // The number is unused for the legend, which is why its row has 0.
    struct Case {
        int element, number, id, size;
    } cases[] = {
        {1, 3, lineSet, 41},   {2, 2, titleSet, 42}, {3, 5, tickSet, 43},
        {4, 0, legendSet, 44}, {6, 2, valueSet, 45},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(grTextAttributes(c.element, c.number), 0) << c.element;
        EXPECT_EQ(doc().currentAttributes, c.id) << c.element;
        EXPECT_EQ(currentSize(), c.size) << c.element;
        // The set's own id is loaded into the buffer together with its values.
        EXPECT_EQ(buffer().integer(TA::Id), c.id) << c.element;
    }

    // A reference to an id without a set loads set 1.
    findLegend(doc())->integer(LegendField::Attributes) = 98;
    ASSERT_EQ(grTextAttributes(4, 0), 0);
    EXPECT_EQ(doc().currentAttributes, 1);
    EXPECT_EQ(currentSize(), 20);

    // Pie labels: the pie attributes' set, or the legend's when shown there.
    ChartObject *pie = obNew(doc(), kPieAttributes);
    pie->integer(PieAttributesField::LabelAttributes) = pieSet;
    findLegend(doc())->integer(LegendField::Attributes) = legendSet;
    withChartType(2, [&] {
        EXPECT_EQ(grTextAttributes(5, 0), 0);
        EXPECT_EQ(doc().currentAttributes, pieSet);
        // Mode 3 shows the labels in the legend, so the same call now takes the legend's set in
        // place of the pie's.
        pie->integer(PieAttributesField::SegmentLabelMode) = 3;
        EXPECT_EQ(grTextAttributes(5, 0), 0);
        EXPECT_EQ(doc().currentAttributes, legendSet);
        return 0;
    });
}

}  // namespace
