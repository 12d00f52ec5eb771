/*
 * Turns the text of a device entry, with fields separated by ':', into a CapabilitySet.
 * applyFields stores numbers directly, while strings go through layoutValue, which finds their
 * bounds, and decodeString, which puts the decoded bytes and the postfix program into the shared
 * pool. PoolWriter guards the end of that pool for both decodeEscapes and ExpressionTranslator.
 * deriveSettings has to come last, because it fills lists and fallbacks from the values the fields
 * left. A bad expression is recorded as a device error and loading carries on.
 */
#include "device/capability_loader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "device/device_environment.h"
#include "device/device_errors.h"
#include "device/expression_program.h"

namespace qor::device {

namespace {

constexpr std::uint8_t kEscapeByte = 27;
constexpr std::uint8_t kCaretOffset = 64;
constexpr int kOctalDigitWeight = 8;
constexpr int kPrecedenceBarrier = 0;  // '(' stops every pop but its own

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A higher level binds tighter. '&' and '|' share one and group from the left: 1|6&2 is (1|6)&2 =
// 2, where C would give 3. Function words bind tightest, so "attr 3 + 1" adds 1 to the attribute.
int precedence(std::uint8_t op) {
    switch (op) {
        case '+':
        case '-':
            return 3;
        case '*':
        case '/':
        case '%':
            return 4;
        case '&':
        case '|':
            return 2;
        case Token::Attr:
        case Token::Delay:
        case Token::TextAttr:
        case Token::Config:
            return 5;
        default:
            return kPrecedenceBarrier;
    }
}

bool isOperator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || c == '&' || c == '|';
}

// Writes bytes into the pool from a starting position; remembers overflow.
class PoolWriter {
  public:
    PoolWriter(CapabilitySet &set, std::size_t start) : set_(set), position_(start) {}

    void put(std::uint8_t byte) {
        // Once a byte does not fit, the position stays at kPoolSize and the flag stays set, so
        // callers can write on and check once at the end.
        if (position_ >= kPoolSize) {
            overflow_ = true;
            return;
        }
        set_.pool[position_++] = byte;
    }
    std::size_t position() const { return position_; }
    bool overflow() const { return overflow_; }
    std::uint8_t *at(std::size_t i) { return set_.pool + i; }

  private:
    CapabilitySet &set_;
    std::size_t position_;
    bool overflow_ = false;
};

// Where a string value lies in the entry text.
struct ValueLayout {
    std::size_t begin;            // first character of the value text
    std::size_t end;              // one past it (the closing quote or the field end)
    bool quoted;                  // escapes follow the format rules (\% gives %%)
    std::size_t fieldEnd;         // the ':' that ends the field, or the text length
    std::string_view expression;  // the expression list; empty when none
};

// Index of the next ':' from i that no escape protects, or the text length.
std::size_t fieldEndFrom(std::string_view entry, std::size_t i) {
    while (i < entry.size() && entry[i] != ':') {
        // An escape takes the next character with it, so "\:" does not end the field. A lone
        // escape at the end moves i one past the text, which the min() below brings back.
        if (entry[i] == '\\' || entry[i] == '^') ++i;
        ++i;
    }
    return std::min(i, entry.size());
}

ValueLayout layoutValue(std::string_view entry, std::size_t begin) {
    ValueLayout layout{begin, 0, false, 0, {}};
    if (begin < entry.size() && entry[begin] == '"') {
        // For the text "%d",a+1: with its first quote at 0, the closing quote is at 3, the value
        // covers 1 and 2, the expression 5 to 7, and the field ends at 8. A ':' between the quotes
        // belongs to the value.
        std::size_t close = begin + 1;
        while (close < entry.size() && entry[close] != '"') {
            if (entry[close] == '\\' || entry[close] == '^') ++close;
            ++close;
        }
        layout.quoted = true;
        layout.begin = begin + 1;
        if (close < entry.size()) {
            layout.end = close;
            if (close + 1 < entry.size() && entry[close + 1] == ',') {
                std::size_t start = close + 2;
                std::size_t stop = start;
                while (stop < entry.size() && entry[stop] != ':') ++stop;
                layout.expression = entry.substr(start, stop - start);
                layout.fieldEnd = stop;
            } else {
                layout.fieldEnd = fieldEndFrom(entry, close + 1);
            }
            return layout;
        }
        // Without a closing quote the value runs to the end of the field.
        layout.end = layout.fieldEnd = fieldEndFrom(entry, layout.begin);
        return layout;
    }
    layout.end = layout.fieldEnd = fieldEndFrom(entry, begin);
    return layout;
}

// Decodes the escapes of text into the pool; at most kMaxValueLength bytes
// are kept. Returns the count written.
std::size_t decodeEscapes(std::string_view text, bool quoted, PoolWriter &out) {
    // The count goes into a single length byte, so kMaxValueLength must not exceed 255. Text
    // beyond it is still scanned but no longer written.
    std::size_t count = 0;
    auto emit = [&](std::uint8_t byte) {
        if (count == kMaxValueLength) return;
        out.put(byte);
        ++count;
    };
    for (std::size_t p = 0; p < text.size();) {
        char c = text[p];
        if (c == '\\' && p + 1 < text.size()) {
            char d = text[p + 1];
            // Takes exactly three digits: \033 is 0 * 64 + 3 * 8 + 3 = 27, while \12 falls to the
            // default case and gives the characters 1 and 2. The low eight bits are kept, so \777
            // (511) gives 255.
            if (p + 3 < text.size() && isDigit(d) && isDigit(text[p + 2]) && isDigit(text[p + 3])) {
                int value = (d - '0') * kOctalDigitWeight * kOctalDigitWeight +
                            (text[p + 2] - '0') * kOctalDigitWeight + (text[p + 3] - '0');
                emit(static_cast<std::uint8_t>(value));
                p += 4;
                continue;
            }
            switch (d) {
                case 'n':
                    emit('\n');
                    break;
                case 'r':
                    emit('\r');
                    break;
                case 't':
                    emit('\t');
                    break;
                case 'f':
                    emit('\f');
                    break;
                case 'b':
                    emit('\b');
                    break;
                case 'E':
                    emit(kEscapeByte);
                    break;
                case '%':
                    emit('%');
                    // formatCapability reduces the pair to one '%', where a single one would start
                    // a conversion.
                    if (quoted) emit('%');
                    break;
                default:
                    emit(static_cast<std::uint8_t>(d));
                    break;
            }
            p += 2;
            continue;
        }
        if (c == '^' && p + 1 < text.size()) {
            emit(static_cast<std::uint8_t>(static_cast<std::uint8_t>(text[p + 1]) - kCaretOffset));
            p += 2;
            continue;
        }
        if (c == '\\' || c == '^') break;  // an escape without its character
        emit(static_cast<std::uint8_t>(c));
        ++p;
    }
    return count;
}

// Translates an expression list into its postfix program (shunting yard).
class ExpressionTranslator {
  public:
    explicit ExpressionTranslator(PoolWriter &out) : out_(out) {}

