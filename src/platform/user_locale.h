// The number punctuation of the user's locale, read from the environment's
// LC_MONETARY and LC_NUMERIC without touching the process's own locale.
#pragma once

#include <string>

namespace qor::platform {

struct UserLocale {
    std::string currency;   // currency symbol; empty when the locale has none
    int currencyPosition;   // 0 before, 1 after, 2 before with a blank, 3 after with a blank
    std::string thousands;  // thousands separator; may be empty
    std::string decimal;    // radix character
};

UserLocale queryUserLocale();

}  // namespace qor::platform
