/*
 * Keeps one process-wide record of punctuation, which readLocale overwrites in place; a reference
 * obtained earlier therefore shows the new values.
 */
#include "settings/locale_punctuation.h"

#include <cstring>
#include <string>

#include "platform/user_locale.h"

namespace qor::settings {

namespace {

LocalePunctuation punctuation{"$", 0, ",", "."};

void copyOr(char (&target)[129], const std::string &text, const char *fallback) {
    const char *source = text.empty() ? fallback : text.c_str();
    std::strncpy(target, source, sizeof target - 1);
    // strncpy adds no terminator when the source fills the 128 bytes it may copy, so the last byte
    // is set here.
    target[sizeof target - 1] = '\0';
}

}  // namespace

void readLocale() {
    platform::UserLocale user = platform::queryUserLocale();
    copyOr(punctuation.currency, user.currency, "$");
    punctuation.currencyPosition = user.currencyPosition;
    copyOr(punctuation.thousands, user.thousands, ",");
    copyOr(punctuation.decimal, user.decimal, ".");
}

const LocalePunctuation &localePunctuation() {
    return punctuation;
}

}  // namespace qor::settings
