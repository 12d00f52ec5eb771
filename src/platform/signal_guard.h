// Signal dispositions held for a scope: the interrupt signal is ignored only
// while the library waits for an output command, and a broken pipe never
// reaches the host as a signal.
#pragma once

#include <signal.h>

namespace qor::platform {

// Ignores a signal for the lifetime of the guard, then restores the previous
// disposition.
class ScopedSignalIgnore {
  public:
    explicit ScopedSignalIgnore(int signal);
    ~ScopedSignalIgnore();
    ScopedSignalIgnore(const ScopedSignalIgnore &) = delete;
    ScopedSignalIgnore &operator=(const ScopedSignalIgnore &) = delete;

  private:
    int signal_;
    struct sigaction previous_;
    bool saved_;
};

// Blocks SIGPIPE in the calling thread for the lifetime of the guard; a
// SIGPIPE raised meanwhile by a write is consumed before the mask is restored.
class ScopedBrokenPipeBlock {
  public:
    ScopedBrokenPipeBlock();
    ~ScopedBrokenPipeBlock();
    ScopedBrokenPipeBlock(const ScopedBrokenPipeBlock &) = delete;
    ScopedBrokenPipeBlock &operator=(const ScopedBrokenPipeBlock &) = delete;

  private:
    sigset_t previousMask_;
    bool wasPending_;
};

}  // namespace qor::platform
