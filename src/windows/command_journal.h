// The journal of the built-in driver: every command sent since the last start
// of picture, with its arguments, kept as 16-bit words so that a window can be
// repainted by replaying it. A record is the command's letter sum, the argument
// count, then per argument its kind and either the integer (its low 16 bits)
// or the string's length followed by its bytes, one per word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "qordriver.h"

namespace qor::windows {

// Arguments kept per record, and the longest string kept per argument.
inline constexpr int kJournalArguments = 8;
inline constexpr std::size_t kJournalStringLength = 255;

class CommandJournal {
  public:
    void clear() { words_.clear(); }
    void record(int sum, std::span<const ArgEntry> arguments);
    std::span<const std::uint16_t> words() const { return words_; }

    // One record read back: integers sign-extended from 16 bits, strings
    // pointing into the record's own buffer.
    struct Record {
        int sum;
        int count;
        ArgEntry arguments[kJournalArguments];
        char strings[kJournalArguments][kJournalStringLength + 1];
    };

    // Reads the record at position (a word index); returns the position of
    // the next one, or 0 when there is none or the words are malformed.
    std::size_t read(std::size_t position, Record &record) const;

  private:
    std::vector<std::uint16_t> words_;
};

// The journal of the draw session in use (see builtin_driver.h).
CommandJournal &commandJournal();

}  // namespace qor::windows
