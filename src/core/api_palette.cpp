// Interface operations of the palette.
#include "core/entry.h"
#include "core/palette.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace PC = PaletteColorField;

// Maintains the document's colour table, whose entries hold red, green and blue parts of 0 to 255
// and a name. Both writers validate the parts through checkComponents and the table size against
// kMaxColourNumber before setColour changes anything. The queries go from number to colour or from
// colour or name to number, and answer -2 when there is no match.
bool component(int value) {
    return value >= 0 && value <= 255;
}

// The component checks shared by ggColor and ggColorInsertRGB: -2, -3, -4.
int checkComponents(int red, int green, int blue) {
    // Parts are tested in order and the first bad one decides: (0, 256, 300) answers -3 for green
    // and never reaches blue.
    if (!component(red)) return -2;
    if (!component(green)) return -3;
    if (!component(blue)) return -4;
    return Result::Ok;
}

}  // namespace

extern "C" {

// Colour numbers above 65535 are refused with -5, like numbers below -1: the
// table is indexed directly and must stay of reasonable size.
QOR_API int ggColor(int number, int red, int green, int blue, const char *name) {
    return withDocument([&](Template &doc) {
        if (int code = checkComponents(red, green, blue)) return code;
        if (number < -1 || number > kMaxColourNumber) return -5;
        // Number -1 asks for a new entry, so the table's size is what has to be limited. A count
        // of 65535 still passes, while 65536 is refused.
        if (number == -1 && doc.colourCount > kMaxColourNumber) return -5;
        return setColour(doc, number, red, green, blue, name);
    });
}

QOR_API int ggColorInsertRGB(int red, int green, int blue, const char *name) {
    return withDocument([&](Template &doc) {
        if (int code = checkComponents(red, green, blue)) return code;
        int found = findColourByRgb(doc, red, green, blue);
        // An existing colour with the same parts is reused and its number returned; the name
        // passed in is then ignored. This comes before the size test, so a full table still
        // answers for colours it holds.
        if (found >= 0) return found;
        if (doc.colourCount > kMaxColourNumber) return -5;
        return setColour(doc, -1, red, green, blue, name);
    });
}

QOR_API int grColor(int number, int *red, int *green, int *blue, char **name) {
    return withDocument([&](Template &doc) {
        const ChartObject *colour = colourAt(doc, number);
        if (colour == nullptr) return -2;
        if (red != nullptr) *red = colour->integer(PC::Red);
        if (green != nullptr) *green = colour->integer(PC::Green);
        if (blue != nullptr) *blue = colour->integer(PC::Blue);
        // Hands out the entry's own name, not a copy.
        if (name != nullptr) *name = const_cast<char *>(colour->text(PC::Name));
        return Result::Ok;
    });
}

QOR_API int grColorCount(void) {
    return withDocument([](Template &doc) { return doc.colourCount; });
}

QOR_API int grColorNoFromRGB(int red, int green, int blue) {
    return withDocument([&](Template &doc) {
        int found = findColourByRgb(doc, red, green, blue);
        // Parts outside 0 to 255 get no code of their own here; they simply count as not found.
        return found >= 0 ? found : -2;
    });
}

QOR_API int grColorNoFromName(const char *name) {
    return withDocument([&](Template &doc) {
        int found = findColourByName(doc, name);
        return found >= 0 ? found : -2;
    });
}

}  // extern "C"
