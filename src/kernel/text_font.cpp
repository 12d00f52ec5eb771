/*
 * Parses the decimal text of a stroke font and turns its packed stroke values into scaled offsets
 * from the pen. readTextFont takes its numbers through one NumberScanner whose position moves
 * forward only, so the order of the reads is the file layout. The placement functions divide by
 * unitX and unitY, relying on readTextFont having refused zeros. They compute in 64 bits and pass
 * scaled results through limited before narrowing them.
 */
#include "kernel/text_font.h"

#include <algorithm>
#include <climits>

namespace qor::kernel {

namespace {

constexpr int kHeaderNumbers = 6;
constexpr int kDefaultCharacters = 128;
constexpr int kFirstWidth = 4, kExtentWidth = 2;
constexpr int kValuesPerLine = 12;
constexpr int kOpShift = 12, kXShift = 6, kGridMask = 63;
constexpr int kEndMove = 2, kEndLine = 3, kSecondRegion = 4, kFirstRegion = 6;
constexpr int kAdvancePercent = 95, kPercent = 100;
constexpr int kSlantNumerator = 2, kSlantDenominator = 5;

// Reads decimal numbers the way the C library's formatted input does: blanks
// are skipped, then an optional sign and digits, within a field width when
// one is given (0: none). Values saturate instead of overflowing.
class NumberScanner {
  public:
    explicit NumberScanner(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    // On failure value is left untouched, though blanks may already have been skipped. A sign
    // without a digit after it is a failure too.
    bool next(int width, int &value) {
        while (position_ < bytes_.size() && isBlank(bytes_[position_])) ++position_;
        // The width counts from the first character after the blanks, sign included: with width 2,
        // "-57" gives -5 and leaves the 7 for the next read.
        const std::size_t end =
            width > 0 ? std::min(bytes_.size(), position_ + static_cast<std::size_t>(width))
                      : bytes_.size();
        std::size_t i = position_;
        bool negative = false;
        if (i < end && (bytes_[i] == '+' || bytes_[i] == '-')) negative = bytes_[i++] == '-';
        const std::size_t digits = i;
        long long v = 0;
        // Capping at each digit keeps v * 10 far inside long long, however many digits follow; the
        // excess digits are still consumed.
        for (; i < end && bytes_[i] >= '0' && bytes_[i] <= '9'; ++i)
            v = std::min<long long>(v * 10 + (bytes_[i] - '0'), INT_MAX);
        if (i == digits) return false;
        position_ = i;
        value = static_cast<int>(negative ? -v : v);
        return true;
    }

    // Drops whatever follows the sixth header number, so that the character table starts on a
    // fresh line.
    void skipLine() {
        while (position_ < bytes_.size() && bytes_[position_] != '\n') ++position_;
        if (position_ < bytes_.size()) ++position_;
    }

  private:
    static bool isBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    std::span<const unsigned char> bytes_;
    std::size_t position_ = 0;
};

// The limit of 1 << 24 fits in 32 bits, so the cast after the clamp loses nothing.
std::int32_t limited(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp(v, -kGlyphExtentLimit, kGlyphExtentLimit));
}

}  // namespace

std::optional<TextFont> readTextFont(std::span<const unsigned char> bytes) {
    NumberScanner in(bytes);
    int header[kHeaderNumbers];
    for (int &h : header)
        if (!in.next(0, h)) return std::nullopt;
    in.skipLine();

    TextFont font;
    font.h1 = header[0];
    font.unitX = header[1];
    font.baseline = header[2];
    font.unitY = header[3];
    const int strokes = header[4];
    // A header count of 0 stands for 128 characters.
    const int characters = header[5] == 0 ? kDefaultCharacters : header[5];
    if (font.unitX == 0 || font.unitY == 0) return std::nullopt;
    // Both counts are checked before they size the vector or drive the loop below.
    if (strokes < 0 || strokes > kMaxTextFontStrokes) return std::nullopt;
    if (characters < 0 || characters > kMaxTextFontCharacters) return std::nullopt;

    font.characters.resize(static_cast<std::size_t>(characters));
    for (TextFontCharacter &c : font.characters)
        if (!in.next(kFirstWidth, c.first) || !in.next(kExtentWidth, c.left) ||
            !in.next(kExtentWidth, c.right))
            return std::nullopt;

    // Each round reads one skipped number and up to twelve values: 30 strokes come as 12, 12 and
    // 6. The skipped number does not count towards strokes.
    while (static_cast<int>(font.strokes.size()) < strokes) {
        int skipped;
        if (!in.next(0, skipped)) return std::nullopt;
        const int line = std::min(kValuesPerLine, strokes - static_cast<int>(font.strokes.size()));
        for (int k = 0; k < line; ++k) {
            int v;
            if (!in.next(0, v)) return std::nullopt;
            font.strokes.push_back(v);
        }
    }
    return font;
}

std::int32_t textCharacterExtent(const TextFont &font, const TextFontCharacter &c,
                                 std::int32_t width) {
    // With left 4, right 20, unitX 32 and width 100 this is 16 * 100 / 32 = 50; the division
    // truncates towards zero.
    return limited((static_cast<std::int64_t>(c.right) - c.left) * width / font.unitX);
}

std::int32_t textCharacterAdvance(const TextFont &font, const TextFontCharacter &c,
                                  std::int32_t width, bool fixedPitch) {
    if (fixedPitch) return width;
    // An extent of 50 advances by 4750 / 100 = 47.
    return limited(static_cast<std::int64_t>(textCharacterExtent(font, c, width)) *
                   kAdvancePercent / kPercent);
}

// The caller must keep i below strokes.size(), as forEachTextStroke does; there is no check here.
bool textStrokeAt(const TextFont &font, const TextFontCharacter &c, const TextGlyphPlacement &p,
                  std::size_t i, TextStroke &stroke) {
    const std::int32_t v = font.strokes[i];
    // For example 4741 unpacks to operation 1, x = 74 & 63 = 10 and y = 5.
    const std::int32_t op = v >> kOpShift;
    const std::int64_t x = (v >> kXShift) & kGridMask;
    const std::int64_t y = v & kGridMask;
    // The shift is added after scaling, so it is in character size units, not grid columns.
    std::int64_t dx = (x - c.left) * p.width / font.unitX + p.shift;
    const std::int64_t dy = (y - font.baseline) * p.height / font.unitY;
    // Uses dy before it is limited: a dy of 10 moves the point by 4.
    if (p.slanted) dx += kSlantNumerator * dy / kSlantDenominator;
    // The odd test comes first, so 3 draws its line as well as ending the glyph; 2 falls through
    // to Move.
    if ((op & 1) != 0)
        stroke.op = StrokeOp::Line;
    else if (op == kFirstRegion)
        stroke.op = StrokeOp::FirstRegion;
    else if (op == kSecondRegion)
        stroke.op = StrokeOp::SecondRegion;
    else
        stroke.op = StrokeOp::Move;
    stroke.dx = limited(dx);
    stroke.dy = limited(dy);
    return op != kEndMove && op != kEndLine;
}

}  // namespace qor::kernel
