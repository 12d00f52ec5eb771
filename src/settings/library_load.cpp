// What the library does when it is loaded into a process: export the settings
// of its initialisation file into the environment and read the locale's
// punctuation. Both run once, before any interface call.
#include "settings/configuration.h"
#include "settings/locale_punctuation.h"

namespace qor::settings {

namespace {

__attribute__((constructor)) void onLibraryLoad() {
    importSettings();
    readLocale();
}

}  // namespace

}  // namespace qor::settings
