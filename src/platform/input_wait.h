// Waiting for input on a descriptor of a connection the library keeps (the
// built-in driver's display), outside the connection's own reads.
#pragma once

namespace qor::platform {

// Blocks until fd has input or is closed; false when it cannot be waited on.
bool waitForInput(int fd);

}  // namespace qor::platform
