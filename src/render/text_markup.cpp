/*
 * Cuts a chart text into tokens, one per call, by moving a position the caller keeps. At an
 * opening bracket the keyword is looked up in a fixed table, and a value after "=" goes to the
 * reader for fonts, sizes or shifts. If any part is ill-formed, the bracket starts a run of plain
 * text instead, so no character is lost. Text tokens are views into the caller's text, which must
 * outlive them.
 */
#include "render/text_markup.h"

#include <climits>
#include <cstdio>

namespace qor::render {

namespace {

// The spellings an element allows: without a value, with one, or either. A keyword in a spelling
// its form rules out is plain text.
enum class Form { Plain, Number, Both };

struct Element {
    std::string_view keyword;
    Form form;
    Markup plain;   // the token of "[KEYWORD]"
    Markup number;  // the token of "[KEYWORD=n]"
};

// Keywords are compared over the length written in the text, in this order,
// so a shortened keyword selects the first element it begins.
constexpr Element kElements[] = {
    {"BSUB", Form::Plain, Markup::BeginSubscript, Markup::BeginSubscript},
    {"ESUB", Form::Plain, Markup::EndSubscript, Markup::EndSubscript},
    {"BSUP", Form::Plain, Markup::BeginSuperscript, Markup::BeginSuperscript},
    {"ESUP", Form::Plain, Markup::EndSuperscript, Markup::EndSuperscript},
    {"BUND", Form::Plain, Markup::BeginUnderline, Markup::BeginUnderline},
    {"EUND", Form::Plain, Markup::EndUnderline, Markup::EndUnderline},
    {"FONT", Form::Both, Markup::OwnFont, Markup::Font},
    {"SIZE", Form::Both, Markup::OwnSize, Markup::Size},
    {"RAISE", Form::Number, Markup::Raise, Markup::Raise},
    {"LOWER", Form::Number, Markup::Lower, Markup::Lower},
    {"MARK", Form::Plain, Markup::Mark, Markup::Mark},
    {"BACK", Form::Plain, Markup::Back, Markup::Back},
    {"SPLIT", Form::Plain, Markup::Split, Markup::Split},
};

constexpr std::size_t kMinKeyword = 2;
constexpr std::size_t kMaxKeyword = 5;
constexpr int kMaxFont = 17;
constexpr int kOneDigitFont = 9;
constexpr int kMaxSize = 1000;
constexpr int kMinShift = 1;
constexpr int kMaxShift = 999;
// The closing bracket of a raise or lower element lies within this many
// characters after the "=".
constexpr std::size_t kShiftBracketReach = 4;

// The number at the start of s as the C library's decimal conversion reads
// it (blanks, sign, digits; 0 when there is none), saturated instead of
// overflowing.
int leadingNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long value = 0;
    // Digits are no longer added once value passes INT_MAX, so it cannot overflow however many
    // follow: 9999999999 is clamped to INT_MAX below.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        if (value <= INT_MAX) value = value * 10 + (s[i] - '0');
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Expects n of 0 or more: 0 gives 1 and 1000 gives 4.
std::size_t digitCount(int n) {
    std::size_t digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

// leadingNumber returns 0 both for a written zero and for no number at all; this tells them apart,
// so [SIZE=0] passes and [SIZE=x] is refused.
bool startsWithZeroBracket(std::string_view s) {
    return s.size() >= 2 && s[0] == '0' && s[1] == ']';
}

bool bracketAt(std::string_view s, std::size_t i) {
    return i < s.size() && s[i] == ']';
}

// Writes the messages of ill-formed elements, unless the text is only being
// measured (it is reported when it is drawn).
struct Reporter {
    bool on;
    void complain(const char *message) const {
        if (on) std::fputs(message, stderr);
    }
    void complainNumber(const char *format, int n) const {
        if (on) std::fprintf(stderr, format, n);
    }
    void complainText(const char *format, std::string_view whole) const {
        // A view need not end in a null character, so its length is passed as the precision of
        // "%.*s".
        if (on) std::fprintf(stderr, format, static_cast<int>(whole.size()), whole.data());
    }
};

// The value of "n]" in s (the text after "="), or -1 after reporting why it
// is ill-formed; length receives the characters up to and including "]".
int fontNumber(std::string_view s, std::string_view whole, std::size_t &length, const Reporter &r) {
    const int n = leadingNumber(s);
    if (n == 0 && !startsWithZeroBracket(s)) {
        r.complain("fontNo Invalid\n");
        return -1;
    }
    if (n < 0 || n > kMaxFont) {
        r.complainNumber("fontNo:%d fontNo error\n", n);
        return -1;
    }
    const std::size_t digits = n <= kOneDigitFont ? 1 : 2;
    // The bracket must come right after the plain digits, which refuses other spellings
    // leadingNumber accepts: "05]" gives 5, but its second character is no bracket.
    if (!bracketAt(s, digits)) {
        r.complainText("No Font end bracket str:%.*s\n", whole);
        return -1;
    }
    length = digits + 1;
    return n;
}

int sizeNumber(std::string_view s, std::string_view whole, std::size_t &length, const Reporter &r) {
    const int n = leadingNumber(s);
    if (n == 0 && !startsWithZeroBracket(s)) {
        r.complain("Invalid size\n");
        return -1;
    }
    if (n < 0 || n > kMaxSize) {
        r.complainNumber("size:%d size error\n", n);
        return -1;
    }
    const std::size_t digits = digitCount(n);
    if (!bracketAt(s, digits)) {
        r.complainText("No Size end bracket str:%.*s\n", whole);
        return -1;
    }
    length = digits + 1;
    return n;
}

// A written zero is refused here too. The bracket is searched for, not computed from the number,
// so a sign or blank may stand before the digits: "+50]" gives 50 with length 4, while "0050]" has
// its bracket one place too far.
int shiftNumber(std::string_view s, std::string_view whole, std::size_t &length,
                const Reporter &r) {
    const int n = leadingNumber(s);
    if (n == 0) {
        r.complain("Raise/Lower Number Invalid\n");
        return -1;
    }
    if (n < kMinShift || n > kMaxShift) {
        r.complainNumber("Raise/Lower Number:%d error\n", n);
        return -1;
    }
    for (std::size_t i = 0; i < kShiftBracketReach; ++i)
        if (bracketAt(s, i)) {
            length = i + 1;
            return n;
        }
    r.complainText("No Raise/Lower end bracket str:%.*s\n", whole);
    return -1;
}

// The element at position (which holds "["), or false when it is none.
bool element(std::string_view text, std::size_t position, MarkupToken &token, std::size_t &end,
             const Reporter &r) {
    std::size_t k = position + 1;
    // Stops after six characters, one more than the longest keyword; a name that long is then
    // refused by the length test.
    while (k < text.size() && k - position - 1 <= kMaxKeyword && text[k] != '=' && text[k] != ']')
        ++k;
    if (k >= text.size() || (text[k] != '=' && text[k] != ']')) return false;
    const std::string_view keyword = text.substr(position + 1, k - position - 1);
    if (keyword.size() < kMinKeyword || keyword.size() > kMaxKeyword) return false;

    const Element *match = nullptr;
    // The first match decides: [BS] and [BSU] both select BSUB, so BSUP needs all four letters. A
    // name longer than the keyword does not match, as in [MARKS].
    for (const Element &e : kElements)
        if (e.keyword.size() >= keyword.size() && e.keyword.substr(0, keyword.size()) == keyword) {
            match = &e;
            break;
        }
    if (match == nullptr) return false;

    if (text[k] == ']') {
        if (match->form == Form::Number) return false;
        token = {match->plain, {}, 0};
        end = k + 1;
        return true;
    }
    if (match->form == Form::Plain) return false;
    const std::string_view rest = text.substr(k + 1);
    std::size_t length = 0;
    int value;
    switch (match->number) {
        case Markup::Font:
            value = fontNumber(rest, text, length, r);
            break;
        case Markup::Size:
            value = sizeNumber(rest, text, length, r);
            break;
        default:
            value = shiftNumber(rest, text, length, r);
            break;
    }
    if (value < 0) return false;
    token = {match->number, {}, value};
    // For [FONT=12] at position 0, k is 5 and length 3, so end is 9, just past the bracket.
    end = k + 1 + length;
    return true;
}

}  // namespace

// Each call before End moves position by at least one character, so a loop that runs until End
// finishes.
MarkupToken nextMarkupToken(std::string_view text, std::size_t &position, bool report) {
    if (position >= text.size()) return {Markup::End, {}, 0};
    if (text[position] == '[') {
        MarkupToken token;
        std::size_t end;
        if (element(text, position, token, end, Reporter{report})) {
            position = end;
            return token;
        }
    }
    // Searching from the next character keeps a refused bracket inside its own run: "a[XX]b[MARK]"
    // gives "a", "[XX]b" and Mark, so two Text tokens can follow each other.
    std::size_t end = text.find('[', position + 1);
    if (end == std::string_view::npos) end = text.size();
    const MarkupToken run{Markup::Text, text.substr(position, end - position), 0};
    position = end;
    return run;
}

// Goes through the tokens because a shortened [SP] splits as well. start keeps the place of the
// bracket, which position has already passed when the token is known.
std::string_view firstMarkupLine(std::string_view text) {
    std::size_t position = 0;
    for (;;) {
        const std::size_t start = position;
        const MarkupToken token = nextMarkupToken(text, position, false);
        if (token.kind == Markup::End) return text;
        if (token.kind == Markup::Split) return text.substr(0, start);
    }
}

}  // namespace qor::render
