/*
 * Imports whole files through ggFile and checks what ends up in the shared chart document: values,
 * set labels, categories, text lines and pie segments. The helpers read the document back as plain
 * vectors and strings, so a test can compare them directly. The second argument of ggFile makes
 * data sets from rows (0) or columns (1), and the third is the separator. Tests that need another
 * chart type set it before the import, because the type decides where the labels go.
 */
#include "files/data_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/counted_text.h"
#include "core/data_sets.h"
#include "core/kinds.h"
#include "core/template.h"
#include "core/text_lines.h"
#include "files/data_file_lines.h"
#include "files_test_support.h"

namespace {

using namespace qor::core;
using qor::test::document;
using qor::test::fixture;
using qor::test::writeFile;

// The values start at element 1 of the block, hence the offset. A set that does not exist and a
// set without values both give an empty vector; use findDataValues where the difference matters.
std::vector<float> valuesOf(int set) {
    const ChartObject *values = findDataValues(document(), set);
    if (values == nullptr) return {};
    const float *block = values->array(DataValuesField::Values);
    return std::vector<float>(block + 1, block + 1 + blockCount(block));
}

// Keeps a null text apart from an empty one: "(none)" means no text is stored, "" means a stored
// text of length zero. Several tests depend on that difference.
std::string textOf(const char *text) {
    return text == nullptr ? "(none)" : text;
}

// The argument is an appearance key, which equals the data set number except in a chart of pairs.
std::string setLabel(int set) {
    const ChartObject *appearance = findAppearance(document(), set);
    return appearance == nullptr ? "(no set)" : textOf(appearance->text(DataSetField::Label));
}

// Label texts count only while LabelType is 2; with another type the result is "(none)", even if
// texts are stored.
std::string categories() {
    const ChartObject *tick = obFindBy(document(), kTickMark, TickMarkField::Key, 0, 1);
    if (tick == nullptr || tick->integer(TickMarkField::LabelType) != 2) return "(none)";
    return textOf(tick->text(TickMarkField::LabelTexts));
}

std::string textLine(int n) {
    const ChartObject *line = findTextLine(document(), n);
    return line == nullptr ? "(no line)" : textOf(line->text(TextLineField::Text));
}

using Floats = std::vector<float>;

class DataImportTest : public qor::test::SessionTest {};

TEST_F(DataImportTest, RowsBecomeDataSetsWithTheirLabels) {
    ASSERT_EQ(ggFile(fixture("sales.txt").c_str(), 0, 0), 0);
    EXPECT_EQ(textLine(1), "Sales by region");
    EXPECT_EQ(textLine(2), "First half");
    EXPECT_EQ(valuesOf(1), (Floats{10, 20}));
    EXPECT_EQ(valuesOf(2), (Floats{30, 40}));
    EXPECT_EQ(categories(), "Q1|Q2");
    EXPECT_EQ(setLabel(1), "North");
    EXPECT_EQ(setLabel(2), "South");
    const ChartObject *legend = obFind(document(), kLegend, 1);
    ASSERT_NE(legend, nullptr);
    EXPECT_GE(legend->integer(LegendField::Style), 1);
}

// Data sets (and pie segments) beyond the file's labels keep no label of their own.
TEST_F(DataImportTest, ObjectsBeyondTheLastLabelLoseTheirLabels) {
    ASSERT_EQ(ggDataLabel(3, "old three"), 0);
    ASSERT_EQ(ggFile(fixture("sales.txt").c_str(), 0, 0), 0);
    EXPECT_EQ(setLabel(2), "South");
    EXPECT_EQ(setLabel(3), "");

    ASSERT_EQ(ggChartType(2, 0, 1, 0), 0);
    // This pointer is read again after the import, so the import must blank the label in place and
    // keep the segment object alive.
    ChartObject *fourth = findOrCreatePieSegment(document(), 4);
    qor::core::txtAssign(fourth->text(PieSegmentField::Label), "old four");
    ASSERT_EQ(ggFile(fixture("pie.txt").c_str(), 0, 0), 0);
    EXPECT_EQ(textOf(findPieSegment(document(), 3)->text(PieSegmentField::Label)), "C");
    EXPECT_EQ(textOf(fourth->text(PieSegmentField::Label)), "");
}

// A chart of pairs keeps data set k in appearances 2k - 1 and 2k; the first
// of them carries the label.
TEST_F(DataImportTest, PairChartsLabelTheFirstAppearanceOfEachPair) {
    ASSERT_EQ(ggChartType(3, 0, 1, 0), 0);
    ASSERT_EQ(ggDataLabel(3, "old three"), 0);
    ASSERT_EQ(ggFile(fixture("sales.txt").c_str(), 0, 0), 0);
    // Set 3 was appearances 5 and 6.
    const char *expected[] = {"North", "(none)", "South", "(none)", "", "(none)"};
    // Set 2 has its label at key 2 * 2 - 1 = 3. Key 5 held the old label and is now empty, while
    // the even keys have no label text at all.
    for (int key = 1; key <= 6; ++key) EXPECT_EQ(setLabel(key), expected[key - 1]) << key;
}

TEST_F(DataImportTest, ColumnsBecomeDataSetsWithTheLabelsSwapped) {
    ASSERT_EQ(ggFile(fixture("sales.txt").c_str(), 1, 0), 0);
    // The rows 10 20 and 30 40 are read down the columns, so the first set takes the first number
    // of each row. Row labels become categories and column labels name the sets.
    EXPECT_EQ(valuesOf(1), (Floats{10, 30}));
    EXPECT_EQ(valuesOf(2), (Floats{20, 40}));
    EXPECT_EQ(categories(), "North|South");
    EXPECT_EQ(setLabel(1), "Q1");
    EXPECT_EQ(setLabel(2), "Q2");
}

TEST_F(DataImportTest, ACornerFieldIsTheFirstCategory) {
    ASSERT_EQ(ggFile(fixture("sales_corner.txt").c_str(), 0, 0), 0);
    // The label above the row labels is kept, which gives three categories for two values per set.
    EXPECT_EQ(categories(), "Region|Q1|Q2");
    EXPECT_EQ(valuesOf(2), (Floats{30, 40}));
    EXPECT_EQ(textLine(1), "(no line)");
}

TEST_F(DataImportTest, EmptyFieldsAreMissingValues) {
    ASSERT_EQ(ggFile(fixture("comma.csv").c_str(), 0, ','), 0);
    Floats first = valuesOf(1);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], 1.0f);
    EXPECT_TRUE(isMissingValue(first[1]));
    EXPECT_EQ(first[2], 3.0f);
    const float *block = findDataValues(document(), 1)->array(DataValuesField::Values);
    // Three values fill elements 1 to 3, and the two elements after them hold 1 and 3, the
    // smallest and largest value with the missing one left out.
    EXPECT_EQ(block[4], 1.0f);
    EXPECT_EQ(block[5], 3.0f);
    EXPECT_EQ(valuesOf(2), (Floats{4, 5}));
    EXPECT_EQ(setLabel(2), "North, East");
    EXPECT_EQ(setLabel(1), "");
}

