// Interface operations of symbols and custom symbols, which share one number
// space per chart.
#include "core/counted_text.h"
#include "core/entry.h"
#include "core/palette.h"
#include "core/symbol_numbers.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace SY = SymbolField;
namespace SM = CustomSymbolField;

constexpr int kFirstCode = 1;
constexpr int kLastCode = 128;
constexpr int kPageLimit = 1000;
constexpr int kLastLayer = 3;
constexpr int kLastAngle = 359;

// Setters return this code in two cases: the number is not acceptable, or kNextNumber was asked
// for and no free number is left. grSymbolType also returns it for a number that holds neither
// kind.
constexpr int kNumberCode = -2;
// Only the two queries use this name. In the setters and the create calls -3 has other meanings,
// so the code can be read only together with the function that returned it.
constexpr int kMissing = -3;

// What grSymbolType reports a number to hold.
constexpr int kHoldsSymbol = 0;
constexpr int kHoldsCustomSymbol = 1;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// Only the setters turn kNextNumber into a free number. The queries and the create calls check
// with validChartNumber alone and use the number exactly as given.
bool validSetterNumber(int number) {
    return number == kNextNumber || validChartNumber(number);
}

// A null out pointer means the caller does not want that value. T is deduced from both arguments,
// so the pointer and the value must agree on the type.
template <typename T>
void give(T *out, T value) {
    if (out != nullptr) *out = value;
}
// Texts need this overload because the template would have to deduce T as both char * and const
// char *. The pointer is passed on without a copy, so the caller sees the slot's own text and must
// not free it.
void give(char **out, const char *text) {
    if (out != nullptr) *out = const_cast<char *>(text);
}

// The number a setter writes: the given one, or the next free one (0: none left).
int setterNumber(const Template &doc, int number) {
    return number == kNextNumber ? nextSymbolNumber(doc) : number;
}

// A null text leaves the slot as it is.
void assignGiven(char *&slot, const char *text) {
    if (text != nullptr) txtAssign(slot, text);
}

}  // namespace

