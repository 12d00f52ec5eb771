// Interface functions that list symbol libraries and their symbols. They run
// without a process context.
#include "core/symbol_library_listing.h"
#include "qor32.h"

extern "C" {

QOR_API QSFEntry *grQSFList(void) {
    return qor::core::listSymbolLibraries();
}

QOR_API void grFreeQSFList(QSFEntry *list) {
    qor::core::freeSymbolLibraryList(list);
}

QOR_API char **grQSFSymList(const char *library) {
    return qor::core::listLibrarySymbols(library);
}

QOR_API void grFreeQSFSymList(char **names) {
    qor::core::freeLibrarySymbols(names);
}

}  // extern "C"
