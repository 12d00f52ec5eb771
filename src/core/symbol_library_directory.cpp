/*
 * Parses the start of a symbol library from an open stream, character by character, pushing back
 * at most one character at a time. readSymbolLibraryHeader must run first, since it consumes the
 * header and leaves the stream where readSymbolDirectory expects the first entry mark. The field
 * readers report failure as an empty optional, which readEntry passes up to end the directory.
 */
#include "core/symbol_library_directory.h"

#include <cstring>
#include <limits>

namespace qor::core {

namespace {

constexpr int kEntryMark = 0x12;
constexpr char kMagic[] = "QSF";
// sizeof counts the terminating zero, which is not compared.
constexpr std::size_t kMagicLength = sizeof kMagic - 1;
constexpr int kDecimalBase = 10;

// White space as the C library's "C" locale knows it.
bool isBlank(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Skips white space; returns the first other character (or EOF) unread.
void skipBlanks(std::FILE *file) {
    int c;
    do c = std::fgetc(file);
    while (c != EOF && isBlank(c));
    if (c != EOF) std::ungetc(c, file);
}

// The cut flag records that characters were dropped; readEntry hands it on for the name only.
struct Word {
    std::string text;
    bool cut = false;
};

// A word: the run of characters up to the next white space, after leading
// white space; only its first kMaxSymbolWordLength characters are kept.
std::optional<Word> readWord(std::FILE *file) {
    skipBlanks(file);
    Word word;
    bool any = false;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (isBlank(c)) {
            std::ungetc(c, file);
            break;
        }
        any = true;
        if (word.text.size() < kMaxSymbolWordLength)
            word.text.push_back(static_cast<char>(c));
        else
            word.cut = true;
    }
    // Blanks were skipped before, so no character at all means that the input ended.
    if (!any) return std::nullopt;
    return word;
}

// A decimal integer with an optional sign, after leading white space; empty
// when there are no digits or the value leaves low..high.
std::optional<std::int64_t> readInteger(std::FILE *file, std::int64_t low, std::int64_t high) {
    skipBlanks(file);
    int c = std::fgetc(file);
    bool negative = c == '-';
    if (c == '-' || c == '+') c = std::fgetc(file);
    std::int64_t value = 0;
    bool digits = false;
    bool inRange = true;
    for (; c >= '0' && c <= '9'; c = std::fgetc(file)) {
        digits = true;
        int digit = c - '0';
        // Tests for overflow before multiplying. With high 2147483647 and value 214748364, a digit
        // 7 gives the limit 214748364 and passes; a digit 8 gives 214748363 and is refused. The
        // remaining digits are still consumed.
        if (value > (high - digit) / kDecimalBase) inRange = false;
        if (inRange) value = value * kDecimalBase + digit;
    }
    if (c != EOF) std::ungetc(c, file);
    if (!digits || !inRange) return std::nullopt;
    value = negative ? -value : value;
    if (value < low) return std::nullopt;
    return value;
}

std::optional<SymbolDirectoryEntry> readEntry(std::FILE *file) {
    // The low bounds are one above the type's minimum because a magnitude is read up to the high
    // bound and then negated.
    constexpr std::int64_t kLongLow = std::numeric_limits<std::int64_t>::min() + 1;
    constexpr std::int64_t kLongHigh = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kIntLow = std::numeric_limits<std::int32_t>::min() + 1;
    constexpr std::int64_t kIntHigh = std::numeric_limits<std::int32_t>::max();
    // The reads must stay in this order, which is the order of the fields in the file.
    auto name = readWord(file);
    if (!name) return std::nullopt;
    auto second = readWord(file);
    if (!second) return std::nullopt;
    auto offset = readInteger(file, kLongLow, kLongHigh);
    if (!offset) return std::nullopt;
    auto length = readInteger(file, kLongLow, kLongHigh);
    if (!length) return std::nullopt;
    auto third = readInteger(file, kIntLow, kIntHigh);
    if (!third) return std::nullopt;
    auto fourth = readInteger(file, kIntLow, kIntHigh);
    if (!fourth) return std::nullopt;
    // Moves past the blanks after the last field, so that the next byte read is either another
    // entry mark or the byte that ends the directory.
    skipBlanks(file);
    return SymbolDirectoryEntry{std::move(name->text),
                                std::move(second->text),
                                *offset,
                                *length,
                                static_cast<std::int32_t>(*third),
                                static_cast<std::int32_t>(*fourth),
                                name->cut};
}

}  // namespace

bool readSymbolLibraryHeader(std::FILE *file) {
    char line[kSymbolLibraryHeaderLength + 1] = {};
    if (std::fgets(line, sizeof line, file) == nullptr) return false;
    return std::strncmp(line, kMagic, kMagicLength) == 0;
}

SymbolDirectory readSymbolDirectory(std::FILE *file) {
    SymbolDirectory directory;
    for (;;) {
        const int c = std::fgetc(file);
        if (c != kEntryMark) {
            // A plain end of file also completes the directory; a read error does not.
            directory.complete = c != EOF || std::feof(file) != 0;
            return directory;
        }
        auto entry = readEntry(file);
        // complete is still false here, and the entries read earlier are kept.
        if (!entry) return directory;
        directory.entries.push_back(std::move(*entry));
    }
}

}  // namespace qor::core
