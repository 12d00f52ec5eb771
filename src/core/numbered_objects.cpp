/*
 * Helpers for removing objects from the kind lists, closing gaps in their numbers, and finding
 * objects of the current chart by number. A removal that renumbers releases the object, lowers the
 * numbers above it, then shifts the index table, in that order.
 */
#include "core/numbered_objects.h"

namespace qor::core {

// Contents go first, because freeing them reads the object's kind and field count.
void releaseObject(Template &doc, ChartObject *object) {
    obFreeContents(object);
    obRelease(doc, object, object->kind);
}

void lowerNumbersAbove(Template &doc, int kind, int numberField, int chart, int number, int step) {
    for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next) {
        if (o->integer(OwnedField::Chart) != chart) continue;
        int value = o->integer(numberField);
        // With step 4 and number 6, key 10 becomes 6 and 14 becomes 10, while 9 stays.
        if (value > number && (value - number) % step == 0) o->integer(numberField) = value - step;
    }
}

void shiftIndexDown(const Template &doc, ChartObject **table, int kind, int numberField,
                    int number) {
    int last = kIndexSize - 1;
    // Expects the objects to be renumbered already, since the last entry is looked up by its new
    // number.
    for (int i = number; i < last; ++i) table[i] = table[i + 1];
    // An object numbered beyond the table (read from a file) may have moved in.
    table[last] = obFindBy(doc, kind, numberField, last, doc.currentChart);
}

NumberIndex::NumberIndex(const Template &doc, int kind, int last)
    : objects_(static_cast<std::size_t>(last > 0 ? last : 0) + 1, nullptr) {
    for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next) {
        int number = o->integer(OwnedField::Number);
        if (o->integer(OwnedField::Chart) != doc.currentChart) continue;
        if (number < 1 || number > this->last()) continue;
        // The list runs from newest to oldest, so the first object met keeps the entry.
        if (objects_[static_cast<std::size_t>(number)] == nullptr)
            objects_[static_cast<std::size_t>(number)] = o;
    }
}

ChartObject *NumberIndex::at(int number) const {
    if (number < 1 || number > last()) return nullptr;
    return objects_[static_cast<std::size_t>(number)];
}

void NumberIndex::put(int number, ChartObject *object) {
    if (number >= 1 && number <= last()) objects_[static_cast<std::size_t>(number)] = object;
}

}  // namespace qor::core
