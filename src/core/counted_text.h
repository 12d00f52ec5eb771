// Counted texts: a 16-bit capacity word, the characters and a zero. The
// capacity holds the requested length plus 3; a text pointer points at the
// first character. The blocks are chained to the process context.
#pragma once

#include <cstddef>

namespace qor::core {

struct ProcessContext;

// Longest text a counted text can hold (the capacity word is 16 bits).
inline constexpr std::size_t kMaxTextLength = 0xFFFF - 3;

// An empty counted text with room for length characters (cut to kMaxTextLength);
// null only when memory ran out under a null memory-error procedure.
char *newText(ProcessContext &context, std::size_t length);

// Room for characters (capacity minus 3).
std::size_t textRoom(const char *text);

// Stores a copy of source (cut to kMaxTextLength) in the text held by slot,
// reusing it when it has room; a null source stores an empty text, keeping
// the old characters of a reused one. Returns the text held afterwards.
char *txtAssign(char *&slot, const char *source);
// The same for a source of known length (no terminating zero needed).
char *txtAssign(char *&slot, const char *source, std::size_t length);
// A new counted text holding a copy of source; null for a null source.
char *txtCopy(const char *source);
void txtFree(char *text);

}  // namespace qor::core
