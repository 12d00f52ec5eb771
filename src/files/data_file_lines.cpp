#include "files/data_file_lines.h"

#include "core/data_sets.h"
#include "files/number_text.h"

namespace qor::files {

namespace {

constexpr char kQuote = '"';
constexpr char kLabelJoin = '|';

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Characters a number may be written with, a thousands "," included.
bool isNumberCharacter(char c) {
    return isDigit(c) || c == '.' || c == ',' || c == '+' || c == '-' || c == 'e' || c == 'E' ||
           c == '$';
}

char at(std::string_view s, std::size_t i) {
    return i < s.size() ? s[i] : '\0';
}

// Whether a number starts at i: a digit; a sign, point or "$" before a digit
// or before a point and a digit; an exponent letter before a digit or a sign
// and a digit; or, with a given separator, the separator (an empty field).
bool numberStart(std::string_view s, std::size_t i, char separator) {
    char c = at(s, i);
    if (i >= s.size()) return false;
    if (isDigit(c)) return true;
    if (c == '-' || c == '.' || c == '+' || c == '$')
        return isDigit(at(s, i + 1)) || (at(s, i + 1) == '.' && isDigit(at(s, i + 2)));
    if (c == 'E' || c == 'e')
        return isDigit(at(s, i + 1)) ||
               ((at(s, i + 1) == '-' || at(s, i + 1) == '+') && isDigit(at(s, i + 2)));
    return separator != '\0' && c == separator;
}

// The length of the separator at i, 0 when there is none: the given
// character, or a run of blanks and tabs holding a tab or two blanks.
std::size_t separatorAt(std::string_view s, std::size_t i, char separator) {
    if (i >= s.size()) return 0;
    if (separator != '\0') return s[i] == separator ? 1 : 0;
    std::size_t end = i;
    bool tab = false;
    while (end < s.size() && isBlank(s[end])) tab |= s[end++] == '\t';
    std::size_t run = end - i;
    return tab || run >= 2 ? run : 0;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

void appendCut(Text &out, std::string_view piece) {
    std::size_t room = kMaxExtractedText > out.size() ? kMaxExtractedText - out.size() : 0;
    out.append(piece.substr(0, room));
}

// Scans one field from i: its text without quotes ("" giving a quote), trimmed.
// Returns false for a quote left open. i ends at the separator or the end.
bool scanField(std::string_view s, std::size_t &i, char separator, Text &field) {
    field.clear();
    Text raw;
    bool quoted = false;
    while (i < s.size()) {
        char c = s[i];
        if (quoted) {
            if (c == kQuote) {
                if (at(s, i + 1) == kQuote) {
                    raw.push_back(kQuote);
                    i += 2;
                    continue;
                }
                quoted = false;
            } else {
                raw.push_back(c);
            }
            ++i;
            continue;
        }
        if (separatorAt(s, i, separator) > 0) break;
        if (c == kQuote)
            quoted = true;
        else
            raw.push_back(c);
        ++i;
    }
    if (quoted) return false;
    appendCut(field, trim(std::string_view(raw.data(), raw.size())));
    return true;
}

// Whether a line leaves a quote open, and whether it holds a separator
// outside quotes.
struct LineShape {
    bool unterminated = false;
    bool hasSeparator = false;
};

LineShape shapeOf(std::string_view s, char separator) {
    LineShape shape;
    bool quoted = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == kQuote) {
            if (quoted && at(s, i + 1) == kQuote) {
                ++i;
                continue;
            }
            quoted = !quoted;
        } else if (!quoted && !shape.hasSeparator && separatorAt(s, i, separator) > 0) {
            // One separator is enough: a long blank run is not looked at again
            // from each of its blanks.
            shape.hasSeparator = true;
        }
    }
    shape.unterminated = quoted;
    return shape;
}

}  // namespace

