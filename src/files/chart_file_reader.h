// Reads a chart file into a document: either in place of its contents
// (replace) or after its charts (merge), with the colours and text-attribute
// sets of the file matched against those of the document when merging, and
// the number formats of old files converted.
#pragma once

#include <string_view>

#include "core/template.h"

namespace qor::files {

enum class OpenMode : int { Replace = 0, Merge = 1 };

// Whether bytes start like a chart file ("#@" or "TS").
bool hasChartFileMagic(std::string_view bytes);

// Reads the file text into doc and makes chart 1 current. Returns 0, or -4
// when some text-attribute sets of a merged file found no free id. Memory
// exhaustion throws core::OutOfMemory; the document then keeps what was read.
int readChartFile(core::Template &doc, std::string_view bytes, OpenMode mode);

}  // namespace qor::files
