// Exported utility functions of the settings subsystem.
#include "qor32.h"
#include "settings/code_pages.h"
#include "settings/path_search.h"

extern "C" {

QOR_API char *_CnvToISO(char *text) {
    qor::settings::convertToIso(text);
    return text;
}

QOR_API char *_xpath(const char *name, const char *variable, int mode) {
    return qor::settings::searchPath(name, variable, mode);
}

}  // extern "C"
