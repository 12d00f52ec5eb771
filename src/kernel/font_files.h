// Finding and reading the stroke-font files. A font file of name N is looked
// for in the current directory, then in the fonts folder of the installation
// directory, then in the installation directory itself. A place is passed
// over for the next when its file is missing, unreadable or too long, fails
// the signature test, or is refused by the reader of its font family, so a
// broken copy never hides a good one further on. Files are read whole and
// closed at once; a font keeps no file open.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::kernel {

using FontBytes = std::vector<unsigned char>;

// No font file is longer: a longer file is not a font of ours.
inline constexpr std::size_t kMaxFontFileBytes = std::size_t{8} << 20;

// The signature test: the first 12 bytes are one of the two text-font
// headers, or the third byte (the low byte of an outline font's glyph-record
// count) is 90 ('Z') or 189.
bool hasFontSignature(std::span<const unsigned char> bytes);

// The whole file at path; false when it cannot be read or is longer than
// kMaxFontFileBytes.
bool readFontFile(const std::string &path, FontBytes &bytes);

// The places where a font file of name is looked for, in order.
std::vector<std::string> fontFilePlaces(std::string_view name);

// Offers the bytes of each place's file that passes the signature test to
// accept, which may take them; true at the first file it accepts.
bool findFontFile(std::string_view name, const std::function<bool(FontBytes &)> &accept);

}  // namespace qor::kernel
