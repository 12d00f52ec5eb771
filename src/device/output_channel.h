// Where a device's bytes go: the destination chosen from the entry's fi text
// and the output name, and the channel that writes to it (a file, a command's
// standard input, nowhere, or standard output).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/command_pipe.h"
#include "platform/destination_file.h"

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
    // Writing, flushing and closing return 0 or the device error the channel
    // has run into since it was opened: OutputFile when a file or standard
    // output refused bytes, OutputCommand when the command no longer reads.
    // The error is recorded when it happens and the draw goes on, with the
    // channel writing nowhere until it is opened again.
    int write(const void *bytes, std::size_t count);
    int flush();
    // Flushes and closes; a file that cannot be closed is an error as well.
    // Only a file that this open created and that received nothing is
    // removed: a file that was there stays, even when left empty.
    int close();
    // Closes and continues on standard output.
    void switchToStandardOutput();

  private:
    enum class Kind { Nowhere, Discard, File, Command, StandardOutput };
    static constexpr std::size_t kBufferSize = 4096;

    void drain();
    // Records the error of the destination's kind, once per opening.
    void fail();

    Kind kind_ = Kind::Nowhere;
    int error_ = 0;
    platform::DestinationFile file_;
    platform::CommandPipe command_;
    unsigned char buffer_[kBufferSize] = {};
    std::size_t used_ = 0;
};

OutputChannel &outputChannel();

}  // namespace qor::device
