/*
 * Changes how signals are handled for one scope: each constructor records the earlier state and
 * the matching destructor puts it back.
 */
#include "platform/signal_guard.h"

#include <pthread.h>

#include <ctime>

namespace qor::platform {

ScopedSignalIgnore::ScopedSignalIgnore(int signal) : signal_(signal), previous_{}, saved_(false) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    saved_ = ::sigaction(signal_, &ignore, &previous_) == 0;
}

ScopedSignalIgnore::~ScopedSignalIgnore() {
    // After a failed sigaction, previous_ holds no real disposition and must not be installed.
    if (saved_) ::sigaction(signal_, &previous_, nullptr);
}

namespace {

bool brokenPipePending() {
    sigset_t pending;
    sigemptyset(&pending);
    return ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

ScopedBrokenPipeBlock::ScopedBrokenPipeBlock() : previousMask_{}, wasPending_(brokenPipePending()) {
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &block, &previousMask_);
}

ScopedBrokenPipeBlock::~ScopedBrokenPipeBlock() {
    // A SIGPIPE pending before the guard stays pending for the host; a newer one is taken with a
    // zero timeout, since restoring the mask could deliver it.
    if (!wasPending_ && brokenPipePending()) {
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, SIGPIPE);
        const struct timespec now {};
        ::sigtimedwait(&only, nullptr, &now);
    }
    ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace qor::platform
