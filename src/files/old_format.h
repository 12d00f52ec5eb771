// Conversion of the number formats of old (version 3) chart files. Such files
// keep a tick-label format, or a pie chart's quantity and percent formats, as
// one printf-like text: a prefix, a conversion such as "%.2f", a suffix; "$"
// asks for a currency sign and "%%" stands for "%". Newer documents hold the
// pieces in fields of their own.
#pragma once

#include <string_view>

#include "core/chart_object.h"

namespace qor::files {

// Field numbers that receive the pieces of one format text; 0 where the
// target has no such field.
struct FormatTarget {
    int prefix;
    int currency;
    int currencyPosition;
    int formatNumber;
    int formatValue;
    int suffix;
    bool takesCurrency;
};

extern const FormatTarget kTickLabelFormat;
extern const FormatTarget kPieQuantityFormat;
extern const FormatTarget kPiePercentFormat;

// Stores the pieces of an old format text in the target fields of object.
void convertOldFormat(std::string_view text, core::ChartObject &object, const FormatTarget &target);

// Converts the old format text that an old file leaves in a TickMark (label
// type 1) or a PieAttributes object and empties the text field.
void convertOldTickMark(core::ChartObject &tickMark);
void convertOldPieAttributes(core::ChartObject &pie);

}  // namespace qor::files
