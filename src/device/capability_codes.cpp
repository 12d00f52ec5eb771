/*
 * Builds the code and meaning tables from the two capability lists and turns a two-byte code into
 * its table index by binary search. Codes and meanings come from the same lists as the
 * enumerators, so one index serves all three.
 */
#include "device/capability_codes.h"

#include <cstddef>
#include <span>

namespace qor::device {

// Only the first two characters of the name are taken, so or_ yields "or".
#define QOR_CAPABILITY_CODE(name, meaning) {#name[0], #name[1], '\0'},
#define QOR_CAPABILITY_MEANING(name, meaning) meaning,

const char kNumericCodes[kNumericCount][3] = {QOR_NUMERIC_CAPABILITIES(QOR_CAPABILITY_CODE)};
const char kStringCodes[kStringCount][3] = {QOR_STRING_CAPABILITIES(QOR_CAPABILITY_CODE)};

const std::string_view kNumericMeanings[kNumericCount] = {
    QOR_NUMERIC_CAPABILITIES(QOR_CAPABILITY_MEANING)};
const std::string_view kStringMeanings[kStringCount] = {
    QOR_STRING_CAPABILITIES(QOR_CAPABILITY_MEANING)};

#undef QOR_CAPABILITY_CODE
#undef QOR_CAPABILITY_MEANING

namespace {

// Codes compare as two unsigned bytes, first byte first.
int key(std::uint8_t first, std::uint8_t second) {
    // The first byte outweighs the second: "CT" gives 67 * 256 + 84 = 17236.
    return first * 256 + second;
}

int keyOf(const char *code) {
    return key(static_cast<std::uint8_t>(code[0]), static_cast<std::uint8_t>(code[1]));
}

int search(std::span<const char[3]> codes, std::uint8_t first, std::uint8_t second) {
    int wanted = key(first, second);
    int low = 0;
    int high = static_cast<int>(codes.size()) - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        int k = keyOf(codes[static_cast<std::size_t>(middle)]);
        if (k == wanted) return middle;
        if (k < wanted)
            low = middle + 1;
        else
            high = middle - 1;
    }
    // The range has become empty, so the code is not in this table.
    return -1;
}

}  // namespace

int findNumericCode(std::uint8_t first, std::uint8_t second) {
    return search(kNumericCodes, first, second);
}

int findStringCode(std::uint8_t first, std::uint8_t second) {
    return search(kStringCodes, first, second);
}

}  // namespace qor::device
