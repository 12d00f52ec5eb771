/*
 * Blocks in poll without a timeout, starting again after a signal, until poll reports an event,
 * hangup and error included.
 */
#include "platform/input_wait.h"

#include <poll.h>

#include <cerrno>

namespace qor::platform {

namespace {

constexpr int kNoTimeout = -1;

}  // namespace

bool waitForInput(int fd) {
    pollfd entry{fd, POLLIN, 0};
    for (;;) {
        const int n = ::poll(&entry, 1, kNoTimeout);
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

}  // namespace qor::platform
