// The document core's part of starting and ending the library's use in a
// process (ggBegin and ggEnd run them with the parts of the layers above).
#pragma once

namespace qor::core {

// Creates the process context (or reuses it), selects the code page of the
// application's texts and creates a current template. 0, -1 when the context
// cannot be created, -50 when memory ran out.
int beginProcessUse();

// Releases every template and block of the context and closes it, which
// destroys its draw session. 0, or -1 without a context.
int endProcessUse();

}  // namespace qor::core
