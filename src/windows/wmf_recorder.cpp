/*
 * Turns drawing calls into the records of a Windows metafile, collected in memory as 16-bit words.
 * A drawing method first brings the recorded pen, brush, font and modes in line with the wanted
 * ones, writing records only for those that changed, and then adds the shape. New objects go
 * through replaceObject, which keeps track of the player's object table in slots_. metafile()
 * wraps the records in a header and an end record without changing them. A small Cairo context
 * serves only to measure fonts.
 */
#include "windows/wmf_recorder.h"

#include <algorithm>
#include <cmath>

namespace qor::windows {

namespace {

// Record functions.
namespace Function {
// Unscoped, so that the values pass as std::uint16_t function numbers without a cast.
enum : std::uint16_t {
    EndOfFile = 0x0000,
    SetBackgroundMode = 0x0102,
    SetMapMode = 0x0103,
    SetPolyFillMode = 0x0106,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DeleteObject = 0x01F0,
    SetTextColour = 0x0209,
    SetWindowOrigin = 0x020B,
    SetWindowExtent = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePen = 0x02FA,
    CreateFont = 0x02FB,
    CreateBrush = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    TextOut = 0x0521,
};
}  // namespace Function

constexpr std::uint16_t kRecordHeaderWords = 3;  // size (two words) and function
constexpr std::uint16_t kTransparent = 1;
constexpr std::uint16_t kOpaque = 2;
constexpr std::uint16_t kWinding = 2;
constexpr std::uint16_t kAnisotropic = 8;
constexpr std::uint16_t kSolidBrush = 0;
constexpr std::uint16_t kWeightNormal = 400;
constexpr std::uint16_t kWeightBold = 700;
// These are combined with the baseline value by OR, as their bits do not overlap: centred text
// gets 24 | 6 = 30.
constexpr std::uint16_t kAlignLeft = 0, kAlignRight = 2, kAlignCentre = 6;
constexpr std::uint16_t kAlignBaseline = 24;
constexpr std::size_t kFaceNameBytes = 32;
constexpr int kLargestCoordinate = 32767;
constexpr int kSmallestCoordinate = -32768;
// Texts longer than a record's signed length are cut.
constexpr std::size_t kLongestText = 32767;
constexpr std::uint16_t kLowByte = 0xFF;
constexpr int kByteBits = 8;
constexpr int kWordBits = 16;
constexpr int kUnitsPerInchLimit = 1439;
constexpr int kUnitsPerInchAboveLimit = 1339;

struct PenCode {
    PenStyle style;
    std::uint16_t code;
};
// selectPen uses the entry it finds without a test, so each PenStyle needs a row here.
constexpr PenCode kPenCodes[] = {{PenStyle::Solid, 0},
                                 {PenStyle::Dashed, 1},
                                 {PenStyle::Dotted, 2},
                                 {PenStyle::DashDot, 3},
                                 {PenStyle::DashDotDot, 4}};

// Values that do not fit are held at the nearest limit, so a far point stays on its own side
// instead of wrapping: 40000 becomes 32767. Negative values keep their two's complement bits, so
// -1 becomes 0xFFFF.
std::uint16_t word(int value) {
    return static_cast<std::uint16_t>(
        static_cast<std::int16_t>(std::clamp(value, kSmallestCoordinate, kLargestCoordinate)));
}

// A colour reference: red, green, blue and a zero byte.
void colourWords(std::vector<std::uint16_t> &words, Colour c) {
    // Red 1, green 2 and blue 3 give the words 0x0201 and 0x0003.
    words.push_back(static_cast<std::uint16_t>(c.red | (c.green << kByteBits)));
    words.push_back(c.blue);
}

// The first byte of a pair goes low, so that put16 writes the bytes in their old order. An odd
// length is filled with a zero byte: "ABC" gives 0x4241 and 0x0043. The casts to an unsigned byte
// keep values above 0x7F from spreading sign bits into the high half.
void byteWords(std::vector<std::uint16_t> &words, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const auto low = static_cast<std::uint8_t>(bytes[i]);
        const auto high = i + 1 < bytes.size() ? static_cast<std::uint8_t>(bytes[i + 1]) : 0;
        words.push_back(static_cast<std::uint16_t>(low | (high << kByteBits)));
    }
}

// Bytes are written low first by shifting, so the output does not depend on the byte order of the
// machine.
void put16(std::vector<std::uint8_t> &out, std::uint16_t w) {
    out.push_back(static_cast<std::uint8_t>(w & kLowByte));
    out.push_back(static_cast<std::uint8_t>(w >> kByteBits));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> kWordBits));
}

}  // namespace

