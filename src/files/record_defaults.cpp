/*
 * Copies the current locale's number punctuation into a chart object, with the object's kind
 * choosing which of its fields are written.
 */
#include "files/record_defaults.h"

#include "core/counted_text.h"
#include "core/kinds.h"
#include "settings/locale_punctuation.h"

namespace qor::files {

namespace {

// Takes the field numbers as arguments so that one body serves both kinds. The position number
// selects an integer field and the other three select text fields, so the two sorts must not be
// swapped.
void givePunctuation(core::ChartObject &object, int currency, int position, int thousands,
                     int decimal) {
    const settings::LocalePunctuation &p = settings::localePunctuation();
    core::txtAssign(object.text(currency), p.currency);
    object.integer(position) = p.currencyPosition;
    core::txtAssign(object.text(thousands), p.thousands);
    core::txtAssign(object.text(decimal), p.decimal);
}

}  // namespace

void giveLocalePunctuation(core::ChartObject &object) {
    namespace TM = core::TickMarkField;
    namespace PI = core::PieAttributesField;
    if (object.kind == core::kTickMark) {
        givePunctuation(object, TM::Currency, TM::CurrencyPosition, TM::Thousands, TM::Decimal);
    } else if (object.kind == core::kPieAttributes) {
        givePunctuation(object, PI::Currency, PI::CurrencyPosition, PI::Thousands, PI::Decimal);
        core::txtAssign(object.text(PI::PercentSuffix), "%");
    }
}

}  // namespace qor::files
