/*
 * Feeds byte strings to the line reader and checks the kinds and texts that next() reports up to
 * the end of the file. The text of a line is fetched after next() has answered Text. The trace
 * helper turns a whole reading into one string, so that a case is a single comparison.
 */
#include "files/chart_file_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qor::files;

// The lines of bytes as a readable trace: texts in brackets, R end of
// record, A array marker, E end of file.
std::string trace(std::string_view bytes) {
    ChartLineReader reader(bytes);
    std::string out;
    // A reader that never reports the end is stopped after 100 steps; its trace then ends in dots
    // and matches no case.
    for (int guard = 0; guard < 100; ++guard) {
        switch (reader.next()) {
            case LineKind::Text:
                out += "[" + std::string(reader.line()) + "]";
                break;
            case LineKind::EndOfRecord:
                out += "R";
                break;
            case LineKind::ArrayMarker:
                out += "A";
                break;
            case LineKind::EndOfFile:
                return out + "E";
        }
    }
    return out + "...";
}

// Text before an end of record on the same line is dropped, while the rest of that line is read as
// text. The array marker takes the character behind it too, so a 1 there is lost and an empty line
// remains.
TEST(ChartFileLines, SplitsLinesAndRecognisesControlCharacters) {
    struct Case {
        std::string bytes;
        const char *lines;
    } cases[] = {
        {"a\nbc\n", "[a][bc]E"},
        {"a\r\nb\rc\n", "[a][bc]E"},
        {"last", "[last]E"},
        {std::string("x\0y\n", 4), "[x][y]E"},
        {"\x12\n", "R[]E"},
        {"dropped\x12rest\n", "R[rest]E"},
        {"\x16\n1\n2\n", "A[1][2]E"},
        {"\x16\r\n1\n", "A[1]E"},
        {"\x16"
         "1\n",
         "A[]E"},
        {"a\n\x1a\nafter\n", "[a]E"},
        {"\n\n", "[][]E"},
        {"", "E"},
    };
    for (const Case &c : cases) EXPECT_EQ(trace(c.bytes), c.lines) << c.bytes;
}

TEST(ChartFileLines, ReturnsToAToldPlace) {
    ChartLineReader reader("one\ntwo\nthree\n");
    reader.next();
    // The place told lies behind the line just read, so the seek leads to "two" and not back to
    // "one".
    ChartLineReader::Place place = reader.tell();
    reader.next();
    reader.next();
    reader.seek(place);
    ASSERT_EQ(reader.next(), LineKind::Text);
    EXPECT_EQ(reader.line(), "two");
}

TEST(ChartFileLines, ReadsALineOfMegabytes) {
    std::string bytes(3 << 20, 'x');
    bytes += "\r\nnext\n";
    ChartLineReader reader(bytes);
    ASSERT_EQ(reader.next(), LineKind::Text);
    EXPECT_EQ(reader.line().size(), 3u << 20);
    ASSERT_EQ(reader.next(), LineKind::Text);
    EXPECT_EQ(reader.line(), "next");
}

}  // namespace
