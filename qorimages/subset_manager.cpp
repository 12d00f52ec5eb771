// Segmented files.
#include "subset_manager.h"

#include <algorithm>

namespace qor::images {

namespace {
// Reserved and minimum lengths are given in bits, while start positions, shifts and the target's
// size are in bytes, so each of them passes through this factor.
constexpr int64_t kBitsPerByte = 8;
}

SubSetFilter::SubSetFilter(SmartPtr<IOSource> target, int64_t start, int64_t reservedBits,
                           int64_t minimumBits)
    : IOFilter(std::move(target)),
      start_(start),
      reservedBits_(reservedBits),
      minimumBits_(minimumBits) {}

int64_t SubSetFilter::actualLength() const {
    // Rounds up to whole bytes: a minimum of 12 bits gives (12 + 7) / 8 = 2 bytes, and 0 bits
    // gives 0.
    int64_t minimum = (minimumBits_ + kBitsPerByte - 1) / kBitsPerByte;
    return std::max(static_cast<int64_t>(contents().size()), minimum);
}

void SubSetFilter::commit() {
    // Short data is lengthened before it is written, so the block fills the length that
    // SubSetManager::close adds to its sum.
    if (static_cast<int64_t>(contents().size()) < actualLength()) resize(actualLength());
    target().seek(start_, Unit::Bytes);
    target().writeBlock(contents());
}

SubSetFilterPtr SubSetManager::createSegment(const SubSetFilter *after, int64_t reservedBits,
                                             int64_t minimumBits) {
    auto position = segments_.begin();
    int64_t start = 0;
    if (after != nullptr) {
        position = std::find_if(segments_.begin(), segments_.end(),
                                [after](const SubSetFilterPtr &s) { return s.get() == after; });
        if (position != segments_.end()) {
            // After a segment at byte 10 with 80 reserved bits, the new one starts at 20. The
            // division drops a part byte.
            start = (*position)->start() + (*position)->reservedBits() / kBitsPerByte;
            ++position;
        }
    }
    auto segment = makeCounted<SubSetFilter>(target_, start, reservedBits, minimumBits);
    segment->open(IOSource::Capabilities(IOSource::Capabilities::Write));
    // Inserting may reallocate the vector, so the walk below continues from the returned iterator.
    position = segments_.insert(position, segment);
    // Later segments make room for the new one.
    int64_t shift = reservedBits / kBitsPerByte;
    for (++position; position != segments_.end(); ++position)
        (*position)->moveTo((*position)->start() + shift);
    return segment;
}

void SubSetManager::close() {
    int64_t sum = 0;
    for (auto &segment : segments_) {
        // Reserved lengths no longer count here. Segments holding 5 and 3 bytes land at 0 and 5,
        // and the target is cut to 8. The move has to precede the flush, because commit seeks to
        // the segment's start.
        if (segment->start() != sum) segment->moveTo(sum);
        sum += segment->actualLength();
        segment->close();
        segment->flush();
    }
    target_->resize(sum);
    target_->close();
}

}  // namespace qor::images
