// The journal of a window: every command sent to the driver since the last
// start of picture, with its arguments, kept as 16-bit words so that the
// window can be repainted by replaying it. A record is the command's letter
// sum, the argument count, then per argument its kind and either the integer
// (its low 16 bits) or the string's length followed by its bytes, one per
// word. Strings are kept whole up to the longest a length word can count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qordriver.h"

namespace qor::windows {

// Arguments kept per record, and the longest string kept per argument.
inline constexpr int kJournalArguments = 8;
inline constexpr std::size_t kJournalStringLength = 65535;

class CommandJournal {
  public:
    void clear() { words_.clear(); }
    void record(int sum, std::span<const ArgEntry> arguments);
    std::span<const std::uint16_t> words() const { return words_; }

    // One record read back: integers sign-extended from 16 bits, strings
    // pointing into the record's own texts.
    struct Record {
        int sum = 0;
        int count = 0;
        ArgEntry arguments[kJournalArguments];
        std::string strings[kJournalArguments];
    };

    // Reads the record at position (a word index); returns the position of
    // the next one, or 0 when there is none or the words are malformed.
    std::size_t read(std::size_t position, Record &record) const;

  private:
    std::vector<std::uint16_t> words_;
};

}  // namespace qor::windows
