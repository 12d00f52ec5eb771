// Ranges of the arguments of the chart, data-set, data-space and error-bar
// operations, and the writing of query out-parameters (a null out-parameter
// is skipped).
#pragma once

#include <cstdint>

namespace qor::core {

inline constexpr int kMaxPosition = 1000;  // positions and sizes in page thousandths
inline constexpr int kMaxLineWidth = 100;
inline constexpr int kMaxPattern = 47;
inline constexpr int kMaxLineStyle = 5;
inline constexpr int kMaxMarker = 15;
inline constexpr int kMaxAngle3d = 90;
inline constexpr int kMaxDepth3d = 1000;

// value + step in 32 bits with wrap-around: the direction pseudo-values
// (stored direction = value - 1, read back as direction + 1) keep every value
// through the round trip without overflowing.
constexpr int wrappingAdd(int value, int step) {
    return static_cast<int>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(step));
}

constexpr bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

template <typename T, typename V>
void giveOut(T *out, V value) {
    if (out != nullptr) *out = static_cast<T>(value);
}

// A text handed out points into the document.
inline void giveOut(char **out, const char *text) {
    if (out != nullptr) *out = const_cast<char *>(text);
}

}  // namespace qor::core