TEST_F(DataImportTest, WithoutSeparatorTwoBlanksSeparateAndCommasGroup) {
    ASSERT_EQ(ggFile(fixture("blanks.txt").c_str(), 0, 0), 0);
    EXPECT_EQ(valuesOf(1), (Floats{1234, 5}));
    // Rows may differ in length: the first set keeps its two values and is not padded to the three
    // of the second.
    EXPECT_EQ(valuesOf(2), (Floats{5, 7, 9}));
}

// Titles and column labels come before the data: a label line after a data
// row labels nothing.
TEST_F(DataImportTest, LinesAfterTheFirstRowGiveNoTitlesOrLabels) {
    writeFile("late_labels.txt", "North\t10\t20\nQ1\tQ2\nLate title\nSouth\t30\t40\n");
    ASSERT_EQ(ggFile("late_labels.txt", 0, 0), 0);
    EXPECT_EQ(categories(), "(none)");
    EXPECT_EQ(textLine(1), "(no line)");
    EXPECT_EQ(setLabel(1), "North");
    EXPECT_EQ(valuesOf(2), (Floats{30, 40}));
}

TEST_F(DataImportTest, AnOpenQuoteEndsTheFile) {
    ASSERT_EQ(ggFile(fixture("unterminated.txt").c_str(), 0, 0), 0);
    // The row before the open quote is kept, and nothing from the quote onwards becomes a set,
    // whether the import goes by rows or by columns.
    EXPECT_EQ(valuesOf(1), (Floats{1, 2}));
    EXPECT_EQ(valuesOf(2), Floats{});
    EXPECT_EQ(setLabel(1), "x");
    ASSERT_EQ(ggFile(fixture("unterminated.txt").c_str(), 1, 0), 0);
    EXPECT_EQ(valuesOf(1), (Floats{1}));
    EXPECT_EQ(valuesOf(2), (Floats{2}));
    EXPECT_EQ(valuesOf(3), Floats{});
}

