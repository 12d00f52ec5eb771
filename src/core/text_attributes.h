// Interning of text-attribute sets: a document holds each distinct set once,
// under an id 1..99, and elements refer to sets by id.
#pragma once

#include "core/template.h"

namespace qor::core {

// Two sets are equal when fields 2 to 13 are equal and their face names are
// equal (both absent, both empty, or identical); absent never equals present.
bool attributesEqual(const ChartObject &a, const ChartObject &b);

// The id of a set equal to buffer, creating it when needed; 0 when all 99 ids
// stay in use after compaction.
int taIntern(Template &doc, const ChartObject &buffer);

// Interns a copy of set base with the justification of axis 0..3 and field 8
// set to orientation; returns the id (0 when the table is full).
int taDerive(Template &doc, int base, int axis, int orientation);

// Releases the sets no element refers to (elements of charts up to limit, or
// all for -1), renumbers the rest densely from 2 and rewrites the references.
// Broken references become 1. The current attribute id counts as a reference.
void taCompact(Template &doc, int limit);

// Creates a TextAttributes object with the defaults and the next id, and
// enters it in the table; returns it.
ChartObject *newAttributeSet(Template &doc);

// Copies fields 2..14 of a set into the current buffer (the face name copied).
void loadAttributeBuffer(Template &doc, const ChartObject &set);

// Rebuilds the id table from the TextAttributes list.
void rebuildAttributeTable(Template &doc);

}  // namespace qor::core
