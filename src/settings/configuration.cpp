/*
 * Reads the initialisation file through the platform's profile calls, for the environment and for
 * a palette handed to a caller's sink. Both readers load the file anew, so no file state is kept
 * between calls. As importSettings writes the environment, an LIBQOR_INI entry in "Settings"
 * decides which file a later readColourTable opens.
 */
#include "settings/configuration.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ini_file.h"

namespace qor::settings {

namespace {

constexpr std::size_t kProfileBuffer = 128;

platform::IniFile openConfiguration(const char *name) {
    return platform::IniFile::load(platform::resolveConfigurationFile(name));
}

// Decimal number at the start of text, as atoi reads it but clamped to int.
int leadingNumber(const char *text) {
    errno = 0;
    long value = std::strtol(text, nullptr, 10);
    // long can be wider than int, so the value is clamped before the cast; text without leading
    // digits gives 0.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

void importSettings() {
    platform::IniFile file = openConfiguration(kConfigurationFile);
    char keys[kProfileBuffer];
    platform::profileString(file, "Settings", nullptr, "", keys, sizeof keys);
    // The keys lie one after another, each ended by a NUL, and an empty key ends the list.
    for (const char *key = keys; *key != '\0'; key += std::strlen(key) + 1) {
        char value[kProfileBuffer];
        platform::profileString(file, "Settings", key, "", value, sizeof value);
        // A key with '=' cannot name a variable; setenv refuses it.
        ::setenv(key, value, 1);
    }
}

ColourEntry parseColourValue(const char *value) {
    ColourEntry entry{0, 0, 0, ""};
    entry.red = leadingNumber(value);
    const char *comma = std::strchr(value, ',');
    if (comma == nullptr) return entry;
    entry.green = leadingNumber(comma + 1);
    comma = std::strchr(comma + 1, ',');
    if (comma == nullptr) return entry;
    entry.blue = leadingNumber(comma + 1);
    comma = std::strchr(comma + 1, ',');
    if (comma == nullptr) return entry;
    const char *name = comma + 1;
    while (*name == ' ' || *name == '\t') ++name;
    entry.name = name;
    return entry;
}

bool readColourTable(ColourSink sink, void *context) {
    const char *named = std::getenv("LIBQOR_INI");
    platform::IniFile file =
        openConfiguration(named != nullptr && named[0] != '\0' ? named : kConfigurationFile);
    bool added = false;
    for (int k = 0; k < INT_MAX; ++k) {
        char key[24];
        std::snprintf(key, sizeof key, "Color%d", k);
        char value[kProfileBuffer];
        // A gap ends the table: with Color0 and Color2 but no Color1, one colour is read.
        if (platform::profileString(file, "Colors", key, "", value, sizeof value) == 0) break;
        ColourEntry colour = parseColourValue(value);
        // The name points into this pass's buffer, so a sink that keeps it must copy it.
        if (!sink(context, colour.red, colour.green, colour.blue, colour.name)) break;
        added = true;
    }
    return added;
}

}  // namespace qor::settings
