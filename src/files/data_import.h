// Import of a text file into the current chart. A chart of type 5 takes the
// file's lines as its text lines; any other chart reads the file as a table:
// title lines, a line of column labels, and data rows that may begin with a
// row label. The numbers become the chart's data sets, by rows or by columns.
#pragma once

#include <string_view>

#include "core/template.h"

namespace qor::files {

// Most data sets one import creates; further columns (or rows) are not read.
inline constexpr int kMaxImportedSets = 4096;
// Most values an import by columns holds in all (points times sets); later
// rows are not read.
inline constexpr long kMaxImportedValues = 1L << 24;
// Longest label a data set or pie segment takes from a file; longer ones are cut.
inline constexpr std::size_t kMaxImportedLabel = 79;

enum class Orientation { Rows, Columns };

// Imports the bytes of a data file into the current chart (which must exist).
// separator 0 means a tab or two blanks.
void importDataFile(core::Template &doc, std::string_view bytes, Orientation orientation,
                    char separator);

// The text-chart import: the first 199 non-empty lines become text lines
// 1..199; from line 3 on each is moved right by its indentation.
void importTextChart(core::Template &doc, std::string_view bytes);

}  // namespace qor::files
