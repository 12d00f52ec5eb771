// Feeds arbitrary bytes to the symbol-library directory reader, as a file in
// memory, and checks what it hands back: every name is a non-empty word of at
// most the kept length.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/symbol_library_directory.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool wellFormed(const std::string &word) {
    if (word.empty() || word.size() > qor::core::kMaxSymbolWordLength) return false;
    for (char c : word)
        if (isBlank(c)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE *file = ::fmemopen(const_cast<std::uint8_t *>(data), size, "rb");
    if (file == nullptr) return 0;
    if (qor::core::readSymbolLibraryHeader(file)) {
        for (const auto &entry : qor::core::readSymbolDirectory(file).entries)
            if (!wellFormed(entry.name) || !wellFormed(entry.second)) std::abort();
    }
    std::fclose(file);
    return 0;
}
