// Search of a file along a list of directories held in an environment
// variable (GPATH for chart files).
#pragma once

namespace qor::settings {

// Longest path _xpath builds; longer candidates are skipped.
inline constexpr int kPathBufferSize = 1024;

// name when it is accessible in mode (access(2) bits); otherwise the first
// accessible "directory/name" for the directories of the variable, split at
// ';' and ':' with an empty element standing for "."; null when the variable
// is unset or nothing is accessible. The result lives in a process-wide buffer
// that the next call overwrites.
char *searchPath(const char *name, const char *variable, int mode);

}  // namespace qor::settings
