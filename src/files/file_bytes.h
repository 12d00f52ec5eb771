// Whole files as byte buffers: the chart-file and data-file readers work on
// the bytes of a file in memory, the writer builds its text in memory first.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/memory.h"

namespace qor::files {

using ByteBuffer = std::basic_string<char, std::char_traits<char>, core::DocumentAllocator<char>>;

// The most bytes a chart or data file may hold. A file that tells a larger
// size, or a stream that yields more (a device such as /dev/zero never ends),
// is refused before it takes the memory; the interface operations then give
// their file error, -2, as for a file that cannot be read.
inline constexpr std::size_t kMaximumFileBytes = std::size_t{1} << 30;

// Reads the file at path into out; false when it cannot be opened or read,
// or holds more than limit bytes.
bool readFileBytes(const char *path, ByteBuffer &out, std::size_t limit = kMaximumFileBytes);

// A file opened for writing; closed (and the result of closing told) by
// close, or closed silently when dropped.
class OutputFile {
  public:
    explicit OutputFile(const char *path);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // Writes the bytes and closes the file; false when any write or the
    // closing failed.
    bool writeAndClose(std::string_view bytes);

  private:
    std::FILE *file_;
};

}  // namespace qor::files
