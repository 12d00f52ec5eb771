/*
 * Copies the locale's number punctuation into a new object. The two supported kinds hold the same
 * four values under different field numbers, so the kind selects the numbers and one helper does
 * the writing.
 */
#include "core/punctuation_defaults.h"

#include "core/counted_text.h"
#include "core/kinds.h"
#include "settings/locale_punctuation.h"

namespace qor::core {

namespace {

constexpr const char *kPercentSuffix = "%";

// The integer parameters are field numbers of the object, not values.
void givePunctuation(ChartObject &object, int currency, int position, int thousands, int decimal) {
    const settings::LocalePunctuation &p = settings::localePunctuation();
    txtAssign(object.text(currency), p.currency);
    object.integer(position) = p.currencyPosition;
    txtAssign(object.text(thousands), p.thousands);
    txtAssign(object.text(decimal), p.decimal);
}

}  // namespace

void giveDefaultPunctuation(ChartObject &object) {
    namespace TM = TickMarkField;
    namespace PI = PieAttributesField;
    if (object.kind == kTickMark) {
        givePunctuation(object, TM::Currency, TM::CurrencyPosition, TM::Thousands, TM::Decimal);
    } else if (object.kind == kPieAttributes) {
        givePunctuation(object, PI::Currency, PI::CurrencyPosition, PI::Thousands, PI::Decimal);
        // The suffix is a constant and does not come from the locale.
        txtAssign(object.text(PI::PercentSuffix), kPercentSuffix);
    }
}

}  // namespace qor::core
