// Generic field access: the codes in checking order, raw values of every field
// type, the pseudo-fields, chart-type conversion and the attribute fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "core/counted_text.h"
#include "core/kinds.h"
#include "core_test_support.h"
#include "qor32.h"

namespace {

using namespace qor::core;
using qor::test::currentDocument;
using qor::test::objectsOf;
using qor::test::SessionTest;

namespace TA = TextAttributesField;

using Fields = SessionTest;

// Generic access carries a float as its bit pattern, so 12.5f travels as 0x41480000; a plain
// conversion would cut it to 12. Going through an unsigned 32-bit value leaves the upper half zero
// where intptr_t has 64 bits.
intptr_t bitsOf(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return static_cast<intptr_t>(bits);
}

// A text travels as its address. It only has to live until the call returns, because the field
// keeps a copy.
intptr_t textValue(const char *text) {
    return reinterpret_cast<intptr_t>(text);
}

// The odd starting value makes a call that reports success without writing anything stand out. A
// failure is recorded but does not stop the test, and the caller then gets -12345.
intptr_t get(int kind, int id, int field) {
    intptr_t value = -12345;
    EXPECT_EQ(grGetField(kind, id, field, &value), 0) << kind << " " << id << " " << field;
    return value;
}

TEST_F(Fields, CodesInCheckingOrder) {
    struct Row {
        // The last two members are the expected codes of ggSetField and grGetField. They differ
        // only for field 3 of the chart symbol, which can be read but not written: writing fails
        // at the field check with -3, and reading goes on to the missing object and gives -4.
        int kind, id, field, set, get;
    } rows[] = {
        // Kinds without generic access, before any field check.
        {0, 1, 2, -2, -2},
        {1, 1, 2, -2, -2},
        {12, 1, 2, -2, -2},
        {16, 1, 999, -2, -2},
        {17, 1, 2, -2, -2},
        {18, 1, 1, -2, -2},
        {19, 1, 1, -2, -2},
        {-1, 1, 1, -2, -2},
        // Field numbers outside the kind's ranges, before the object lookup.
        {kDataSetAppearance, 99, 2, -3, -3},
        {kChart, 1, 1, -3, -3},
        {kChart, 1, 12, -3, -3},
        {kAxis, 1, 3, -3, -3},
        {kTickMark, 0, 2, -3, -3},
        {kTickMark, 0, 22, -3, -3},
        {kTextLine, 1, 6, -3, -3},
        {kChartSymbol, 1, 3, -3, -4},  // readable, and there is no symbol
        {kChartSymbol, 1, 12, -3, -3},
        {kDataValues, 1, 2, -3, -3},
        {kCustomSymbol, 1, 11, -3, -3},
        {kPieSegment, 1, 102, -3, -3},  // segments refer to no attribute set
        {kDataSpace, 0, 102, -3, -3},
        {kAxis, 0, 101, -3, -3},
        {kAxis, 0, 115, -3, -3},
        {kAxis, 0, 0, -3, -3},
        // Absent objects.
        {kAxis, 3, 4, -4, -4},
        {kTickMark, 3, 3, -4, -4},
        {kTextLine, 1, 102, -4, -4},
        {kLegend, 0, 2, -4, -4},
        {kPieAttributes, 0, 2, -4, -4},
        {kPrimitive, 1, 3, -4, -4},
        {kCustomSymbol, 1, 3, -4, -4},
        {kDataValues, 1, 3, -4, -4},
        {kPieSegment, 1, 3, -4, -4},
    };
    // The checks run from kind to field to object. Kind 16 with field 999 gives -2, and data set
    // appearance 99 with field 2 gives -3 although no such object exists.
    for (const Row &r : rows) {
        EXPECT_EQ(ggSetField(r.kind, r.id, r.field, 7), r.set) << r.kind << " " << r.field;
        // A failed read must leave the caller's variable alone, so 55 has to survive.
        intptr_t value = 55;
        EXPECT_EQ(grGetField(r.kind, r.id, r.field, &value), r.get) << r.kind << " " << r.field;
        EXPECT_EQ(value, 55);
    }
    // The failed writes to absent objects must not have created them on the way.
    EXPECT_TRUE(objectsOf(currentDocument(), kLegend).empty());
    EXPECT_TRUE(objectsOf(currentDocument(), kTextLine).empty());
}

TEST_F(Fields, RawValuesOfEachFieldType) {
    Template &doc = currentDocument();
    // Integers, signed.
    ASSERT_EQ(ggSetField(kChart, 99, ChartField::X, -250), 0);
    EXPECT_EQ(currentChart(doc)->integer(ChartField::X), -250);
    EXPECT_EQ(get(kChart, 0, ChartField::X), -250);
    // Floats as bit patterns.
    ASSERT_EQ(ggSetField(kAxis, 1, AxisField::ScaleMaximum, bitsOf(12.5f)), 0);
    ChartObject *axis = obFindBy(doc, kAxis, AxisField::Axis, 1, 1);
    EXPECT_EQ(axis->real(AxisField::ScaleMaximum), 12.5f);
    EXPECT_EQ(get(kAxis, 1, AxisField::ScaleMaximum), bitsOf(12.5f));
    EXPECT_EQ(get(kTickMark, 0, TickMarkField::First), bitsOf(0.0f));
    // Texts are copied; 0 removes them.
    std::string title = "Revenue";
    ASSERT_EQ(ggSetField(kAxis, 2, AxisField::Title, textValue(title.c_str())), 0);
    // Changing the source after the call shows that the axis holds its own copy.
    title = "changed";
    auto *stored = reinterpret_cast<const char *>(get(kAxis, 2, AxisField::Title));
    EXPECT_STREQ(stored, "Revenue");
    ASSERT_EQ(ggSetField(kAxis, 2, AxisField::Title, 0), 0);
    EXPECT_EQ(get(kAxis, 2, AxisField::Title), 0);
    // Values are not range-checked.
    ASSERT_EQ(ggSetField(kDataSpace, 0, DataSpaceField::BorderWidth, 5000), 0);
    EXPECT_EQ(get(kDataSpace, 7, DataSpaceField::BorderWidth), 5000);
    // A null out-parameter is skipped.
    EXPECT_EQ(grGetField(kChart, 0, ChartField::Width, nullptr), 0);
}

// How many floats are copied depends on the field, since data values carry a minimum and maximum
// after the values and coordinates do not. Each array starts with its count, which decides the
// length.
TEST_F(Fields, ArraysAreCopiedWithTheirTail) {
    Template &doc = currentDocument();
    char text[] = "1 2 3";
    char *texts[] = {text};
    ASSERT_EQ(ggData(1, texts), 0);
    // A value block: count, values, minimum, maximum.
    const float values[] = {2, 7, 9, 7, 9};
    ASSERT_EQ(
        ggSetField(kDataValues, 1, DataValuesField::Values, reinterpret_cast<intptr_t>(values)), 0);
    const float *block = obFindBy(doc, kDataValues, 2, 1, 1)->array(DataValuesField::Values);
    ASSERT_NE(block, values);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(block[i], values[i]) << i;
    // Reading hands out the address of the stored array, not a copy, so it is only good until the
    // field is written again.
    EXPECT_EQ(get(kDataValues, 1, DataValuesField::Values), reinterpret_cast<intptr_t>(block));
    int count = 0;
    float *first = nullptr;
    ASSERT_EQ(grData(1, &count, &first), 0);
    EXPECT_EQ(count, 2);

    // Coordinates end after their values.
    ASSERT_EQ(grCreatePrimitive(3), 0);
    // Count 2 and two values make three floats. Copying a tail here as for data values would read
    // past the end of the array.
    const float coords[] = {2, 100, 200};
    ASSERT_EQ(
        ggSetField(kPrimitive, 3, PrimitiveField::Coordinates, reinterpret_cast<intptr_t>(coords)),
        0);
    const float *c = doc.primitiveIndex[3]->array(PrimitiveField::Coordinates);
    EXPECT_EQ(c[0], 2.0f);
    EXPECT_EQ(c[2], 200.0f);

    // A negative count is refused with -5 before the stored array is touched, so the old pointer
    // must still be there.
    const float bad[] = {-3, 1, 1};
    EXPECT_EQ(
        ggSetField(kPrimitive, 3, PrimitiveField::Coordinates, reinterpret_cast<intptr_t>(bad)),
        -5);
    EXPECT_EQ(doc.primitiveIndex[3]->array(PrimitiveField::Coordinates), c);
    ASSERT_EQ(ggSetField(kPrimitive, 3, PrimitiveField::Coordinates, 0), 0);
    EXPECT_EQ(get(kPrimitive, 3, PrimitiveField::Coordinates), 0);
}

// Field 0 stands for a value that is spread over other fields or objects. For a symbol it is the
// code: 20 splits into group (20 - 1) / 16 + 1 = 2 and number 4, and back again as 16 * (2 - 1) +
// 4. For a chart it is the direction, which lives in the axes.
TEST_F(Fields, PseudoFields) {
    ASSERT_EQ(ggSymbol(4, 1, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(ggSetField(kChartSymbol, 4, 0, 20), 0);
    EXPECT_EQ(get(kChartSymbol, 4, 0), 20);
    EXPECT_EQ(get(kChartSymbol, 4, SymbolField::Code), 20);
    EXPECT_EQ(get(kChartSymbol, 4, SymbolField::Group), 2);
    EXPECT_EQ(get(kChartSymbol, 4, SymbolField::Number), 4);

    Template &doc = currentDocument();
    // Looks the axis up again on each call, so it reads the state after the latest write.
    auto direction = [&](int axis) {
        return obFindBy(doc, kAxis, AxisField::Axis, axis, 1)->integer(AxisField::Direction);
    };
    EXPECT_EQ(get(kChart, 0, 0), 1);
    // Going from direction 1 to 2 turns all the axes: axis 0 changes from 0 to 1, axes 1 and 2
    // from 1 to 0.
    ASSERT_EQ(ggSetField(kChart, 0, 0, 2), 0);
    EXPECT_EQ(direction(0), 1);
    EXPECT_EQ(direction(1), 0);
    EXPECT_EQ(direction(2), 0);
    EXPECT_EQ(get(kChart, 0, 0), 2);
    int type = 0, subtype = 0, dir = 0, flag = 0;
    ASSERT_EQ(grChartType(&type, &subtype, &dir, &flag), 0);
    EXPECT_EQ(dir, 2);
}

TEST_F(Fields, PseudoFieldsTakeEveryValue) {
    // Values are not range-checked: the extremes of the integer range must
    // neither overflow nor lose the round trip.
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    ASSERT_EQ(ggSymbol(4, 1, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(ggSetField(kChartSymbol, 4, 0, kLowest), 0);
    // The lowest value minus 1 does not fit into 32 bits, so the division must work in a wider
    // type. It cuts towards zero to -134217728, and adding 1 gives -134217727.
    EXPECT_EQ(get(kChartSymbol, 4, SymbolField::Group), -134217727);  // (min - 1) / 16 + 1
    ASSERT_EQ(ggSetField(kChartSymbol, 4, 0, kHighest), 0);
    EXPECT_EQ(get(kChartSymbol, 4, SymbolField::Group), 134217728);
    // Each value must come back unchanged both through the generic read and through grChartType.
    // This has to run before the chart becomes a pie, because a chart without axes reads as
    // direction 1.
    for (int value : {kLowest, kHighest, 0}) {
        ASSERT_EQ(ggSetField(kChart, 0, 0, value), 0);
        EXPECT_EQ(get(kChart, 0, 0), value);
        int direction = 0;
        ASSERT_EQ(grChartType(nullptr, nullptr, &direction, nullptr), 0);
        EXPECT_EQ(direction, value);
    }
    // The pie attributes only exist once the chart has type 2.
    ASSERT_EQ(ggChartType(2, 0, 1, 0), 0);
    ASSERT_EQ(ggSetField(kPieAttributes, 0, PieAttributesField::Elevation, kLowest), 0);
    int tilt = 0;
    ASSERT_EQ(gr3dPie(&tilt, nullptr), 0);
    EXPECT_EQ(tilt, kLowest);  // held at the end of the range
}

// A write to the type field does more than store a number: it swaps the objects that belong to the
// chart type. Type 2 drops the axes, adds one pie attributes object and sets the subtype from 4
// back to 1; type 4 brings the three axes back and removes the pie attributes.
TEST_F(Fields, WritingTheChartTypeConvertsTheChart) {
    Template &doc = currentDocument();
    ASSERT_EQ(ggSetField(kChart, 0, ChartField::Subtype, 4), 0);
    ASSERT_EQ(ggSetField(kChart, 0, ChartField::Type, 2), 0);
    EXPECT_EQ(currentChart(doc)->integer(ChartField::Subtype), 1);
    EXPECT_TRUE(objectsOf(doc, kAxis).empty());
    EXPECT_EQ(objectsOf(doc, kPieAttributes).size(), 1u);
    EXPECT_EQ(get(kChart, 0, 0), 1);  // no axes
    // The generic write and the pie query share one field: the radius comes back as the third
    // result of grPieAppear.
    ASSERT_EQ(ggSetField(kPieAttributes, 0, PieAttributesField::Radius, 300), 0);
    int v[7];
    ASSERT_EQ(grPieAppear(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), 0);
    EXPECT_EQ(v[2], 300);

    // Writing the stored type again changes nothing; type 4 keeps the subtype.
    ASSERT_EQ(ggSetField(kChart, 0, ChartField::Type, 2), 0);
    EXPECT_EQ(objectsOf(doc, kPieAttributes).size(), 1u);
    // Subtype 5 is stored as it is, without a check against the pie type, so the conversion below
    // has something to keep.
    ASSERT_EQ(ggSetField(kChart, 0, ChartField::Subtype, 5), 0);
    ASSERT_EQ(ggSetField(kChart, 0, ChartField::Type, 4), 0);
    EXPECT_EQ(currentChart(doc)->integer(ChartField::Subtype), 5);
    EXPECT_EQ(objectsOf(doc, kAxis).size(), 3u);
    EXPECT_TRUE(objectsOf(doc, kPieAttributes).empty());
}

// Field 100 + k means field k of the attribute set that the object refers to. Sets are shared by
// id, so a write must not change one in place: it looks for a set with the changed content, or
// adds one, and stores that id in the object.
TEST_F(Fields, AttributeFieldsInternAChangedCopy) {
    Template &doc = currentDocument();
    ChartObject *axis = obFindBy(doc, kAxis, AxisField::Axis, 1, 1);
    int before = axis->integer(AxisField::TitleAttributes);
    ASSERT_EQ(ggSetField(kAxis, 1, 100 + TA::Font, 7), 0);
    int after = axis->integer(AxisField::TitleAttributes);
    ASSERT_NE(after, before);
    const ChartObject *a = doc.attributeTable[before];
    const ChartObject *b = doc.attributeTable[after];
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->integer(TA::Font), 7);
    for (int k = TA::Style; k <= TA::UseFaceName; ++k) EXPECT_EQ(b->integer(k), a->integer(k)) << k;
    EXPECT_EQ(get(kAxis, 1, 100 + TA::Font), 7);
    // Axis 0 still has font 1, so the write reached axis 1 alone.
    EXPECT_EQ(get(kAxis, 0, 100 + TA::Font), 1);

    // The face name is a text: copied in, a pointer out.
    std::string face = "Serif";
    ASSERT_EQ(ggSetField(kAxis, 1, 100 + TA::FaceName, textValue(face.c_str())), 0);
    face = "x";
    EXPECT_STREQ(reinterpret_cast<const char *>(get(kAxis, 1, 100 + TA::FaceName)), "Serif");
    EXPECT_EQ(get(kAxis, 1, 100 + TA::Font), 7);
    // Setting a field back to the old value finds the old set again.
    ASSERT_EQ(ggSetField(kAxis, 1, 100 + TA::FaceName, 0), 0);
    // The original id can only return with this second write, when both the face name and the font
    // match the old set again.
    ASSERT_EQ(ggSetField(kAxis, 1, 100 + TA::Font, 1), 0);
    EXPECT_EQ(axis->integer(AxisField::TitleAttributes), before);

    // A reference to a missing set reads as set 1.
    axis->integer(AxisField::TitleAttributes) = 77;
    EXPECT_EQ(get(kAxis, 1, 100 + TA::Size), 20);
}

// The ids can only be equal if the two axes also start with equal title attributes, since nothing
// but the face name is written.
TEST_F(Fields, AFaceNameLongerThanATextIsCutBeforeComparing) {
    // The stored name is cut to the longest counted text; the same long name
    // written twice must find that set again instead of making a new one.
    std::string face(100000, 'f');
    ASSERT_EQ(ggSetField(kAxis, 1, 100 + TA::FaceName, textValue(face.c_str())), 0);
    ASSERT_EQ(ggSetField(kAxis, 2, 100 + TA::FaceName, textValue(face.c_str())), 0);
    Template &doc = currentDocument();
    int first = obFindBy(doc, kAxis, AxisField::Axis, 1, 1)->integer(AxisField::TitleAttributes);
    int second = obFindBy(doc, kAxis, AxisField::Axis, 2, 1)->integer(AxisField::TitleAttributes);
    EXPECT_EQ(first, second);
    const char *stored = reinterpret_cast<const char *>(get(kAxis, 1, 100 + TA::FaceName));
    EXPECT_EQ(std::strlen(stored), kMaxTextLength);
}

TEST_F(Fields, FullAttributeTableGivesIdZero) {
    // Text lines with a set of their own each, until no id is left.
    Template &doc = currentDocument();
    // Stays 0 until a line is given id 0, then holds the number of that line and ends the loop.
    int full = 0;
    for (int line = 1; line < 199 && full == 0; ++line) {
        ASSERT_EQ(grCreateTextLine(line), 0);
        // Every line asks for a size of its own, 101, 102 and so on. Equal sizes would share a set
        // and the table would never fill up.
        ASSERT_EQ(ggSetField(kTextLine, line, 100 + TA::Size, 100 + line), 0);
        if (doc.textLineIndex[line]->integer(TextLineField::Attributes) == 0) full = line;
    }
    // At least one line must have received a set before the table was full, because line full - 1
    // is used below.
    ASSERT_GT(full, 1);
    EXPECT_EQ(doc.highestAttributes, 99);
    EXPECT_EQ(get(kTextLine, full, 100 + TA::Size), 20);  // read as set 1
    EXPECT_EQ(get(kTextLine, full - 1, 100 + TA::Size), 100 + full - 1);
    // Once a set is free again the next write gets an id of its own.
    ASSERT_EQ(ggSetField(kTextLine, full - 1, 100 + TA::Size, 100 + full), 0);
    ASSERT_EQ(ggSetField(kTextLine, full, 100 + TA::Size, 100 + full), 0);
    EXPECT_NE(doc.textLineIndex[full]->integer(TextLineField::Attributes), 0);
}

// It is a plain TEST, since the fixture would start a session and the calls would get past the
// context check.
TEST(FieldsWithoutSession, NeedAContext) {
    intptr_t value = 0;
    EXPECT_EQ(ggSetField(kChart, 0, 2, 1), -1);
    EXPECT_EQ(grGetField(kChart, 0, 2, &value), -1);
    EXPECT_EQ(ggRemove(0, 0, 0, 0, 0), -1);
}

}  // namespace