WmfRecorder::WmfRecorder(int width, int height)
    : measureSurface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1)),
      measureContext_(cairo_create(measureSurface_)),
      measure_(measureContext_) {
    record(Function::SetMapMode, {kAnisotropic});
    record(Function::SetWindowOrigin, {0, 0});
    // Metafile parameters stand in the reverse order of the drawing call's, so height comes before
    // width here, and y before x in moves, lines and text.
    record(Function::SetWindowExtent, {word(height), word(width)});
    record(Function::SetPolyFillMode, {kWinding});
}

WmfRecorder::~WmfRecorder() {
    cairo_destroy(measureContext_);
    cairo_surface_destroy(measureSurface_);
}

void WmfRecorder::record(std::uint16_t function, std::initializer_list<std::uint16_t> words) {
    record(function, std::vector<std::uint16_t>(words));
}

void WmfRecorder::record(std::uint16_t function, const std::vector<std::uint16_t> &words) {
    // The size is in words and counts the header itself: SelectObject with its one index is 4
    // words long.
    const auto size = static_cast<std::uint32_t>(kRecordHeaderWords + words.size());
    largestRecord_ = std::max(largestRecord_, size);
    records_.push_back(static_cast<std::uint16_t>(size));
    records_.push_back(static_cast<std::uint16_t>(size >> kWordBits));
    records_.push_back(function);
    records_.insert(records_.end(), words.begin(), words.end());
}

// A player puts each new object into the lowest free place of its table, and records name objects
// by that index. slots_ repeats this choice, so every object must be created and deleted through
// here or the indices drift apart. For example, a pen takes 0 and a brush 1; the next pen takes 2
// and frees 0, which the next brush then gets.
void WmfRecorder::replaceObject(std::optional<int> &slot, std::uint16_t function,
                                const std::vector<std::uint16_t> &words) {
    const auto free = std::find(slots_.begin(), slots_.end(), false);
    const int index = static_cast<int>(free - slots_.begin());
    if (free == slots_.end())
        slots_.push_back(true);
    else
        *free = true;
    record(function, words);
    record(Function::SelectObject, {static_cast<std::uint16_t>(index)});
    // The old object is deleted only after the new one is selected, so a selected object is never
    // deleted.
    if (slot) {
        record(Function::DeleteObject, {static_cast<std::uint16_t>(*slot)});
        slots_[static_cast<std::size_t>(*slot)] = false;
    }
    slot = index;
}

void WmfRecorder::selectPen() {
    if (penRecorded_ == pen_) return;
    const auto *code = std::find_if(std::begin(kPenCodes), std::end(kPenCodes),
                                    [this](const PenCode &c) { return c.style == pen_.style; });
    // The width is stored as a point, of which only x counts; hence the zero after it.
    std::vector<std::uint16_t> words{code->code, word(pen_.width), 0};
    colourWords(words, pen_.colour);
    replaceObject(penSlot_, Function::CreatePen, words);
    penRecorded_ = pen_;
}

void WmfRecorder::selectBrush() {
    if (brushRecorded_ == brush_) return;
    std::vector<std::uint16_t> words{kSolidBrush};
    colourWords(words, brush_);
    words.push_back(0);  // hatch, unused by a solid brush
    replaceObject(brushSlot_, Function::CreateBrush, words);
    brushRecorded_ = brush_;
}

void WmfRecorder::setFont(const Font &font) {
    font_ = font;
    // The measuring context follows at once, while the metafile gets a font record only when text
    // is drawn with it.
    measure_.setFont(font);
}

