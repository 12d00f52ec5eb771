// Symbols and custom symbols of the current chart. The two kinds share one
// number space 1..199 per chart: a number holds either a ChartSymbol or a
// CustomSymbol, reached through the template's two index tables.
#pragma once

#include "core/template.h"

namespace qor::core {

// Numbers of symbols, custom symbols and primitives run 1..kMaxChartNumber;
// kNextNumber asks for the next free one.
inline constexpr int kMaxChartNumber = kIndexSize - 1;
inline constexpr int kNextNumber = -1;

// Whether number lies in 1..kMaxChartNumber.
bool validChartNumber(int number);

// The two kinds that share the symbol number space.
enum class SymbolKind { Builtin, Custom };

// The symbol or custom symbol at number of the current chart, or null.
ChartObject *findSymbol(const Template &doc, SymbolKind kind, int number);

// The number a new symbol of either kind gets: one above the higher of the two
// highest numbers (so it holds neither kind); 0 when that would pass 199.
int nextSymbolNumber(const Template &doc);

// The object of kind at number (1..199) of the current chart: the existing
// one is reused; otherwise an object of the other kind at that number is
// released and a new one with the kind's defaults is entered. The highest
// number of kind is raised to number when it is above it.
ChartObject *placeSymbol(Template &doc, SymbolKind kind, int number);

// Releases the symbol or custom symbol at number of the current chart (with
// its texts) and clears its table entry. With renumber, the symbols and
// custom symbols above move down by one, the highest number of the removed
// kind drops by one, and that of the other kind too when it was above number.
void removeSymbol(Template &doc, SymbolKind kind, int number, bool renumber);

// How many numbers of the current chart hold a symbol or a custom symbol.
int countSymbols(const Template &doc);

// The group of a symbol code: (code - 1) / 16 + 1, truncating.
int symbolGroup(int code);

}  // namespace qor::core
