// Identity of the calling process: the key of the library's process contexts.
#pragma once

#include <cstdint>

namespace qor::platform {

// A forked child reports a new identity and therefore starts without a context.
std::int64_t currentProcessId();

}  // namespace qor::platform
