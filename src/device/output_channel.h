// Where a device's bytes go: the destination chosen from the entry's fi text
// and the output name, and the channel that writes to it (a file, a command's
// standard input, nowhere, or standard output).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/command_pipe.h"

namespace qor::device {

// The destination for fi text fiText and output name output; builtin when
// the device's initialisation is a command of the built-in driver. A file
// name joined to a filter command is quoted for the shell.
std::string chooseDestination(std::string_view fiText, std::string_view output, bool builtin);

class OutputChannel {
  public:
    // Opens a destination: "|command", "!" (discard), a file (truncated), or
    // standard output for an empty one. Returns 0 or the device error; after
    // a failure the channel writes nowhere.
    int open(std::string_view destination);
    void write(const void *bytes, std::size_t count);
    void flush();
    // Flushes and closes; an output file that received nothing is removed.
    void close();
    // Closes and continues on standard output.
    void switchToStandardOutput();

  private:
    enum class Kind { Nowhere, Discard, File, Command, StandardOutput };
    static constexpr std::size_t kBufferSize = 4096;

    void drain();

    Kind kind_ = Kind::Nowhere;
    std::FILE *file_ = nullptr;
    std::string path_;
    platform::CommandPipe command_;
    unsigned char buffer_[kBufferSize] = {};
    std::size_t used_ = 0;
};

OutputChannel &outputChannel();

}  // namespace qor::device
