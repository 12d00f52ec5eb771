// The free text lines of the current chart, numbered 1..199 and reached through
// the document's text-line table.
#pragma once

#include "core/template.h"

namespace qor::core {

inline constexpr int kMaxTextLine = kIndexSize - 1;

bool validTextLine(int line);

// Line 1..199 of the current chart, or null.
ChartObject *findTextLine(const Template &doc, int line);

// Creates line 1..199 of the current chart with the default layout of its
// number, enters it in the table and raises the highest number to it.
ChartObject *newTextLine(Template &doc, int line);
ChartObject *findOrCreateTextLine(Template &doc, int line);

// The number that a line without a number gets: the highest plus one, or 0
// when that would be above 199.
int nextTextLineNumber(const Template &doc);

// Gives lines 1..n the texts (null entries skipped), creating missing lines,
// after raising the highest number to n (n <= 199).
void storeTextLines(Template &doc, int n, const char *const *texts);

}  // namespace qor::core
