/*
 * Looks for a file under its own name, then in the directories of an environment list. Candidates
 * are built in one static buffer, which is also what the caller receives, so a result must be
 * copied before the next search if it is to last.
 */
#include "settings/path_search.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace qor::settings {

namespace {

char found[kPathBufferSize];

bool accessible(const char *path, int mode) {
    return ::access(path, mode) == 0;
}

// Copies text into the result buffer; false when it does not fit.
bool store(std::string_view directory, const char *name) {
    std::size_t nameLength = std::strlen(name);
    bool separator = !directory.empty();
    std::size_t total = directory.size() + (separator ? 1 : 0) + nameLength;
    // total leaves out the terminator, so at most 1023 characters fit.
    if (total >= sizeof found) return false;
    if (!directory.empty()) std::memcpy(found, directory.data(), directory.size());
    std::size_t at = directory.size();
    if (separator) found[at++] = '/';
    std::memcpy(found + at, name, nameLength);
    found[total] = '\0';
    return true;
}

}  // namespace

char *searchPath(const char *name, const char *variable, int mode) {
    if (name == nullptr) return nullptr;
    if (accessible(name, mode) && store({}, name)) return found;
    if (variable == nullptr) return nullptr;
    const char *list = std::getenv(variable);
    if (list == nullptr) return nullptr;
    std::string_view rest(list);
    while (true) {
        auto end = rest.find_first_of(";:");
        std::string_view directory = rest.substr(0, end);
        if (directory.empty()) directory = ".";
        // store must come first, as it builds the path that accessible tests.
        if (store(directory, name) && accessible(found, mode)) return found;
        if (end == std::string_view::npos) break;
        // A trailing separator leaves an empty rest, which the next pass searches as ".".
        rest.remove_prefix(end + 1);
    }
    return nullptr;
}

}  // namespace qor::settings
