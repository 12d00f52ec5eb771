/*
 * Holds the fixed description of the document's object kinds: a two-letter code, the field count
 * and a type and default for each field. The default arrays are written by position, entry k
 * describing field k + 1, and info() wraps them into kKinds, which is indexed by the Kind value.
 * Code that handles objects of differing kinds reaches the table through kindInfo, and
 * kindFromCode turns a code into an index. The static_asserts tie the arrays to the field enums,
 * so adding a field to only one of them stops the build.
 */
#include "core/kinds.h"

#include <cstring>

namespace qor::core {

namespace {

// One-letter names keep the tables below readable by column; they are local to this file.
constexpr FieldType I = FieldType::Integer;
constexpr FieldType R = FieldType::Real;
constexpr FieldType T = FieldType::Text;
constexpr FieldType P = FieldType::Position;
constexpr FieldType A = FieldType::RealArray;

// clang-format off
constexpr FieldDefault kTextAttributesDefaults[] = {
    {I, 1}, {I, 1}, {I, 0}, {I, 0}, {I, 2}, {I, 2}, {I, 20},
    {I, 1}, {I, 0}, {I, 0}, {I, 0}, {I, 0}, {I, 0}, {T, 0},
};
constexpr FieldDefault kPCDefaults[] = {{I, 0}, {I, 0}, {I, 0}, {I, 0}, {I, 0}, {I, 0}};
// Entries 8 and 9 are Width and Height, so a new chart measures 1000 by 1000 from position 0, 0.
constexpr FieldDefault kChartDefaults[] = {
    {I, 1}, {I, 1}, {I, 1}, {I, 0}, {I, 0}, {I, 0}, {I, 0}, {I, 1000}, {I, 1000}, {I, 1}, {I, 0},
};
// Entry 12, ValueLabelAttributes, is 1 and so names attribute set 1, as do the attribute
// references of the other kinds.
constexpr FieldDefault kDataSetDefaults[] = {
    {I, 1}, {I, 1}, {I, 1}, {I, 1}, {I, 0}, {I, 1}, {I, 0}, {I, 0},
    {I, -1}, {I, -1}, {I, 0}, {I, 1}, {T, 0}, {I, 1}, {I, 0},
};
constexpr FieldDefault kPieSegmentDefaults[] = {
    {I, 1}, {I, 1}, {I, 0}, {I, 0}, {I, 0}, {I, 0}, {T, 0},
};
// Scale minimum and maximum are typed R, which makes generic access treat their values as float
// bits and not as integers.
constexpr FieldDefault kAxisDefaults[] = {
    {I, 1}, {I, 0}, {I, 0}, {R, 0}, {R, 0}, {I, 0}, {I, 0}, {I, 1}, {T, 0}, {I, 1}, {I, 1}, {I, 17},
};
// Entry 18, NumericFormat, starts as kAutomatic, because 0 would count as a given value.
constexpr FieldDefault kTickMarkDefaults[] = {
    {I, 1}, {I, 0}, {R, 0}, {R, 0}, {R, 0}, {I, 1}, {I, 0}, {I, 0}, {I, 1}, {T, 0}, {I, 1},
    {R, 0}, {I, 0}, {T, 0}, {I, 0}, {T, 0}, {T, 0}, {I, kAutomatic}, {T, 0}, {T, 0}, {I, 0},
};
constexpr FieldDefault kLegendDefaults[] = {
    {I, 1}, {T, 0}, {I, 1}, {I, 0}, {I, 0}, {I, 3}, {I, 2}, {I, 1}, {I, 0}, {I, 0}, {P, 0},
};
// Quantity and percent formats, entries 20 and 24, both start as kAutomatic. The centre is 500,
// 500 and the radius 150.
constexpr FieldDefault kPieAttributesDefaults[] = {
    {I, 1},   {I, 500}, {P, 500}, {I, 150}, {I, 0}, {I, 2}, {I, 2},          {I, 1}, {I, 2},
    {T, 0},   {I, 0},   {I, 1},   {I, 1},   {I, 120}, {I, 100}, {T, 0},      {I, 0}, {T, 0},
    {T, 0},   {I, kAutomatic}, {T, 0}, {T, 0}, {I, 0}, {I, kAutomatic}, {T, 0}, {T, 0},
};
constexpr FieldDefault kDataSpaceDefaults[] = {
    {I, 1}, {I, 0}, {I, 0}, {I, 0}, {P, 0}, {I, 0}, {P, 0}, {I, 0}, {I, 1}, {I, 0}, {I, 0}, {I, 0},
};
constexpr FieldDefault kTextLineDefaults[] = {{I, 1}, {I, 1}, {T, 0}, {I, 0}, {P, 0}, {I, 1}};
constexpr FieldDefault kPrimitiveDefaults[] = {
    {I, 1}, {I, 1}, {I, 1}, {I, 0}, {I, 0}, {I, 0}, {I, 1}, {I, 1}, {I, 3}, {A, 0},
};
constexpr FieldDefault kLIDefaults[] = {
    {I, 0}, {I, 0}, {I, 0}, {P, 0}, {I, 0}, {P, 0}, {I, 0}, {I, 0},
};
constexpr FieldDefault kSymbolDefaults[] = {
    {I, 1}, {I, 1}, {I, 1}, {I, 1}, {I, 100}, {I, 500}, {P, 500}, {I, 0}, {I, 0}, {I, 0}, {I, 0},
};
constexpr FieldDefault kDataValuesDefaults[] = {{I, 1}, {I, 1}, {A, 0}};
constexpr FieldDefault kCustomSymbolDefaults[] = {
    {I, 0}, {I, 0}, {T, 0}, {T, 0}, {I, 100}, {I, 500}, {P, 500}, {I, 0}, {I, 0}, {I, 0},
};
// An error bar that finds neither a model nor a data set appearance to copy from keeps these:
// colour 1 and the two values 1 and 10.
constexpr FieldDefault kErrorBarDefaults[] = {
    {I, 1}, {I, 1}, {I, 1}, {I, 0}, {I, 1}, {I, 1}, {I, 10}, {A, 0},
};
constexpr FieldDefault kPaletteColorDefaults[] = {{I, 1}, {I, 1}, {I, 1}, {I, 1}, {T, 0}};
// The default is stored as the integer 4 and becomes a real when the object is created.
constexpr FieldDefault kVersionRecordDefaults[] = {{R, 4}};
// clang-format on

template <std::size_t N>
constexpr KindInfo info(const char (&code)[3], const FieldDefault (&defaults)[N]) {
    // N is deduced from the array, so the field count cannot drift from the defaults. The span
    // only points at the array, which is fine because the arrays have static storage.
    return KindInfo{{code[0], code[1], '\0'}, static_cast<int>(N), defaults};
}

// Rows must stand in the order of the Kind enum. The count checks below catch a misplaced row only
// when the counts differ: chart and legend both have 11 fields, so swapping those two would still
// compile.
constexpr KindInfo kKinds[kKindCount] = {
    info("TS", kTextAttributesDefaults),
    info("PC", kPCDefaults),
    info("CT", kChartDefaults),
    info("DT", kDataSetDefaults),
    info("PS", kPieSegmentDefaults),
    info("AX", kAxisDefaults),
    info("TM", kTickMarkDefaults),
    info("LG", kLegendDefaults),
    info("PI", kPieAttributesDefaults),
    info("DS", kDataSpaceDefaults),
    info("TL", kTextLineDefaults),
    info("PR", kPrimitiveDefaults),
    info("LI", kLIDefaults),
    info("SY", kSymbolDefaults),
    info("DV", kDataValuesDefaults),
    info("SM", kCustomSymbolDefaults),
    info("EB", kErrorBarDefaults),
    info("PA", kPaletteColorDefaults),
    info("VR", kVersionRecordDefaults),
};

// The last field number of each kind is its field count.
static_assert(kKinds[kTextAttributes].fieldCount == TextAttributesField::FaceName);
static_assert(kKinds[kChart].fieldCount == ChartField::ThreeD);
static_assert(kKinds[kDataSetAppearance].fieldCount == DataSetField::EdgeColour);
static_assert(kKinds[kPieSegment].fieldCount == PieSegmentField::Label);
static_assert(kKinds[kAxis].fieldCount == AxisField::ScaleModes);
static_assert(kKinds[kTickMark].fieldCount == TickMarkField::PunctuationFlags);
static_assert(kKinds[kLegend].fieldCount == LegendField::Y);
static_assert(kKinds[kPieAttributes].fieldCount == PieAttributesField::PercentSuffix);
static_assert(kKinds[kDataSpace].fieldCount == DataSpaceField::Depth);
static_assert(kKinds[kTextLine].fieldCount == TextLineField::Attributes);
static_assert(kKinds[kPrimitive].fieldCount == PrimitiveField::Coordinates);
static_assert(kKinds[kChartSymbol].fieldCount == SymbolField::Angle);
static_assert(kKinds[kDataValues].fieldCount == DataValuesField::Values);
static_assert(kKinds[kCustomSymbol].fieldCount == CustomSymbolField::Layer);
static_assert(kKinds[kErrorBar].fieldCount == ErrorBarField::Values);
static_assert(kKinds[kPaletteColor].fieldCount == PaletteColorField::Name);
static_assert(kKinds[kVersionRecord].fieldCount == VersionRecordField::Version);

// Lookups by key read field 1 whatever the kind, so these fields may not move.
static_assert(TextAttributesField::Id == kKeyField && PaletteColorField::Number == kKeyField);
static_assert(
    ChartField::Number == OwnedField::Chart && DataSetField::Chart == OwnedField::Chart &&
    PieSegmentField::Chart == OwnedField::Chart && AxisField::Chart == OwnedField::Chart &&
    TickMarkField::Chart == OwnedField::Chart && LegendField::Chart == OwnedField::Chart &&
    PieAttributesField::Chart == OwnedField::Chart && DataSpaceField::Chart == OwnedField::Chart &&
    TextLineField::Chart == OwnedField::Chart && PrimitiveField::Chart == OwnedField::Chart &&
    SymbolField::Chart == OwnedField::Chart && DataValuesField::Chart == OwnedField::Chart &&
    CustomSymbolField::Chart == OwnedField::Chart && ErrorBarField::Chart == OwnedField::Chart);
// findObject relies on this when it searches by OwnedField::Number. Axes are left out because
// their field 2 is the direction.
static_assert(
    DataSetField::Set == OwnedField::Number && PieSegmentField::Segment == OwnedField::Number &&
    TickMarkField::Key == OwnedField::Number && TextLineField::Line == OwnedField::Number &&
    PrimitiveField::Number == OwnedField::Number && SymbolField::Number == OwnedField::Number &&
    DataValuesField::Set == OwnedField::Number && CustomSymbolField::Number == OwnedField::Number &&
    ErrorBarField::Set == OwnedField::Number);

}  // namespace

// The index is not checked, so kind must be 0..18; a -1 from kindFromCode has to be caught first.
// The reference stays valid for the whole run.
const KindInfo &kindInfo(int kind) {
    return kKinds[kind];
}

// Only the first two characters count and case matters: "AX12" gives 5, while "ax" and "A" give
// -1.
int kindFromCode(const char *code) {
    if (code == nullptr) return -1;
    for (int kind = 0; kind < kKindCount; ++kind)
        if (std::strncmp(kKinds[kind].code, code, 2) == 0) return kind;
    return -1;
}

}  // namespace qor::core
