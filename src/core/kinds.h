// The nineteen object kinds of a chart document, their codes, field counts and
// default values, and the numbers of their fields.
#pragma once

#include <cstdint>
#include <span>

namespace qor::core {

enum Kind : int {
    kTextAttributes = 0,
    kKindPC = 1,
    kChart = 2,
    kDataSetAppearance = 3,
    kPieSegment = 4,
    kAxis = 5,
    kTickMark = 6,
    kLegend = 7,
    kPieAttributes = 8,
    kDataSpace = 9,
    kTextLine = 10,
    kPrimitive = 11,
    kKindLI = 12,
    kChartSymbol = 13,
    kDataValues = 14,
    kCustomSymbol = 15,
    kErrorBar = 16,
    kPaletteColor = 17,
    kVersionRecord = 18,
};

inline constexpr int kKindCount = 19;

enum class FieldType : std::uint8_t {
    Integer = 1,
    Real = 2,
    Text = 3,
    Position = 4,  // an integer used for vertical positions; behaves as Integer
    RealArray = 5,
};

struct FieldDefault {
    FieldType type;
    std::int32_t value;  // integers as they are; reals converted at creation
};

struct KindInfo {
    char code[3];
    int fieldCount;
    std::span<const FieldDefault> defaults;
};

// Static information of kind 0..18.
const KindInfo &kindInfo(int kind);

// The kind whose two-letter code is code, or -1.
int kindFromCode(const char *code);

// The special value 12312: automatic, or not given.
inline constexpr std::int32_t kAutomatic = 12312;

// Field 1 is the key of every kind, the field obFind matches: the number of
// the owning chart for the kinds a chart owns (for Chart the chart's own
// number), the id of a text attribute set, the number of a palette colour.
inline constexpr int kKeyField = 1;

// The fields at the same place in every kind a chart owns, for the code that
// walks objects of any kind: the number of the owning chart, and for the kinds
// of which a chart has several, numbered within it, the object's number (an
// axis, numbered by AxisField::Axis, is the exception).
namespace OwnedField {
inline constexpr int Chart = kKeyField;
inline constexpr int Number = 2;
}  // namespace OwnedField

// Field numbers per kind (fields count from 1).
// clang-format off
namespace TextAttributesField {
enum : int {
    Id = 1, Font, Style, Colour, HorizontalJustification, VerticalJustification, Size,
    Orientation, Angle, BoxColour1, BoxColour2, BoxValue, UseFaceName, FaceName
};
}
namespace ChartField {
enum : int {
    Number = 1, Type, Subtype, BackgroundColour, BorderColour, X, Y, Width, Height, BorderWidth,
    ThreeD
};
}
namespace DataSetField {
enum : int {
    Chart = 1, Set, ValueAxis, Style, Colour, LineStyle, FillPattern, Marker, BarWidth, BarOffset,
    ValueLabels, ValueLabelAttributes, Label, LineWidth, EdgeColour
};
}
namespace PieSegmentField {
enum : int { Chart = 1, Segment, FillColour, FillPattern, EdgeColour, Value, Label };
}
namespace AxisField {
enum : int {
    Chart = 1, Direction, Axis, ScaleMinimum, ScaleMaximum, Position, Colour, Type, Title,
    TitleAttributes, LineWidth, ScaleModes
};
}
namespace TickMarkField {
enum : int {
    Chart = 1, Key, First, Last, Step, TickStyle, GridStyle, Colour, LabelType, LabelTexts,
    LabelAttributes, MinorStep, LineWidth, Currency, CurrencyPosition, Thousands, Decimal,
    NumericFormat, Prefix, Suffix, PunctuationFlags
};
}
namespace LegendField {
enum : int {
    Chart = 1, Title, Attributes, Colour1, Colour2, Placement1, Placement2, Style, Value, X, Y
};
}
namespace PieAttributesField {
enum : int {
    Chart = 1, CentreX, CentreY, Radius, StartAngle, Direction, SegmentLabelMode,
    LabelAttributes, QuantityLabelMode, OldLabelText, PercentLabelMode, DataSet, EdgeWidth,
    Elevation, Depth, Currency, CurrencyPosition, Thousands, Decimal, QuantityFormat,
    QuantityPrefix, QuantitySuffix, QuantityPunctuation, PercentFormat, PercentPrefix,
    PercentSuffix
};
}
namespace DataSpaceField {
enum : int {
    Chart = 1, FillColour, BorderColour, Left, Bottom, Width, Height, BorderWidth, Placement,
    Rotation, Elevation, Depth
};
}
namespace TextLineField {
enum : int { Chart = 1, Line, Text, X, Y, Attributes };
}
namespace PrimitiveField {
enum : int {
    Chart = 1, Number, Type, LineColour, FillColour, FillPattern, LineStyle, LineWidth, Layer,
    Coordinates
};
}
namespace SymbolField {
enum : int {
    Chart = 1, Number, Group, Code, Size, X, Y, SecondColour, FirstColour, Layer, Angle
};
}
namespace DataValuesField {
enum : int { Chart = 1, Set, Values };
}
namespace CustomSymbolField {
enum : int { Chart = 1, Number, Library, Identifier, Size, X, Y, Unused8, Unused9, Layer };
}
namespace ErrorBarField {
enum : int { Chart = 1, Set, Direction, Side, Colour, Value1, Value2, Values };
}
namespace PaletteColorField {
enum : int { Number = 1, Red, Green, Blue, Name };
}
namespace VersionRecordField {
enum : int { Version = 1 };
}
// clang-format on

// The fields that refer to a TextAttributes id.
struct AttributeReference {
    int kind;
    int field;
};
inline constexpr AttributeReference kAttributeReferences[] = {
    {kAxis, AxisField::TitleAttributes},
    {kPieAttributes, PieAttributesField::LabelAttributes},
    {kLegend, LegendField::Attributes},
    {kTickMark, TickMarkField::LabelAttributes},
    {kDataSetAppearance, DataSetField::ValueLabelAttributes},
    {kTextLine, TextLineField::Attributes},
};

}  // namespace qor::core