    // Operands go straight to the pool; operators wait on the stack until an operator that binds
    // no tighter, a ')', a ',' or the end releases them, so a+2*b becomes a 2 b * +. Errors do not
    // stop the translation, and Token::End is put in either case.
    void translate(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == ' ' || c == '\t') {
                ++i;
            } else if (isDigit(c)) {
                std::int64_t value = 0;
                while (i < text.size() && isDigit(text[i])) {
                    value = std::min<std::int64_t>(value * 10 + (text[i] - '0'),
                                                   std::numeric_limits<std::int32_t>::max());
                    ++i;
                }
                literal(static_cast<std::int32_t>(value));
            } else if (std::size_t n = word(text.substr(i)); n != 0) {
                // Words are tried before variables, since attr, config and delay begin with the
                // letters of a, c and d.
                i += n;
            } else if (Token::isIntegerVariable(static_cast<std::uint8_t>(c)) ||
                       Token::isStringVariable(static_cast<std::uint8_t>(c))) {
                // A misspelt word such as "atr" is an error at its first letter, not the variable
                // a; the remaining letters are then read one by one.
                if (startsWord(text.substr(i))) {
                    recordDeviceError(DeviceError::Expression);
                } else {
                    out_.put(static_cast<std::uint8_t>(c));
                }
                ++i;
            } else if (c == '(') {
                push('(');
                ++i;
            } else if (c == ')') {
                while (top_ > 0 && stack_[top_ - 1] != '(') out_.put(stack_[--top_]);
                if (top_ > 0)
                    --top_;
                else
                    recordDeviceError(DeviceError::Expression);
                ++i;
            } else if (c == ',') {
                while (top_ > 0 && stack_[top_ - 1] != '(') out_.put(stack_[--top_]);
                // Waiting operators are emitted first, so the expression is complete when the
                // evaluator stores its result.
                out_.put(Token::Separator);
                ++i;
            } else if (isOperator(c)) {
                operatorToken(static_cast<std::uint8_t>(c));
                ++i;
            } else {
                recordDeviceError(DeviceError::Expression);
                ++i;
            }
        }
        while (top_ > 0) {
            std::uint8_t op = stack_[--top_];
            if (op == '(')
                recordDeviceError(DeviceError::Expression);
            else
                out_.put(op);
        }
        out_.put(Token::End);
    }

  private:
    struct Word {
        std::string_view text;
        std::uint8_t token;
    };
    static constexpr Word kWords[] = {
        {"attr", Token::Attr},
        {"delay", Token::Delay},
        {"tattr", Token::TextAttr},
        {"config", Token::Config},
    };

    static bool startsWord(std::string_view rest) {
        return rest.starts_with("at") || rest.starts_with("de") || rest.starts_with("co");
    }

    // Length of the function word at the start of rest (its letter pushed).
    std::size_t word(std::string_view rest) {
        for (const Word &w : kWords) {
            if (rest.starts_with(w.text)) {
                operatorToken(w.token);
                return w.text.size();
            }
        }
        return 0;
    }

    void push(std::uint8_t op) {
        if (top_ == kOperatorStackSize) {
            recordDeviceError(DeviceError::Expression);
            return;
        }
        stack_[top_++] = op;
    }

    void operatorToken(std::uint8_t op) {
        // The >= below releases operators of equal level first, so 8-3-2 becomes 8 3 - 2 - and
        // gives 3, not 7.
        int p = precedence(op);
        while (top_ > 0 && precedence(stack_[top_ - 1]) >= p) out_.put(stack_[--top_]);
        push(op);
    }

    void literal(std::int32_t value) {
        // Padding repeats the literal token until the value starts at an aligned pool index. The
        // overflow test is needed to end the loop when the pool is full, because the position no
        // longer moves then.
        out_.put(Token::Literal);
        while (out_.position() % Token::kLiteralAlignment != 0 && !out_.overflow())
            out_.put(Token::Literal);
        auto bits = static_cast<std::uint32_t>(value);
        // The lowest byte goes first, as Evaluator::literal reads it: 300 is stored as 44, 1, 0,
        // 0.
        for (std::size_t k = 0; k < Token::kLiteralValueBytes; ++k)
            out_.put(static_cast<std::uint8_t>(bits >> (8 * k)));
    }

    PoolWriter &out_;
    std::uint8_t stack_[kOperatorStackSize] = {};
    std::size_t top_ = 0;
};

