/*
 * Checks and copies real arrays whose first element is their count.
 */
#include "core/caller_blocks.h"

#include <cmath>
#include <cstring>

#include "core/template.h"

namespace qor::core {

bool usableArrayCount(float count) {
    // The range is tested before the count is cast to int; 3.5 fails the last test.
    return std::isfinite(count) && count >= 0.0f && count <= static_cast<float>(kMaxArrayCount) &&
           std::trunc(count) == count;
}

bool copyRealArray(float *&field, const float *block, int tail) {
    if (block == nullptr) {
        freeRealArray(field);
        field = nullptr;
        return true;
    }
    if (!usableArrayCount(block[0])) return false;
    int count = static_cast<int>(block[0]);
    float *copy = newRealArray(count + tail);
    // Count 4 with tail 2 copies 7 floats: the count, the values and the tail. The caller's block
    // must be that long.
    std::memcpy(copy, block, (static_cast<std::size_t>(count) + 1 + tail) * sizeof(float));
    // Released only after copying, so the block may be the field's own array.
    freeRealArray(field);
    field = copy;
    return true;
}

}  // namespace qor::core
