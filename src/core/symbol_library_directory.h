// The directory at the start of a symbol-library file (".qsf"): a header line
// beginning with "QSF", then one entry per symbol, each introduced by the
// byte 0x12 and holding six blank-separated fields (name, a second word, data
// offset, data length and two integers). The directory ends at the first byte
// after an entry that is not 0x12.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace qor::core {

// Longest header line read, its line end included.
inline constexpr int kSymbolLibraryHeaderLength = 7;
// Longest word kept of a directory field; the rest of a longer word is
// skipped, so the next field still starts where it should.
inline constexpr std::size_t kMaxSymbolWordLength = 255;

struct SymbolDirectoryEntry {
    std::string name;
    std::string second;
    std::int64_t offset;  // from the byte that ended the directory
    std::int64_t length;
    std::int32_t third;  // the two integers the system does not use
    std::int32_t fourth;
    // The name was longer than the kept length: the entry names no symbol
    // that a chart can ask for.
    bool nameCut = false;
};

struct SymbolDirectory {
    std::vector<SymbolDirectoryEntry> entries;
    // Whether the directory ended at a byte that introduces no entry; false
    // when an entry was cut short, so that where the data begins is unknown.
    bool complete = false;
};

// Reads the header line and checks that it begins with "QSF".
bool readSymbolLibraryHeader(std::FILE *file);

// Reads the directory entries that follow the header. Reading stops at the
// first byte that does not introduce an entry, and at an entry whose fields
// are incomplete or not numbers where numbers belong (that entry is left
// out and the directory is incomplete). After a complete directory the file
// is left after the byte that ended it, where the data offsets count from.
SymbolDirectory readSymbolDirectory(std::FILE *file);

}  // namespace qor::core
