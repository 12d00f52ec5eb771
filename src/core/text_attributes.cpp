/*
 * Stores each distinct combination of text settings once and hands out a small id for it. taDerive
 * builds a variant in a stack record and passes it to taIntern, which searches the id table and
 * adds a set through newAttributeSet when none matches. Once id 99 is taken, taIntern first calls
 * taCompact, which drops unreferenced sets and renumbers the rest. An id held only in a local
 * variable may therefore mean another set after a call that interns, while referenced ids within
 * the compaction's scope are rewritten.
 */
#include "core/text_attributes.h"

#include <cstring>

#include "core/counted_text.h"

namespace qor::core {

namespace {

using F = int;
namespace TA = TextAttributesField;

// Both tables are indexed by axis 0..3 and read as pairs: axis 0 gives horizontal 2 and vertical
// 1, axis 3 gives 2 and 3.
constexpr int kHorizontalByAxis[4] = {2, 3, 1, 2};
constexpr int kVerticalByAxis[4] = {1, 2, 2, 3};

bool faceNamesEqual(const char *a, const char *b) {
    // When either name is null, only two nulls match, and strcmp is not reached.
    if (a == nullptr || b == nullptr) return a == b;
    return std::strcmp(a, b) == 0;
}

// A TextAttributes-shaped record on the stack, for derived copies.
struct LocalBuffer {
    // Zeroed storage leaves the face name absent until one is set. The record does not free that
    // name, so it can hold a borrowed pointer.
    AttributeBuffer storage{};
    ChartObject &object() { return storage.header; }
    LocalBuffer() {
        storage.header.kind = kTextAttributes;
        storage.header.fieldCount = kAttributeFieldCount;
    }
};

}  // namespace

// The id is not compared, so a buffer that carries another id still matches a set with the same
// settings.
bool attributesEqual(const ChartObject &a, const ChartObject &b) {
    for (F k = TA::Font; k <= TA::UseFaceName; ++k)
        if (a.integer(k) != b.integer(k)) return false;
    return faceNamesEqual(a.text(TA::FaceName), b.text(TA::FaceName));
}

void rebuildAttributeTable(Template &doc) {
    for (auto &entry : doc.attributeTable) entry = nullptr;
    doc.highestAttributes =
        obCollect(doc, kTextAttributes, TA::Id, -1, doc.attributeTable, kAttributeTableSize);
}

ChartObject *newAttributeSet(Template &doc) {
    ChartObject *set = obNew(doc, kTextAttributes);
    // Ids continue from the highest one and gaps are not refilled. A set above 99 would be in the
    // list but not in the table, which is why taIntern checks the limit first.
    int id = doc.highestAttributes + 1;
    set->integer(TA::Id) = id;
    if (id < kAttributeTableSize) doc.attributeTable[id] = set;
    doc.highestAttributes = id;
    return set;
}

int taIntern(Template &doc, const ChartObject &buffer) {
    // Compaction comes before the search because it changes ids. If 60 of 99 sets are still in
    // use, they become 1..60 and a new set gets 61.
    if (doc.highestAttributes >= kMaxAttributeId) taCompact(doc, -1);
    for (int id = 1; id <= doc.highestAttributes && id < kAttributeTableSize; ++id)
        if (doc.attributeTable[id] != nullptr && attributesEqual(*doc.attributeTable[id], buffer))
            return id;
    if (doc.highestAttributes >= kMaxAttributeId) return 0;
    // Copy the face name first so that a failure leaves no half-made set.
    char *face = txtCopy(buffer.text(TA::FaceName));
    ChartObject *set;
    try {
        set = newAttributeSet(doc);
    } catch (...) {
        txtFree(face);
        throw;
    }
    for (F k = TA::Font; k <= TA::UseFaceName; ++k) set->integer(k) = buffer.integer(k);
    set->text(TA::FaceName) = face;
    return set->integer(TA::Id);
}

int taDerive(Template &doc, int base, int axis, int orientation) {
    LocalBuffer copy;
    ChartObject &buffer = copy.object();
    const ChartObject *source =
        base > 0 && base < kAttributeTableSize ? doc.attributeTable[base] : nullptr;
    // A base that is out of range or has no set falls back to the current attribute buffer.
    if (source == nullptr) source = doc.attributes;
    for (F k = TA::Id; k <= TA::UseFaceName; ++k) buffer.integer(k) = source->integer(k);
    // The face name is shared for the comparison; taIntern copies it.
    buffer.text(TA::FaceName) = const_cast<char *>(source->text(TA::FaceName));
    int a = axis >= 0 && axis < 4 ? axis : 0;
    buffer.integer(TA::HorizontalJustification) = kHorizontalByAxis[a];
    buffer.integer(TA::VerticalJustification) = kVerticalByAxis[a];
    buffer.integer(TA::Orientation) = orientation;
    return taIntern(doc, buffer);
}

void loadAttributeBuffer(Template &doc, const ChartObject &set) {
    ChartObject &buffer = *doc.attributes;
    for (F k = TA::Font; k <= TA::UseFaceName; ++k) buffer.integer(k) = set.integer(k);
    const char *face = set.text(TA::FaceName);
    // The buffer keeps its own copy of the name. An absent name must stay null, since
    // attributesEqual tells absent from empty.
    if (face == nullptr) {
        txtFree(buffer.text(TA::FaceName));
        buffer.text(TA::FaceName) = nullptr;
    } else {
        txtAssign(buffer.text(TA::FaceName), face);
    }
}

void taCompact(Template &doc, int limit) {
    int highest = doc.highestAttributes;
    if (highest >= kAttributeTableSize) highest = kAttributeTableSize - 1;
    bool marked[kAttributeTableSize] = {};
    // Set 1 is kept even when nothing refers to it, because broken references are pointed at it.
    marked[1] = true;
    if (doc.attributeTable[1] == nullptr) {
        ChartObject *set = obNew(doc, kTextAttributes);
        set->integer(TA::Id) = 1;
        doc.attributeTable[1] = set;
        if (doc.highestAttributes < 1) doc.highestAttributes = 1;
    }

    auto valid = [&](int id) {
        return id > 0 && id <= highest && doc.attributeTable[id] != nullptr;
    };
    auto inScope = [&](const ChartObject *o) {
        return limit == -1 || o->integer(OwnedField::Chart) <= limit;
    };

    // Only the kind and field pairs in kAttributeReferences are followed, so a new field that
    // holds an attribute id must be listed there or its set could be released. Invalid ids become
    // 1 here, which lets the later pass use each id in scope as an index.
    for (const AttributeReference &ref : kAttributeReferences)
        for (ChartObject *o = doc.kinds[ref.kind].head; o != nullptr; o = o->next) {
            if (!inScope(o)) continue;
            int id = o->integer(ref.field);
            if (valid(id))
                marked[id] = true;
            else
                o->integer(ref.field) = 1;
        }
    if (valid(doc.currentAttributes))
        marked[doc.currentAttributes] = true;
    else
        doc.currentAttributes = 1;

    int renumbered[kAttributeTableSize] = {};
    renumbered[1] = 1;
    int nextId = 2;
    // Closes the gaps in ascending order: marked sets 1, 3 and 7 become 1, 2 and 3.
    for (int id = 2; id <= highest; ++id)
        if (marked[id]) renumbered[id] = nextId++;

    for (const AttributeReference &ref : kAttributeReferences)
        for (ChartObject *o = doc.kinds[ref.kind].head; o != nullptr; o = o->next) {
            if (!inScope(o)) continue;
            int id = o->integer(ref.field);
            if (renumbered[id] != id) o->integer(ref.field) = renumbered[id];
        }
    doc.currentAttributes = renumbered[doc.currentAttributes];

    for (int id = 2; id <= highest; ++id) {
        // The table is still indexed by the old ids, so changing the id inside a set does not
        // disturb this loop.
        ChartObject *set = doc.attributeTable[id];
        if (set == nullptr) continue;
        if (marked[id]) {
            set->integer(TA::Id) = renumbered[id];
        } else {
            // obRelease frees only the record, so the face name has to go first.
            obFreeContents(set);
            obRelease(doc, set, kTextAttributes);
        }
    }
    // Also lowers highestAttributes to the last id in use, which makes room for taIntern.
    rebuildAttributeTable(doc);
}

}  // namespace qor::core
