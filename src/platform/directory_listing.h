// Listing of the files of one directory whose names end in a given suffix.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qor::platform {

// Names (not paths) of the regular entries of directory whose names end in
// suffix, compared without regard to case, in the order the system lists them.
// An unreadable or missing directory gives an empty list.
std::vector<std::string> listFilesWithSuffix(const std::string &directory, std::string_view suffix);

}  // namespace qor::platform
