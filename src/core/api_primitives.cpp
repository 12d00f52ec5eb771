// Interface operations of the free graphic primitives.
#include "core/caller_blocks.h"
#include "core/entry.h"
#include "core/memory.h"
#include "core/palette.h"
#include "core/primitives.h"
#include "core/symbol_numbers.h"
#include "qor32.h"

namespace {

using namespace qor::core;
namespace PR = PrimitiveField;

// Creates, changes and reports the numbered graphic primitives of the document, which have a type,
// colours, line and fill settings, a layer and coordinates. Coordinates come in either as two
// integer arrays through ggPrimitive or as one float block through ggPrimitiveCoords, and
// grPrimitive gives them back as integers. Both setters check their input before they look up or
// create the primitive. The operations that handle memory of the process, ggPrimitiveCoords and
// grPrimitive, run in withContext and test for a current template themselves.
constexpr int kFirstType = 1;
constexpr int kLastType = 5;
constexpr int kLastPattern = 47;
constexpr int kLastLineStyle = 5;
constexpr int kMaxLineWidth = 100;
constexpr int kLastLayer = 3;

// Shared by the operations that take a number, so a bad primitive number always answers -2.
constexpr int kNumberCode = -2;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

template <typename T>
void give(T *out, T value) {
    if (out != nullptr) *out = value;
}

// Whether block is a ggGetmem block of the context whose count (element 0)
// is usable and fits in it together with the values.
bool holdsCoordinates(const ProcessContext &context, const float *block) {
    long long size = chainedBlockSize(context, block);
    // The order matters: the block must have room for one float before block[0] is read, and the
    // count must be usable before it is converted to an integer below.
    if (size < static_cast<long long>(sizeof(float)) || !usableArrayCount(block[0])) return false;
    // One extra float is needed for the count itself: a count of 4 needs (4 + 1) * 4 = 20 bytes
    // with 4-byte floats, so a 16-byte block fails.
    long long needed =
        (static_cast<long long>(block[0]) + 1) * static_cast<long long>(sizeof(float));
    return needed <= size;
}

}  // namespace

extern "C" {

QOR_API int ggPrimitive(int number, int type, int fill, int line, int pattern, int style, int width,
                        int layer, int *xs, int *ys) {
    return withDocument([&](Template &doc) {
        // kNextNumber is let through in place of a number, and obtainPrimitive settles which
        // primitive is meant.
        if (number != kNextNumber && !validChartNumber(number)) return kNumberCode;
        if (!inRange(type, kFirstType, kLastType)) return -3;
        if (!colourExists(doc, fill)) return -4;
        if (!colourExists(doc, line)) return -5;
        if (!inRange(pattern, 0, kLastPattern)) return -6;
        if (!inRange(style, 0, kLastLineStyle)) return -7;
        if (!inRange(width, 0, kMaxLineWidth)) return -8;
        if (!inRange(layer, 0, kLastLayer)) return -9;
        // Coordinates count as given only when both arrays are present. With either one null, the
        // stored coordinates stay as they are and only the other settings change.
        bool points = xs != nullptr && ys != nullptr;
        PointCheck check{0, 0};
        if (points) check = checkPoints(xs, ys);
        // Without points the code is still the 0 set above. A bad point list returns here, before
        // a primitive is created or altered.
        if (check.code != 0) return check.code;

        ChartObject *primitive = obtainPrimitive(doc, number);
        if (primitive == nullptr) return kNumberCode;
        primitive->integer(PR::Type) = type;
        primitive->integer(PR::FillColour) = fill;
        primitive->integer(PR::LineColour) = line;
        primitive->integer(PR::FillPattern) = pattern;
        primitive->integer(PR::LineStyle) = style;
        primitive->integer(PR::LineWidth) = width;
        primitive->integer(PR::Layer) = layer;
        // Uses the point number found by checkPoints, so the arrays are stored with the length
        // that was checked.
        if (points) storePoints(*primitive, xs, ys, check.points);
        return Result::Ok;
    });
}

// The block must come from ggGetmem of this process, hold a whole count
// 0..2^24 in element 0 and have room for that many values after it (else -3,
// nothing changes); its values are copied into the document and the block is
// released. A null block removes the coordinates.
QOR_API int ggPrimitiveCoords(int number, float *block) {
    return withContext([&](ProcessContext &context) {
        if (context.currentTemplate == nullptr) return Result::NoTemplate;
        Template &doc = *context.currentTemplate;
        if (!validChartNumber(number)) return kNumberCode;
        // The block is not released on this path or on the earlier error returns, so it still
        // belongs to the caller after a failure.
        if (block != nullptr && !holdsCoordinates(context, block)) return -3;
        ChartObject *primitive = findPrimitive(doc, number);
        // A primitive that doesn't exist yet is created even when the block is null.
        if (primitive == nullptr) primitive = createPrimitive(doc, number);
        copyRealArray(primitive->array(PR::Coordinates), block, kCoordinateTail);
        // The release must follow the copy, which reads from the block. After an Ok the caller
        // must not use the block again.
        if (block != nullptr) chainedFree(context, block);
        return Result::Ok;
    });
}

QOR_API int grPrimitive(int number, int *type, int *fill, int *line, int *pattern, int *style,
                        int *width, int *layer, int *count, int **coords) {
    return withContext([&](ProcessContext &context) {
        if (context.currentTemplate == nullptr) return Result::NoTemplate;
        Template &doc = *context.currentTemplate;
        if (!validChartNumber(number)) return kNumberCode;
        const ChartObject *primitive = findPrimitive(doc, number);
        if (primitive == nullptr) return -3;
        // The conversion to integers is made only on request and takes the context as well as the
        // primitive.
        if (coords != nullptr) *coords = coordinatesAsIntegers(context, *primitive);
        give(type, primitive->integer(PR::Type));
        give(fill, primitive->integer(PR::FillColour));
        give(line, primitive->integer(PR::LineColour));
        give(pattern, primitive->integer(PR::FillPattern));
        give(style, primitive->integer(PR::LineStyle));
        give(width, primitive->integer(PR::LineWidth));
        give(layer, primitive->integer(PR::Layer));
        give(count, coordinateCount(*primitive));
        return Result::Ok;
    });
}

QOR_API int grCreatePrimitive(int number) {
    return withDocument([&](Template &doc) {
        if (!validChartNumber(number)) return kNumberCode;
        // Keeps an existing primitive untouched and answers -3; replacing its settings is left to
        // ggPrimitive.
        if (findPrimitive(doc, number) != nullptr) return -3;
        createPrimitive(doc, number);
        return Result::Ok;
    });
}

QOR_API int grNumPrimitives(void) {
    // Returns the stored highestPrimitive as it is, without going through the primitives to count
    // them.
    return withDocument([](Template &doc) { return doc.highestPrimitive; });
}

}  // extern "C"
