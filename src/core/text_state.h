// The current text attributes of a document: the setters write the buffer and
// intern it, element queries load an element's set back into it, and the text
// quality value.
#pragma once

#include "core/template.h"

namespace qor::core {

// Interns the current buffer; on success its id becomes the current id and
// the result is true. With the table full the id stays as it was.
bool internCurrentAttributes(Template &doc);

// Makes set id current and copies its fields into the buffer; an id without a
// set stands for set 1.
void makeAttributesCurrent(Template &doc, int id);

// Field field of set id, or def when there is no such set.
int attributeField(const Template &doc, int id, int field, int def);

// The elements whose attributes grTextAttributes loads.
enum class TextElement : int {
    TextLine = 1,
    AxisTitle,
    TickLabels,
    Legend,
    PieLabels,
    DataValues,
};

// The attribute id of an element of the current chart: 0 and id on success,
// otherwise -2 (unknown element, or for the legend and pie labels a missing
// object), -3 (missing object) or -4 (the chart type lacks the element).
int elementAttributes(const Template &doc, int element, int number, int &id);

// Text quality 1..3 as stored in the document (4, 2, 2); 0 for other values.
int textQualityValue(int quality);

}  // namespace qor::core
