/*
 * Decodes outline fonts from their binary records and turns glyphs into scaled contour points.
 * OutlineFont::read checks the tables against the file size and copies them, so the later lookups
 * rely on its checks. Callers find a glyph through outlineCharacter or glyph, then pass it with a
 * detail and a placement to outlineContours, which feeds its items through a ContourBuilder. A
 * glyph must be used with the font it came from, because its firstItem indexes that font's own
 * items.
 */
#include "kernel/outline_font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace qor::kernel {

namespace {

// Constants ending in Word count 16-bit words and are doubled to give byte offsets. The 20 header
// bytes and 36 kerning entries of 6 bytes take 236 of the first record's 240 bytes; later records
// hold exactly 40 entries.
constexpr std::size_t kRecordBytes = 240;
constexpr int kHeaderWords = 10;
constexpr int kGlyphCountWord = 1, kKerningCountWord = 2, kHeightUnitWord = 6, kDescentWord = 8,
              kWidthUnitWord = 9;
constexpr std::size_t kKerningBytes = 6;
constexpr int kKerningInFirstRecord = 36, kKerningPerRecord = 40;
constexpr std::size_t kKerningStart = kHeaderWords * 2;
constexpr int kGlyphsPerRecord = 8;
constexpr std::size_t kGlyphBytes = 30;
constexpr int kCodeWord = 0, kContoursWord = 1, kAdvanceWord = 4, kKerningWord = 7,
              kFirstItemWord = 9, kContourItemsWord = 10;
constexpr std::size_t kItemBytes = 12;

constexpr int kTypes = 10;
constexpr int kArc = 0, kPenLift = 9;
constexpr int kMaxDetailLevel = 7;
constexpr int kDetailStep = 2000;
constexpr int kArcDetail = 16000;
constexpr double kSlant = 0.213;
constexpr double kDegree = std::numbers::pi / 180.0;
// An arc whose sweep comes within this of a whole number of degrees ends
// there: the last step before it is the whole degree below.
constexpr double kWholeDegree = 1e-6;

// There is no bounds check in these readers: the caller must know that the bytes at this offset
// lie in the span.
int word(std::span<const unsigned char> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

std::int16_t signedWord(std::span<const unsigned char> b, std::size_t at) {
    // Values from 32768 up turn negative: bytes F6 FF read as 65526 and become -10.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(word(b, at)));
}

std::int32_t signedLong(std::span<const unsigned char> b, std::size_t at) {
    const std::uint32_t v =
        static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
        static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
    return static_cast<std::int32_t>(v);
}

std::size_t recordsFor(std::size_t entries, std::size_t perRecord) {
    // Rounds up, so a partly filled record counts whole: 9 glyphs at 8 to a record take 2 records,
    // and 0 take none.
    return (entries + perRecord - 1) / perRecord;
}

std::size_t kerningOffset(std::size_t k) {
    // Entry 35 lies at 20 + 6 * 35 = 230, entry 36 starts the second record at 240, and entry 76
    // the third at 480.
    if (k < kKerningInFirstRecord) return kKerningStart + kKerningBytes * k;
    const std::size_t later = k - kKerningInFirstRecord;
    return kRecordBytes * (1 + later / kKerningPerRecord) +
           kKerningBytes * (later % kKerningPerRecord);
}

std::int32_t limited(std::int64_t v) {
    // Clamping comes before narrowing, so an oversized value stops at the limit instead of
    // wrapping.
    return static_cast<std::int32_t>(std::clamp(v, -kGlyphExtentLimit, kGlyphExtentLimit));
}

int itemType(std::int32_t code) {
    // The remainder keeps the sign of the code, so -19 gives -9 and then type 9.
    return std::abs(code % kTypes);
}

// Adds points to one contour, scaled and slanted, up to its capacity.
class ContourBuilder {
  public:
    // The font and placement are held by reference and must outlive the builder; points needs room
    // for kMaxContourPoints entries.
    ContourBuilder(const OutlineFont &font, const OutlinePlacement &p, ContourPoint *points)
        : font_(font), placement_(p), points_(points) {}

    void add(double x, double y, bool lift) {
        // Points beyond the capacity are dropped, and length_ stays at the limit.
        if (length_ >= kMaxContourPoints) return;
        // Coordinates are cut to whole font units before scaling: x = 30.7 at width 50 and width
        // unit 100 gives 15.
        std::int64_t dx = static_cast<std::int64_t>(x) * placement_.width / font_.widthUnit();
        const std::int64_t dy =
            static_cast<std::int64_t>(y) * placement_.height / font_.verticalUnit();
        // The slant uses the already scaled dy, so it is in output units: dy = 100 moves the point
        // 21 to the right, and a negative dy moves it left.
        if (placement_.slanted) dx += static_cast<std::int64_t>(kSlant * static_cast<double>(dy));
        // A contour's first point always starts a line.
        points_[length_] = {limited(dx), limited(dy), lift || length_ == 0};
        ++length_;
    }

    // The points of an arc about centre from one point to the next the
    // shorter way round, at every whole degree between them.
    void arc(const OutlineItem &from, const OutlineItem &centre, const OutlineItem &to) {
        // Subtracting as doubles keeps far-apart 32-bit coordinates from overflowing.
        const double fx = static_cast<double>(from.x) - centre.x;
        const double fy = static_cast<double>(from.y) - centre.y;
        const double tx = static_cast<double>(to.x) - centre.x;
        const double ty = static_cast<double>(to.y) - centre.y;
        const double start = std::atan2(fy, fx);
        double sweep = std::atan2(ty, tx) - start;
        // The raw difference can be almost a full turn either way. From 170 to -170 degrees it is
        // -340, which becomes 20. A half turn of exactly -180 becomes +180.
        if (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
        if (sweep <= -std::numbers::pi) sweep += 2 * std::numbers::pi;
        const double r0 = std::hypot(fx, fy), r1 = std::hypot(tx, ty);
        const double degrees = std::abs(sweep) / kDegree;
        const double direction = sweep < 0 ? -1.0 : 1.0;
        // Neither end point is added here, so a 90 degree arc yields 89 points. With no sweep the
        // loop does not run, which also avoids dividing by zero degrees.
        for (int k = 1; k < degrees - kWholeDegree; ++k) {
            const double a = start + direction * k * kDegree;
            // The radius runs evenly from one end's distance to the other's, so ends at 10 and 20
            // from the centre join without a jump; halfway it is 15.
            const double r = r0 + (r1 - r0) * (k / degrees);
            add(centre.x + r * std::cos(a), centre.y + r * std::sin(a), false);
        }
    }

    int length() const { return length_; }

  private:
    const OutlineFont &font_;
    const OutlinePlacement &placement_;
    ContourPoint *points_;
    int length_ = 0;
};

}  // namespace

std::optional<OutlineFont> OutlineFont::read(std::span<const unsigned char> bytes) {
    // One full record guarantees that the header words below can be read.
    if (bytes.size() < kRecordBytes) return std::nullopt;
    OutlineFont font;
    const std::size_t glyphCount = word(bytes, 2 * kGlyphCountWord);
    const std::size_t kerningCount = word(bytes, 2 * kKerningCountWord);
    font.heightUnit_ = word(bytes, 2 * kHeightUnitWord);
    font.descent_ = signedWord(bytes, 2 * kDescentWord);
    font.widthUnit_ = word(bytes, 2 * kWidthUnitWord);
    // A descent of -20 with a height unit of 100 gives 140. This and the width unit are divisors
    // later, so zero is refused.
    font.verticalUnit_ = 2 * std::abs(font.descent_) + font.heightUnit_;
    if (font.widthUnit_ == 0 || font.verticalUnit_ == 0) return std::nullopt;

    // The first record counts even without kerning: 36 entries need 1 record, 37 need 2 and 77
    // need 3.
    const std::size_t kerningRecords =
        1 +
        recordsFor(kerningCount > kKerningInFirstRecord ? kerningCount - kKerningInFirstRecord : 0,
                   kKerningPerRecord);
    // Offsets grow with the index, so checking the last entry covers them all. The test for zero
    // keeps kerningCount - 1 from wrapping round.
    if (kerningCount > 0 && kerningOffset(kerningCount - 1) + kKerningBytes > bytes.size())
        return std::nullopt;
    font.kerning_.reserve(kerningCount);
    for (std::size_t k = 0; k < kerningCount; ++k) {
        const std::size_t at = kerningOffset(k);
        font.kerning_.push_back({word(bytes, at), word(bytes, at + 2), signedWord(bytes, at + 4)});
    }

    const std::size_t glyphBase = kRecordBytes * kerningRecords;
    const std::size_t itemBase =
        glyphBase + kRecordBytes * recordsFor(glyphCount, kGlyphsPerRecord);
    // Only whole items count, and a file that ends before the items has none.
    const std::size_t itemSlots =
        bytes.size() > itemBase ? (bytes.size() - itemBase) / kItemBytes : 0;
    for (std::size_t k = 0; k < glyphCount; ++k) {
        const std::size_t at = glyphBase + kRecordBytes * (k / kGlyphsPerRecord) +
                               kGlyphBytes * (k % kGlyphsPerRecord);
        if (at + kGlyphBytes > bytes.size()) return std::nullopt;
        OutlineGlyph g;
        g.code = word(bytes, at + 2 * kCodeWord);
        // The first record of a code wins. Repeated codes and codes out of range are skipped
        // before their items are looked at.
        if (g.code < 1 || g.code > kOutlineCodes || font.byCode_[g.code - 1] != 0) continue;
        // The cut keeps contourItems in bounds and the reads within the glyph's 15 words, as the
        // last count is word 14.
        g.contours = std::min(word(bytes, at + 2 * kContoursWord), kMaxOutlineContours);
        g.advance = word(bytes, at + 2 * kAdvanceWord);
        g.kerningIndex = word(bytes, at + 2 * kKerningWord);
        // The position is 1-based, so 0 is accepted only for a glyph without items.
        const std::size_t first = word(bytes, at + 2 * kFirstItemWord);
        std::size_t total = 0;
        for (int c = 0; c < g.contours; ++c) {
            g.contourItems[c] = word(bytes, at + 2 * (kContourItemsWord + c));
            total += g.contourItems[c];
        }
        // Items must lie in the file, and no more can be decoded in all than
        // the file holds, however the glyphs share them.
        if (total > 0 && (first < 1 || first - 1 + total > itemSlots)) return std::nullopt;
        if (font.items_.size() + total > itemSlots) return std::nullopt;
        g.firstItem = font.items_.size();
        for (std::size_t i = 0; i < total; ++i) {
            const std::size_t item = itemBase + kItemBytes * (first - 1 + i);
            font.items_.push_back({signedLong(bytes, item), signedLong(bytes, item + 4),
                                   signedLong(bytes, item + 8)});
        }
        font.glyphs_.push_back(g);
        // At most 256 distinct codes are stored, so the number fits in 16 bits.
        font.byCode_[g.code - 1] = static_cast<std::int16_t>(font.glyphs_.size());
    }
    return font;
}

const OutlineGlyph *OutlineFont::glyph(int code) const {
    if (code < 1 || code > kOutlineCodes) return nullptr;
    const int index = byCode_[code - 1];
    return index == 0 ? nullptr : &glyphs_[index - 1];
}

int OutlineFont::kerning(int previous, int code) const {
    const OutlineGlyph *g = glyph(previous);
    if (g == nullptr) return 0;
    // Pairs with the same first code must stand together, since the search stops at the first
    // different one. An index of 0 never enters the loop.
    for (std::size_t k = g->kerningIndex; k >= 1 && k <= kerning_.size(); ++k) {
        const OutlineKerning &e = kerning_[k - 1];
        if (e.first != previous) break;
        if (e.second == code) return e.amount;
    }
    return 0;
}

std::span<const OutlineItem> OutlineFont::items(const OutlineGlyph &glyph, int contour) const {
    // The contour must be below glyph.contours; nothing checks it here. With counts 4, 6, 3,
    // contour 2 starts 10 items after firstItem.
    std::size_t start = glyph.firstItem;
    for (int c = 0; c < contour; ++c) start += glyph.contourItems[c];
    return {items_.data() + start, static_cast<std::size_t>(glyph.contourItems[contour])};
}

OutlineCharacter outlineCharacter(const OutlineFont &font, int code) {
    constexpr int kSpace = ' ', kSpaceWidthOf = 's', kStandIn = '?';
    // A glyph of its own takes precedence, even for a space.
    if (const OutlineGlyph *g = font.glyph(code)) return {g, g->advance};
    if (code == kSpace) {
        const OutlineGlyph *s = font.glyph(kSpaceWidthOf);
        return {nullptr, s != nullptr ? s->advance : 0};
    }
    const OutlineGlyph *q = font.glyph(kStandIn);
    return {q, q != nullptr ? q->advance : 0};
}

OutlineDetail outlineDetail(int detailValue) {
    // A value of 9000 gives level 4 without arcs; 16000 gives 8, cut to 7, with arcs.
    return {std::min(kMaxDetailLevel, detailValue / kDetailStep), detailValue >= kArcDetail};
}

void outlineContours(const OutlineFont &font, const OutlineGlyph &glyph, OutlineDetail detail,
                     const OutlinePlacement &placement, OutlineContours &out) {
    // Only the first length[c] points of each of the first count contours are written; the rest of
    // out keeps its old contents.
    out.count = glyph.contours;
    for (int c = 0; c < glyph.contours; ++c) {
        const std::span<const OutlineItem> items = font.items(glyph, c);
        ContourBuilder contour(font, placement, out.points[c].data());
        const OutlineItem *previous = nullptr;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const OutlineItem &item = items[i];
            // A skipped item leaves previous alone, so an arc starts from the last point actually
            // added.
            if (item.code / kTypes > detail.level) continue;
            const int type = itemType(item.code);
            if (type == kArc) {
                // The arc item holds the centre and the next item the end point, which the loop
                // handles on its own turn. An arc with no point before it or no item after it adds
                // nothing.
                if (detail.arcs && previous != nullptr && i + 1 < items.size())
                    contour.arc(*previous, item, items[i + 1]);
                continue;
            }
            contour.add(item.x, item.y, type == kPenLift);
            previous = &item;
        }
        out.length[c] = contour.length();
    }
}

std::int32_t outlineWidth(const OutlineFont &font, std::int64_t units, std::int32_t width) {
    // The product is formed in 64 bits: 150 units at width 40 and width unit 100 give 60.
    return limited(units * width / font.widthUnit());
}

}  // namespace qor::kernel
