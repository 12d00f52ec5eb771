/*
 * Packs driver commands into one growing list of 16-bit words and unpacks them for replay. Both
 * methods must agree on the layout word for word, since nothing marks where a record starts: a
 * reader begins at 0 and passes each returned position to the next call.
 */
#include "windows/command_journal.h"

#include <algorithm>
#include <cstring>

namespace qor::windows {

void CommandJournal::record(int sum, std::span<const ArgEntry> arguments) {
    // Arguments past the eighth are dropped, and the count stored is the reduced one, which read
    // accepts.
    std::size_t count = std::min<std::size_t>(arguments.size(), kJournalArguments);
    words_.push_back(static_cast<std::uint16_t>(sum));
    words_.push_back(static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const ArgEntry &a = arguments[i];
        words_.push_back(static_cast<std::uint16_t>(a.kind == QOR_ARG_STRING));
        if (a.kind != QOR_ARG_STRING) {
            words_.push_back(static_cast<std::uint16_t>(a.value));
            continue;
        }
        const char *text = a.value == 0 ? "" : reinterpret_cast<const char *>(a.value);
        std::size_t length = strnlen(text, kJournalStringLength);
        words_.push_back(static_cast<std::uint16_t>(length));
        for (std::size_t k = 0; k < length; ++k)
            words_.push_back(static_cast<unsigned char>(text[k]));
    }
}

std::size_t CommandJournal::read(std::size_t position, Record &record) const {
    auto word = [&](std::uint16_t &out) {
        if (position >= words_.size()) return false;
        out = words_[position++];
        return true;
    };
    std::uint16_t sum = 0;
    std::uint16_t count = 0;
    if (!word(sum) || !word(count) || count > kJournalArguments) return 0;
    record.sum = sum;
    record.count = count;
    for (int i = 0; i < count; ++i) {
        std::uint16_t kind = 0;
        std::uint16_t value = 0;
        if (!word(kind) || !word(value)) return 0;
        if (kind == 0) {
            // The cast restores the sign: -2 is stored as 65534 and comes back as -2, but 40000
            // comes back as -25536.
            record.arguments[i] = ArgEntry{QOR_ARG_INTEGER, static_cast<std::int16_t>(value)};
            continue;
        }
        // position is at most the size here, so the subtraction cannot wrap below zero.
        if (words_.size() - position < value) return 0;
        std::string &text = record.strings[i];
        text.resize(value);
        for (std::uint16_t k = 0; k < value; ++k) text[k] = static_cast<char>(words_[position++]);
        // The pointer refers to the record's own string, so it holds only until this Record is
        // read into again or destroyed.
        record.arguments[i] = ArgEntry{QOR_ARG_STRING, reinterpret_cast<intptr_t>(text.c_str())};
    }
    return position;
}

}  // namespace qor::windows
