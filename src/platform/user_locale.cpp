#include "platform/user_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>

namespace qor::platform {

UserLocale queryUserLocale() {
    UserLocale result{"", 0, "", ""};
    // An empty locale name takes LC_ALL, LC_MONETARY/LC_NUMERIC or LANG from the
    // environment; an unknown one falls back to the C locale.
    locale_t user = ::newlocale(LC_MONETARY_MASK | LC_NUMERIC_MASK, "", nullptr);
    if (user == nullptr) user = ::newlocale(LC_MONETARY_MASK | LC_NUMERIC_MASK, "C", nullptr);
    if (user == nullptr) return result;

    result.thousands = ::nl_langinfo_l(THOUSEP, user);
    result.decimal = ::nl_langinfo_l(RADIXCHAR, user);

    // localeconv reads the thread's locale; uselocale changes only this
    // thread's, and only for the duration of the copy.
    locale_t previous = ::uselocale(user);
    const lconv *conv = ::localeconv();
    result.currency = conv->currency_symbol != nullptr ? conv->currency_symbol : "";
    bool after = conv->p_cs_precedes == 0;
    bool blank = conv->p_sep_by_space == 1 || conv->p_sep_by_space == 2;
    if (conv->p_cs_precedes == CHAR_MAX) after = false;
    if (conv->p_sep_by_space == CHAR_MAX) blank = false;
    ::uselocale(previous);
    ::freelocale(user);

    result.currencyPosition = (after ? 1 : 0) + (blank ? 2 : 0);
    return result;
}

}  // namespace qor::platform
