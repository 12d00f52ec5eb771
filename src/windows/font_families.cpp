/*
 * Turns a requested face name into the name of a font family through fontconfig. The resolver
 * first searches its earlier answers, then asks for an installed family of that name, and takes
 * the generic match when that gives an empty text. Fallback answers are remembered too, so a font
 * installed later goes unnoticed for a face already asked.
 */
#include "windows/font_families.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstring>
#include <memory>

namespace qor::windows {

namespace {

constexpr const char *kGenericFamily = "sans-serif";

// With these deleters the unique_ptrs release the fontconfig objects on every return path.
struct PatternFree {
    void operator()(FcPattern *p) const { FcPatternDestroy(p); }
};
struct ObjectSetFree {
    void operator()(FcObjectSet *s) const { FcObjectSetDestroy(s); }
};
struct FontSetFree {
    void operator()(FcFontSet *s) const { FcFontSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

const FcChar8 *bytes(const std::string &text) {
    return reinterpret_cast<const FcChar8 *>(text.c_str());
}

// Family names compare as fontconfig compares them: without regard to case
// or blanks.
bool sameFamily(const char *a, std::string_view b) {
    // Gives the next non-blank character in lower case, or a zero character at the end, so "DejaVu
    // Sans" and "dejavusans" yield the same sequence. The cast to unsigned char matters because
    // tolower does not accept negative values, which bytes above 127 can be as plain char.
    auto next = [](const char *&p, const char *end) {
        while (p != end && *p == ' ') ++p;
        return p == end ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(*p++)));
    };
    const char *p = a, *pEnd = a + std::strlen(a);
    const char *q = b.data(), *qEnd = b.data() + b.size();
    for (;;) {
        const char x = next(p, pEnd), y = next(q, qEnd);
        if (x != y) return false;
        if (x == '\0') return true;
    }
}

// The family the system gives for generic sans-serif text.
std::string genericFamily() {
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8 *>(kGenericFamily)));
    if (!pattern) return kGenericFamily;
    // FcFontMatch expects both substitutions on the pattern beforehand: first the configuration's
    // rules, then defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8 *family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return kGenericFamily;
    // The matched pattern owns this text, so it is copied into the returned string before the
    // pattern is destroyed.
    return reinterpret_cast<const char *>(family);
}

}  // namespace

std::string installedFamily(std::string_view face) {
    if (face.empty()) return {};
    const std::string name(face);
    Pattern pattern(FcPatternCreate());
    if (!pattern || !FcPatternAddString(pattern.get(), FC_FAMILY, bytes(name))) return {};
    std::unique_ptr<FcObjectSet, ObjectSetFree> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    std::unique_ptr<FcFontSet, FontSetFree> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return {};
    // A font lists its family under several names (languages, styles); the
    // one that compares equal to the face is its installed spelling.
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8 *family = nullptr;
        for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) == FcResultMatch;
             ++k)
            if (sameFamily(reinterpret_cast<const char *>(family), name))
                return reinterpret_cast<const char *>(family);
    }
    return {};
}

const std::string &FontFamilies::resolve(std::string_view face) {
    for (const auto &[asked, family] : known_)
        if (asked == face) return family;
    std::string family = installedFamily(face);
    if (family.empty()) family = genericFamily();
    known_.emplace_back(std::string(face), std::move(family));
    return known_.back().second;
}

}  // namespace qor::windows
