// Defaults that chart objects made by the file readers take beyond their kind
// table: the locale's number punctuation of tick marks and pie attributes.
#pragma once

#include "core/chart_object.h"

namespace qor::files {

// Gives a TickMark or PieAttributes object the locale's currency text and
// position and its thousands and decimal separators; a PieAttributes object
// also gets the percent suffix "%". Other kinds are left alone.
void giveLocalePunctuation(core::ChartObject &object);

}  // namespace qor::files
