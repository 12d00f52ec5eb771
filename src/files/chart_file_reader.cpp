/*
 * Scans the text for two-letter record codes, builds one object per record in the document and
 * fills its fields in order. When merging, chart numbers are shifted and colours matched as
 * records arrive, while text-attribute sets are held in the reader until the file ends, because
 * objects may refer to sets and colours read after them. Only then are the references of the new
 * objects rewritten. A last step, shared with replacing, repairs tables and references. A version
 * record has to precede the records it governs, since old number formats are converted record by
 * record.
 */
#include "files/chart_file_reader.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "core/counted_text.h"
#include "core/data_sets.h"
#include "core/memory.h"
#include "core/palette.h"
#include "core/punctuation_defaults.h"
#include "core/text_attributes.h"
#include "files/chart_file_lines.h"
#include "files/number_text.h"
#include "files/old_format.h"

namespace qor::files {

namespace {

using namespace core;

constexpr float kCurrentVersion = 4.0f;
constexpr std::string_view kMagicHeader = "#@";
constexpr std::string_view kMagicOldFile = "TS";
constexpr std::size_t kCodeLength = 2;

// Highest text-attribute id a merged file may bring (the ids kept aside).
constexpr int kMaxKeptAttributeId = 100;

struct ColourField {
    int kind;
    int field;
};
// remapColours treats each listed field as a colour number and first reads the object's
// OwnedField::Chart, so an entry here must be an integer field of a kind that has an owning chart.
constexpr ColourField kColourFields[] = {
    {kAxis, AxisField::Colour},
    {kChart, ChartField::BackgroundColour},
    {kChart, ChartField::BorderColour},
    {kDataSetAppearance, DataSetField::Colour},
    {kDataSetAppearance, DataSetField::EdgeColour},
    {kDataSpace, DataSpaceField::FillColour},
    {kDataSpace, DataSpaceField::BorderColour},
    {kErrorBar, ErrorBarField::Colour},
    {kLegend, LegendField::Colour1},
    {kLegend, LegendField::Colour2},
    {kPieSegment, PieSegmentField::FillColour},
    {kPieSegment, PieSegmentField::EdgeColour},
    {kPrimitive, PrimitiveField::LineColour},
    {kPrimitive, PrimitiveField::FillColour},
    {kChartSymbol, SymbolField::SecondColour},
    {kChartSymbol, SymbolField::FirstColour},
    {kTickMark, TickMarkField::Colour},
};
constexpr int kAttributeColourFields[] = {
    TextAttributesField::Colour, TextAttributesField::BoxColour1, TextAttributesField::BoxColour2};

// The colour map of a merge grows in blocks of this many entries.
constexpr std::size_t kColourMapBlock = 10;

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// The kind whose code the line is, or -1.
int recordKind(std::string_view line) {
    // A line of any other length is no code, so a header such as "#@ qor chart document" is passed
    // over by readRecords. The code is copied to get its terminating zero, as line is only a view.
    if (line.size() != kCodeLength || !isUpper(line[0]) || !isUpper(line[1])) return -1;
    char code[kCodeLength + 1] = {line[0], line[1], '\0'};
    return kindFromCode(code);
}

// An object taken out of its list, released when the guard goes.
class UnlinkedObject {
  public:
    explicit UnlinkedObject(ChartObject *object) : object_(object) {}
    ~UnlinkedObject() {
        obFreeContents(object_);
        memFree(object_);
    }
    UnlinkedObject(const UnlinkedObject &) = delete;
    UnlinkedObject &operator=(const UnlinkedObject &) = delete;

