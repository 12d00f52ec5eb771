/*
 * Scans one directory with readdir and keeps the entry names that end in the suffix.
 */
#include "platform/directory_listing.h"

#include <dirent.h>
#include <strings.h>

namespace qor::platform {

std::vector<std::string> listFilesWithSuffix(const std::string &directory,
                                             std::string_view suffix) {
    std::vector<std::string> names;
    DIR *dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return names;
    while (const dirent *entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        // A name must be longer than the suffix, so a file called just ".fnt" is not listed for
        // ".fnt"; this also keeps the subtraction below from wrapping.
        if (name.size() <= suffix.size()) continue;
        auto tail = name.substr(name.size() - suffix.size());
        if (::strncasecmp(tail.data(), suffix.data(), suffix.size()) == 0) names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace qor::platform
