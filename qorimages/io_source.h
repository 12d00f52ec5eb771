// Byte streams: the abstract source, the in-memory buffered source whose
// positions can be sought and overwritten, and the filter that hands its
// buffer through a byte operation to a target source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ref_counting.h"

namespace qor::images {

class DataObject;

// Which operations a stream offers, and the mode it is opened in.
template <typename Source>
class Capability {
  public:
    enum Flag : uint32_t { Read = 1u << 0, Write = 1u << 1, Seek = 1u << 2, Resize = 1u << 3 };
    constexpr Capability() = default;
    constexpr Capability(uint32_t flags) : flags_(flags) {}
    constexpr bool has(Flag f) const { return (flags_ & f) != 0; }
    constexpr uint32_t flags() const { return flags_; }

  private:
    uint32_t flags_ = 0;
};

// Units of stream positions.
enum class Unit { Bits, Bytes };

class IOSource : public RefCountObject {
  public:
    using Capabilities = Capability<IOSource>;

    virtual void open(Capabilities mode) = 0;
    virtual void close() = 0;
    virtual void flush() = 0;
    virtual void writeByte(uint8_t b) = 0;
    virtual void writeBlock(std::span<const uint8_t> bytes);
    virtual void writeRepeated(uint8_t b, std::size_t count);
    // Writes the object's bits from the least significant, whole bytes.
    void writeObject(const DataObject &object);
    virtual void seek(int64_t position, Unit unit) = 0;
    virtual int64_t tell(Unit unit) const = 0;
    // Truncates or extends (with zero bytes) to length bytes.
    virtual void resize(int64_t length) = 0;

    bool isOpen() const { return open_; }
    Capabilities offered() const { return offered_; }
    Capabilities mode() const { return mode_; }

  protected:
    explicit IOSource(Capabilities offered) : offered_(offered) {}

    Capabilities offered_;
    Capabilities mode_;
    bool open_ = false;
};

// Data lives in a memory buffer that grows as needed; flush and close hand
// it to the concrete target through commit().
class BufferedIOSource : public IOSource {
  public:
    BufferedIOSource();

    void open(Capabilities mode) override;
    void close() override;
    void flush() override;
    void writeByte(uint8_t b) override;
    void writeBlock(std::span<const uint8_t> bytes) override;
    void writeRepeated(uint8_t b, std::size_t count) override;
    void seek(int64_t position, Unit unit) override;
    int64_t tell(Unit unit) const override;
    void resize(int64_t length) override;

    // Reserves room for n bytes without changing the contents.
    void reserve(std::size_t n) { buffer_.reserve(n); }
    const std::vector<uint8_t> &contents() const { return buffer_; }

  protected:
    // Hands the buffer to the target; a pure memory source keeps it.
    virtual void commit() {}
    std::vector<uint8_t> &buffer() { return buffer_; }

  private:
    // Makes the buffer at least end bytes long.
    void extendTo(std::size_t end);

    std::vector<uint8_t> buffer_;
    std::size_t position_ = 0;
};

// A buffered source bound to a target: on flush and close every buffered byte
// passes through filterByte into the target.
class IOFilter : public BufferedIOSource {
  public:
    explicit IOFilter(SmartPtr<IOSource> target) : target_(std::move(target)) {}

  protected:
    void commit() override;
    virtual void filterByte(uint8_t b) { target_->writeByte(b); }
    IOSource &target() { return *target_; }

  private:
    SmartPtr<IOSource> target_;
};

using IOSourcePtr = SmartPtr<IOSource>;

}  // namespace qor::images
