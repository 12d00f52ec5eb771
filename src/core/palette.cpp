/*
 * Manages the numbered colours of a document. The colour objects live in the kind list, and
 * doc.colours is a growing table of pointers to them, indexed by colour number. setColour changes
 * an entry or creates the object and registers it; lookups read only the table. The table owns no
 * colours, so it can be dropped and rebuilt from the list at any time.
 */
#include "core/palette.h"

#include <strings.h>

#include <cstring>

#include "core/counted_text.h"
#include "core/memory.h"
#include "settings/configuration.h"

namespace qor::core {

namespace PC = PaletteColorField;

// clang-format off
const BuiltInColour kBuiltInPalette[18] = {
    {"Normal", 0, 0, 0},        {"Red", 255, 0, 0},          {"Green", 0, 255, 0},
    {"Yellow", 255, 255, 0},    {"Blue", 0, 0, 255},         {"Magenta", 255, 0, 255},
    {"Cyan", 0, 255, 255},      {"White", 255, 255, 255},    {"Black", 0, 0, 0},
    {"Complement", 0, 0, 0},    {"Pink", 255, 0, 128},       {"LightGreen", 128, 255, 128},
    {"Brown", 128, 64, 0},      {"LightBlue", 0, 128, 255},  {"LightMagenta", 255, 128, 255},
    {"LightCyan", 128, 255, 255}, {"Gray", 191, 191, 191},   {"DarkGray", 127, 127, 127},
};
// clang-format on

namespace {

// Grows the table so that n fits: capacity becomes the next multiple of 10
// above n, new entries empty.
void reserveColour(Template &doc, int n) {
    if (n < doc.colourCapacity) return;
    int capacity = (n / 10 + 1) * 10;
    auto **table = static_cast<ChartObject **>(
        allocateZeroed(static_cast<std::size_t>(capacity) * sizeof(ChartObject *)));
    // The old table is copied before it is freed, and it is absent on first use or after
    // emptyColourTable.
    if (doc.colours != nullptr)
        std::memcpy(table, doc.colours,
                    static_cast<std::size_t>(doc.colourCapacity) * sizeof(ChartObject *));
    memFree(doc.colours);
    doc.colours = table;
    doc.colourCapacity = capacity;
}

void registerColour(Template &doc, ChartObject *colour) {
    int n = colour->integer(PC::Number);
    // A colour with a number outside the range stays in the list but cannot be looked up.
    if (n < 0 || n > kMaxColourNumber) return;
    reserveColour(doc, n);
    doc.colours[n] = colour;
    // The count is the highest number plus one, not the number of colours, so entries below it may
    // be empty.
    if (n + 1 > doc.colourCount) doc.colourCount = n + 1;
}

bool addConfiguredColour(void *context, int red, int green, int blue, const char *name) {
    auto &doc = *static_cast<Template *>(context);
    // A component outside 0..255 rejects the colour before anything is stored.
    for (int c : {red, green, blue})
        if (c < 0 || c > 255) return false;
    setColour(doc, -1, red, green, blue, name);
    return true;
}

}  // namespace

const ChartObject *colourAt(const Template &doc, int n) {
    if (n < 0 || n >= doc.colourCount) return nullptr;
    return doc.colours[n];
}

bool colourExists(const Template &doc, int n) {
    return colourAt(doc, n) != nullptr;
}

int setColour(Template &doc, int n, int red, int green, int blue, const char *name) {
    // Number -1 appends: with colours 0 to 17 present the new one gets 18. Other values of n must
    // not be negative, since n is used as an index.
    if (n == -1) n = doc.colourCount;
    ChartObject *colour = n < doc.colourCount ? doc.colours[n] : nullptr;
    if (colour == nullptr) {
        // Room first, so that a failure leaves no unregistered colour behind.
        reserveColour(doc, n);
        // Copied before the object exists, so that if obNew throws, the text is all there is to
        // give back.
        char *text = txtCopy(name);
        try {
            colour = obNew(doc, kPaletteColor);
        } catch (...) {
            txtFree(text);
            throw;
        }
        colour->integer(PC::Number) = n;
        colour->text(PC::Name) = text;
        registerColour(doc, colour);
    } else if (name != nullptr) {
        txtAssign(colour->text(PC::Name), name);
    }
    colour->integer(PC::Red) = red;
    colour->integer(PC::Green) = green;
    colour->integer(PC::Blue) = blue;
    return n;
}

int findColourByRgb(const Template &doc, int red, int green, int blue) {
    // Colour 0 is left out, and the search ends at the first empty entry. In the built-in palette
    // 0, 0, 0 therefore gives 8, Black, and neither 0 nor 9, which have the same components.
    for (int n = 1; n < doc.colourCount && doc.colours[n] != nullptr; ++n) {
        const ChartObject *c = doc.colours[n];
        if (c->integer(PC::Red) == red && c->integer(PC::Green) == green &&
            c->integer(PC::Blue) == blue)
            return n;
    }
    return -1;
}

int findColourByName(const Template &doc, const char *name) {
    if (name == nullptr) return -1;
    // Starts at 0, unlike the search by components, and ignores case: "RED" finds colour 1 of the
    // built-in palette.
    for (int n = 0; n < doc.colourCount && doc.colours[n] != nullptr; ++n) {
        const char *own = doc.colours[n]->text(PC::Name);
        if (own != nullptr && ::strcasecmp(own, name) == 0) return n;
    }
    return -1;
}

void emptyColourTable(Template &doc) {
    // Frees the pointers only; the colour objects remain in the kind list.
    memFree(doc.colours);
    doc.colours = nullptr;
    doc.colourCount = 0;
    doc.colourCapacity = 0;
}

void loadPalette(Template &doc) {
    // The table goes first because its entries point at the objects freed next. The reset count
    // also makes the appended colours start again at 0.
    emptyColourTable(doc);
    obFreeKind(doc, kPaletteColor);
    // The built-in colours are loaded only when the settings report no colour table.
    if (settings::readColourTable(&addConfiguredColour, &doc)) return;
    for (const BuiltInColour &c : kBuiltInPalette)
        setColour(doc, -1, c.red, c.green, c.blue, c.name);
}

void rebuildColourTable(Template &doc) {
    // Of two colours with the same number the older one ends up in the table, since the list is
    // walked from the newest and later entries overwrite earlier ones.
    emptyColourTable(doc);
    for (ChartObject *c = doc.kinds[kPaletteColor].head; c != nullptr; c = c->next)
        registerColour(doc, c);
}

}  // namespace qor::core
