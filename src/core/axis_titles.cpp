/*
 * Stores an axis title and its position, which lives in the orientation field of an attribute set
 * that the axis refers to by id. Setting a title borrows the document's attribute buffer and then
 * restores it.
 */
#include "core/axis_titles.h"

#include "core/counted_text.h"
#include "core/text_state.h"

namespace qor::core {

namespace {
namespace TA = TextAttributesField;
constexpr int kFirstPosition = 1;
constexpr int kLastPosition = 3;
}  // namespace

bool validTitlePosition(int position) {
    return position >= kFirstPosition && position <= kLastPosition;
}

bool setAxisTitle(Template &doc, ChartObject &axis, const char *title, int position) {
    if (title != nullptr) txtAssign(axis.text(AxisField::Title), title);
    ChartObject &buffer = *doc.attributes;
    int orientation = buffer.integer(TA::Orientation);
    buffer.integer(TA::Orientation) = position;
    bool positioned = internCurrentAttributes(doc);
    // The id must be taken before the second intern, which moves the current id back. With
    // orientation 1 and position 2, the axis gets the set with 2 and the buffer returns to 1.
    axis.integer(AxisField::TitleAttributes) = positioned ? doc.currentAttributes : 1;
    buffer.integer(TA::Orientation) = orientation;
    bool restored = internCurrentAttributes(doc);
    return positioned && restored;
}

int axisTitlePosition(const Template &doc, const ChartObject &axis) {
    return attributeField(doc, axis.integer(AxisField::TitleAttributes), TA::Orientation,
                          kFirstPosition);
}

}  // namespace qor::core
