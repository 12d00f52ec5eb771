/*
 * Saves documents with ggSave, opens files with ggOpen, and checks both the bytes written and the
 * objects read back. Mode 0 of ggOpen replaces the current document, mode 1 merges the file into
 * it, and document() is asked again after a replacement. The round trip rests on fillDocument,
 * which gives the fields recognisable values, and on expectSameDocument, which compares the two
 * object lists. Other tests write small files by hand or take fixtures to pin down defaults,
 * repaired references, conversion of old files, and the codes for failures.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/counted_text.h"
#include "core/data_sets.h"
#include "core/kinds.h"
#include "core/memory.h"
#include "core/palette.h"
#include "core/template.h"
#include "core/text_attributes.h"
#include "files/chart_file_reader.h"
#include "files/chart_file_writer.h"
#include "files_test_support.h"

namespace {

using namespace qor::core;
using qor::test::document;
using qor::test::fixture;
using qor::test::listOf;
using qor::test::readAll;
using qor::test::writeFile;

// A text with characters 128..255 and one of each character the format
// cannot carry.
const char kHighText[] =
    "Gr\xfc\xdf"
    "e \xe9\xff\x80 caf\xe9";

// Fills every field of every kind with a value of its own, so that a round
// trip shows any field that is lost, shifted or mangled.
void fillDocument(Template &doc) {
    // Two real sets for the references below to point at. A reference to a set that does not exist
    // would come back as set 1 and look like a field lost on the way.
    int highId = newAttributeSet(doc)->integer(TextAttributesField::Id);
    ChartObject *faceSet = newAttributeSet(doc);
    txtAssign(faceSet->text(TextAttributesField::FaceName), kHighText);
    faceSet->integer(TextAttributesField::UseFaceName) = 1;
    faceSet->integer(TextAttributesField::Size) = 33;
    int faceId = faceSet->integer(TextAttributesField::Id);
    setColour(doc, -1, 12, 34, 56, kHighText);

    for (int kind = 1; kind < kKindCount; ++kind) {
        // Two kinds are left out: colours, one of which setColour has just entered, and the
        // version record, which is not to get a made-up version.
        if (kind == kPaletteColor || kind == kVersionRecord) continue;
        const KindInfo &info = kindInfo(kind);
        ChartObject *o = obNew(doc, kind);
        for (int k = 1; k <= info.fieldCount; ++k) {
            switch (info.defaults[k - 1].type) {
                case FieldType::Integer:
                case FieldType::Position:
                    // The number tells kind and field: field 2 of kind 3 holds -3014. A value that
                    // lands in a neighbouring field is therefore seen.
                    o->integer(k) = -(kind * 1000 + k * 7);
                    break;
                case FieldType::Real:
                    // Small values with many digits need an exponent and enough digits in the
                    // file, since the comparison is made on the bits.
                    o->real(k) = 1.2345678e-7f * static_cast<float>(kind * k);
                    break;
                case FieldType::Text:
                    txtAssign(o->text(k), k % 2 ? kHighText : "");
                    break;
                case FieldType::RealArray: {
                    // The values of a block start at index 1, and the two places behind the last
                    // one hold the smallest and the largest value, here at 5 and 6.
                    float *values = newValueBlock(4);
                    for (int i = 1; i <= 4; ++i) values[i] = static_cast<float>(i * 10 - kind);
                    // Coordinates of primitives are written as integers, so the second one is a
                    // whole number; blocks of other kinds get a missing value there, which has to
                    // survive as such.
                    values[2] = kind == kPrimitive ? 7.0f : kMissingValue;
                    // Has to come after the values are set, as the limits are taken from them; the
                    // missing value does not count.
                    setBlockLimits(values, BlockLimits::SkipMissing);
                    o->array(k) = values;
                    break;
                }
            }
        }
        // Replaces the negative number the loop gave to field 1. In charts that is the chart's
        // number, and in value sets the chart they belong to, so both end up with chart 2.
        o->integer(1) = 2;
        // Comes last because the loop has filled the reference fields with negative numbers too.
        // Odd kinds point to the first set, even kinds to the one with the face name.
        for (const AttributeReference &ref : kAttributeReferences)
            if (ref.kind == kind) o->integer(ref.field) = kind % 2 ? highId : faceId;
    }
    // One text left absent: it reads back as an empty text.
    ChartObject *line = doc.kinds[kTextLine].head;
    // Freed before the pointer is cleared, or the memory of the text would be lost.
    txtFree(line->text(TextLineField::Text));
    line->text(TextLineField::Text) = nullptr;
}

// Compares two objects field by field; an absent text equals an empty one.
void expectSameObject(const ChartObject &a, const ChartObject &b) {
    // A failed ASSERT leaves only this function; the caller goes on with the next pair of objects.
    ASSERT_EQ(a.kind, b.kind);
    const KindInfo &info = kindInfo(a.kind);
    for (int k = 1; k <= info.fieldCount; ++k) {
        // Adds the record code and the field number to a failure message, since the same checks
        // run for many fields.
        SCOPED_TRACE(std::string(info.code) + " field " + std::to_string(k));
        switch (info.defaults[k - 1].type) {
            case FieldType::Integer:
            case FieldType::Position:
                EXPECT_EQ(a.integer(k), b.integer(k));
                break;
            case FieldType::Real:
                // Bits rather than values are compared, so that even a difference in the last
                // digit of a float is found.
                EXPECT_EQ(a.realBits(k), b.realBits(k));
                break;
            case FieldType::Text:
                EXPECT_STREQ(a.text(k) ? a.text(k) : "", b.text(k) ? b.text(k) : "");
                break;
            case FieldType::RealArray: {
                const float *x = a.array(k);
                const float *y = b.array(k);
                // An array has to be absent on both sides or on neither; a block in place of no
                // array is a difference.
                ASSERT_EQ(x == nullptr, y == nullptr);
                if (x == nullptr) break;
                int n = blockCount(x);
                ASSERT_EQ(blockCount(y), n);
                for (int i = 1; i <= n; ++i)
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(x[i]),
                              std::bit_cast<std::uint32_t>(y[i]));
                // For data values the limits behind the block are compared as well; they are at n
                // + 1 and n + 2.
                if (a.kind == kDataValues) {
                    EXPECT_EQ(x[n + 1], y[n + 1]);
                    EXPECT_EQ(x[n + 2], y[n + 2]);
                }
            }
        }
    }
}

// The opened document holds the saved objects, each kind's list reversed.
void expectSameDocument(const Template &saved, const Template &opened) {
    for (int kind = 0; kind < kKindCount; ++kind) {
        auto a = listOf(saved, kind);
        auto b = listOf(opened, kind);
        ASSERT_EQ(a.size(), b.size()) << kindInfo(kind).code;
        // Of three objects, saved 0 is matched with opened 2, 1 with 1 and 2 with 0. The equal
        // sizes checked above keep the index in range.
        for (std::size_t i = 0; i < a.size(); ++i) expectSameObject(*a[i], *b[b.size() - 1 - i]);
    }
}

class ChartFileTest : public qor::test::SessionTest {};

TEST_F(ChartFileTest, RoundTripKeepsEveryKindAndField) {
    fillDocument(document());
    ASSERT_EQ(ggSave("every"), 0);
    Template &saved = document();
    // A second document becomes the current one, so that the open fills it and the saved one stays
    // alive for the comparison.
    GGTemplate second;
    ASSERT_EQ(ggNewTemplate(&second), 0);
    ASSERT_EQ(ggOpen("every", 0), 0);
    Template &opened = document();
    ASSERT_NE(&saved, &opened);
    expectSameDocument(saved, opened);
    // The opened document starts at chart 1 although the filled objects belong to chart 2.
    EXPECT_EQ(opened.currentChart, 1);
    EXPECT_EQ(opened.colourCount, saved.colourCount);
}

TEST_F(ChartFileTest, SavedAttributeIdsAreDense) {
    Template &doc = document();
    newAttributeSet(doc);  // id 2, used by nobody
    ChartObject *used = newAttributeSet(doc);
    used->integer(TextAttributesField::Size) = 77;
    ChartObject *line = obNew(doc, kTextLine);
    line->integer(TextLineField::Attributes) = used->integer(TextAttributesField::Id);
    ASSERT_EQ(ggSave("dense.v"), 0);
    ASSERT_EQ(ggOpen("dense.v", 0), 0);
    Template &opened = document();
    // Saving may give the set another id, so it is found through the line's own reference and
    // recognised by its size.
    ChartObject *set =
        opened.attributeTable[opened.kinds[kTextLine].head->integer(TextLineField::Attributes)];
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->integer(TextAttributesField::Size), 77);
    // A highest id no greater than the number of sets means that the ids run from 1 without gaps.
    EXPECT_LE(opened.highestAttributes, obCount(opened, kTextAttributes));
}

TEST_F(ChartFileTest, SaveWritesTheFormedNameAndRefusesLongOnes) {
    struct Case {
        const char *name;
        const char *file;
    } cases[] = {{"plain", "plain.v"}, {"upper.V", "upper.V"}, {"other.egr", "other.egr"}};
    for (const Case &c : cases) {
        // A file left by an earlier run would make the check for its existence pass without a
        // save.
        std::filesystem::remove(c.file);
        EXPECT_EQ(ggSave(c.name), 0);
        EXPECT_TRUE(std::filesystem::exists(c.file)) << c.file;
        EXPECT_EQ(readAll(c.file).substr(0, 2), "#@");
    }
    // 79 characters with the suffix and the closing zero do not fit the name buffer of 80.
    std::string longName(79, 'l');
    EXPECT_EQ(ggSave(longName.c_str()), -2);
    // The refused save must not leave a file under a shortened name either.
    EXPECT_FALSE(std::filesystem::exists(longName.substr(0, 78)));
    EXPECT_EQ(ggSave("no/such/dir/x"), -2);
    EXPECT_EQ(ggSave(nullptr), -2);
}

// Files with the .v suffix have to begin in a known way, either with the mark that ggSave writes
// or like old.v with a record code. The same bytes that are refused as refused.v are read when the
// name ends in .egr.
TEST_F(ChartFileTest, OpenChecksModeNameAndMagic) {
    writeFile("refused.v", "\x12\x04\nCT\n1\n2\n");
    writeFile("refused.egr", "\x12\x04\nCT\n1\n2\n");
    writeFile("old.v", "TS\n1\n\x12\n");
    writeFile("short.v", "T");
    // The mode is checked before the contents: this file would give -2 with a valid mode.
    EXPECT_EQ(ggOpen("refused.v", 2), -3);
    EXPECT_EQ(ggOpen("refused.v", -1), -3);
    EXPECT_EQ(ggOpen("refused", 0), -2);
    EXPECT_EQ(ggOpen("short", 0), -2);
    EXPECT_EQ(ggOpen("missing", 0), -2);
    EXPECT_EQ(ggOpen(nullptr, 0), -2);
    EXPECT_EQ(ggOpen(std::string(79, 'm').c_str(), 0), -2);
    EXPECT_EQ(ggOpen(".", 0), -2);  // formed as "..v": missing
    // A directory can have a fitting name and exist, and still gives -2 like a missing file.
    std::filesystem::create_directories("folder.egr");
    EXPECT_EQ(ggOpen("folder.egr", 0), -2);
    EXPECT_EQ(ggOpen("old", 0), 0);
    EXPECT_EQ(ggOpen("refused.egr", 0), 0);
    // The .egr file was read: chart 1 came from it, type 2.
    ChartObject *chart = obFind(document(), kChart, 1);
    ASSERT_NE(chart, nullptr);
    // The record in the file has no end-of-record byte; the lines read before the end of the file
    // count all the same.
    EXPECT_EQ(chart->integer(ChartField::Type), 2);
}

TEST_F(ChartFileTest, OpenSearchesTheChartPath) {
    std::filesystem::create_directories("charts");
    ASSERT_EQ(ggSave("charts/found"), 0);
    {
        // The directories are separated by semicolons, and one that does not exist does not stop
        // the search.
        qor::test::ScopedEnv path("GPATH", "nowhere;charts");
        EXPECT_EQ(ggOpen("found", 0), 0);
    }
    qor::test::ScopedEnv path("GPATH", "nowhere");
    // The file lies only in charts, so without that directory in the path it is not found.
    EXPECT_EQ(ggOpen("found", 0), -2);
}

TEST_F(ChartFileTest, TextsTheFormatCannotCarryKeepTheRecordsInStep) {
    Template &doc = document();
    ChartObject *line = obNew(doc, kTextLine);
    txtAssign(line->text(TextLineField::Text),
              "two\nlines\r and \x12\x16\x1a"
              "controls");
    line->integer(TextLineField::X) = 321;
    // Written as it is, this byte would end the record and shift the lines after it. The literal
    // is in two parts because the f of "first" would otherwise be read as a digit of the
    // hexadecimal escape.
    txtAssign(line->text(TextLineField::Text),
              "\x12"
              "first");
    ChartObject *other = obNew(doc, kTextLine);
    // The line feed comes back as a blank, while the carriage return and the control characters
    // are dropped, which gives "two lines and controls".
    txtAssign(other->text(TextLineField::Text),
              "two\nlines\r and \x16\x1a"
              "controls");
    other->integer(TextLineField::X) = 654;
    ASSERT_EQ(ggSave("controls"), 0);
    ASSERT_EQ(ggOpen("controls", 0), 0);
    auto lines = listOf(document(), kTextLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_STREQ(lines[0]->text(TextLineField::Text), "first");
    // X is read from a line of its own in the same record, so the right number here shows that the
    // text took up exactly one line.
    EXPECT_EQ(lines[0]->integer(TextLineField::X), 321);
    EXPECT_STREQ(lines[1]->text(TextLineField::Text), "two lines and controls");
    EXPECT_EQ(lines[1]->integer(TextLineField::X), 654);
}

TEST_F(ChartFileTest, DataValuesAreValueLinesWithMissingValuesEmpty) {
    Template &doc = document();
    float *values = newValueBlock(4);
    values[1] = 2.5f;
    values[2] = kMissingValue;
    values[3] = -1.0f;
    values[4] = 100.0f;
    setBlockLimits(values, BlockLimits::SkipMissing);
    attachValues(doc, 1, values);
    // A set without a block is a different case from a block of missing values: its record ends
    // after chart and set number, and it reads back as a null array.
    obNew(doc, kDataValues)->integer(DataValuesField::Set) = 2;  // no values at all
    ASSERT_EQ(ggSave("values"), 0);
    std::string text = readAll("values.v");
    // Chart, set, then one value a line, with an empty line for the missing one. Neither a count
    // nor an array marker is written, so the reader finds the number of values from the lines up
    // to the end of the record.
    EXPECT_NE(text.find("DV\n1\n1\n2.5\n\n-1\n100\n\x12\n"), std::string::npos);
    EXPECT_NE(text.find("DV\n1\n2\n\x12\n"), std::string::npos);

    ASSERT_EQ(ggOpen("values", 0), 0);
    ChartObject *set = obFindBy(document(), kDataValues, DataValuesField::Set, 1, 1);
    ASSERT_NE(set, nullptr);
    const float *block = set->array(DataValuesField::Values);
    ASSERT_EQ(blockCount(block), 4);
    EXPECT_TRUE(isMissingValue(block[2]));
    // The missing value has to come back as this exact bit pattern, not just as something the test
    // function accepts.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(block[2]), 0x374E8FA3u);
    // The limits are not in the file and so have to be found again on reading: -1 and 100, without
    // the missing value.
    EXPECT_EQ(block[5], -1.0f);
    EXPECT_EQ(block[6], 100.0f);
    ChartObject *empty = obFindBy(document(), kDataValues, DataValuesField::Set, 2, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->array(DataValuesField::Values), nullptr);
}

TEST_F(ChartFileTest, CarriageReturnsAreDroppedFromValueLines) {
    // The fifth line holds nothing but a carriage return and still has to count as empty, which
    // makes the second of the three values a missing one.
    writeFile("crlf.v", "#@\r\nDV\r\n1\r\n4\r\n2.5\r\n\r\n-3\r\n\x12\r\n");
    ASSERT_EQ(ggOpen("crlf", 0), 0);
    ChartObject *set = obFindBy(document(), kDataValues, DataValuesField::Set, 4, 1);
    ASSERT_NE(set, nullptr);
    const float *block = set->array(DataValuesField::Values);
    ASSERT_EQ(blockCount(block), 3);
    EXPECT_EQ(block[1], 2.5f);
    EXPECT_TRUE(isMissingValue(block[2]));
    EXPECT_EQ(block[3], -3.0f);
}

TEST_F(ChartFileTest, PrimitiveCoordinatesAreWrittenAsIntegers) {
    Template &doc = document();
    ChartObject *primitive = obNew(doc, kPrimitive);
    float *coords = newRealArray(4);
    coords[1] = 10.9f;
    coords[2] = -20.9f;
    coords[3] = 300.0f;
    coords[4] = 0.4f;
    primitive->array(PrimitiveField::Coordinates) = coords;
    ASSERT_EQ(ggSave("coords"), 0);
    // The fraction is cut off towards zero: 10.9 gives 10 where rounding would give 11, and -20.9
    // gives -20. Unlike data values, coordinates stand behind an array marker line.
    EXPECT_NE(readAll("coords.v").find("\n3\n\x16\n10\n-20\n300\n0\n\x12\n"), std::string::npos);
    ASSERT_EQ(ggOpen("coords", 0), 0);
    const float *back = document().kinds[kPrimitive].head->array(PrimitiveField::Coordinates);
    ASSERT_EQ(blockCount(back), 4);
    EXPECT_EQ(back[1], 10.0f);
    EXPECT_EQ(back[2], -20.0f);
    EXPECT_EQ(back[3], 300.0f);
    EXPECT_EQ(back[4], 0.0f);
}

TEST_F(ChartFileTest, RecordsEndedEarlyKeepDefaultsAndLongOnesIgnoreExtraLines) {
    ASSERT_EQ(ggOpen(fixture("early_end.v").c_str(), 0), 0);
    Template &doc = document();
    ChartObject *chart = obFind(doc, kChart, 1);
    ASSERT_NE(chart, nullptr);
    // The type comes from the file, while the fields for which the record had no line left keep
    // what a new chart has.
    EXPECT_EQ(chart->integer(ChartField::Type), 2);
    EXPECT_EQ(chart->integer(ChartField::Subtype), 1);  // default
    EXPECT_EQ(chart->integer(ChartField::Width), 1000);
    auto lines = listOf(doc, kTextLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_STREQ(lines[0]->text(TextLineField::Text), "after the extra lines");
    EXPECT_EQ(lines[0]->integer(TextLineField::Attributes), 1);
    // Unknown codes and lines outside records are skipped.
    EXPECT_EQ(obCount(doc, kLegend), 0);
}

TEST_F(ChartFileTest, ReferencesToMissingAttributeSetsBecomeSetOne) {
    ASSERT_EQ(ggOpen(fixture("bad_references.v").c_str(), 0), 0);
    Template &doc = document();
    struct Case {
        int line, attributes;
    } cases[] = {{1, 2}, {2, 1}, {3, 1}, {4, 1}};
    for (const Case &c : cases) {
        ChartObject *line = obFindBy(doc, kTextLine, TextLineField::Line, c.line, 1);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->integer(TextLineField::Attributes), c.attributes) << c.line;
    }
}

TEST_F(ChartFileTest, OldFilesAreConverted) {
    ASSERT_EQ(ggOpen(fixture("version3.v").c_str(), 0), 0);
    Template &doc = document();
    namespace TM = TickMarkField;
    ChartObject *tick = obFindBy(doc, kTickMark, TM::Key, 1, 1);
    ASSERT_NE(tick, nullptr);
    // Currency, format and suffix are expected in fields of their own after the conversion, and
    // the label text field is then empty.
    EXPECT_STREQ(tick->text(TM::Currency), "$");
    EXPECT_EQ(tick->integer(TM::CurrencyPosition), 2);
    EXPECT_EQ(tick->integer(TM::PunctuationFlags), 1);
    EXPECT_EQ(tick->integer(TM::NumericFormat), 2);
    EXPECT_STREQ(tick->text(TM::Suffix), " dollars");
    EXPECT_STREQ(tick->text(TM::LabelTexts), "");
    // The file's punctuation lines are not taken: the locale's stay.
    EXPECT_STREQ(tick->text(TM::Thousands), ",");
    EXPECT_STREQ(tick->text(TM::Decimal), ".");
    namespace PI = PieAttributesField;
    ChartObject *pie = obFind(doc, kPieAttributes, 2);
    ASSERT_NE(pie, nullptr);
    EXPECT_EQ(pie->integer(PI::QuantityFormat), 1);
    EXPECT_STREQ(pie->text(PI::QuantitySuffix), " t");
    EXPECT_EQ(pie->integer(PI::PercentFormat), 0);
    EXPECT_STREQ(pie->text(PI::PercentSuffix), "%");
    // As with the tick marks, the old text is empty once the suffixes and formats stand in their
    // own fields.
    EXPECT_STREQ(pie->text(PI::OldLabelText), "");
    ChartObject *version = doc.kinds[kVersionRecord].head;
    ASSERT_NE(version, nullptr);
    // The opened document carries version 4 even though the file is of an older format.
    EXPECT_EQ(version->real(VersionRecordField::Version), 4.0f);
}

TEST_F(ChartFileTest, OpeningReplacesTheDocument) {
    Template &doc = document();
    createChart(doc, 2);
    // Colour 30 goes beyond the loaded palette of 18, so both directions can be checked: it has to
    // vanish with the first open and return with the second.
    setColour(doc, 30, 1, 2, 3, "extra");
    ASSERT_EQ(ggSave("plainchart"), 0);
    ASSERT_EQ(ggOpen(fixture("early_end.v").c_str(), 0), 0);
    EXPECT_EQ(obCount(document(), kChart), 1);
    // The file has no colours: the palette is loaded.
    EXPECT_EQ(document().colourCount, 18);
    EXPECT_NE(document().kinds[kVersionRecord].head, nullptr);
    ASSERT_EQ(ggOpen("plainchart", 0), 0);
    EXPECT_EQ(obCount(document(), kChart), 2);
    // Colour numbers start at 0, so a highest colour of 30 gives a count of 31.
    EXPECT_EQ(document().colourCount, 31);
}

// A merge fixture: two charts, a colour that the palette has under another
// number, a new colour, and two attribute sets (one the document has).
TEST_F(ChartFileTest, MergingAddsChartsAfterTheExistingOnes) {
    Template &doc = document();
    // With charts 1 to 3 in the document, charts 1 and 2 of the file have to become 4 and 5.
    createChart(doc, 2);
    createChart(doc, 3);
    ChartObject *bigText = newAttributeSet(doc);
    // The size is what makes this set equal to one in the file. The text line below uses it, so
    // that it is a set in use when the merge begins.
    bigText->integer(TextAttributesField::Size) = 55;
    obNew(doc, kTextLine)->integer(TextLineField::Attributes) =
        bigText->integer(TextAttributesField::Id);
    int coloursBefore = doc.colourCount;

    // A merge keeps the document, so the references taken before it are still used afterwards.
    ASSERT_EQ(ggOpen(fixture("merge.v").c_str(), 1), 0);
    EXPECT_EQ(obCount(doc, kChart), 5);
    ChartObject *fourth = obFind(doc, kChart, 4);
    ChartObject *fifth = obFind(doc, kChart, 5);
    ASSERT_NE(fourth, nullptr);
    ASSERT_NE(fifth, nullptr);
    // File colour 20 is cyan: palette colour 6. File colour 3 is new.
    EXPECT_EQ(fourth->integer(ChartField::BackgroundColour), 6);
    // A colour the document lacks gets the next free number, which is the old count, and the count
    // grows by one.
    EXPECT_EQ(fourth->integer(ChartField::BorderColour), coloursBefore);
    EXPECT_EQ(doc.colourCount, coloursBefore + 1);
    EXPECT_STREQ(doc.colours[coloursBefore]->text(PaletteColorField::Name), "Teal");
    // Colours without a file colour of their own stay as they are.
    EXPECT_EQ(fifth->integer(ChartField::BackgroundColour), 2);
    // Objects of the file follow their charts.
    auto lines = listOf(doc, kTextLine, 4);
    ASSERT_EQ(lines.size(), 2u);
    // Set 2 of the file equals the document's big-text set; set 3 is new.
    ChartObject *sameSet = nullptr;
    ChartObject *newSet = nullptr;
    for (ChartObject *l : lines) {
        ChartObject *set = doc.attributeTable[l->integer(TextLineField::Attributes)];
        ASSERT_NE(set, nullptr);
        if (set->integer(TextAttributesField::Size) == 55) sameSet = set;
        if (set->integer(TextAttributesField::Size) == 66) newSet = set;
    }
    ASSERT_NE(sameSet, nullptr);
    ASSERT_NE(newSet, nullptr);
    // The pointers are compared: the document's own set has to be used again, not an equal copy of
    // it.
    EXPECT_EQ(sameSet, bigText);
    // The new set's colour was remapped with the colours.
    EXPECT_EQ(newSet->integer(TextAttributesField::Colour), 6);
    // As many sets as the highest id means that the merge has left no gap in the numbering.
    EXPECT_EQ(obCount(doc, kTextAttributes), doc.highestAttributes);
    // The document keeps one version record, its own.
    EXPECT_EQ(obCount(doc, kVersionRecord), 1);
    EXPECT_EQ(doc.currentChart, 1);
}

TEST_F(ChartFileTest, MergingReportsAttributeSetsThatFindNoId) {
    Template &doc = document();
    // 99 sets in use by chart 1.
    while (doc.highestAttributes < kMaxAttributeId) {
        ChartObject *set = newAttributeSet(doc);
        // Each set gets a size of its own, such as 102 for id 2, so that no two are equal and none
        // matches the sizes 55 and 66 of the fixture's sets. The text line keeps it in use.
        set->integer(TextAttributesField::Size) = 100 + set->integer(TextAttributesField::Id);
        obNew(doc, kTextLine)->integer(TextLineField::Attributes) =
            set->integer(TextAttributesField::Id);
    }
    // The table is full, so the file's new set gets no id and the merge reports it with a code of
    // its own, apart from -2 for a file that cannot be opened.
    EXPECT_EQ(ggOpen(fixture("merge.v").c_str(), 1), -4);
    for (ChartObject *l : listOf(doc, kTextLine, 4)) {
        int id = l->integer(TextLineField::Attributes);
        ASSERT_NE(doc.attributeTable[id], nullptr);
        EXPECT_NE(doc.attributeTable[id]->integer(TextAttributesField::Size), 66);
    }
    // The number of sets is still the maximum: nothing was added beyond it and nothing pushed out.
    EXPECT_EQ(obCount(doc, kTextAttributes), kMaxAttributeId);
}

TEST_F(ChartFileTest, EveryTruncationOfAFileReadsWhatIsWellFormed) {
    fillDocument(document());
    ASSERT_EQ(ggSave("whole"), 0);
    std::string whole = readAll("whole.v");
    // Cuts at 0, 7, 14 and so on fall within codes, numbers, texts and arrays as well as between
    // records.
    for (std::size_t length = 0; length <= whole.size(); length += 7) {
        // The .egr name avoids the check of the first bytes, which would refuse the shortest cuts
        // under .v.
        writeFile("cut.egr", whole.substr(0, length));
        ASSERT_EQ(ggOpen("cut.egr", 0), 0) << length;
        // Even an empty file leaves a usable document, with chart 1 and a loaded palette.
        ASSERT_NE(obFind(document(), kChart, 1), nullptr);
        ASSERT_GT(document().colourCount, 0);
    }
}

TEST_F(ChartFileTest, ValueRecordsOfManyLinesAreCounted) {
    std::string text = "#@\nDV\n1\n3\n";
    constexpr int kLines = 200000;
    for (int i = 0; i < kLines; ++i) text += (i % 3 == 0) ? "\n" : std::to_string(i) + "\n";
    text += "\x12\n";
    writeFile("many.v", text);
    ASSERT_EQ(ggOpen("many", 0), 0);
    ChartObject *set = obFindBy(document(), kDataValues, DataValuesField::Set, 3, 1);
    ASSERT_NE(set, nullptr);
    const float *block = set->array(DataValuesField::Values);
    ASSERT_EQ(blockCount(block), kLines);
    EXPECT_TRUE(isMissingValue(block[1]));
    // The last line is number 199999, which is not a multiple of 3 and is small enough for a float
    // to hold exactly.
    EXPECT_EQ(block[kLines], static_cast<float>(kLines - 1));
    EXPECT_EQ(block[kLines + 1], 1.0f);
    EXPECT_EQ(block[kLines + 2], static_cast<float>(kLines - 1));
}

TEST_F(ChartFileTest, AWriteErrorGivesMinus2) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Creating the link fails if one is left from an earlier run.
    std::filesystem::remove("full.egr");
    // On this device a file opens but writing fails for want of space. The link gives it a name
    // ending in .egr, to which no suffix is added.
    std::filesystem::create_symlink("/dev/full", "full.egr");
    EXPECT_EQ(ggSave("full.egr"), -2);
}

// Each allocation of an open or an import fails in turn: the operation gives
// -50 (or succeeds), and the document stays whole enough to save and reopen.
TEST_F(ChartFileTest, RunningOutOfMemoryLeavesAUsableDocument) {
    using qor::core::testing::failAllocation;
    fillDocument(document());
    ASSERT_EQ(ggSave("memory"), 0);
    struct Operation {
        const char *name;
        int (*run)();
    } operations[] = {
        {"replace", [] { return ggOpen("memory", 0); }},
        {"merge", [] { return ggOpen(fixture("merge.v").c_str(), 1); }},
        {"import", [] { return ggFile(fixture("sales.txt").c_str(), 1, 0); }},
        {"save", [] { return ggSave("memory_saved"); }},
    };
    for (const Operation &op : operations) {
        // Lets allocation 1 fail, then 2, and so on. An operation with five allocations fails at
        // each in turn; with n = 6 only five have run, the failure was never reached, and the loop
        // ends.
        for (long n = 1;; ++n) {
            // Each round starts from a new document, so that what a failed round left behind does
            // not change the next count.
            ASSERT_EQ(ggNew(), 0);
            failAllocation(n);
            int result = op.run();
            // Switches the failure off before the save and open below, which have to succeed, and
            // tells how many allocations the operation made.
            long ran = failAllocation(0);
            ASSERT_TRUE(result == 0 || result == -50) << op.name << " " << n << ": " << result;
            // Saving walks through the whole document that the failure left, and opening the
            // result shows that the file is sound too.
            ASSERT_EQ(ggSave("memory_after"), 0) << op.name << " " << n;
            ASSERT_EQ(ggOpen("memory_after", 0), 0) << op.name << " " << n;
            if (ran < n) break;
        }
    }
}

}  // namespace
