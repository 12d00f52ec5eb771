// Process-wide number punctuation taken from the user's locale when the
// library is loaded: the defaults of tick-label and pie-label punctuation.
#pragma once

namespace qor::settings {

struct LocalePunctuation {
    char currency[129];    // "$" when the locale has none
    int currencyPosition;  // 0..3
    char thousands[129];   // "," when the locale has none
    char decimal[129];     // "." when the locale has none
};

// Reads the punctuation from the user's locale.
void readLocale();

// The punctuation read last (the defaults before the first readLocale).
const LocalePunctuation &localePunctuation();

}  // namespace qor::settings
