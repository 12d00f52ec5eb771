// The lines of a data file: their classification into titles, column labels
// and data rows, and the preparation of a data row's numbers (missing fields
// marked "#", everything that is no number blanked out).
//
// Fields are separated by a given character, or without one by a tab or a run
// of two or more blanks. Double quotes enclose texts that may hold
// separators; "" inside quotes stands for one quote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/memory.h"

namespace qor::files {

using Text = std::basic_string<char, std::char_traits<char>, core::DocumentAllocator<char>>;

// Longest text taken from one line of a data file: a title, the joined
// column labels, a row label.
inline constexpr std::size_t kMaxExtractedText = 255;
// The marker of a missing value while a row is prepared.
inline constexpr char kMissingMark = '#';

enum class LineClass : int {
    Unterminated = -1,  // a quote opened and not closed: reading ends
    Empty = 0,
    Text = 1,
    ColumnLabels = 2,
    DataRow = 3,
};

struct ClassifiedLine {
    LineClass kind = LineClass::Empty;
    Text text;                 // Text: the line; ColumnLabels: the fields joined with "|"
    int fieldCount = 0;        // ColumnLabels: number of fields
    Text rowLabel;             // DataRow: the label, empty when the row starts with a number
    std::string_view numbers;  // DataRow: the rest of the line (a view into the line)
};

// Classifies one line (without its line feed); separator 0 means a tab or two
// blanks.
ClassifiedLine classifyDataLine(std::string_view line, char separator);

// Marks the missing fields of a row: "#" before every separator at the start
// of the row or right after another separator. Without a given separator, the
// character after the first number decides: a blank-separated row is left as
// it is, otherwise that character is the separator.
Text markMissingFields(std::string_view row, char separator);

// Keeps of a marked row only numbers and "#" marks, separated by one blank:
// separators become blanks, quoted texts and all other characters are
// blanked, "," is dropped (a thousands separator), trailing characters that
// are neither digits nor "#" are cut.
Text cleanNumberText(std::string_view row, char separator);

// The values of a cleaned row: "#" gives the missing value, any other token
// the value of its leading number.
void readTokens(std::string_view cleaned, std::vector<float, core::DocumentAllocator<float>> &out);

}  // namespace qor::files
