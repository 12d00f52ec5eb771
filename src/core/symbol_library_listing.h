// Listing of symbol libraries and of the symbols in one library, for the
// application. The results are plain C structures owned by the caller; they
// are allocated outside the document (no process context is needed) and
// released with the matching free function.
#pragma once

#include "qor32.h"

namespace qor::core {

// One entry per ".qsf" file in the current directory, then in the
// installation directory, each path the directory, "/" and the name, in the
// order the directories list them. Null when there is none or memory ran out.
QSFEntry *listSymbolLibraries();
void freeSymbolLibraryList(QSFEntry *list);

// The symbol names of a library file, followed by a null entry; null when the
// file cannot be opened, does not begin with "QSF", or memory ran out.
char **listLibrarySymbols(const char *library);
void freeLibrarySymbols(char **names);

}  // namespace qor::core