TEST_F(DataImportTest, TextsAreConvertedFromTheCodePage) {
    ASSERT_EQ(ggFile(fixture("codepage.txt").c_str(), 0, 0), 0);
    // The expected bytes are the Latin-1 codes of the accented letters. A hex escape takes in
    // every hex digit that follows, so a letter from a to f straight after one would change the
    // byte.
    EXPECT_EQ(textLine(1), "Caf\xe9 \xe4l");
}

TEST_F(DataImportTest, OldDataValuesGoExceptSetZero) {
    Template &doc = document();
    // The file gives sets 1 and 2 only, so set 3 is left over from before and must go, while set 0
    // lies outside the numbers an import fills.
    for (int set : {0, 3}) attachValues(doc, set, newValueBlock(1));
    ASSERT_EQ(ggFile(fixture("blanks.txt").c_str(), 0, 0), 0);
    EXPECT_NE(findDataValues(doc, 0), nullptr);
    EXPECT_EQ(findDataValues(doc, 3), nullptr);
}

// A path that is null or cannot be found gives -2, and a separator just outside 0 to 255 gives -4.
// The two zeros attached at the start must survive all four calls, so one check at the end is
// enough.
TEST_F(DataImportTest, FailuresChangeNothing) {
    Template &doc = document();
    attachValues(doc, 1, newValueBlock(2));
    EXPECT_EQ(ggFile("no-such-file.txt", 0, 0), -2);
    EXPECT_EQ(ggFile(nullptr, 0, 0), -2);
    EXPECT_EQ(ggFile(fixture("blanks.txt").c_str(), 0, 256), -4);
    EXPECT_EQ(ggFile(fixture("blanks.txt").c_str(), 0, -1), -4);
    EXPECT_EQ(valuesOf(1), (Floats{0, 0}));
}

TEST_F(DataImportTest, PieSegmentsTakeTheCategories) {
    ASSERT_EQ(ggChartType(2, 0, 1, 0), 0);
    ASSERT_EQ(ggFile(fixture("pie.txt").c_str(), 0, 0), 0);
    EXPECT_EQ(valuesOf(1), (Floats{10, 20, 30}));
    const char *expected[] = {"A", "B", "C"};
    for (int k = 1; k <= 3; ++k) {
        const ChartObject *segment = findPieSegment(document(), k);
        ASSERT_NE(segment, nullptr) << k;
        EXPECT_EQ(textOf(segment->text(PieSegmentField::Label)), expected[k - 1]);
    }
    // An import creates only as many segments as there are categories; it does not add an empty
    // fourth.
    EXPECT_EQ(findPieSegment(document(), 4), nullptr);
}

TEST_F(DataImportTest, TextChartsTakeTheLinesWithTheirIndentation) {
    Template &doc = document();
    obFind(doc, kChart, 1)->integer(ChartField::Type) = 5;
    ASSERT_EQ(ggFile(fixture("text_chart.txt").c_str(), 0, 0), 0);
    EXPECT_EQ(textLine(1), "First line");
    EXPECT_EQ(textLine(2), "Second line with \"quotes\"");
    EXPECT_EQ(textLine(3), "Third, indented");
    // Stored as a number before the next import, so that it can be compared with the third line of
    // a file without indentation. The check then rests on the shift of 200 and not on an absolute
    // position.
    int indentedX = findTextLine(doc, 3)->integer(TextLineField::X);

    createChart(doc, 2)->integer(ChartField::Type) = 5;
    writeFile("plain.txt", "a\nb\nc\n");
    ASSERT_EQ(ggFile("plain.txt", 0, 0), 0);
    EXPECT_EQ(indentedX - findTextLine(doc, 3)->integer(TextLineField::X), 200);
}

TEST_F(DataImportTest, LongLinesAndWideRowsStayWithinTheLimits) {
    std::string wide;
    for (int i = 0; i < 10000; ++i) wide += std::to_string(i % 97) + "\t";
    std::string text = std::string(1 << 20, 'T') + "\n" + wide + "\n" + wide + "\n";
    writeFile("wide.txt", text);
    ASSERT_EQ(ggFile("wide.txt", 0, 0), 0);
    EXPECT_EQ(valuesOf(1).size(), 10000u);
    EXPECT_EQ(textLine(1).size(), qor::files::kMaxExtractedText);
    ASSERT_EQ(ggFile("wide.txt", 1, 0), 0);
    EXPECT_EQ(grNumDataSets(), qor::files::kMaxImportedSets);
    // Column n holds (n - 1) % 97 in both rows, so 21 is right only for the present
    // kMaxImportedSets. Changing that limit means working out this number again.
    EXPECT_EQ(valuesOf(qor::files::kMaxImportedSets), (Floats{21, 21}));
}

}  // namespace
