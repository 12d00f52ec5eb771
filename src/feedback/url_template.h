// URL templates: a URL whose escapes (a percent sign and two letters) stand
// for words of the drawn object's identity, and "%%" for one percent sign.
// Which escapes a template may hold depends on the category of its tag. A
// template must not hold control characters, which would break the lines of
// an image-map file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "feedback/object_identity.h"

namespace qor::feedback {

// Room for an expanded URL, its terminating zero included.
inline constexpr std::size_t kExpandedUrlSize = 500;

// The category of the default URL tag, which allows no escape but "%%".
inline constexpr std::uint16_t kDefaultTagCategory = 0;

// Whether url is a valid template for a tag of category (a single bit, or
// core::TagCategory::All for every escape): only the escapes of the category,
// no control character. A "%" followed by fewer than two characters is no
// escape and is valid.
bool validUrlTemplate(std::string_view url, std::uint16_t category);

// Whether url holds a byte below 0x20 or the byte 0x7F.
bool holdsControlCharacter(std::string_view url);

// Expands url with the words of identity into out, ends it with a zero and
// returns its length; an escape that is not known, and a "%" followed by
// fewer than two characters, are copied as they are. Returns kDoesNotFit,
// with out holding the empty text, when the expansion needs more room.
inline constexpr std::size_t kDoesNotFit = static_cast<std::size_t>(-1);
std::size_t expandUrl(std::string_view url, const ObjectIdentity &identity,
                      std::span<char, kExpandedUrlSize> out);

}  // namespace qor::feedback