void WmfRecorder::selectFont() {
    if (fontRecorded_ == font_) return;
    // The height is negative: the character height, not the cell's.
    std::vector<std::uint16_t> words{word(-std::max(1, font_.height)), 0, 0, 0,
                                     font_.bold ? kWeightBold : kWeightNormal};
    // Italic, underline; strike-out and the ANSI character set.
    words.push_back(static_cast<std::uint16_t>((font_.italic ? 1 : 0) |
                                               ((font_.underline ? 1 : 0) << kByteBits)));
    words.push_back(0);
    // Output and clip precision, quality, pitch and family: the defaults.
    words.push_back(0);
    words.push_back(0);
    // The name is cut to 31 bytes and filled with zeros to 32, so it always ends in a zero byte
    // and always takes 16 words.
    std::string face = font_.family.substr(0, kFaceNameBytes - 1);
    face.resize(kFaceNameBytes, '\0');
    byteWords(words, face);
    replaceObject(fontSlot_, Function::CreateFont, words);
    fontRecorded_ = font_;
}

void WmfRecorder::points(std::uint16_t function, std::span<const PixelPoint> points) {
    // The number of points leads the record. Each point then stands as x, y, unlike the reversed
    // parameters of MoveTo and LineTo.
    std::vector<std::uint16_t> words{static_cast<std::uint16_t>(points.size())};
    for (const PixelPoint &p : points) {
        words.push_back(word(p.x));
        words.push_back(word(p.y));
    }
    record(function, words);
}

// Lines and texts are drawn on a transparent background. Filled polygons
// with a solid outline, where the background mode changes nothing, are drawn
// in the opaque mode: readers of metafiles commonly blend a fill made in the
// transparent mode with what lies below.
void WmfRecorder::backgroundMode(std::uint16_t mode) {
    if (backgroundMode_ == mode) return;
    record(Function::SetBackgroundMode, {mode});
    backgroundMode_ = mode;
}

void WmfRecorder::clear(PixelPoint corner, int width, int height, Colour colour) {
    // The box is drawn with a pen and brush of the clearing colour, and the caller's are put back
    // afterwards. The next shape then finds them different from the recorded ones and selects them
    // again.
    const Pen pen = pen_;
    const Colour brush = brush_;
    pen_ = Pen{colour, PenStyle::Solid, 0};
    brush_ = colour;
    // The outline covers its own corner points, so the far side is one less: a width of 10 from x
    // = 0 runs from 0 to 9.
    const PixelPoint box[] = {corner,
                              {corner.x + width - 1, corner.y},
                              {corner.x + width - 1, corner.y + height - 1},
                              {corner.x, corner.y + height - 1}};
    polygon(box);
    pen_ = pen;
    brush_ = brush;
}

void WmfRecorder::polygon(std::span<const PixelPoint> polygonPoints) {
    if (polygonPoints.size() < 2) return;
    backgroundMode(pen_.style == PenStyle::Solid ? kOpaque : kTransparent);
    selectPen();
    selectBrush();
    points(Function::Polygon, polygonPoints);
}

void WmfRecorder::polyline(std::span<const PixelPoint> linePoints) {
    if (linePoints.empty()) return;
    backgroundMode(kTransparent);
    selectPen();
    // A single point is recorded as a segment from the point to itself instead of a Polyline
    // record with one point.
    if (linePoints.size() == 1) {
        segment(linePoints[0], linePoints[0]);
        return;
    }
    points(Function::Polyline, linePoints);
}

void WmfRecorder::segment(PixelPoint from, PixelPoint to) {
    backgroundMode(kTransparent);
    selectPen();
    record(Function::MoveTo, {word(from.y), word(from.x)});
    record(Function::LineTo, {word(to.y), word(to.x)});
}