// Decodes a string value (and its program) into the pool; an absent
// capability when the pool cannot hold them.
void decodeString(std::string_view entry, const ValueLayout &layout, CapabilitySet &set,
                  StringCapability &target) {
    // The pool holds a length byte, the value, a 0 byte, then the program. For the value AB with
    // the expression a and start 10, index 10 holds 2, 11 and 12 the letters, 13 the 0, 14 and 15
    // the program, and poolUsed becomes 16.
    std::size_t start = set.poolUsed;
    PoolWriter out(set, start + 1);
    std::size_t length =
        decodeEscapes(entry.substr(layout.begin, layout.end - layout.begin), layout.quoted, out);
    out.put(0);
    std::size_t programStart = out.position();
    if (!layout.expression.empty()) ExpressionTranslator(out).translate(layout.expression);
    // On overflow poolUsed does not move, so the next string overwrites the partial bytes, and a
    // shorter one may still fit.
    if (out.overflow() || start >= kPoolSize) {
        recordDeviceError(DeviceError::Expression);
        target = StringCapability{nullptr, nullptr};
        return;
    }
    set.pool[start] = static_cast<std::uint8_t>(length);
    target.value = set.pool + start;
    target.program = layout.expression.empty() ? nullptr : set.pool + programStart;
    set.poolUsed = out.position();
}

// Text before the first ':' is passed over. A field needs two code characters and a type, hence
// the minimum of 3; shorter fields, other types and unknown codes are skipped without an error.
void applyFields(std::string_view entry, CapabilitySet &set) {
    std::size_t i = entry.find(':');
    while (i != std::string_view::npos && i + 1 < entry.size()) {
        std::size_t field = i + 1;
        std::size_t end = fieldEndFrom(entry, field);
        if (end - field >= 3) {
            auto first = static_cast<std::uint8_t>(entry[field]);
            auto second = static_cast<std::uint8_t>(entry[field + 1]);
            char type = entry[field + 2];
            if (type == '#') {
                int code = findNumericCode(first, second);
                if (code >= 0 && !set.numberSeen[code]) {
                    // The first field for a code wins. A '@' marks the code as seen without giving
                    // a number, so the value from the reset stays and later fields for it are
                    // ignored.
                    set.numberSeen[code] = true;
                    if (end - field < 4 || entry[field + 3] != '@')
                        set.numbers[code] = readDecimal(entry.substr(field + 3, end - field - 3));
                }
            } else if (type == '=') {
                ValueLayout layout = layoutValue(entry, field + 3);
                // The end found with the quotes in mind replaces the earlier one even for an
                // unknown code; otherwise a ':' inside the quotes would start a false field.
                end = layout.fieldEnd;
                int code = findStringCode(first, second);
                if (code >= 0 && !set.stringSeen[code]) {
                    set.stringSeen[code] = true;
                    decodeString(entry, layout, set, set.strings[code]);
                }
            }
        }
        i = end < entry.size() ? end : std::string_view::npos;
    }
}

