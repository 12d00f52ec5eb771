// Names of chart files: a name ending in ".v" (either case of the v) or in
// ".egr" is used as it is, any other gets ".v" appended. Names go through a
// buffer of 80 characters; a name that does not fit is refused, never cut.
#pragma once

#include <cstddef>
#include <string_view>

namespace qor::files {

inline constexpr std::size_t kFileNameBufferSize = 80;

// Forms the file name of name in out; false for a null name or one whose
// formed name (with its terminating zero) does not fit the buffer.
bool formChartFileName(const char *name, char (&out)[kFileNameBufferSize]);

// Whether the name ends in a dot and the letter v (either case): such files
// must start with the two bytes of a chart file.
bool hasChartSuffix(std::string_view name);

}  // namespace qor::files
