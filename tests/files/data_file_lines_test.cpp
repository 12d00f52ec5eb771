/*
 * Takes the line-level steps of data file reading one at a time, with no chart document involved.
 * A line is first classified; the number part of a row then gets a # for each empty field, is
 * reduced to plain numbers, and finally becomes floats. Most expectations sit in tables whose
 * input is traced, so a failure shows which line caused it.
 */
#include "files/data_file_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "core/data_sets.h"

namespace {

using namespace qor::files;

std::string str(const Text &t) {
    return std::string(t.data(), t.size());
}

// The second field decides between labels and data. With a comma separator, "a,b,,c" is column
// labels because b is text, while "a,,c" is a data row: its empty second field already counts as a
// number, so the numbers are ",c". Quotes hide separators, and a line that starts with a number
// has an empty row label.
TEST(DataFileLines, ClassifiesLines) {
    struct Case {
        const char *line;
        char separator;
        LineClass kind;
        const char *text;  // title text, joined labels, or row label
        const char *numbers;
    } cases[] = {
        {"", 0, LineClass::Empty, "", ""},
        {"  \t \r", 0, LineClass::Empty, "", ""},
        {"Sales by region", 0, LineClass::Text, "Sales by region", ""},
        {"  \"Quoted\"\" title\"  ", 0, LineClass::Text, "Quoted\" title", ""},
        {"one two", 0, LineClass::Text, "one two", ""},
        {"Q1\tQ2", 0, LineClass::ColumnLabels, "Q1|Q2", ""},
        {"Region   Q1  Q2 ", 0, LineClass::ColumnLabels, "Region|Q1|Q2", ""},
        {"a,b,,c", ',', LineClass::ColumnLabels, "a|b||c", ""},
        {"a,,c", ',', LineClass::DataRow, "a", ",c"},
        {"\"x,y\",z", ',', LineClass::ColumnLabels, "x,y|z", ""},
        {"North\t10\t20", 0, LineClass::DataRow, "North", "10\t20"},
        {"North, 10, 20", ',', LineClass::DataRow, "North", " 10, 20"},
        {"North,,20", ',', LineClass::DataRow, "North", ",20"},
        {"\"N, E\",1", ',', LineClass::DataRow, "N, E", "1"},
        {"10\t20", 0, LineClass::DataRow, "", "10\t20"},
        {"-.5 3", 0, LineClass::DataRow, "", "-.5 3"},
        {"$5", 0, LineClass::DataRow, "", "$5"},
        {"e-3", 0, LineClass::DataRow, "", "e-3"},
        {",1", ',', LineClass::DataRow, "", ",1"},
        {"Year\t1999", 0, LineClass::DataRow, "Year", "1999"},
        {"\"open", 0, LineClass::Unterminated, "", ""},
        {"x\t\"open\t1", 0, LineClass::Unterminated, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        ClassifiedLine out = classifyDataLine(c.line, c.separator);
        EXPECT_EQ(static_cast<int>(out.kind), static_cast<int>(c.kind));
        // Texts are compared only for the kinds that carry them; for Empty and Unterminated lines
        // the kind alone is checked.
        if (c.kind == LineClass::DataRow) {
            EXPECT_EQ(str(out.rowLabel), c.text);
            EXPECT_EQ(std::string(out.numbers), c.numbers);
        } else if (c.kind == LineClass::Text || c.kind == LineClass::ColumnLabels) {
            EXPECT_EQ(str(out.text), c.text);
        }
    }
    EXPECT_EQ(classifyDataLine("a\tb\tc", 0).fieldCount, 3);
}

TEST(DataFileLines, ExtractedTextsHoldAtMost255Characters) {
    std::string title(1000, 't');
    EXPECT_EQ(classifyDataLine(title, 0).text.size(), kMaxExtractedText);
    std::string labels;
    // The joined labels need 789 characters, far over the limit, yet all 100 fields must be
    // counted: cutting the text must not stop the count. The tab after the last label adds no
    // 101st field.
    for (int i = 0; i < 100; ++i) labels += "Label" + std::to_string(i) + "\t";
    ClassifiedLine header = classifyDataLine(labels, 0);
    EXPECT_EQ(header.text.size(), kMaxExtractedText);
    EXPECT_EQ(header.fieldCount, 100);
    std::string row = std::string(600, 'r') + "\t1";
    EXPECT_EQ(classifyDataLine(row, 0).rowLabel.size(), kMaxExtractedText);
}

// Marking and cleaning together: the numbers a row gives.
TEST(DataFileLines, RowsGiveTheirNumbers) {
    // The separator changes what a comma means: with 0, "1,234" is the single number 1234, while
    // with ',' "3,4" gives two numbers. Currency signs, words and quoted text drop out, even a
    // digit inside quotes.
    struct Case {
        const char *row;
        char separator;
        const char *marked;
        const char *cleaned;
    } cases[] = {
        {"1,,3", ',', "1,#,3", "1 # 3"},
        {",2", ',', "#,2", "# 2"},
        {"1,234  5", 0, "1,234  5", "1234 5"},
        {"5 7 9", 0, "5 7 9", "5 7 9"},
        {"10\t\t30", 0, "10\t#\t30", "10 # 30"},
        {"1;;3", 0, "1;#;3", "1 # 3"},
        {"$1,000.50 \"n 9\" -2e3 x", 0, "$1,000.50 \"n 9\" -2e3 x", "1000.50 -2e3"},
        {"7 kg.", 0, "7 kg.", "7"},
        {"3,4", ',', "3,4", "3 4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        Text marked = markMissingFields(c.row, c.separator);
        EXPECT_EQ(str(marked), c.marked);
        // Cleaning works on the marked text, since the # must already be there to keep an empty
        // field's place among the numbers.
        EXPECT_EQ(str(cleanNumberText(std::string_view(marked.data(), marked.size()), c.separator)),
                  c.cleaned);
    }
}

TEST(DataFileLines, TokensGiveValuesAndMissingValues) {
    std::vector<float, qor::core::DocumentAllocator<float>> values;
    readTokens("1 # -2.5 1e3", values);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_TRUE(qor::core::isMissingValue(values[1]));
    EXPECT_EQ(values[2], -2.5f);
    EXPECT_EQ(values[3], 1000.0f);
    // The vector still holds four values here, so this shows that reading replaces old contents
    // instead of appending.
    readTokens("", values);
    EXPECT_TRUE(values.empty());
}

// A run of blanks is one separator however long it is; classifying the line
// looks at each blank once.
TEST(DataFileLines, LongBlankRunsSeparateTwoFields) {
    // With 262144 blanks, a scan that started again at each blank would take about 34 billion
    // steps instead of a quarter of a million.
    std::string line = "Q1" + std::string(1 << 18, ' ') + "Q2";
    ClassifiedLine out = classifyDataLine(line, 0);
    EXPECT_EQ(out.kind, LineClass::ColumnLabels);
    EXPECT_EQ(str(out.text), "Q1|Q2");
    EXPECT_EQ(out.fieldCount, 2);
}

}  // namespace