void WmfRecorder::text(PixelPoint at, std::string_view text, Colour colour,
                       HorizontalAlignment horizontal, VerticalAlignment vertical) {
    if (text.empty()) return;
    // The cut counts bytes and keeps the length below within a positive signed word.
    text = text.substr(0, kLongestText);
    backgroundMode(kTransparent);
    selectFont();
    if (textColour_ != colour) {
        std::vector<std::uint16_t> words;
        colourWords(words, colour);
        record(Function::SetTextColour, words);
        textColour_ = colour;
    }
    // Text stands on its baseline; the other vertical alignments are moved
    // from it by the font's ascent and descent, which the format cannot ask.
    std::uint16_t align = kAlignBaseline;
    if (horizontal == HorizontalAlignment::Centre) align |= kAlignCentre;
    if (horizontal == HorizontalAlignment::Right) align |= kAlignRight;
    if (horizontal == HorizontalAlignment::Left) align |= kAlignLeft;
    if (textAlign_ != align) {
        record(Function::SetTextAlign, {align});
        textAlign_ = align;
    }
    const CairoDrawing::FontMetrics font = measure_.fontMetrics();
    // With ascent 16, descent 4 and at.y = 100, the baseline lands at 96 for Bottom, 106 for
    // Middle and 116 for Top, as y grows downwards.
    double y = at.y;
    if (vertical == VerticalAlignment::Bottom) y -= font.descent;
    if (vertical == VerticalAlignment::Middle) y += (font.ascent - font.descent) / 2;
    if (vertical == VerticalAlignment::Top) y += font.ascent;
    // The count is the true number of bytes; the padding byte that an odd length gets from
    // byteWords is not included.
    std::vector<std::uint16_t> words{static_cast<std::uint16_t>(text.size())};
    byteWords(words, text);
    words.push_back(word(static_cast<int>(std::lround(y))));
    words.push_back(word(at.x));
    record(Function::TextOut, words);
}

std::vector<std::uint8_t> WmfRecorder::metafile() const {
    // The file size is counted in words and covers the header, the records and the closing record,
    // which is a bare record header.
    const std::uint32_t total =
        Wmf::kHeaderWords + static_cast<std::uint32_t>(records_.size()) + kRecordHeaderWords;
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(total) * 2);
    put16(out, Wmf::kMemoryMetafile);
    put16(out, Wmf::kHeaderWords);
    put16(out, Wmf::kVersion);
    put32(out, total);
    // slots_ only grows, so its size is the largest number of objects that exist at one time,
    // which a player needs for its table.
    put16(out, static_cast<std::uint16_t>(slots_.size()));
    // The closing record is written below without record(), so its length is taken into account
    // here.
    put32(out, std::max<std::uint32_t>(largestRecord_, kRecordHeaderWords));
    put16(out, 0);  // members, unused
    for (std::uint16_t w : records_) put16(out, w);
    put32(out, kRecordHeaderWords);
    put16(out, Function::EndOfFile);
    return out;
}

std::array<std::uint8_t, Wmf::kPlaceableHeaderSize> placeableHeader(int width, int height,
                                                                    int unitsPerInch) {
    std::vector<std::uint8_t> bytes;
    put32(bytes, Wmf::kPlaceableKey);
    put16(bytes, 0);  // handle
    put16(bytes, 0);  // left
    put16(bytes, 0);  // top
    put16(bytes, word(width));
    put16(bytes, word(height));
    put16(bytes, static_cast<std::uint16_t>(unitsPerInch));
    put32(bytes, 0);  // reserved
    // The checksum is the XOR of the ten words before it. The fields above add up to 20 bytes, an
    // even number, so bytes[i + 1] is always there.
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 2)
        checksum ^= static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << kByteBits));
    put16(bytes, checksum);
    std::array<std::uint8_t, Wmf::kPlaceableHeaderSize> header{};
    // The ten words and the checksum make 22 bytes, which the array must have room for.
    std::copy(bytes.begin(), bytes.end(), header.begin());
    return header;
}

int metafileUnitsPerInch(int horizontal, int vertical) {
    // The mean is cut to a whole number: 96 and 97 give 96. A mean of 1439 is kept, while 1440
    // gives 1339.
    const int average = (horizontal + vertical) / 2;
    return average > kUnitsPerInchLimit ? kUnitsPerInchAboveLimit : average;
}

}  // namespace qor::windows
