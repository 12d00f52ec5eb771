// A file written as independent segments. Every record of a binary file gets
// its own segment and may rewrite it any number of times; closing the manager
// places the segments back to back in creation order, without gaps, and cuts
// the target to their total length.
#pragma once

#include <cstdint>
#include <vector>

#include "io_source.h"

namespace qor::images {

// One segment of the manager's target. Its data stays in its own buffer until
// the manager places it.
class SubSetFilter : public IOFilter {
  public:
    SubSetFilter(SmartPtr<IOSource> target, int64_t start, int64_t reservedBits,
                 int64_t minimumBits);

    int64_t start() const { return start_; }
    int64_t reservedBits() const { return reservedBits_; }
    // Bytes written, at least the minimum length.
    int64_t actualLength() const;
    void moveTo(int64_t start) { start_ = start; }
    // Ends writing; the data stays here until the manager places it.
    void close() override { open_ = false; }

  protected:
    // Writes the segment at its start position in the target.
    void commit() override;

  private:
    int64_t start_;
    int64_t reservedBits_;
    int64_t minimumBits_;
};

using SubSetFilterPtr = SmartPtr<SubSetFilter>;

class SubSetManager {
  public:
    // The target must be open for writing.
    explicit SubSetManager(SmartPtr<IOSource> target) : target_(std::move(target)) {}

    // A new open segment placed after `after` (or at the front for null).
    // Start positions follow the reserved lengths until the manager closes.
    SubSetFilterPtr createSegment(const SubSetFilter *after, int64_t reservedBits,
                                  int64_t minimumBits);
    // Places and flushes every segment, cuts the target to the total length
    // and closes it.
    void close();

    const std::vector<SubSetFilterPtr> &segments() const { return segments_; }

  private:
    SmartPtr<IOSource> target_;
    std::vector<SubSetFilterPtr> segments_;
};

}  // namespace qor::images
