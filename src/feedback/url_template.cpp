/*
 * Checks URL templates and expands them, both from one table that ties two letters to a member of
 * the identity and to the tag categories that admit them. Validation looks each escape up and
 * tests its category; expansion looks it up, formats the member as text and appends it to a
 * bounded buffer. Expansion takes no category, so an escape that validation would refuse for a tag
 * is still replaced here.
 */
#include "feedback/url_template.h"

#include <array>
#include <charconv>

namespace qor::feedback {

namespace {

namespace TC = core::TagCategory;

constexpr char kPercent = '%';
constexpr std::size_t kEscapeLength = 3;  // '%' and two letters
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
// Float words are written as printf's %g writes them.
constexpr int kGeneralPrecision = 6;
// Ample for one word: a 64-bit integer needs at most 20 characters and a float at six digits at
// most 12, as in -1.23457e+38. That is why formatWord does not look at the error code.
constexpr std::size_t kNumberRoom = 32;

using FloatWord = float ObjectIdentity::*;

// Exactly one of the two member pointers is set in each row; formatWord uses real whenever integer
// is null.
struct Escape {
    std::string_view letters;
    IdentityWord integer;  // the word, when it is an integer
    FloatWord real;        // the word, when it is a float
    std::uint16_t categories;
};

constexpr std::uint16_t kEvery = TC::All;

constexpr std::array<Escape, 13> kEscapes = {{
    {"ax", &ObjectIdentity::axis, nullptr, TC::AxisTitle | TC::TickLabel},
    {"ch", &ObjectIdentity::chart, nullptr, kEvery},
    {"ty", &ObjectIdentity::objectType, nullptr, kEvery},
    {"di", &ObjectIdentity::dataIndex, nullptr, TC::DataItem | TC::DisplayedValue},
    {"ds", &ObjectIdentity::dataSet, nullptr, TC::DataItem | TC::DisplayedValue},
    {"dv", nullptr, &ObjectIdentity::dataValue, TC::DataItem | TC::DisplayedValue},
    {"lg", &ObjectIdentity::legendItem, nullptr, TC::LegendItem},
    {"pr", &ObjectIdentity::primitive, nullptr, TC::Primitive},
    {"ps", &ObjectIdentity::pieSegment, nullptr, TC::PieLabel | TC::PieSegment},
    {"sy", &ObjectIdentity::symbol, nullptr, TC::Symbol},
    {"tm", &ObjectIdentity::tickMark, nullptr, TC::TickLabel},
    {"tv", nullptr, &ObjectIdentity::tickValue, TC::TickLabel},
    {"tx", &ObjectIdentity::textLine, nullptr, TC::TextLine},
}};

const Escape *findEscape(std::string_view letters) {
    for (const Escape &e : kEscapes)
        if (e.letters == letters) return &e;
    return nullptr;
}

bool allowedIn(const Escape &escape, std::uint16_t category) {
    if (category == TC::All) return true;
    // Category 0 needs its own test, because masking with 0 gives 0 and would let every escape
    // through.
    return category != kDefaultTagCategory && (escape.categories & category) == category;
}

// Whether an escape begins at i: a '%' with two characters after it.
bool escapeAt(std::string_view url, std::size_t i) {
    return url[i] == kPercent && i + kEscapeLength <= url.size();
}

// Appends to out within its room; false when it does not fit.
class Output {
  public:
    explicit Output(std::span<char, kExpandedUrlSize> out) : out_(out) {}
    bool append(std::string_view text) {
        // Keeps one byte free for the terminating zero, so length_ stays at 499 or less and the
        // subtraction cannot wrap. At length 498 one more character fits, two do not.
        if (text.size() >= out_.size() - length_) return false;
        for (char c : text) out_[length_++] = c;
        return true;
    }
    std::size_t finish() {
        out_[length_] = '\0';
        return length_;
    }
    void clear() { out_[0] = '\0'; }

  private:
    std::span<char, kExpandedUrlSize> out_;
    std::size_t length_ = 0;
};

std::string_view formatWord(const Escape &e, const ObjectIdentity &id,
                            std::array<char, kNumberRoom> &digits) {
    std::to_chars_result r{};
    if (e.integer != nullptr)
        r = std::to_chars(digits.data(), digits.data() + digits.size(), id.*e.integer);
    else
        r = std::to_chars(digits.data(), digits.data() + digits.size(),
                          static_cast<double>(id.*e.real), std::chars_format::general,
                          kGeneralPrecision);
    // The view points into the caller's digits, so it must be appended before the next word is
    // formatted.
    return {digits.data(), static_cast<std::size_t>(r.ptr - digits.data())};
}

}  // namespace

bool holdsControlCharacter(std::string_view url) {
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20
        // without the cast.
        auto byte = static_cast<unsigned char>(c);
        if (byte < kFirstPrintable || byte == kDelete) return true;
    }
    return false;
}

bool validUrlTemplate(std::string_view url, std::uint16_t category) {
    if (holdsControlCharacter(url)) return false;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] != kPercent || i + 1 == url.size()) continue;
        // The pair is skipped whole, so in "%%dv" the second percent sign does not start an
        // escape.
        if (url[i + 1] == kPercent) {
            ++i;
            continue;
        }
        if (!escapeAt(url, i)) break;
        const Escape *e = findEscape(url.substr(i + 1, 2));
        if (e == nullptr || !allowedIn(*e, category)) return false;
        i += kEscapeLength - 1;
    }
    return true;
}

std::size_t expandUrl(std::string_view url, const ObjectIdentity &identity,
                      std::span<char, kExpandedUrlSize> out) {
    Output result(out);
    std::array<char, kNumberRoom> digits{};
    for (std::size_t i = 0; i < url.size();) {
        std::string_view piece = url.substr(i, 1);
        std::size_t used = 1;
        // Tested before escapeAt, which would take "%%d" for an escape with the letters "%d". The
        // piece stays the first percent sign while two characters are used up.
        if (url[i] == kPercent && i + 1 < url.size() && url[i + 1] == kPercent) {
            used = 2;
        } else if (escapeAt(url, i)) {
            if (const Escape *e = findEscape(url.substr(i + 1, 2))) {
                piece = formatWord(*e, identity, digits);
                used = kEscapeLength;
            }
        }
        if (!result.append(piece)) {
            result.clear();
            return kDoesNotFit;
        }
        i += used;
    }
    return result.finish();
}

}  // namespace qor::feedback
