// A file written whole or not at all. The bytes go to a new file beside the
// target, which takes the target's place only once every byte is written:
// a write that fails leaves no partial file, and a file that was there stays
// as it was. A path that names something other than a regular file (a
// device such as /dev/null, a pipe, a symbolic link) is written in place.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qor::platform {

enum class WholeFileResult { Written, NotOpened, NotWritten };

WholeFileResult writeWholeFile(const std::string &path, std::span<const std::uint8_t> bytes);

}  // namespace qor::platform
