// Writes a chart document as a chart file: a header line, the version
// records, then every object of kinds 0 to 17 in kind order and list order,
// each as its two-letter code, one line per field and an end-of-record line.
//
// Texts are written as their characters on one line. Characters the line
// format gives a meaning to cannot be carried: a line feed becomes a blank,
// and carriage returns and the characters 18, 22 and 26 are left out, so that
// reading the file back always finds every field on its own line.
#pragma once

#include <string_view>

#include "core/template.h"
#include "files/file_bytes.h"

namespace qor::files {

// The first line of every chart file; its first two bytes identify the format.
inline constexpr std::string_view kChartFileHeader = "#@ qor chart document\n";

// Appends the file text of doc to out. Reads the document only.
void writeChartFile(const core::Template &doc, ByteBuffer &out);

}  // namespace qor::files
