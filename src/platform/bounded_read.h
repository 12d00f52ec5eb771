// Reading the rest of an open file into memory, up to a bound: a file that
// holds more (or a stream that never ends, such as /dev/zero) is refused
// after at most one byte beyond the bound, before it takes the memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace qor::platform {

inline constexpr std::size_t kBoundedReadChunk = std::size_t{1} << 16;

// Appends the rest of the file to out, a container of bytes (resize, data,
// size); false on a read error or when out would hold more than limit bytes.
template <typename Bytes>
bool readRestOfFile(std::FILE *file, std::size_t limit, Bytes &out) {
    while (out.size() < limit) {
        const std::size_t size = out.size();
        const std::size_t wanted = std::min(kBoundedReadChunk, limit - size);
        out.resize(size + wanted);
        const std::size_t got = std::fread(out.data() + size, 1, wanted, file);
        out.resize(size + got);
        if (got < wanted) return std::ferror(file) == 0;
    }
    // At the limit, one more byte makes the file too large.
    return std::fgetc(file) == EOF && std::ferror(file) == 0;
}

}  // namespace qor::platform
