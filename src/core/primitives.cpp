/*
 * Keeps primitives in a table indexed by number and converts their points between integer arrays
 * and one float block. In that block element 0 is the count of values and the coordinates start at
 * element 1, x before y. checkPoints finds the number of points, which storePoints needs as its
 * last argument. The readers go through coordinateCount before they touch the block.
 */
#include "core/primitives.h"

#include "core/caller_blocks.h"
#include "core/memory.h"
#include "core/symbol_numbers.h"

namespace qor::core {

namespace {

namespace PR = PrimitiveField;

constexpr int kPageLimit = 1000;
// Each point takes two values of the coordinate array.
constexpr int kMaxPoints = kMaxArrayCount / 2;

constexpr int kBadX = -10;
constexpr int kBadY = -11;

// Truncation toward zero that stays defined for any float: values beyond the
// integer range are held at its ends, and a NaN gives 0.
int truncated(float value) {
    constexpr float kLimit = 2147483520.0f;  // largest float below 2^31
    // Only a NaN differs from itself; it has to go first because it would pass both range tests
    // below.
    if (!(value == value)) return 0;
    if (value >= kLimit) return static_cast<int>(kLimit);
    if (value <= -kLimit) return -static_cast<int>(kLimit);
    return static_cast<int>(value);
}

}  // namespace

PointCheck checkPoints(const int *xs, const int *ys) {
    int points = 0;
    for (; xs[points] >= 0; ++points) {
        // The count is tested before another point is accepted. On an error, points is the
        // zero-based index of the refused point.
        if (points == kMaxPoints || xs[points] > kPageLimit) return {kBadX, points};
        if (ys[points] < 0 || ys[points] > kPageLimit) return {kBadY, points};
    }
    return {0, points};
}

ChartObject *findPrimitive(const Template &doc, int number) {
    return validChartNumber(number) ? doc.primitiveIndex[number] : nullptr;
}

ChartObject *createPrimitive(Template &doc, int number) {
    ChartObject *primitive = obNew(doc, kPrimitive);
    primitive->integer(PR::Chart) = doc.currentChart;
    primitive->integer(PR::Number) = number;
    // The number indexes the table unchecked, so it must already be in range.
    doc.primitiveIndex[number] = primitive;
    if (number > doc.highestPrimitive) doc.highestPrimitive = number;
    return primitive;
}

ChartObject *obtainPrimitive(Template &doc, int number) {
    ChartObject *primitive = number == kNextNumber ? nullptr : findPrimitive(doc, number);
    if (primitive != nullptr) return primitive;
    // This holds for an explicit free number too: once 199 is taken, asking for an unused 5 gives
    // null.
    if (doc.highestPrimitive >= kMaxChartNumber) return nullptr;
    return createPrimitive(doc, number == kNextNumber ? doc.highestPrimitive + 1 : number);
}

void storePoints(ChartObject &primitive, const int *xs, const int *ys, int points) {
    float *block = newRealArray(2 * points);
    for (int i = 0; i < points; ++i) {
        // Point 0 fills elements 1 and 2, point 1 fills 3 and 4.
        block[1 + 2 * i] = static_cast<float>(xs[i]);
        block[2 + 2 * i] = static_cast<float>(ys[i]);
    }
    freeRealArray(primitive.array(PR::Coordinates));
    primitive.array(PR::Coordinates) = block;
}

int coordinateCount(const ChartObject &primitive) {
    const float *block = primitive.array(PR::Coordinates);
    // The count is stored as a float and is converted only after usableArrayCount accepts it.
    return block != nullptr && usableArrayCount(block[0]) ? static_cast<int>(block[0]) : 0;
}

int *coordinatesAsIntegers(ProcessContext &context, const ChartObject &primitive) {
    int count = coordinateCount(primitive);
    if (count <= 0) return nullptr;
    auto *values =
        static_cast<int *>(chainedAlloc(context, static_cast<std::size_t>(count) * sizeof(int)));
    if (values == nullptr) throw OutOfMemory{};
    const float *block = primitive.array(PR::Coordinates);
    for (int i = 0; i < count; ++i) values[i] = truncated(block[1 + i]);
    return values;
}

}  // namespace qor::core
