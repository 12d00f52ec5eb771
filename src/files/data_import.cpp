/*
 * Reads a data file in separate passes over the same bytes: one gathers the titles and labels, the
 * others turn the data rows into value blocks. importDataFile clears the chart's data sets first,
 * lets the row or column reader store the new ones, and only then places the texts, because their
 * meaning depends on orientation and chart type. Both kinds of pass sort lines with
 * classifyDataLine and stop at an unterminated line, so label k and data row k belong together.
 * Text charts take a simpler path through importTextChart, which shares only the text helpers.
 */
#include "files/data_import.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/chart_types.h"
#include "core/counted_text.h"
#include "core/data_sets.h"
#include "core/kinds.h"
#include "core/punctuation_defaults.h"
#include "core/text_lines.h"
#include "files/data_file_lines.h"
#include "settings/code_pages.h"

namespace qor::files {

namespace {

using namespace core;
using Values = std::vector<float, DocumentAllocator<float>>;

constexpr int kCharacterLabels = 2;
constexpr int kLegendStyleShown = 1;
// Joins labels in one text, both in the lists built here and in those taken from the file, so a
// single label must not contain it.
constexpr char kLabelJoin = '|';
constexpr int kTextChartLines = kIndexSize - 1;
constexpr std::size_t kTextChartRead = 255;
constexpr int kFirstIndentedLine = 3;
constexpr int kIndentStep = 25;
constexpr int kTabIndent = 8;

// The lines of a file, each without its line feed.
class DataLines {
  public:
    explicit DataLines(std::string_view bytes) : bytes_(bytes) {}
    bool next(std::string_view &line) {
        // The offset may stand one past the end after a last line without a line feed, hence >=. A
        // file ending in a line feed gives no extra empty line: "a\n" yields just "a".
        if (offset_ >= bytes_.size()) return false;
        std::size_t end = bytes_.find('\n', offset_);
        if (end == std::string_view::npos) end = bytes_.size();
        line = bytes_.substr(offset_, end - offset_);
        offset_ = end + 1;
        return true;
    }

  private:
    // Only a view: the file's bytes must outlive this object and the lines it hands out.
    std::string_view bytes_;
    std::size_t offset_ = 0;
};

void toIso(Text &text) {
    if (!text.empty()) settings::convertToIso(text.data());
}

void storeText(char *&slot, const Text &text) {
    txtAssign(slot, text.data(), text.size());
}

// Texts of the table as found in one pass. rowLabels holds one piece per data row, joined by "|",
// with empty pieces for rows without a label; anyRowLabel tells whether a piece has text, which
// the joined string alone does not show.
struct Analysis {
    Text title, subtitle, columnLabels, rowLabels;
    bool hasTitle = false, hasSubtitle = false, hasColumnLabels = false;
    bool anyRowLabel = false;
    int rows = 0;
};

// Sorts the text lines by order of appearance: the first is the title, the second the subtitle,
// the third the column labels. Once the table has started, further text lines are ignored, so a
// remark below the data cannot become a title.
Analysis analyseDataFile(std::string_view bytes, char separator) {
    Analysis a;
    int textLines = 0;
    bool tableStarted = false;  // a column-label line or a data row was seen
    DataLines lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        ClassifiedLine c = classifyDataLine(line, separator);
        // Leaves the loop, not a switch: nothing after an unterminated line is used, and the
        // readers of the numbers end there too.
        if (c.kind == LineClass::Unterminated) break;
        switch (c.kind) {
            case LineClass::Text:
                if (tableStarted) break;
                ++textLines;
                if (textLines == 1) {
                    a.title = c.text;
                    a.hasTitle = true;
                } else if (textLines == 2) {
                    a.subtitle = c.text;
                    a.hasSubtitle = true;
                } else if (textLines == 3) {
                    a.columnLabels = c.text;
                    a.hasColumnLabels = true;
                    tableStarted = true;
                }
                break;
            case LineClass::ColumnLabels:
                // After the first data row, missing column labels stay missing.
                if (!a.hasColumnLabels && a.rows == 0) {
                    a.columnLabels = c.text;
                    a.hasColumnLabels = true;
                }
                tableStarted = true;
                break;
            case LineClass::DataRow: {
                std::string_view label(c.rowLabel.data(), c.rowLabel.size());
                // Cut at the first "|", since a label such as "A|x" would otherwise count as two
                // pieces and shift the labels of all later rows.
                label = label.substr(0, label.find(kLabelJoin));
                // Joined by row count rather than by label, so an unlabelled row keeps its place:
                // labels "A", none, "C" give "A||C".
                if (a.rows > 0) a.rowLabels.push_back(kLabelJoin);
                a.rowLabels.append(label);
                a.anyRowLabel |= !label.empty();
                ++a.rows;
                tableStarted = true;
                break;
            }
            default:
                break;
        }
    }
    toIso(a.title);
    toIso(a.subtitle);
    toIso(a.columnLabels);
    toIso(a.rowLabels);
    return a;
}

// Returns the tick mark with key 0 of the current chart, which carries the category labels. A new
// one gets its chart and key before use, so that a later search finds it.
ChartObject &tickMarkKeyZero(Template &doc) {
    namespace TM = TickMarkField;
    ChartObject *tick = obFindBy(doc, kTickMark, TM::Key, 0, doc.currentChart);
    if (tick == nullptr) {
        tick = obNew(doc, kTickMark);
        tick->integer(TM::Chart) = doc.currentChart;
        tick->integer(TM::Key) = 0;
        core::giveDefaultPunctuation(*tick);
    }
    return *tick;
}

// The objects of one kind on the current chart by their number (field 2) up
// to last, the first of each number in list order as obFindBy finds it: many
// numbers are looked up for the cost of one pass over the list.
class NumberedObjects {
  public:
    // Slot 0 stays unused so that numbers index directly; a last of 0 or less still leaves that
    // one slot.
    NumberedObjects(const Template &doc, int kind, int last)
        : objects_(static_cast<std::size_t>(std::max(last, 0)) + 1, nullptr) {
        for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next) {
            const int number = o->integer(OwnedField::Number);
            if (o->integer(OwnedField::Chart) != doc.currentChart || number < 1 || number > last)
                continue;
            ChartObject *&slot = objects_[static_cast<std::size_t>(number)];
            if (slot == nullptr) slot = o;
        }
    }
    // Unchecked: number must lie within 0 and last. The reference lets callers enter an object
    // they have just created, which keeps the table right without another pass.
    ChartObject *&at(int number) { return objects_[static_cast<std::size_t>(number)]; }

