/*
 * Manages symbol numbers that built-in and custom symbols share, although each kind has its own
 * index table and highest number. tableOf picks the table, so placing and removing use the same
 * code for both kinds. Placing a new symbol releases one of the other kind at that number, and
 * removing with renumbering closes the gap in both tables. Index, highest number and the number
 * field of the objects have to change together.
 */
#include "core/symbol_numbers.h"

#include <algorithm>
#include <cstdint>

#include "core/numbered_objects.h"

namespace qor::core {

namespace {

constexpr int kCodesPerGroup = 16;

// Both kinds keep the chart in field 1 and the number in field 2.
static_assert(static_cast<int>(SymbolField::Chart) == CustomSymbolField::Chart &&
              static_cast<int>(SymbolField::Number) == CustomSymbolField::Number);

// The index table, the highest number and the object kind of a symbol kind.
struct SymbolTable {
    ChartObject **index;
    // A reference, so changing it writes to the document.
    std::int32_t &highest;
    int objectKind;
};

SymbolTable tableOf(Template &doc, SymbolKind kind) {
    if (kind == SymbolKind::Builtin) return {doc.symbolIndex, doc.highestSymbol, kChartSymbol};
    return {doc.customSymbolIndex, doc.highestCustomSymbol, kCustomSymbol};
}

SymbolKind otherKind(SymbolKind kind) {
    return kind == SymbolKind::Builtin ? SymbolKind::Custom : SymbolKind::Builtin;
}

}  // namespace

bool validChartNumber(int number) {
    return number >= 1 && number <= kMaxChartNumber;
}

// Codes 1 to 16 give group 1 and 17 gives group 2.
int symbolGroup(int code) {
    // In 64 bits, so that every stored code has its group.
    return static_cast<int>((static_cast<std::int64_t>(code) - 1) / kCodesPerGroup + 1);
}

ChartObject *findSymbol(const Template &doc, SymbolKind kind, int number) {
    if (!validChartNumber(number)) return nullptr;
    return kind == SymbolKind::Builtin ? doc.symbolIndex[number] : doc.customSymbolIndex[number];
}

int nextSymbolNumber(const Template &doc) {
    // Starts above both highest numbers, so gaps below are not reused: highest numbers 4 and 7
    // give 8. The result is 0 when no number is left.
    int number = std::max(doc.highestSymbol, doc.highestCustomSymbol) + 1;
    while (validChartNumber(number) &&
           (doc.symbolIndex[number] != nullptr || doc.customSymbolIndex[number] != nullptr))
        ++number;
    return validChartNumber(number) ? number : 0;
}

ChartObject *placeSymbol(Template &doc, SymbolKind kind, int number) {
    SymbolTable own = tableOf(doc, kind);
    // A symbol of the same kind is returned unchanged, before anything is created or released.
    if (own.index[number] != nullptr) return own.index[number];

    // Made before either table changes, so an exception from obNew would leave both as they were.
    ChartObject *symbol = obNew(doc, own.objectKind);
    symbol->integer(SymbolField::Chart) = doc.currentChart;
    symbol->integer(SymbolField::Number) = number;

    SymbolTable other = tableOf(doc, otherKind(kind));
    if (ChartObject *replaced = other.index[number]) {
        other.index[number] = nullptr;
        releaseObject(doc, replaced);
        // Lowered by one step only, without looking for the next used number, so highest is an
        // upper bound and may name an empty slot.
        if (other.highest == number) --other.highest;
    }
    own.index[number] = symbol;
    if (number > own.highest) own.highest = number;
    return symbol;
}

// The number indexes the tables unchecked and must be valid.
void removeSymbol(Template &doc, SymbolKind kind, int number, bool renumber) {
    SymbolTable own = tableOf(doc, kind);
    ChartObject *symbol = own.index[number];
    own.index[number] = nullptr;
    if (symbol != nullptr) releaseObject(doc, symbol);
    if (!renumber) return;

    SymbolTable other = tableOf(doc, otherKind(kind));
    // Both kinds move because they share one sequence: after removing 3, a symbol 4 of either kind
    // becomes 3.
    for (const SymbolTable *table : {&own, &other}) {
        lowerNumbersAbove(doc, table->objectKind, SymbolField::Number, doc.currentChart, number);
        shiftIndexDown(doc, table->index, table->objectKind, SymbolField::Number, number);
    }
    own.highest = std::max(own.highest - 1, 0);
    // The other kind's highest number falls only if it lay above the gap; removing 3 leaves a
    // highest number of 2 alone.
    if (other.highest > number) --other.highest;
}

int countSymbols(const Template &doc) {
    int count = 0;
    // A number found in either table counts once, and gaps are passed over.
    for (int k = 1; k <= kMaxChartNumber; ++k)
        if (doc.symbolIndex[k] != nullptr || doc.customSymbolIndex[k] != nullptr) ++count;
    return count;
}

}  // namespace qor::core
