// The library's initialisation file: the "Settings" section exported into the
// environment at load, and the "Colors" section that supplies the palette.
#pragma once

namespace qor::settings {

// Default name of the initialisation file.
inline constexpr const char *kConfigurationFile = "libqor.ini";

// Puts every entry of section "Settings" of libqor.ini into the environment as
// key=value, overwriting variables of the same name. The key list is read into
// 128 characters and each value cut to 127, as the profile service gives them.
void importSettings();

// Receives one colour of the "Colors" section; returns false when the colour is
// refused, which ends the reading.
using ColourSink = bool (*)(void *context, int red, int green, int blue, const char *name);

// Reads "Color0", "Color1", ... of section "Colors" of the file named by
// LIBQOR_INI (or libqor.ini) until an empty value, handing each colour to sink.
// Returns whether at least one colour was accepted.
bool readColourTable(ColourSink sink, void *context);

// Splits one colour value "red,green,blue,name": the numbers are read as
// decimal numbers at the start of their piece, a missing comma makes the
// remaining numbers 0 and the name empty, and the name loses leading blanks.
struct ColourEntry {
    int red;
    int green;
    int blue;
    const char *name;  // points into the parsed value
};
ColourEntry parseColourValue(const char *value);

}  // namespace qor::settings