  private:
    std::vector<ChartObject *, DocumentAllocator<ChartObject *>> objects_;
};

// Key of the appearance of data set set: charts of pairs keep set k in the
// appearances 2k - 1 and 2k, and the first of them carries its label.
int appearanceKey(bool pairs, int set) {
    // For pairs, set 3 gives 5, with 6 as its partner; otherwise set 3 gives 3.
    return pairs ? 2 * set - 1 : set;
}

// The appearances of data set set as grCreateDataSet makes them; missing
// ones are created.
ChartObject *findOrCreateDataSet(Template &doc, NumberedObjects &appearances, bool pairs, int set) {
    // The table must reach key + 1 for pairs, because the loop below also looks up and fills the
    // partner's slot.
    const int key = appearanceKey(pairs, set);
    for (int k = key; k <= (pairs ? key + 1 : key); ++k)
        if (appearances.at(k) == nullptr) appearances.at(k) = createAppearance(doc, k);
    return appearances.at(key);
}

// Gives piece k of labels to data set k (segment k of a pie chart); objects
// beyond the last piece get an empty label.
void storeSetLabels(Template &doc, const ChartObject &chart, std::string_view labels) {
    const bool pie = chart.integer(ChartField::Type) == ChartType::Pie;
    const bool pairs = chart.integer(ChartField::Type) == ChartType::Pairs;
    const int kind = pie ? kPieSegment : kDataSetAppearance;
    const int labelField =
        pie ? static_cast<int>(PieSegmentField::Label) : static_cast<int>(DataSetField::Label);
    // One piece more than there are joins: "A|B|C" has two and gives three pieces. An empty text
    // still counts as one piece, so set 1 gets an empty label.
    int pieces = static_cast<int>(std::count(labels.begin(), labels.end(), kLabelJoin)) + 1;
    pieces = std::min(pieces, kMaxImportedSets);
    // For three sets of pairs this is 5 + 1 = 6, so the table covers the last partner too.
    const int lastKey = pie ? pieces : appearanceKey(pairs, pieces) + (pairs ? 1 : 0);
    NumberedObjects owners(doc, kind, lastKey);
    std::string_view rest = labels;
    for (int k = 1; k <= pieces; ++k) {
        const std::size_t end = rest.find(kLabelJoin);
        std::string_view piece = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ChartObject *owner = nullptr;
        if (pie) {
            // A reference to the slot, so a segment created here is also recorded in the table.
            ChartObject *&segment = owners.at(k);
            if (segment == nullptr) segment = createPieSegment(doc, k);
            owner = segment;
        } else {
            owner = findOrCreateDataSet(doc, owners, pairs, k);
        }
        piece = piece.substr(0, kMaxImportedLabel);
        txtAssign(owner->text(labelField), piece.data(), piece.size());
    }
    // Without the partner, unlike lastKey: with three pairs it is 5, number 6 is skipped below as
    // even, and 7, 9 and so on lose their old labels.
    const int lastLabelled = pie ? pieces : appearanceKey(pairs, pieces);
    for (ChartObject *o = doc.kinds[kind].head; o != nullptr; o = o->next) {
        const int number = o->integer(OwnedField::Number);
        if (o->integer(OwnedField::Chart) != doc.currentChart || number <= lastLabelled) continue;
        // The partner appearance of a pair carries no label.
        if (pairs && number % 2 == 0) continue;
        txtAssign(o->text(labelField), "", 0);
    }
    // Data set labels need a legend to be seen, so one is created if missing and a style of 0 is
    // replaced. A style already chosen stays, and pie charts leave the legend alone.
    if (pie) return;
    ChartObject *legend = obFind(doc, kLegend, doc.currentChart);
    if (legend == nullptr) {
        legend = obNew(doc, kLegend);
        legend->integer(LegendField::Chart) = doc.currentChart;
    }
    if (legend->integer(LegendField::Style) == 0)
        legend->integer(LegendField::Style) = kLegendStyleShown;
}

