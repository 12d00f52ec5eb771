// A chart object: a link word followed by the numbered fields of its kind.
#pragma once

#include <cstdint>
#include <cstring>

namespace qor::core {

// One field slot: an integer, the bits of a float, or a pointer to a counted
// text or to a real array (element 0 holds the element count).
union FieldSlot {
    std::int32_t integer;
    float real;
    char *text;
    float *array;
};

struct ChartObject {
    ChartObject *next;
    std::int32_t kind;
    std::int32_t fieldCount;

    // Field k, counting from 1. The slots follow the header in the same block.
    FieldSlot &slot(int k) { return reinterpret_cast<FieldSlot *>(this + 1)[k - 1]; }
    const FieldSlot &slot(int k) const {
        return reinterpret_cast<const FieldSlot *>(this + 1)[k - 1];
    }

    std::int32_t &integer(int k) { return slot(k).integer; }
    std::int32_t integer(int k) const { return slot(k).integer; }
    float &real(int k) { return slot(k).real; }
    float real(int k) const { return slot(k).real; }
    char *&text(int k) { return slot(k).text; }
    const char *text(int k) const { return slot(k).text; }
    float *&array(int k) { return slot(k).array; }
    const float *array(int k) const { return slot(k).array; }

    // The 32-bit pattern of a float field.
    std::int32_t realBits(int k) const {
        std::int32_t bits;
        float value = real(k);
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
};

static_assert(sizeof(ChartObject) % alignof(FieldSlot) == 0);

inline constexpr std::size_t chartObjectBytes(int fieldCount) {
    return sizeof(ChartObject) + static_cast<std::size_t>(fieldCount) * sizeof(FieldSlot);
}

}  // namespace qor::core