ClassifiedLine classifyDataLine(std::string_view line, char separator) {
    ClassifiedLine out;
    std::string_view s = trim(line);
    if (s.empty()) return out;
    LineShape shape = shapeOf(s, separator);
    if (shape.unterminated) {
        out.kind = LineClass::Unterminated;
        return out;
    }
    if (numberStart(s, 0, separator)) {
        out.kind = LineClass::DataRow;
        out.numbers = s;
        return out;
    }
    if (!shape.hasSeparator) {
        // A line without separators is one field: its quotes are dropped.
        out.kind = LineClass::Text;
        std::size_t i = 0;
        scanField(s, i, separator, out.text);
        return out;
    }
    std::size_t i = 0;
    Text first;
    scanField(s, i, separator, first);
    std::size_t afterFirst = i + separatorAt(s, i, separator);
    std::size_t next = afterFirst;
    while (next < s.size() && s[next] == ' ' && separator != ' ') ++next;
    if (numberStart(s, next, separator)) {
        out.kind = LineClass::DataRow;
        out.rowLabel = first;
        out.numbers = s.substr(afterFirst);
        return out;
    }
    out.kind = LineClass::ColumnLabels;
    Text field = first;
    for (;;) {
        if (out.fieldCount > 0) appendCut(out.text, std::string_view(&kLabelJoin, 1));
        appendCut(out.text, field);
        ++out.fieldCount;
        if (i >= s.size()) break;
        i += separatorAt(s, i, separator);
        scanField(s, i, separator, field);
    }
    return out;
}

Text markMissingFields(std::string_view row, char separator) {
    char sep = separator;
    if (sep == '\0') {
        std::size_t i = 0;
        while (i < row.size() && row[i] == ' ') ++i;
        while (i < row.size() && isNumberCharacter(row[i])) ++i;
        while (i < row.size() && row[i] == ' ') ++i;
        if (i >= row.size() || numberStart(row, i, '\0')) return Text(row);
        sep = row[i];
    }
    Text out;
    out.reserve(row.size() + row.size() / 2);
    bool afterNumber = false;
    for (char c : row) {
        if (c == sep) {
            if (!afterNumber) out.push_back(kMissingMark);
            afterNumber = false;
        } else {
            afterNumber = true;
        }
        out.push_back(c);
    }
    return out;
}

Text cleanNumberText(std::string_view row, char separator) {
    Text kept(row);
    bool quoted = false;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        char &c = kept[i];
        if (c == kQuote) {
            quoted = !quoted;
            c = ' ';
            continue;
        }
        if (quoted) {
            c = ' ';
            continue;
        }
        if (separator != '\0' && separator != ' ' && c == separator) {
            c = ' ';
            continue;
        }
        // Decide on the original neighbours: earlier characters may be blanked.
        char next = at(row, i + 1);
        char previous = i > 0 ? row[i - 1] : '\0';
        bool keep = isDigit(c) || c == kMissingMark;
        if ((c == '-' || c == '+' || c == '.') && numberStart(row, i, '\0')) keep = true;
        if ((c == 'E' || c == 'e') && (isDigit(next) || next == '-' || next == '+')) keep = true;
        if (c == ',' && isDigit(previous) && isDigit(next)) keep = true;
        if (!keep) c = ' ';
    }
    Text out;
    out.reserve(kept.size());
    for (char c : kept) {
        if (c == ',') continue;
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out.push_back(c);
    }
    while (!out.empty() && !isDigit(out.back()) && out.back() != kMissingMark) out.pop_back();
    return out;
}

void readTokens(std::string_view cleaned, std::vector<float, core::DocumentAllocator<float>> &out) {
    out.clear();
    std::size_t i = 0;
    while (i < cleaned.size()) {
        while (i < cleaned.size() && cleaned[i] == ' ') ++i;
        if (i >= cleaned.size()) break;
        std::size_t end = cleaned.find(' ', i);
        if (end == std::string_view::npos) end = cleaned.size();
        std::string_view token = cleaned.substr(i, end - i);
        out.push_back(token == std::string_view(&kMissingMark, 1) ? core::kMissingValue
                                                                  : parseReal(token));
        i = end;
    }
}

}  // namespace qor::files