// The number of the data set a pie chart shows (at least 1).
int shownSet(const Template &doc) {
    // A chart without pie attributes counts as showing set 1.
    const ChartObject *pie = obFind(doc, kPieAttributes, doc.currentChart);
    int set = pie != nullptr ? pie->integer(PieAttributesField::DataSet) : 1;
    return set < 1 ? 1 : set;
}

// Copies the first count values into a new block, whose values start at index 1. The limits are
// set last because they are taken from the values; the caller passes the block on to a
// ValueBlockList.
float *blockOf(Values &values, std::size_t count) {
    float *block = newValueBlock(static_cast<int>(count));
    std::copy_n(values.begin(), count, block + 1);
    setBlockLimits(block, BlockLimits::SkipMissing);
    return block;
}

// Turns the number part of one data row into values. The readers pass the same vector for each row
// and take its contents as that row alone.
void prepareRow(std::string_view numbers, char separator, Values &values) {
    Text marked = markMissingFields(numbers, separator);
    Text cleaned = cleanNumberText(marked, separator);
    readTokens(std::string_view(cleaned.data(), cleaned.size()), values);
}

// Makes each data row one data set, in a single pass; a row's length is independent of the others.
void readByRows(Template &doc, const ChartObject &chart, std::string_view bytes, char separator) {
    const bool pie = chart.integer(ChartField::Type) == ChartType::Pie;
    DataLines lines(bytes);
    std::string_view line;
    Values values;
    ValueBlockList blocks(kMaxImportedSets);
    int k = 0;
    while (k < kMaxImportedSets && lines.next(line)) {
        ClassifiedLine c = classifyDataLine(line, separator);
        if (c.kind == LineClass::Unterminated) break;
        if (c.kind != LineClass::DataRow) continue;
        // Counted before the row is known to hold values, so an empty row uses up its set number
        // and later sets still match their row labels.
        ++k;
        prepareRow(c.numbers, separator, values);
        if (values.empty()) continue;
        std::size_t count = std::min<std::size_t>(values.size(), kMaxValueCount);
        blocks.put(static_cast<std::size_t>(k), blockOf(values, count));
    }
    if (!pie) {
        // Every row with values gets the appearance of its data set.
        const bool pairs = chart.integer(ChartField::Type) == ChartType::Pairs;
        // One slot beyond the last key, room for the partner appearance of the last pair.
        NumberedObjects appearances(doc, kDataSetAppearance, appearanceKey(pairs, k) + 1);
        for (int set = 1; set <= k; ++set)
            if (blocks.at(static_cast<std::size_t>(set)) != nullptr)
                findOrCreateDataSet(doc, appearances, pairs, set);
    }
    // The chart holds no data sets now (but set 0), so this attaches the rows'
    // blocks in one pass.
    storeDataValues(doc, blocks);
    if (pie) {
        // Must follow storeDataValues, since it looks up a set just stored. Segments are needed
        // for that set's values alone: if set 2 is shown and row 2 has five values, the count is
        // 5; without such a set it is 0.
        ChartObject *shown = findDataValues(doc, shownSet(doc));
        ensureAppearances(doc, chart,
                          shown != nullptr ? blockCount(shown->array(DataValuesField::Values)) : 0);
    }
}

