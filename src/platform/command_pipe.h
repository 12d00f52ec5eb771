// A shell command whose standard input receives the library's output. A
// command that exits early makes the writes fail; it never raises SIGPIPE in
// the host. Closing waits for the command with the interrupt signal ignored,
// so that Ctrl-C reaches the command rather than the waiting host.
#pragma once

#include <cstddef>
#include <cstdio>

namespace qor::platform {

class CommandPipe {
  public:
    CommandPipe() = default;
    ~CommandPipe();
    CommandPipe(const CommandPipe &) = delete;
    CommandPipe &operator=(const CommandPipe &) = delete;

    // Starts the command through /bin/sh; false when it cannot be started.
    bool open(const char *command);
    bool isOpen() const { return stream_ != nullptr; }
    // Writes all bytes; false when the command no longer reads.
    bool write(const void *bytes, std::size_t count);
    // Closes the pipe and waits for the command; its exit status, or -1.
    int close();

  private:
    std::FILE *stream_ = nullptr;
    bool broken_ = false;
};

}  // namespace qor::platform
