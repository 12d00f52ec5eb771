/*
 * Turns a given name into a bounded, zero-terminated file name, the suffix tests deciding whether
 * anything is appended.
 */
#include "files/chart_file_names.h"

#include <cstring>

namespace qor::files {

namespace {

constexpr std::string_view kAppendedSuffix = ".v";
constexpr std::string_view kOtherSuffix = ".egr";

}  // namespace

bool hasChartSuffix(std::string_view name) {
    return name.size() >= 2 && name[name.size() - 2] == '.' &&
           (name.back() == 'v' || name.back() == 'V');
}

bool formChartFileName(const char *name, char (&out)[kFileNameBufferSize]) {
    if (name == nullptr) return false;
    std::string_view given(name);
    bool keep = hasChartSuffix(given) || given.ends_with(kOtherSuffix);
    std::size_t length = given.size() + (keep ? 0 : kAppendedSuffix.size());
    // The terminating zero needs a place too: a name of 77 characters still takes ".v" (79), one
    // of 78 is refused unless it already has a suffix.
    if (length >= kFileNameBufferSize) return false;
    std::memcpy(out, given.data(), given.size());
    if (!keep) std::memcpy(out + given.size(), kAppendedSuffix.data(), kAppendedSuffix.size());
    out[length] = '\0';
    return true;
}

}  // namespace qor::files