extern "C" {

// All range and colour checks come before placeSymbol, so a refused call leaves the chart as it
// was. The codes follow the parameter order from -2 for number to -10 for angle: x = 1001 gives
// -6, and angle = 360 gives -10.
QOR_API int ggSymbol(int number, int code, int colour1, int colour2, int x, int y, int size,
                     int layer, int angle) {
    return withDocument([&](Template &doc) {
        if (!validSetterNumber(number)) return kNumberCode;
        if (!inRange(code, kFirstCode, kLastCode)) return -3;
        if (!colourExists(doc, colour1)) return -4;
        if (!colourExists(doc, colour2)) return -5;
        if (!inRange(x, 0, kPageLimit)) return -6;
        if (!inRange(y, 0, kPageLimit)) return -7;
        if (!inRange(size, 0, kPageLimit)) return -8;
        if (!inRange(layer, 0, kLastLayer)) return -9;
        if (!inRange(angle, 0, kLastAngle)) return -10;
        // Resolved after the other checks, so a free number is looked for only when the rest of
        // the call is acceptable.
        int k = setterNumber(doc, number);
        if (k == 0) return kNumberCode;
        ChartObject *symbol = placeSymbol(doc, SymbolKind::Builtin, k);
        symbol->integer(SY::Code) = code;
        // The group is derived from the code and stored beside it. Whoever changes the code must
        // rewrite the group too, or the two disagree; grSymbol does not report it.
        symbol->integer(SY::Group) = symbolGroup(code);
        symbol->integer(SY::FirstColour) = colour1;
        symbol->integer(SY::SecondColour) = colour2;
        symbol->integer(SY::X) = x;
        symbol->integer(SY::Y) = y;
        symbol->integer(SY::Size) = size;
        symbol->integer(SY::Layer) = layer;
        symbol->integer(SY::Angle) = angle;
        return Result::Ok;
    });
}

// Searches the built-in kind only. A number without such a symbol gives kMissing and leaves the
// out parameters untouched; grSymbolType tells which kind a number holds.
QOR_API int grSymbol(int number, int *code, int *colour1, int *colour2, int *x, int *y, int *size,
                     int *layer, int *angle) {
    return withDocument([&](Template &doc) {
        if (!validChartNumber(number)) return kNumberCode;
        const ChartObject *symbol = findSymbol(doc, SymbolKind::Builtin, number);
        if (symbol == nullptr) return kMissing;
        give(code, symbol->integer(SY::Code));
        give(colour1, symbol->integer(SY::FirstColour));
        give(colour2, symbol->integer(SY::SecondColour));
        give(x, symbol->integer(SY::X));
        give(y, symbol->integer(SY::Y));
        give(size, symbol->integer(SY::Size));
        give(layer, symbol->integer(SY::Layer));
        give(angle, symbol->integer(SY::Angle));
        return Result::Ok;
    });
}

QOR_API int grCreateSymbol(int number) {
    return withDocument([&](Template &doc) {
        if (!validChartNumber(number)) return kNumberCode;
        // An existing built-in symbol is refused, so its fields are not reset. This test does not
        // look at custom symbols, although both kinds share the numbers.
        if (findSymbol(doc, SymbolKind::Builtin, number) != nullptr) return -3;
        placeSymbol(doc, SymbolKind::Builtin, number);
        return Result::Ok;
    });
}

// The checks run in parameter order but skip the two texts, so x fails with -3 here and with -6 in
// ggSymbol.
QOR_API int ggSymbolCustom(int number, const char *library, const char *name, int x, int y,
                           int size, int layer) {
    return withDocument([&](Template &doc) {
        if (!validSetterNumber(number)) return kNumberCode;
        if (!inRange(x, 0, kPageLimit)) return -3;
        if (!inRange(y, 0, kPageLimit)) return -4;
        if (!inRange(size, 0, kPageLimit)) return -5;
        if (!inRange(layer, 0, kLastLayer)) return -6;
        int k = setterNumber(doc, number);
        if (k == 0) return kNumberCode;
        ChartObject *symbol = placeSymbol(doc, SymbolKind::Custom, k);
        // A null library or name is no error: the slot keeps the text it has after placeSymbol.
        // The four integers are overwritten on each successful call.
        assignGiven(symbol->text(SM::Library), library);
        assignGiven(symbol->text(SM::Identifier), name);
        symbol->integer(SM::X) = x;
        symbol->integer(SM::Y) = y;
        symbol->integer(SM::Size) = size;
        symbol->integer(SM::Layer) = layer;
        return Result::Ok;
    });
}

QOR_API int grSymbolCustom(int number, char **library, char **name, int *x, int *y, int *size,
                           int *layer) {
    return withDocument([&](Template &doc) {
        if (!validChartNumber(number)) return kNumberCode;
        const ChartObject *symbol = findSymbol(doc, SymbolKind::Custom, number);
        if (symbol == nullptr) return kMissing;
        // Both texts are handed out as pointers to the stored ones, so a caller who needs them
        // beyond a later change must copy them.
        give(library, symbol->text(SM::Library));
        give(name, symbol->text(SM::Identifier));
        give(x, symbol->integer(SM::X));
        give(y, symbol->integer(SM::Y));
        give(size, symbol->integer(SM::Size));
        give(layer, symbol->integer(SM::Layer));
        return Result::Ok;
    });
}

QOR_API int grCreateSymbolCustom(int number) {
    return withDocument([&](Template &doc) {
        if (!validChartNumber(number)) return kNumberCode;
        if (findSymbol(doc, SymbolKind::Custom, number) != nullptr) return -3;
        placeSymbol(doc, SymbolKind::Custom, number);
        return Result::Ok;
    });
}

// The number needs no range check of its own: one under which neither kind is found falls through
// to -2. The results 0 and 1 are therefore both successes.
QOR_API int grSymbolType(int number) {
    return withDocument([&](Template &doc) {
        if (findSymbol(doc, SymbolKind::Builtin, number) != nullptr) return kHoldsSymbol;
        if (findSymbol(doc, SymbolKind::Custom, number) != nullptr) return kHoldsCustomSymbol;
        return kNumberCode;
    });
}

QOR_API int grNumSymbols(void) {
    return withDocument([](Template &doc) { return countSymbols(doc); });
}

}  // extern "C"
