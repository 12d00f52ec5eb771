// Axis titles: the title text and the attribute set that carries the title's
// position in its orientation field.
#pragma once

#include "core/template.h"

namespace qor::core {

// Title positions 1..3 (kept in field 8 of the title's attribute set).
bool validTitlePosition(int position);

// Stores a given title in the axis and gives it the current attributes with
// the position; the current id ends up that of the unchanged buffer. False
// when the attribute table is full (the axis then refers to set 1 if the
// positioned set could not be made).
bool setAxisTitle(Template &doc, ChartObject &axis, const char *title, int position);

// The position recorded in the title attributes of an axis (1 when they are
// missing).
int axisTitlePosition(const Template &doc, const ChartObject &axis);

}  // namespace qor::core
