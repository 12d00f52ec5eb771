#include "core/numbered_objects.h"

namespace qor::core {

void releaseObject(Template &doc, ChartObject *object) {
    obFreeContents(object);
    obRelease(doc, object, object->kind);
}

void lowerNumbersAbove(Template &doc, int kind, int numberField, int chart, int number, int step) {
    for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next) {
        if (o->integer(1) != chart) continue;
        int value = o->integer(numberField);
        if (value > number && (value - number) % step == 0) o->integer(numberField) = value - step;
    }
}

void shiftIndexDown(const Template &doc, ChartObject **table, int kind, int numberField,
                    int number) {
    int last = kIndexSize - 1;
    for (int i = number; i < last; ++i) table[i] = table[i + 1];
    // An object numbered beyond the table (read from a file) may have moved in.
    table[last] = obFindBy(doc, kind, numberField, last, doc.currentChart);
}

}  // namespace qor::core
