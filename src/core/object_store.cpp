/*
 * Keeps the document's objects in one singly linked list per kind and manages their memory. Fields
 * are numbered from 1, and a table per kind gives the type and default of each; creation and
 * clean-up both follow that table. New objects go to the head, so searches from the head meet the
 * newest first. Texts and real arrays are separate blocks owned by the object and are freed before
 * it.
 */
#include "core/counted_text.h"
#include "core/memory.h"
#include "core/template.h"

namespace qor::core {

ChartObject *obNew(Template &doc, int kind) {
    const KindInfo &info = kindInfo(kind);
    auto *object = static_cast<ChartObject *>(allocate(chartObjectBytes(info.fieldCount)));
    object->kind = kind;
    object->fieldCount = info.fieldCount;
    // Every field is set here because the block arrives uninitialised. Null texts and arrays let
    // obFreeContents run on an object that was never filled.
    for (int k = 1; k <= info.fieldCount; ++k) {
        const FieldDefault &d = info.defaults[k - 1];
        switch (d.type) {
            case FieldType::Integer:
            case FieldType::Position:
                object->integer(k) = d.value;
                break;
            case FieldType::Real:
                object->real(k) = static_cast<float>(d.value);
                break;
            case FieldType::Text:
                object->text(k) = nullptr;
                break;
            case FieldType::RealArray:
                object->array(k) = nullptr;
                break;
        }
    }
    // Linked in only after all fields are set, so a failed allocation leaves the list unchanged.
    object->next = doc.kinds[kind].head;
    doc.kinds[kind].head = object;
    return object;
}

ChartObject *obFind(const Template &doc, int kind, int id) {
    if (id < 0) return nullptr;
    for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next)
        if (o->integer(kKeyField) == id) return o;
    return nullptr;
}

// Of several matches the newest is returned.
ChartObject *obFindBy(const Template &doc, int kind, int k, int value, int chart) {
    for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next)
        if (o->integer(OwnedField::Chart) == chart && o->integer(k) == value) return o;
    return nullptr;
}

ChartObject *obFindByField(const Template &doc, int kind, int k, int value) {
    for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next)
        if (o->integer(k) == value) return o;
    return nullptr;
}

// Fills array by key and returns the largest key stored. Entries without an object are not
// written, so the caller must prepare them. A result of 0 means either no object or none above key
// 0.
int obCollect(const Template &doc, int kind, int k, int chart, ChartObject **array, int limit) {
    int largest = 0;
    // Walking from the head, a later (older) object overwrites a newer one.
    for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next) {
        // Chart -1 takes the objects of all charts.
        if (chart != -1 && o->integer(OwnedField::Chart) != chart) continue;
        int key = o->integer(k);
        // The array has limit entries: with limit 200, key 199 is stored and 200 is skipped.
        if (key < 0 || key >= limit) continue;
        array[key] = o;
        if (key > largest) largest = key;
    }
    return largest;
}

// Unlike obCollect this has no upper bound. It returns 0 when the chart has no object with a
// positive value.
int obMaxField(const Template &doc, int kind, int k, int chart) {
    int largest = 0;
    for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next)
        if (o->integer(OwnedField::Chart) == chart && o->integer(k) > largest)
            largest = o->integer(k);
    return largest;
}

void obUnlink(Template &doc, ChartObject *object, int kind) {
    // Walking the links instead of the objects makes the head no special case. An object that is
    // not in the list changes nothing.
    for (ChartObject **link = &doc.kinds[kind].head; *link != nullptr; link = &(*link)->next) {
        if (*link == object) {
            *link = object->next;
            object->next = nullptr;
            return;
        }
    }
}

// Frees the object's own block only; its texts and arrays must have gone through obFreeContents
// before.
void obRelease(Template &doc, ChartObject *object, int kind) {
    obUnlink(doc, object, kind);
    memFree(object);
}

void obFreeContents(ChartObject *object) {
    const KindInfo &info = kindInfo(object->kind);
    for (int k = 1; k <= object->fieldCount; ++k) {
        FieldType type = info.defaults[k - 1].type;
        if (type == FieldType::Text) {
            txtFree(object->text(k));
            object->text(k) = nullptr;
        } else if (type == FieldType::RealArray) {
            freeRealArray(object->array(k));
            object->array(k) = nullptr;
        }
    }
}

void obFreeKind(Template &doc, int kind) {
    ChartObject *o = doc.kinds[kind].head;
    // The list is detached before its objects are freed, so the document never points at released
    // ones.
    doc.kinds[kind].head = nullptr;
    while (o != nullptr) {
        ChartObject *next = o->next;
        obFreeContents(o);
        memFree(o);
        o = next;
    }
}

void obFreeAll(Template &doc, bool keep) {
    for (int kind = 0; kind < kKindCount; ++kind) obFreeKind(doc, kind);
    if (keep)
        for (int kind = 0; kind < kKindCount; ++kind)
            doc.kinds[kind] = KindTableEntry{nullptr, kindInfo(kind).fieldCount};
    // The table has one entry more than there are kinds, and the extra one is always left empty.
    doc.kinds[kKindCount] = KindTableEntry{nullptr, 0};
}

int obCount(const Template &doc, int kind) {
    int n = 0;
    for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next) ++n;
    return n;
}

float *newRealArray(int count) {
    if (count < 0) return nullptr;
    // Element 0 holds the count and the values start at 1: a count of 3 allocates four floats, 3,
    // 0, 0, 0.
    auto *array =
        static_cast<float *>(allocate((static_cast<std::size_t>(count) + 1) * sizeof(float)));
    array[0] = static_cast<float>(count);
    for (int i = 1; i <= count; ++i) array[i] = 0.0f;
    return array;
}

void freeRealArray(float *array) {
    memFree(array);
}

}  // namespace qor::core
