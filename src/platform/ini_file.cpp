/*
 * Parses section/key text into ordered lists of sections and entries and answers lookups by linear
 * search, ignoring case. Duplicates are dropped while parsing, so find and value can stop at the
 * first match. resolveConfigurationFile picks the path that a caller may hand to load, and
 * profileString copies results from a parsed file into a caller's fixed buffer.
 */
#include "platform/ini_file.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace qor::platform {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Returns a view into the same characters, so the text behind s must outlive the result. The '\r'
// case takes care of lines ending in CR LF.
std::string_view trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view unquote(std::string_view s) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

bool readable(const std::string &path) {
    return ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

IniFile IniFile::load(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return IniFile{};
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

IniFile IniFile::parse(std::string_view text) {
    IniFile file;
    // Points into sections_, which may reallocate on push_back; it stays valid because it is set
    // again right after each push.
    Section *current = nullptr;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        // A last line without a newline consumes the whole remaining text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            auto close = line.find(']');
            if (close == std::string_view::npos) {
                current = nullptr;
                continue;
            }
            // In "[Fonts]" the bracket is at index 6, so the name takes 5 characters from index 1.
            // Text after the bracket is ignored.
            std::string_view name = trim(line.substr(1, close - 1));
            auto existing = std::find_if(file.sections_.begin(), file.sections_.end(),
                                         [&](const Section &s) { return sameName(s.name, name); });
            // A repeated section header adds nothing: its keys are unreachable.
            if (existing != file.sections_.end()) {
                current = nullptr;
                continue;
            }
            file.sections_.push_back(Section{std::string(name), {}});
            current = &file.sections_.back();
            continue;
        }
        // The first '=' splits the line, so "a=b=c" gives key a and value "b=c".
        auto equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos) continue;
        std::string_view key = trim(line.substr(0, equals));
        if (key.empty()) continue;
        bool seen = std::any_of(current->entries.begin(), current->entries.end(),
                                [&](const Entry &e) { return sameName(e.key, key); });
        // Blanks are trimmed before the quotes come off, so blanks inside the quotes survive.
        if (!seen)
            current->entries.push_back(
                Entry{std::string(key), std::string(unquote(trim(line.substr(equals + 1))))});
    }
    return file;
}

const IniFile::Section *IniFile::find(std::string_view section) const {
    for (const Section &s : sections_)
        if (sameName(s.name, section)) return &s;
    return nullptr;
}

// A key with an empty value gives an empty string, distinct from the nullopt of a missing key or
// section.
std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    if (const Section *s = find(section))
        for (const Entry &e : s->entries)
            if (sameName(e.key, key)) return e.value;
    return std::nullopt;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> result;
    if (const Section *s = find(section))
        for (const Entry &e : s->entries) result.push_back(e.key);
    return result;
}

std::string resolveConfigurationFile(const std::string &name) {
    if (name.find('/') != std::string::npos) return name;
    if (readable(name)) return name;
    if (const char *kvt = std::getenv("KVT"); kvt != nullptr && kvt[0] != '\0') {
        std::string path = std::string(kvt) + "/" + name;
        if (readable(path)) return path;
    }
    // HOME is consulted only when XDG_CONFIG_HOME is unset or empty; with neither, this step is
    // skipped.
    std::string configHome;
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] != '\0')
        configHome = xdg;
    else if (const char *home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        configHome = std::string(home) + "/.config";
    if (!configHome.empty()) {
        std::string path = configHome + "/qor/" + name;
        if (readable(path)) return path;
    }
    return name;
}

std::size_t profileString(const IniFile &file, std::string_view section, const char *key,
                          std::string_view fallback, char *buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    if (key != nullptr) {
        auto found = file.value(section, key);
        std::string_view text = found ? std::string_view(*found) : fallback;
        // One byte is kept for the zero: "Font" into a buffer of 4 becomes "Fon" and returns 3.
        std::size_t n = std::min(text.size(), size - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
        return n;
    }
    std::size_t used = 0;
    // Names A and BC need exactly 6 bytes, A0BC00 with 0 for a zero byte, and return 5. With 5
    // bytes BC fails the test (2 + 2 + 2 > 5) and 2 is returned. The list stops at the first name
    // that does not fit, even if a later one would.
    for (const std::string &name : file.keys(section)) {
        // Each name needs its own zero and room must remain for the final one.
        if (used + name.size() + 2 > size) break;
        std::memcpy(buffer + used, name.data(), name.size());
        used += name.size();
        buffer[used++] = '\0';
    }
    buffer[used] = '\0';
    // With no names this gives the list its second zero, where the buffer has room for it.
    if (size > used + 1) buffer[used + 1] = '\0';
    return used;
}

}  // namespace qor::platform
