// The document's colour table: colour numbers mapped to PaletteColor objects.
#pragma once

#include "core/template.h"

namespace qor::core {

// Highest colour number the table accepts; larger numbers are refused.
inline constexpr int kMaxColourNumber = 65535;

struct BuiltInColour {
    const char *name;
    int red, green, blue;
};
extern const BuiltInColour kBuiltInPalette[18];

// Whether n lies in 0..count-1 and has a colour.
bool colourExists(const Template &doc, int n);
const ChartObject *colourAt(const Template &doc, int n);

// Sets colour n (-1: the next number, the colour count) to the components;
// a null name keeps an existing colour's name. Returns the number.
int setColour(Template &doc, int n, int red, int green, int blue, const char *name);

// First colour above 0, before the first gap, with these components; -1 none.
int findColourByRgb(const Template &doc, int red, int green, int blue);
// First colour, before the first gap, whose name matches without regard to
// case; -1 none.
int findColourByName(const Template &doc, const char *name);

// Empties the table (the PaletteColor objects stay).
void emptyColourTable(Template &doc);
// Empties the table, releases the PaletteColor objects and adds the colours of
// the configuration file, or the built-in palette when it has none.
void loadPalette(Template &doc);
// Empties the table and registers every PaletteColor object under its number.
void rebuildColourTable(Template &doc);

}  // namespace qor::core
