/*
 * Gives the id from getpid, widened to 64 bits.
 */
#include "platform/process_identity.h"

#include <unistd.h>

namespace qor::platform {

std::int64_t currentProcessId() {
    return static_cast<std::int64_t>(::getpid());
}

}  // namespace qor::platform
