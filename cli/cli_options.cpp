/*
 * Each take scans the remaining words from the front, copies its answer out and erases what it
 * used, so whatever stays in the list was not understood. Named options must be taken before
 * positionals, or an option's value would pass for a positional.
 */
#include "cli_options.h"

namespace qor::cli {

std::optional<std::string> Arguments::value(std::string_view name) {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const std::string_view w = words_[i];
        if (w == name) {
            // The lone name is erased too, so it is reported once, through the error, and not
            // again as a leftover.
            if (i + 1 >= words_.size()) {
                if (error_.empty()) error_ = std::string(name) + " needs a value";
                words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(i));
                return std::nullopt;
            }
            std::string v(words_[i + 1]);
            words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(i),
                         words_.begin() + static_cast<std::ptrdiff_t>(i + 2));
            return v;
        }
        // For "--size=800x600" the name is 6 long, w[6] is '=' and the value starts at 7.
        if (w.size() > name.size() && w.substr(0, name.size()) == name && w[name.size()] == '=') {
            std::string v(w.substr(name.size() + 1));
            words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(i));
            return v;
        }
    }
    return std::nullopt;
}

bool Arguments::flag(std::string_view name) {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (words_[i] == name) {
            words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

std::optional<std::string> Arguments::positional() {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const std::string_view w = words_[i];
        if (w.size() > 1 && w[0] == '-' && w[1] == '-') continue;
        std::string v(w);
        words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(i));
        return v;
    }
    return std::nullopt;
}

}  // namespace qor::cli
