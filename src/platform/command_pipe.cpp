/*
 * Feeds a shell command started with popen, writing straight to the descriptor, so pclose has no
 * buffered bytes left to flush outside the SIGPIPE block.
 */
#include "platform/command_pipe.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/signal_guard.h"

namespace qor::platform {

CommandPipe::~CommandPipe() {
    close();
}

bool CommandPipe::open(const char *command) {
    // Opening again first waits for the previous command to end.
    close();
    std::fflush(nullptr);  // the command must not inherit unwritten output
    stream_ = ::popen(command, "w");
    broken_ = false;
    return stream_ != nullptr;
}

bool CommandPipe::write(const void *bytes, std::size_t count) {
    if (stream_ == nullptr || broken_) return false;
    ScopedBrokenPipeBlock block;
    int fd = ::fileno(stream_);
    const auto *p = static_cast<const unsigned char *>(bytes);
    while (count > 0) {
        ssize_t n = ::write(fd, p, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Sticky until the next open: later writes fail at once without touching the pipe.
            broken_ = true;
            return false;
        }
        // A pipe may take part of the bytes, so the loop goes on with the rest.
        p += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

int CommandPipe::close() {
    if (stream_ == nullptr) return -1;
    ScopedSignalIgnore interrupt(SIGINT);
    int status = ::pclose(stream_);
    stream_ = nullptr;
    return status;
}

}  // namespace qor::platform