  private:
    ChartObject *object_;
};

void freeObject(Template &doc, ChartObject *object) {
    obFreeContents(object);
    obRelease(doc, object, object->kind);
}

std::int32_t addChartOffset(std::int32_t chart, int offset) {
    // The sum is taken in 64 bits and limited afterwards, so chart 2147483647 shifted by 3 stays
    // 2147483647 instead of overflowing.
    std::int64_t sum = static_cast<std::int64_t>(chart) + offset;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

class ChartFileReader {
  public:
    ChartFileReader(Template &doc, std::string_view bytes, OpenMode mode)
        : doc_(doc), lines_(bytes), merge_(mode == OpenMode::Merge) {}
    ~ChartFileReader() { releaseKept(); }

    int run();

  private:
    void readRecords();
    // Reads one record of kind; false when the file ended inside it.
    bool readRecord(int kind);
    LineKind nextFieldLine();
    void storeField(ChartObject &object, int k, std::string_view line);
    void readValueLines(float *&slot, std::string_view first);
    void afterRecord(ChartObject *object);
    void mergeColour(ChartObject *colour);
    void remapColours();
    int mergeAttributeSets();
    int internKept(const ChartObject &set);
    void finish();
    void releaseKept();

    bool oldFile() const { return !version_ || *version_ < kCurrentVersion; }

    Template &doc_;
    ChartLineReader lines_;
    bool merge_;
    int offset_ = 0;  // E: chart numbers of a merged file are shifted by it
    std::optional<float> version_;
    // Indexed by the file's colour number and holding the document's number; -1 means the number
    // stays as it is.
    std::vector<int, DocumentAllocator<int>> colourMap_;
    // Owned by the reader and indexed by the file's set id; entry 0 stays null because kept ids
    // start at 1.
    std::array<ChartObject *, kMaxKeptAttributeId + 1> kept_{};
};

int ChartFileReader::run() {
    if (merge_) {
        // Merged charts follow the highest chart number (the chart count in a
        // document numbered densely), so that no number is taken twice.
        offset_ = obCount(doc_, kChart);
        for (ChartObject *c = doc_.kinds[kChart].head; c != nullptr; c = c->next)
            offset_ = std::max(offset_, c->integer(ChartField::Number));
    } else {
        // The colour table holds pointers to palette objects, so it is emptied before obFreeAll
        // releases them.
        emptyColourTable(doc_);
        obFreeAll(doc_, true);
    }
    chartIndexRebuild(doc_, doc_.currentChart);
    int result = 0;
    try {
        readRecords();
        // Runs after the whole file is read and before finish, which would otherwise send
        // references to ids the document lacks to set 1 before they could be translated.
        if (merge_) result = mergeAttributeSets();
        finish();
    } catch (...) {
        // Leave a document whose tables match its objects.
        try {
            rebuildColourTable(doc_);
        } catch (...) {
            emptyColourTable(doc_);
        }
        chartIndexRebuild(doc_, doc_.currentChart);
        throw;
    }
    return result;
}

void ChartFileReader::readRecords() {
    for (;;) {
        LineKind kind = lines_.next();
        if (kind == LineKind::EndOfFile) return;
        if (kind != LineKind::Text) continue;
        int recordType = recordKind(lines_.line());
        if (recordType < 0) continue;
        if (!readRecord(recordType)) return;
    }
}

LineKind ChartFileReader::nextFieldLine() {
    LineKind kind;
    do kind = lines_.next();
    while (kind == LineKind::ArrayMarker);
    return kind;
}

bool ChartFileReader::readRecord(int kind) {
    ChartObject *object = obNew(doc_, kind);
    namespace TM = TickMarkField;
    // Set before the fields are read, so that values from the file overwrite the defaults and a
    // short record keeps them for the fields it lacks.
    core::giveDefaultPunctuation(*object);
    // Files without a version record keep tick-mark punctuation at the locale's.
    const bool skipPunctuation = kind == kTickMark && !version_;

    bool ended = false;
    bool endedEarly = false;
    for (int k = 1; k <= object->fieldCount; ++k) {
        LineKind line = nextFieldLine();
        if (line == LineKind::EndOfFile) {
            ended = true;
            break;
        }
        if (line == LineKind::EndOfRecord) {
            endedEarly = true;
            break;
        }
        // The line has been consumed although its value is dropped; leaving it unread would shift
        // every later field by one.
        if (skipPunctuation && k >= TM::Currency && k <= TM::Decimal) continue;
        storeField(*object, k, lines_.line());
    }
    // An end-of-record line met in the loop above is already consumed, so searching for another
    // would swallow the next record.
    if (!ended && !endedEarly) {
        // Lines beyond the kind's fields are ignored.
        for (LineKind line = lines_.next(); line != LineKind::EndOfRecord; line = lines_.next())
            if (line == LineKind::EndOfFile) {
                ended = true;
                break;
            }
    }
    if (kind == kVersionRecord) version_ = object->real(VersionRecordField::Version);
    if (oldFile()) {
        if (kind == kTickMark) convertOldTickMark(*object);
        if (kind == kPieAttributes) convertOldPieAttributes(*object);
    }
    if (merge_) afterRecord(object);
    return !ended;
}

void ChartFileReader::storeField(ChartObject &object, int k, std::string_view line) {
    switch (kindInfo(object.kind).defaults[k - 1].type) {
        case FieldType::Integer:
        case FieldType::Position:
            object.integer(k) = parseInteger(line);
            break;
        case FieldType::Real:
            object.real(k) = parseReal(line);
            break;
        case FieldType::Text:
            txtAssign(object.text(k), line.data(), line.size());
            break;
        case FieldType::RealArray:
            readValueLines(object.array(k), line);
            break;
    }
}

// The value lines of an array run from first to the end of the record; an
// empty line is a missing value. The block gets the count, the values, and
// the minimum and maximum of the values that are not missing.
void ChartFileReader::readValueLines(float *&slot, std::string_view first) {
    auto valueOf = [](std::string_view line) {
        return line.empty() ? kMissingValue : parseReal(line);
    };
    // The first line is taken before the count moves the reader on.
    const float firstValue = valueOf(first);
    // The values are counted in a first pass and stored in a second one from this place, because
    // the block's size has to be known beforehand. Lines "5", "" and "7" give count 3, elements 5,
    // missing and 7, and limits 5 and 7. Lines past kMaxValueCount are left for readRecord to
    // skip.
    const ChartLineReader::Place start = lines_.tell();
    int count = 1;
    for (LineKind kind = nextFieldLine(); kind == LineKind::Text && count < kMaxValueCount;
         kind = nextFieldLine())
        ++count;
    lines_.seek(start);

    // The block belongs to the object before anything else can fail.
    freeRealArray(slot);
    // newValueBlock can throw, and the object would then still point to the freed array.
    slot = nullptr;
    float *block = newValueBlock(count);
    slot = block;
    block[1] = firstValue;
    for (int i = 2; i <= count; ++i) {
        nextFieldLine();
        block[i] = valueOf(lines_.line());
    }
    setBlockLimits(block, BlockLimits::SkipMissing);
}

void ChartFileReader::afterRecord(ChartObject *object) {
    switch (object->kind) {
        case kTextAttributes: {
            // The file's ids are its own numbering and may coincide with those of different sets
            // in the document, so the set leaves the list until mergeAttributeSets gives it a new
            // id.
            obUnlink(doc_, object, kTextAttributes);
            int id = object->integer(TextAttributesField::Id);
            if (id >= 1 && id <= kMaxKeptAttributeId) {
                // After the swap, object is null or an earlier set with the same id, so the last
                // duplicate wins and the earlier one is freed below. A set with id 0 or 101 is not
                // kept and is freed directly.
                std::swap(kept_[static_cast<std::size_t>(id)], object);
            }
            if (object != nullptr) {
                obFreeContents(object);
                memFree(object);
            }
            break;
        }
        case kPaletteColor:
            mergeColour(object);
            break;
        case kVersionRecord:
            // The version governs the records of this file only; the document
            // keeps its own.
            freeObject(doc_, object);
            break;
        default: {
            std::int32_t &chart = object->integer(OwnedField::Chart);
            // Zero is left alone; with an offset of 3, the file's chart 2 becomes chart 5.
            if (chart != 0) chart = addChartOffset(chart, offset_);
        }
    }
}

void ChartFileReader::mergeColour(ChartObject *colour) {
    namespace PC = PaletteColorField;
    obUnlink(doc_, colour, kPaletteColor);
    // name points into this record, so the guard holds it until the function ends, and also
    // releases it when txtAssign or setColour throws.
    UnlinkedObject release(colour);
    const int number = colour->integer(PC::Number);
    const int red = colour->integer(PC::Red);
    const int green = colour->integer(PC::Green);
    const int blue = colour->integer(PC::Blue);
    const char *name = colour->text(PC::Name);
    auto component = [](int c) { return c >= 0 && c <= 255; };
    // Colour 0 stays 0; numbers the table cannot hold and invalid components
    // bring nothing.
    if (number > 0 && number <= kMaxColourNumber && component(red) && component(green) &&
        component(blue)) {
        int found = findColourByRgb(doc_, red, green, blue);
        if (found > 0) {
            ChartObject *existing = doc_.colours[found];
            const char *own = existing->text(PC::Name);
            if ((own == nullptr || *own == '\0') && name != nullptr)
                txtAssign(existing->text(PC::Name), name);
        } else if (doc_.colourCount <= kMaxColourNumber) {
            found = setColour(doc_, -1, red, green, blue, name);
        }
        // Only changed numbers need an entry. File colour 12 found as document colour 3 grows an
        // empty map to (12 / 10 + 1) * 10 = 20 entries and puts 3 at index 12.
        if (found > 0 && found != number) {
            auto index = static_cast<std::size_t>(number);
            if (index >= colourMap_.size())
                colourMap_.resize((index / kColourMapBlock + 1) * kColourMapBlock, -1);
            colourMap_[index] = found;
        }
    }
}

void ChartFileReader::remapColours() {
    auto mapped = [&](std::int32_t &field) {
        if (field >= 0 && static_cast<std::size_t>(field) < colourMap_.size() &&
            colourMap_[static_cast<std::size_t>(field)] > 0)
            field = colourMap_[static_cast<std::size_t>(field)];
    };
    // Charts above offset_ are the merged ones; the document's own objects already use its colour
    // numbers. A field is mapped once, so a new number that is also a file number is not
    // translated again.
    for (const ColourField &cf : kColourFields)
        for (ChartObject *o = doc_.kinds[cf.kind].head; o != nullptr; o = o->next)
            if (o->integer(OwnedField::Chart) > offset_) mapped(o->integer(cf.field));
    for (ChartObject *set : kept_)
        if (set != nullptr)
            for (int field : kAttributeColourFields) mapped(set->integer(field));
}

// Interning without compaction: the sets just interned have no users yet, so a
// compaction now would release them.
int ChartFileReader::internKept(const ChartObject &set) {
    // Below the highest id taIntern does the work; once kMaxAttributeId is reached, only an equal
    // set already in the table can be used, and 0 tells the caller there is none.
    if (doc_.highestAttributes < kMaxAttributeId) return taIntern(doc_, set);
    for (int id = 1; id <= doc_.highestAttributes && id < kAttributeTableSize; ++id)
        if (doc_.attributeTable[id] != nullptr && attributesEqual(*doc_.attributeTable[id], set))
            return id;
    return 0;
}

int ChartFileReader::mergeAttributeSets() {
    int result = 0;
    // Comes first, so that the kept sets carry document colour numbers when they are compared with
    // the document's sets.
    remapColours();
    bool anyKept = std::any_of(kept_.begin(), kept_.end(), [](ChartObject *s) { return s; });
    if (!anyKept) return result;
    taCompact(doc_, offset_);
    std::array<int, kMaxKeptAttributeId + 1> idMap{};
    for (std::size_t id = 1; id <= kMaxKeptAttributeId; ++id) {
        if (kept_[id] == nullptr) continue;
        int interned = internKept(*kept_[id]);
        if (interned == 0) {
            interned = 1;
            result = -4;
        }
        idMap[id] = interned;
    }
    releaseKept();
    // With idMap[7] = 12, a merged object's reference 7 becomes 12; a reference to an id the file
    // brought no set for becomes 1.
    for (const AttributeReference &ref : kAttributeReferences)
        for (ChartObject *o = doc_.kinds[ref.kind].head; o != nullptr; o = o->next) {
            if (o->integer(OwnedField::Chart) <= offset_) continue;
            int id = o->integer(ref.field);
            bool known =
                id >= 1 && id <= kMaxKeptAttributeId && idMap[static_cast<std::size_t>(id)] > 0;
            o->integer(ref.field) = known ? idMap[static_cast<std::size_t>(id)] : 1;
        }
    return result;
}

void ChartFileReader::releaseKept() {
    for (ChartObject *&set : kept_) {
        if (set == nullptr) continue;
        obFreeContents(set);
        memFree(set);
        set = nullptr;
    }
}

void ChartFileReader::finish() {
    rebuildColourTable(doc_);
    if (doc_.kinds[kPaletteColor].head == nullptr) loadPalette(doc_);
    const ChartObject *version = doc_.kinds[kVersionRecord].head;
    if (version == nullptr || version->real(VersionRecordField::Version) < kCurrentVersion)
        obNew(doc_, kVersionRecord);

    rebuildAttributeTable(doc_);
    // Set 1 is the fallback for the broken references below and the source of the buffer loaded
    // after them, so it has to exist first; the second rebuild enters it in the table.
    if (doc_.attributeTable[1] == nullptr) {
        ChartObject *first = obNew(doc_, kTextAttributes);
        first->integer(TextAttributesField::Id) = 1;
        rebuildAttributeTable(doc_);
    }
    // Elements reach their attribute sets through the id table: a file's
    // reference to an id without a set becomes set 1.
    for (const AttributeReference &ref : kAttributeReferences)
        for (ChartObject *o = doc_.kinds[ref.kind].head; o != nullptr; o = o->next) {
            int id = o->integer(ref.field);
            if (id < 1 || id >= kAttributeTableSize || doc_.attributeTable[id] == nullptr)
                o->integer(ref.field) = 1;
        }
    if (!merge_) {
        // A replaced document starts with attribute set 1 as the current set.
        loadAttributeBuffer(doc_, *doc_.attributeTable[1]);
        doc_.currentAttributes = 1;
    }
    doc_.currentChart = 1;
    if (obFind(doc_, kChart, 1) == nullptr) createChart(doc_, 1);
    chartIndexRebuild(doc_, 1);
}

}  // namespace

bool hasChartFileMagic(std::string_view bytes) {
    return bytes.starts_with(kMagicHeader) || bytes.starts_with(kMagicOldFile);
}

int readChartFile(Template &doc, std::string_view bytes, OpenMode mode) {
    // The magic bytes are not tested here; that is left to hasChartFileMagic and its caller. When
    // run throws, the reader is still destroyed and releases the sets it holds.
    ChartFileReader reader(doc, bytes, mode);
    return reader.run();
}

}  // namespace qor::files
