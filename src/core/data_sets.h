// Data sets of a chart: value blocks (the numbers of one set with their
// minimum and maximum), the appearance a set or pie segment gets when it is
// created implicitly, and attaching loaded blocks to the current chart.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/memory.h"
#include "core/template.h"

namespace qor::core {

// ---- Value blocks ------------------------------------------------------------
//
// A value block is a real array: element 0 the count n (as a float), elements
// 1..n the values, element n+1 the minimum and element n+2 the maximum.

// A missing data value is stored as the float nearest 1.2312e-05; every test
// accepts the values strictly between the two bounds.
inline constexpr float kMissingValue = 1.2312e-05f;
inline constexpr float kMissingLow = 1.22e-05f;
inline constexpr float kMissingHigh = 1.24e-05f;
inline bool isMissingValue(float v) {
    return v > kMissingLow && v < kMissingHigh;
}

// The count of a block is a float; every count up to 2^24 is exact, so that is
// the most points a block (or an error-value array) holds.
inline constexpr int kMaxValueCount = 1 << 24;

// Which values the minimum and maximum of a block are taken over.
enum class BlockLimits {
    AllValues,    // values loaded by the application
    SkipMissing,  // values read from files, where missing fields are marked
};

// A block for n values (0 <= n <= kMaxValueCount), all 0, minimum and maximum 0.
float *newValueBlock(int n);
// Sets the minimum and maximum of a block from its values; a block without
// (counted) values gets 0 for both.
void setBlockLimits(float *block, BlockLimits limits);
// Number of values of a block (element 0); 0 for null.
int blockCount(const float *block);

// Parses the numbers of a text into a block. Tokens are runs of characters
// above the blank; the count is the number of tokens (at least 1, at most
// kMaxValueCount). The values are read one after another, each read starting
// where the previous one ended; a token that is not a decimal number yields 0
// and is not consumed, so every later value is 0 too. Reading does not depend
// on the process's locale; a magnitude beyond the float range is stored as
// the largest float of its sign. A null text parses as an empty one.
float *parseValueText(const char *text);

// Blocks being loaded, one slot per data set (slot k-1 for set k, null for
// none). Blocks still held when the list goes away are released, so a load
// that runs out of memory leaves nothing behind.
class ValueBlockList {
  public:
    explicit ValueBlockList(std::size_t sets);
    ~ValueBlockList();
    ValueBlockList(const ValueBlockList &) = delete;
    ValueBlockList &operator=(const ValueBlockList &) = delete;

    std::size_t size() const { return blocks_.size(); }
    // Block of set k (1-based), or null.
    float *at(std::size_t k) const { return blocks_[k - 1]; }
    // Gives the list block for set k; a block held before is released.
    void put(std::size_t k, float *block);
    // Hands the block of set k over to the caller (the slot becomes null).
    float *take(std::size_t k);

  private:
    std::vector<float *, DocumentAllocator<float *>> blocks_;
};

// ---- Data values of the current chart -----------------------------------------

// DataValues number set of the current chart, or null.
ChartObject *findDataValues(const Template &doc, int set);
// Highest data-values set number of the current chart (0 when none).
int highestDataSet(const Template &doc);
// Releases every DataValues of the current chart except set 0, with its block.
void clearDataValues(Template &doc);
// Replaces the block of DataValues number set (created when missing); the
// object owns block afterwards.
void attachValues(Template &doc, int set, float *block);
// For k = 1..n: attaches block k to DataValues k, or releases DataValues k when
// the list has no block k; then releases every DataValues above n. The
// blocks attached are taken out of the list.
void storeDataValues(Template &doc, ValueBlockList &blocks);

// ---- Appearances --------------------------------------------------------------

// Gives a data-set appearance (kind 3) or pie segment (kind 4) number k the
// pattern, colour, line style and marker (or fill colour and pattern) it gets
// when created implicitly on a chart of chartType.
void dataSetDefaults(const Template &doc, int chartType, int kind, int k, ChartObject &object);

// Ensures appearances (pie segments for chart type 2) 1..max(n', highest
// existing number) on the current chart, creating the missing ones with
// dataSetDefaults; n' is n + 1 for type 3 and n raised to even for type 1
// with subtype 3. Nothing for type 5. No appearance is created above
// kMaxAppearanceNumber, no segment above kMaxDataSetNumber.
void ensureAppearances(Template &doc, const ChartObject &chart, int n);

// Appearance with key key of the current chart, or null.
ChartObject *findAppearance(const Template &doc, int key);
// A new appearance with key key on the current chart, with dataSetDefaults.
ChartObject *createAppearance(Template &doc, int key);
ChartObject *findOrCreateAppearance(Template &doc, int key);
// Pie segment number k of the current chart, or null; created with
// dataSetDefaults by the second form.
ChartObject *findPieSegment(const Template &doc, int k);
ChartObject *findOrCreatePieSegment(Template &doc, int k);
// A new pie segment number k of the current chart with dataSetDefaults.
ChartObject *createPieSegment(Template &doc, int k);

// Highest data-set (and pie-segment) number the interface accepts. Every
// load fills the gaps in the numbering up to the highest appearance, so the
// limit bounds what one call can make the next load create.
inline constexpr int kMaxDataSetNumber = 100000;
// Highest appearance key: the pair 2 * set - 1, 2 * set of the last set on
// the charts that keep pairs. Implicit appearances are never made above it
// (nor pie segments above kMaxDataSetNumber), whatever a chart file holds.
inline constexpr int kMaxAppearanceNumber = 2 * kMaxDataSetNumber;
// Whether set lies in 1..kMaxDataSetNumber.
bool validDataSet(int set);
// Key of the appearance of set for the setters that address pairs: 2 * set - 1
// for chart type 3, set otherwise.
int pairedKey(const Template &doc, int set);
// The appearance of set as created by grCreateDataSet: key pairedKey(set), and
// for chart type 3 also its partner key + 1; missing ones are created. Returns
// the appearance of the key.
ChartObject *createDataSet(Template &doc, int set);

}  // namespace qor::core
