/*
 * Reads and writes single fields of the current chart's objects, with the value carried as a raw
 * intptr_t. Both directions take the same path: the kind's row in kAccess decides which field
 * numbers are allowed and how the id is resolved, the object is looked up, and the field's type
 * from the kind table decides how the value is converted. Three cases leave that path before the
 * type is consulted: fields of a referenced attribute set, pseudo-field 0, and, when writing, the
 * chart type. Attribute sets are not edited in place; a changed copy is interned and the object's
 * reference is redirected to it.
 */
#include "core/generic_fields.h"

#include <cstring>
#include <string>

#include "core/caller_blocks.h"
#include "core/chart_arguments.h"
#include "core/chart_elements.h"
#include "core/chart_types.h"
#include "core/counted_text.h"
#include "core/symbol_numbers.h"
#include "core/text_attributes.h"

namespace qor::core {

namespace {

namespace R = FieldAccessResult;
namespace TA = TextAttributesField;

// How the id argument finds the object in the current chart.
enum class Addressing {
    Single,    // the chart's one object; the id is not used
    ByAxis,    // the axis number (AxisField::Axis)
    ByNumber,  // the object's number (OwnedField::Number)
};

// Zero can mark both cases because real fields count from 1.
inline constexpr int kNoReference = 0;
inline constexpr int kPseudoField = 0;

// Field numbers each kind accepts: setLow..setHigh for writing, getLow..getHigh
// for reading, and whether pseudo-field 0 is accepted; reference is the field
// holding a text-attribute id (0 for none).
struct KindAccess {
    int kind;
    Addressing addressing;
    int setLow, setHigh;
    int getLow, getHigh;
    bool pseudo;
    int reference;
};

// Kinds without a row are refused with UnsupportedKind. The lower bounds keep the fields that
// identify an object from being written: an axis starts at 4, after chart, direction and axis
// number. A chart symbol can be read from 1 but written only from 5, so its group and code change
// only through pseudo-field 0. A text line stops at 5, which leaves its attribute reference, field
// 6, out of direct reach.
constexpr KindAccess kAccess[] = {
    {kChart, Addressing::Single, 2, 11, 2, 11, true, kNoReference},
    {kDataSetAppearance, Addressing::ByNumber, 3, 15, 3, 15, false,
     DataSetField::ValueLabelAttributes},
    {kPieSegment, Addressing::ByNumber, 3, 7, 3, 7, false, kNoReference},
    {kAxis, Addressing::ByAxis, 4, 12, 4, 12, false, AxisField::TitleAttributes},
    {kTickMark, Addressing::ByNumber, 3, 21, 3, 21, false, TickMarkField::LabelAttributes},
    {kLegend, Addressing::Single, 2, 11, 2, 11, false, LegendField::Attributes},
    {kPieAttributes, Addressing::Single, 2, 26, 2, 26, false, PieAttributesField::LabelAttributes},
    {kDataSpace, Addressing::Single, 2, 12, 2, 12, false, kNoReference},
    {kTextLine, Addressing::ByNumber, 3, 5, 3, 5, false, TextLineField::Attributes},
    {kPrimitive, Addressing::ByNumber, 3, 10, 3, 10, false, kNoReference},
    {kChartSymbol, Addressing::ByNumber, 5, 11, 1, 11, true, kNoReference},
    {kDataValues, Addressing::ByNumber, 3, 3, 3, 3, false, kNoReference},
    {kCustomSymbol, Addressing::ByNumber, 3, 10, 3, 10, false, kNoReference},
};

// Field numbers 102..114 stand for fields 2..14 of the referenced attribute set.
constexpr int kAttributeFieldOffset = 100;
constexpr int kFirstAttributeField = kAttributeFieldOffset + TA::Font;
constexpr int kLastAttributeField = kAttributeFieldOffset + TA::FaceName;

// Chart types whose subtype is fixed at 1.
constexpr int kFixedSubtypeTypes[] = {ChartType::Pie, ChartType::Pairs, ChartType::Page};
constexpr int kFixedSubtype = 1;

// Value arrays end in their minimum and maximum; coordinate arrays do not.
constexpr struct {
    int kind, field, tail;
} kArrayFields[] = {
    {kDataValues, DataValuesField::Values, kValueBlockTail},
    {kPrimitive, PrimitiveField::Coordinates, kCoordinateTail},
};

const KindAccess *accessOf(int kind) {
    for (const KindAccess &a : kAccess)
        if (a.kind == kind) return &a;
    return nullptr;
}

// Field 102 passes for a legend, which has a reference field. For a chart it fails here and then
// also fails the range 2..11, so the caller gets FieldNotAllowed.
bool isAttributeField(const KindAccess &a, int field) {
    return a.reference != kNoReference && field >= kFirstAttributeField &&
           field <= kLastAttributeField;
}

bool settable(const KindAccess &a, int field) {
    if (isAttributeField(a, field)) return true;
    if (field == kPseudoField) return a.pseudo;
    return field >= a.setLow && field <= a.setHigh;
}

bool readable(const KindAccess &a, int field) {
    if (isAttributeField(a, field)) return true;
    if (field == kPseudoField) return a.pseudo;
    return field >= a.getLow && field <= a.getHigh;
}

// The search is limited to the current chart in all three modes, so the same id can name different
// objects as the current chart changes.
ChartObject *findObject(const Template &doc, const KindAccess &a, int id) {
    switch (a.addressing) {
        case Addressing::Single:
            return obFind(doc, a.kind, doc.currentChart);
        case Addressing::ByAxis:
            return findAxis(doc, id);
        case Addressing::ByNumber:
            break;
    }
    return obFindBy(doc, a.kind, OwnedField::Number, id, doc.currentChart);
}

// Defaults are indexed from 0 and fields from 1: axis field 4 reads defaults[3], a Real. The field
// must lie in 1..fieldCount, so callers deal with pseudo-field 0 and fields 102..114 before
// asking.
FieldType typeOf(int kind, int field) {
    return kindInfo(kind).defaults[field - 1].type;
}

// The attribute set an object refers to; a reference without a set stands for set 1.
const ChartObject *referencedSet(const Template &doc, const ChartObject &object, int reference) {
    // The range test comes before the table is indexed, so ids that are zero, negative or too
    // large fall back to slot 1. The result is still null when slot 1 is empty.
    int id = object.integer(reference);
    const ChartObject *set = id > 0 && id < kAttributeTableSize ? doc.attributeTable[id] : nullptr;
    return set != nullptr ? set : doc.attributeTable[1];
}

std::int32_t low32(intptr_t value) {
    return static_cast<std::int32_t>(value);
}

// The bits are reinterpreted, not converted: 0x3F800000 becomes 1.0f, and the integer 1 does not.
float floatFromBits(intptr_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Going through an unsigned type leaves the upper half zero where intptr_t has 64 bits, also for
// negative floats.
intptr_t bitsOfFloat(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return static_cast<intptr_t>(bits);
}

const char *textOf(intptr_t value) {
    return reinterpret_cast<const char *>(value);
}

// Gives the object a new attribute set equal to its old one except for one field.
void setAttributeField(Template &doc, ChartObject &object, int reference, int field,
                       intptr_t value) {
    // The edit is made on a local copy because other objects may refer to the same set and must
    // keep their look.
    AttributeBuffer storage{};
    ChartObject &buffer = storage.header;
    buffer.kind = kTextAttributes;
    buffer.fieldCount = kindInfo(kTextAttributes).fieldCount;
    // The old face name is copied out: interning may compact the table and
    // release the set it came from.
    std::string face;
    bool hasFace = false;
    if (const ChartObject *set = referencedSet(doc, object, reference)) {
        // Stops before FaceName, the one text field, whose pointer has to lead to the local copy
        // instead.
        for (int k = TA::Id; k < TA::FaceName; ++k) buffer.integer(k) = set->integer(k);
        if (set->text(TA::FaceName) != nullptr) {
            face = set->text(TA::FaceName);
            hasFace = true;
        }
    }
    // hasFace keeps a missing name (null) apart from an empty one. The buffer only borrows the
    // strings, so both have to live until taIntern returns.
    buffer.text(TA::FaceName) = hasFace ? face.data() : nullptr;
    // Field 104 gives 4, the set's Colour.
    int target = field - kAttributeFieldOffset;
    std::string newFace;
    if (target == TA::FaceName) {
        // Cut as the stored copy will be, so that equal names compare equal.
        const char *text = textOf(value);
        if (text != nullptr) newFace.assign(text, ::strnlen(text, kMaxTextLength));
        buffer.text(TA::FaceName) = text != nullptr ? newFace.data() : nullptr;
    } else {
        buffer.integer(target) = low32(value);
    }
    // A full table gives id 0, which every reader takes for set 1.
    object.integer(reference) = taIntern(doc, buffer);
}

// Axis 0 gets d and the others get d with its lowest bit flipped: d = 0 gives 0 and 1, d = 1 gives
// 1 and 0. Axes the chart lacks are skipped.
void setAxisDirections(Template &doc, int d) {
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (ChartObject *o = findAxis(doc, axis))
            o->integer(AxisField::Direction) = axis == 0 ? d : d ^ 1;
}

// Writing the type the chart already has changes nothing, not even the subtype. Otherwise the new
// type and any fixed subtype are in place before convertChartType runs, which is told the old type
// separately.
void setChartType(Template &doc, ChartObject &chart, int type) {
    int old = chart.integer(ChartField::Type);
    if (type == old) return;
    chart.integer(ChartField::Type) = type;
    for (int fixed : kFixedSubtypeTypes)
        if (type == fixed) chart.integer(ChartField::Subtype) = kFixedSubtype;
    convertChartType(doc, chart, old);
}

int setArrayField(ChartObject &object, int field, intptr_t value) {
    int tail = kCoordinateTail;
    for (const auto &a : kArrayFields)
        if (a.kind == object.kind && a.field == field) tail = a.tail;
    const auto *block = reinterpret_cast<const float *>(value);
    return copyRealArray(object.array(field), block, tail) ? 0 : R::UnusableArray;
}

}  // namespace

// Kind and field are checked before the object is looked up, so a forbidden field gives
// FieldNotAllowed even when the object does not exist.
int setField(Template &doc, int kind, int id, int field, intptr_t value) {
    const KindAccess *a = accessOf(kind);
    if (a == nullptr) return R::UnsupportedKind;
    if (!settable(*a, field)) return R::FieldNotAllowed;
    ChartObject *object = findObject(doc, *a, id);
    if (object == nullptr) return R::NoObject;

    // This has to come before typeOf, because numbers from 102 on lie outside the kind's defaults.
    if (isAttributeField(*a, field)) {
        setAttributeField(doc, *object, a->reference, field, value);
        return 0;
    }
    if (field == kPseudoField) {
        if (kind == kChartSymbol) {
            // Code and group are written together because the group is derived from the code.
            object->integer(SymbolField::Code) = low32(value);
            object->integer(SymbolField::Group) = symbolGroup(low32(value));
        } else {
            // Only charts reach this branch, as no other row but the symbol's accepts field 0. The
            // outside value counts from 1: writing 1 stores direction 0, writing 2 stores 1.
            // wrappingAdd keeps the lowest integer from overflowing.
            setAxisDirections(doc, wrappingAdd(low32(value), -1));
        }
        return 0;
    }
    // A plain store would skip the subtype and the conversion that go with a new type.
    if (kind == kChart && field == ChartField::Type) {
        setChartType(doc, *object, low32(value));
        return 0;
    }
    switch (typeOf(kind, field)) {
        case FieldType::Integer:
        case FieldType::Position:
            object->integer(field) = low32(value);
            break;
        case FieldType::Real:
            object->real(field) = floatFromBits(value);
            break;
        case FieldType::Text:
            if (value == 0) {
                // The field is cleared before the text is freed, so it does not point to released
                // memory at any time.
                char *old = object->text(field);
                object->text(field) = nullptr;
                txtFree(old);
            } else {
                txtAssign(object->text(field), textOf(value));
            }
            break;
        case FieldType::RealArray:
            return setArrayField(*object, field, value);
    }
    return 0;
}

// On an error code value is left as it was. A text pointer handed out here dies when setField
// clears that text, so callers should not keep it across writes.
int getField(const Template &doc, int kind, int id, int field, intptr_t &value) {
    const KindAccess *a = accessOf(kind);
    if (a == nullptr) return R::UnsupportedKind;
    if (!readable(*a, field)) return R::FieldNotAllowed;
    const ChartObject *object = findObject(doc, *a, id);
    if (object == nullptr) return R::NoObject;

    if (isAttributeField(*a, field)) {
        const ChartObject *set = referencedSet(doc, *object, a->reference);
        int target = field - kAttributeFieldOffset;
        if (set == nullptr)
            value = 0;
        else if (target == TA::FaceName)
            value = reinterpret_cast<intptr_t>(set->text(TA::FaceName));
        else
            value = set->integer(target);
        return 0;
    }
    if (field == kPseudoField) {
        if (kind == kChartSymbol) {
            value = object->integer(SymbolField::Code);
        } else {
            // Charts without axes count as horizontal, direction 1.
            const ChartObject *axis = findAxis(doc, 0);
            // Undoes the shift made when writing: stored direction 0 reads as 1, and 1 reads as 2.
            value = axis != nullptr ? wrappingAdd(axis->integer(AxisField::Direction), 1) : 1;
        }
        return 0;
    }
    switch (typeOf(kind, field)) {
        case FieldType::Integer:
        case FieldType::Position:
            value = object->integer(field);
            break;
        case FieldType::Real:
            value = bitsOfFloat(object->real(field));
            break;
        case FieldType::Text:
            value = reinterpret_cast<intptr_t>(object->text(field));
            break;
        case FieldType::RealArray:
            value = reinterpret_cast<intptr_t>(object->array(field));
            break;
    }
    return 0;
}

}  // namespace qor::core