void fillList(const CapabilitySet &set, int code, std::int32_t *table, int size) {
    const StringCapability &value = set.strings[code];
    if (value.present()) readIntegerList(value.text(), table, size);
}

// A real number in decimal notation; 0 when the text holds none, also for
// infinity and not-a-number, which no device's pixel aspect can be.
double readReal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    // from_chars accepts neither leading white space nor a '+', so both are skipped by hand.
    if (i < text.size() && text[i] == '+') ++i;
    double value = 0.0;
    std::from_chars(text.data() + i, text.data() + text.size(), value);
    return std::isfinite(value) ? value : 0.0;
}

void deriveSettings(CapabilitySet &set) {
    if (set.strings[StrCap::ra].present())
        set.pixelAspect = readReal(set.strings[StrCap::ra].text());

    fillList(set, StrCap::cm, set.colourMap, kColourMapSize);
    fillList(set, StrCap::hx, set.characterWidths, kCharacterSizeListSize);
    fillList(set, StrCap::hy, set.characterHeights, kCharacterSizeListSize);
    fillList(set, StrCap::dx, set.dx, kCharacterSizeListSize);
    fillList(set, StrCap::dy, set.dy, kCharacterSizeListSize);
    fillList(set, StrCap::xp, set.xp, kPositionListSize);
    fillList(set, StrCap::yp, set.yp, kPositionListSize);
    fillList(set, StrCap::ma, set.markers, kMarkerListSize);
    fillList(set, StrCap::bk, set.background, kBackgroundListSize);

    if (set.numbers[NumCap::dl] != 0) set.numbers[NumCap::CT] = 0;

    // The copies point at the same pool bytes as m1, and stay absent if m1 is. The loop relies on
    // the codes m2 to m9 being consecutive, as the next one does for l1 to l9.
    for (int m = StrCap::m2; m <= StrCap::m9; ++m)
        if (!set.strings[m].present()) set.strings[m] = set.strings[StrCap::m1];
    for (int l = StrCap::l1; l <= StrCap::l9; ++l)
        if (!set.strings[l].present()) set.strings[l] = set.strings[StrCap::l0];

    if (set.numbers[NumCap::dz] == 4)
        for (int code : {NumCap::sx, NumCap::sy, NumCap::lx, NumCap::ly}) set.numbers[code] = 0;

    constexpr int kViewport[][2] = {{NumCap::lv, NumCap::ld},
                                    {NumCap::rv, NumCap::rd},
                                    {NumCap::bv, NumCap::bd},
                                    {NumCap::tv, NumCap::td}};
    // Only a first number that is still -1 takes the second; any other value, 0 included, stays.
    for (const auto &pair : kViewport)
        if (set.numbers[pair[0]] == -1) set.numbers[pair[0]] = set.numbers[pair[1]];

    constexpr std::int32_t kImageType5 = 5;
    constexpr std::int32_t kImageTypeRegionsOnly = 2;
    if (set.numbers[NumCap::IT] == kImageType5) {
        set.numbers[NumCap::IT] = kImageTypeRegionsOnly;
        set.imageType5 = true;
    }

    if (processWindowTitleSet()) {
        setDefaultTitle(set.windowTitleDefault, processWindowTitle());
        setDefaultTitle(set.iconTitleDefault, processWindowTitle());
        // Replaces whatever the entry gave for this string, along with its program.
        set.strings[StrCap::wh] = StringCapability{set.windowTitleDefault, nullptr};
    }
}

}  // namespace

std::int32_t readDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    // The limit is 2147483648, one more than fits, so that "-2147483648" comes out exact.
    // "99999999999" stops there and returns 2147483647. No digits give 0, and text after the
    // digits is ignored.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < text.size() && isDigit(text[i]); ++i)
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    if (negative) return static_cast<std::int32_t>(-value);
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, kLimit - 1));
}

void readIntegerList(std::string_view text, std::int32_t *table, int size) {
    for (int index = 0; index < size; ++index) {
        // An empty item keeps the table's value: "5//7" sets entries 0 and 2 and leaves 1. Items
        // beyond size are ignored, and a short list leaves the rest unchanged.
        std::size_t slash = text.find('/');
        std::string_view item = text.substr(0, slash);
        if (!item.empty()) table[index] = readDecimal(item);
        if (slash == std::string_view::npos) return;
        text.remove_prefix(slash + 1);
    }
}

void loadCapabilities(std::string_view entry, CapabilitySet &set) {
    // The entry ends at its first NUL; without one, find returns npos and substr keeps the whole
    // text.
    entry = entry.substr(0, entry.find('\0'));
    resetCapabilities(set);
    applyFields(entry, set);
    deriveSettings(set);
}

}  // namespace qor::device
