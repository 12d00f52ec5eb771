// Runs the input as a program of driver calls: each call is one byte naming
// the function and an entry count, followed by the bytes its entries take.
// Image sizes stay small so that every run is quick; everything else
// (coordinates, widths, colours, kinds, null texts, short or missing argument
// vectors, call order) is as free as the device layer could make it.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "qordriver.h"

extern "C" {
void _Init(int32_t, const ArgEntry *);
void _Terminate(int32_t, const ArgEntry *);
void _BeginMap(int32_t, const ArgEntry *);
void _EndMap(int32_t, const ArgEntry *);
void _MoveToPoint(int32_t, const ArgEntry *);
void _BeginPolyline(int32_t, const ArgEntry *);
void _MidPolyline(int32_t, const ArgEntry *);
void _EndPolyline(int32_t, const ArgEntry *);
void _BeginPolygon(int32_t, const ArgEntry *);
void _MidPolygon(int32_t, const ArgEntry *);
void _EndPolygon(int32_t, const ArgEntry *);
void _ChangeColor(int32_t, const ArgEntry *);
void _ChangeFillColor(int32_t, const ArgEntry *);
void _ChangeLinewidth(int32_t, const ArgEntry *);
void _SetBackground(int32_t, const ArgEntry *);
}

namespace {

using DriverFunction = void (*)(int32_t, const ArgEntry *);

// A call byte picks its function by position here, so reordering or inserting entries changes what
// stored inputs do.
constexpr DriverFunction kFunctions[] = {
    _Init,          _Terminate,   _BeginMap,        _EndMap,          _MoveToPoint,
    _BeginPolyline, _MidPolyline, _EndPolyline,     _BeginPolygon,    _MidPolygon,
    _EndPolygon,    _ChangeColor, _ChangeFillColor, _ChangeLinewidth, _SetBackground,
};
constexpr std::size_t kFunctionCount = std::size(kFunctions);
constexpr int kMaxEntries = 11;
constexpr int kInitKindEntry = 2;
constexpr int kInitHeightEntry = 3;
constexpr int kInitWidthEntry = 4;
constexpr int kSizeFactor = 4;

// Reads the input front to back and yields zeros once it is used up, so a call cut off in the
// middle still gets all its entries.
class Input {
  public:
    Input(const uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Builds the value lowest byte first on any host; the unsigned type lets the top byte be
    // shifted into the sign bit.
    int32_t word() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(byte()) << (8 * i);
        return static_cast<int32_t>(v);
    }

  private:
    const uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

const std::string &scratchDirectory() {
    static const std::string directory = [] {
        // mkdtemp writes the final name into this array, so it must be writable; if it fails, /tmp
        // itself is used.
        char pattern[] = "/tmp/qorimages-fuzz-XXXXXX";
        const char *made = ::mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    return directory;
}

// One choice beyond the list stands for a null text: with six texts, 8 picks the second and 13
// gives null. The strings are static, so the pointers stay valid after the call.
const char *text(uint8_t choice) {
    static const std::vector<std::string> texts = {
        scratchDirectory() + "/picture",         scratchDirectory() + "/chart.old.gif",
        scratchDirectory() + "/missing/picture", "",
        "http://example.org/a?b=1&c=2",          std::string(300, 'u'),
    };
    if (choice % (texts.size() + 1) == texts.size()) return nullptr;
    return texts[choice % (texts.size() + 1)].c_str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    Input in(data, size);
    // Each round consumes at least the operation byte, so the loop ends.
    while (!in.empty()) {
        uint8_t op = in.byte();
        DriverFunction f = kFunctions[op % kFunctionCount];
        int count = in.byte() % (kMaxEntries + 1);
        // A null vector needs the full count of 11 and the top bit of op. The entry bytes are
        // still consumed below, so the calls that follow are read from the same place either way.
        bool noVector = count == kMaxEntries && (op & 0x80) != 0;
        ArgEntry entries[kMaxEntries];
        for (int i = 0; i < count; ++i) {
            uint8_t kind = in.byte();
            if (f == _Init && i == kInitKindEntry) {
                // The signed remainder gives kinds from -8 to 8.
                entries[i] = {QOR_ARG_INTEGER, static_cast<int8_t>(kind) % 9};
            } else if (f == _Init && (i == kInitHeightEntry || i == kInitWidthEntry)) {
                // One signed byte times four keeps both sizes within -512 to 508, zero and
                // negative ones included.
                entries[i] = {QOR_ARG_INTEGER, static_cast<int8_t>(kind) * kSizeFactor};
            } else if (kind % 4 == 0) {
                // The driver receives texts as a pointer stored in the entry's integer value.
                entries[i] = {QOR_ARG_STRING, reinterpret_cast<intptr_t>(text(in.byte()))};
            } else {
                entries[i] = {QOR_ARG_INTEGER, in.word()};
            }
        }
        try {
            // The count is passed unchanged even when the vector is null.
            f(count, noVector ? nullptr : entries);
        } catch (const std::exception &) {
            // The device layer records a device error and goes on.
        }
    }
    // The program may stop after _Init without a _Terminate, so one is sent before the next input,
    // and its exceptions are swallowed like those of the calls above.
    try {
        _Terminate(0, nullptr);
    } catch (const std::exception &) {
    }
    return 0;
}
