// The line layer of chart files: splits the bytes of a file into lines and
// recognises the control characters that end a record (18), mark an array
// field (22) and end the file (26). Carriage returns are dropped wherever they
// occur; a NUL ends a line like a line feed.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/memory.h"

namespace qor::files {

inline constexpr char kEndOfRecord = 18;
inline constexpr char kArrayMarker = 22;
inline constexpr char kEndOfFile = 26;

enum class LineKind { Text, EndOfRecord, ArrayMarker, EndOfFile };

class ChartLineReader {
  public:
    // Where the reader stands; seek returns to a place told before.
    struct Place {
        std::size_t offset;
        bool ended;
    };

    explicit ChartLineReader(std::string_view bytes) : bytes_(bytes) {}

    // Reads the next line. A 26 ends the file for good: every later call
    // gives EndOfFile too.
    LineKind next();
    // The characters of the last Text line, without carriage returns; valid
    // until the next call.
    std::string_view line() const { return line_; }

    Place tell() const { return {offset_, ended_}; }
    void seek(Place place) {
        offset_ = place.offset;
        ended_ = place.ended;
    }

  private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
    bool ended_ = false;
    std::string_view line_;
    std::vector<char, core::DocumentAllocator<char>> copy_;
};

}  // namespace qor::files
