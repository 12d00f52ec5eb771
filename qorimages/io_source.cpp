// Byte streams: buffered source and filter.
#include "io_source.h"

#include <algorithm>
#include <cstring>

#include "data_object.h"

namespace qor::images {

namespace {
// Implements byte streams over a growing memory buffer. Writes land at position_ and overwrite or
// extend the buffer; nothing reaches the target until flush() or close() calls the virtual
// commit(). IOFilter's commit() passes the contents byte by byte to filterByte(). Positions are
// kept in bytes and converted for callers that count in bits.
constexpr int64_t kBitsPerByte = 8;
}

void IOSource::writeBlock(std::span<const uint8_t> bytes) {
    for (uint8_t b : bytes) writeByte(b);
}

void IOSource::writeRepeated(uint8_t b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) writeByte(b);
}

void IOSource::writeObject(const DataObject &object) {
    // Goes through the virtual writeBlock(), so a buffered source copies the bytes in one step.
    writeBlock(object.bytes());
}

BufferedIOSource::BufferedIOSource()
    : IOSource(Capabilities(Capabilities::Read | Capabilities::Write | Capabilities::Seek |
                            Capabilities::Resize)) {}

void BufferedIOSource::open(Capabilities mode) {
    mode_ = mode;
    // Only the position is reset; bytes already in the buffer stay and are overwritten from the
    // start.
    position_ = 0;
    open_ = true;
}

void BufferedIOSource::close() {
    if (!open_) return;
    // The source counts as closed even when the target refuses the data.
    open_ = false;
    commit();
}

void BufferedIOSource::flush() {
    commit();
}

void BufferedIOSource::extendTo(std::size_t end) {
    if (buffer_.size() < end) buffer_.resize(end, 0);
}

void BufferedIOSource::writeByte(uint8_t b) {
    if (position_ < buffer_.size())
        buffer_[position_] = b;
    else {
        // After a seek past the end the gap is filled with zeros: position 5 in a 3-byte buffer
        // leaves 6 bytes.
        extendTo(position_);
        buffer_.push_back(b);
    }
    ++position_;
}

void BufferedIOSource::writeBlock(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    // This may move the buffer, so bytes must not point into it.
    extendTo(position_ + bytes.size());
    std::memcpy(buffer_.data() + position_, bytes.data(), bytes.size());
    position_ += bytes.size();
}

void BufferedIOSource::writeRepeated(uint8_t b, std::size_t count) {
    if (count == 0) return;
    extendTo(position_ + count);
    std::memset(buffer_.data() + position_, b, count);
    position_ += count;
}

void BufferedIOSource::seek(int64_t position, Unit unit) {
    // A bit position inside a byte is rounded down to that byte: 1643 becomes 205.
    int64_t bytes = unit == Unit::Bits ? position / kBitsPerByte : position;
    position_ = static_cast<std::size_t>(std::max<int64_t>(0, bytes));
}

int64_t BufferedIOSource::tell(Unit unit) const {
    auto bytes = static_cast<int64_t>(position_);
    return unit == Unit::Bits ? bytes * kBitsPerByte : bytes;
}

void BufferedIOSource::resize(int64_t length) {
    buffer_.resize(static_cast<std::size_t>(std::max<int64_t>(0, length)), 0);
    // Shortening to 4 bytes pulls a position of 10 back to 4; lengthening leaves it alone.
    position_ = std::min(position_, buffer_.size());
}

void IOFilter::commit() {
    for (uint8_t b : contents()) filterByte(b);
}

}  // namespace qor::images
