// Numbers in file texts, read and written the same way whatever the process's
// locale: the decimal point is always ".", no thousands grouping.
#pragma once

#include <cstdint>
#include <string_view>

namespace qor::files {

// Room for the longest text formatInteger or formatReal produces.
inline constexpr int kNumberTextSize = 32;

// The decimal value at the start of text (after blanks and tabs, with an
// optional sign), clamped to the 32-bit range; 0 when no digit follows.
std::int32_t parseInteger(std::string_view text);

// The floating-point value at the start of text (after blanks and tabs, with
// an optional sign); 0 when no number starts there. Texts such as "inf" and
// "nan" are no numbers; values beyond the float range become the largest
// float of that sign, values too small for it 0. used (may be null) receives
// the number of characters the number took, 0 when there was none.
float parseReal(std::string_view text, std::size_t *used = nullptr);

// A float truncated toward zero to a 32-bit integer, clamped to its range;
// NaN gives 0.
std::int32_t truncateToInteger(float value);

// Writes value into out (kNumberTextSize characters) and returns the length.
int formatInteger(std::int32_t value, char *out);
// Writes the shortest text that reads back as exactly value, plain or with an
// exponent, whichever is shorter ("1.5", "1234567", "1e+10"); returns the
// length.
int formatReal(float value, char *out);

}  // namespace qor::files
