// The number punctuation that new tick marks and pie attributes take from the
// user's locale.
#pragma once

#include "core/chart_object.h"

namespace qor::core {

// Gives a TickMark or PieAttributes object the locale's currency text and
// position and its thousands and decimal separators; a PieAttributes object
// also gets the percent suffix "%". Other kinds are left alone.
void giveDefaultPunctuation(ChartObject &object);

}  // namespace qor::core