// Makes each column one data set. The first pass only counts rows and the widest row, so that
// every block can be created at full length; the second fills in the values.
void readByColumns(Template &doc, const ChartObject &chart, std::string_view bytes,
                   char separator) {
    Values values;
    long points = 0;
    std::size_t sets = 0;
    {
        DataLines lines(bytes);
        std::string_view line;
        while (lines.next(line)) {
            ClassifiedLine c = classifyDataLine(line, separator);
            if (c.kind == LineClass::Unterminated) break;
            if (c.kind != LineClass::DataRow) continue;
            prepareRow(c.numbers, separator, values);
            // The widest row so far decides the number of sets, up to kMaxImportedSets.
            std::size_t wanted =
                std::max(sets, std::min<std::size_t>(values.size(), kMaxImportedSets));
            // Tested with the new width before sets or points change, so a refused row leaves no
            // trace. With 4096 columns, 4096 rows give exactly 1 << 24 values and pass; row 4097
            // ends the reading.
            if ((points + 1) * static_cast<long>(wanted) > kMaxImportedValues) break;
            sets = wanted;
            // Rows without values count as points too, which keeps the points in step with the row
            // labels.
            ++points;
        }
    }
    ValueBlockList blocks(sets);
    for (std::size_t j = 1; j <= sets; ++j) {
        float *block = newValueBlock(static_cast<int>(points));
        // Short rows leave the rest of their cells missing: after "1 2 3" and "4 5", set 3 holds 3
        // and a missing value.
        std::fill_n(block + 1, points, kMissingValue);
        blocks.put(j, block);
    }
    DataLines lines(bytes);
    std::string_view line;
    // r moves on only at data rows, and the loop ends after the counted ones. It therefore cannot
    // reach a refused row or an unterminated line, which lie behind them.
    for (long r = 1; r <= points && lines.next(line);) {
        ClassifiedLine c = classifyDataLine(line, separator);
        if (c.kind != LineClass::DataRow) continue;
        prepareRow(c.numbers, separator, values);
        for (std::size_t j = 1; j <= sets && j <= values.size(); ++j)
            blocks.at(j)[r] = values[j - 1];
        ++r;
    }
    // Only now are all cells filled, so the limits cover the whole column.
    for (std::size_t j = 1; j <= sets; ++j) setBlockLimits(blocks.at(j), BlockLimits::SkipMissing);
    const bool pie = chart.integer(ChartField::Type) == ChartType::Pie;
    int appearances = static_cast<int>(sets);
    // A pie needs a segment for each point of the set it shows, or none if the file has no such
    // column; other charts need an appearance for each set.
    if (pie)
        appearances =
            static_cast<std::size_t>(shownSet(doc)) <= sets ? static_cast<int>(points) : 0;
    ensureAppearances(doc, chart, appearances);
    storeDataValues(doc, blocks);
}

}  // namespace

void importDataFile(Template &doc, std::string_view bytes, Orientation orientation,
                    char separator) {
    ChartObject &chart = *currentChart(doc);
    const bool pie = chart.integer(ChartField::Type) == ChartType::Pie;
    // Must come before the readers, as the storing of rows counts on a chart without old data
    // sets.
    clearDataValues(doc);
    Analysis a = analyseDataFile(bytes, separator);
    if (orientation == Orientation::Rows)
        readByRows(doc, chart, bytes, separator);
    else
        readByColumns(doc, chart, bytes, separator);

    bool found = a.hasTitle || a.hasSubtitle || a.hasColumnLabels || a.anyRowLabel;
    // A file of bare numbers leaves the chart's titles and labels as they were.
    if (!found) return;
    if (a.hasTitle) storeText(findOrCreateTextLine(doc, 1)->text(TextLineField::Text), a.title);
    if (a.hasSubtitle)
        storeText(findOrCreateTextLine(doc, 2)->text(TextLineField::Text), a.subtitle);

    const Text *categories = nullptr;
    const Text *setLabels = nullptr;
    bool hasCategories = false, hasSetLabels = false;
    // By rows, a data row is a set, so row labels name sets and column labels name categories; by
    // columns the two change places.
    if (orientation == Orientation::Rows) {
        categories = &a.columnLabels;
        hasCategories = a.hasColumnLabels;
        setLabels = &a.rowLabels;
        hasSetLabels = a.anyRowLabel;
    } else {
        categories = &a.rowLabels;
        hasCategories = a.anyRowLabel;
        setLabels = &a.columnLabels;
        hasSetLabels = a.hasColumnLabels;
    }
    // A pie's points are its segments, so the set labels are dropped and the categories take their
    // way through storeSetLabels.
    if (pie) {
        // The categories label the segments.
        setLabels = categories;
        hasSetLabels = hasCategories;
    } else if (hasCategories) {
        ChartObject &tick = tickMarkKeyZero(doc);
        storeText(tick.text(TickMarkField::LabelTexts), *categories);
        // Without this label type the tick mark would not be marked as using the texts just
        // stored.
        tick.integer(TickMarkField::LabelType) = kCharacterLabels;
    }
    if (hasSetLabels)
        storeSetLabels(doc, chart, std::string_view(setLabels->data(), setLabels->size()));
}

void importTextChart(Template &doc, std::string_view bytes) {
    chartIndexRebuild(doc, doc.currentChart);
    // The cast keeps characters from 0x80 up, negative where char is signed, from passing as
    // control characters.
    auto isControl = [](char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7f'; };
    std::size_t offset = 0;
    // n moves on only when a line is stored, so blank lines use up no number.
    for (int n = 1; n <= kTextChartLines;) {
        if (offset >= bytes.size()) return;
        // One read takes at most 255 characters, up to and with the line feed.
        std::size_t end = std::min(bytes.size(), offset + kTextChartRead);
        // A longer line is split into several text lines: 300 characters give 255 and 45. If
        // exactly 255 precede the line feed, the next read holds just the feed and is skipped as
        // empty.
        std::size_t feed = bytes.substr(offset, end - offset).find('\n');
        if (feed != std::string_view::npos) end = offset + feed + 1;
        std::string_view piece = bytes.substr(offset, end - offset);
        offset = end;

        // Also removes the line feed and a carriage return before it.
        while (!piece.empty() && (piece.back() == ' ' || isControl(piece.back())))
            piece.remove_suffix(1);
        if (piece.empty()) continue;
        int indentation = 0;
        std::size_t i = 0;
        // A tab adds a fixed 8 wherever it stands, without tab stops: a tab and two blanks give
        // 10, which moves the line by 250.
        for (; i < piece.size() && (piece[i] == ' ' || piece[i] == '\t'); ++i)
            indentation += piece[i] == '\t' ? kTabIndent : 1;
        Text text;
        for (; i < piece.size(); ++i) {
            char c = piece[i];
            if (isControl(c)) continue;
            // A single quote mark is dropped and a doubled one becomes one: ""a"" is stored as "a"
            // with its quotes, "a" without them.
            if (c == '"') {
                if (i + 1 < piece.size() && piece[i + 1] == '"') {
                    text.push_back('"');
                    ++i;
                }
                continue;
            }
            text.push_back(c);
        }
        toIso(text);
        ChartObject *line = findOrCreateTextLine(doc, n);
        storeText(line->text(TextLineField::Text), text);
        if (n >= kFirstIndentedLine) {
            // Added in 64 bits and clamped, because an X near the upper limit would overflow a
            // 32-bit sum.
            std::int64_t x = static_cast<std::int64_t>(line->integer(TextLineField::X)) +
                             static_cast<std::int64_t>(kIndentStep) * indentation;
            line->integer(TextLineField::X) = static_cast<std::int32_t>(
                std::min<std::int64_t>(x, std::numeric_limits<std::int32_t>::max()));
        }
        ++n;
    }
}

}  // namespace qor::files
