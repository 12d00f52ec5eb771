#include "device/capability_codes.h"

namespace qor::device {

// clang-format off
const char *const kNumericCodes[kNumericCount] = {
    "CT", "IL", "IT", "PX", "PY", "SP", "TC", "TM", "bb", "bc", "bd", "bg", "bm", "bu", "bv",
    "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "ch", "cl", "co", "cs", "da", "dl",
    "dt", "dz", "ef", "fd", "fn", "hd", "hl", "hs", "ic", "in", "it", "jf", "jl", "ky", "lb",
    "lc", "ld", "lf", "lm", "lo", "ls", "lv", "lw", "lx", "ly", "mp", "mr", "nb", "nd", "nv",
    "or", "pf", "pg", "pi", "pk", "pl", "pn", "pw", "rb", "rc", "rd", "rm", "rv", "sc", "se",
    "si", "sl", "sq", "st", "sx", "sy", "tb", "tc", "td", "th", "tm", "tv", "uh", "va", "vs",
    "xs", "ys",
};

const char *const kStringCodes[kStringCount] = {
    "AM", "EG", "GE", "GM", "GO", "MB", "ME", "ac", "at", "bk", "bp", "bs", "bx", "ca", "cc",
    "ce", "cf", "cg", "ci", "ck", "cm", "cn", "cp", "cr", "ct", "cw", "db", "dc", "de", "dm",
    "ds", "dx", "dy", "ek", "el", "ep", "es", "et", "ev", "fi", "gb", "ge", "gi", "gm", "gs",
    "gt", "hr", "hx", "hy", "ih", "kp", "l0", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8",
    "l9", "lp", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "ma", "mi", "ms", "mt",
    "np", "ot", "pa", "pb", "pd", "pe", "pp", "ps", "pt", "pu", "ra", "sb", "sp", "tf", "tg",
    "tj", "tl", "tp", "tq", "tr", "ts", "tt", "vp", "wh", "xp", "yp", "zh", "zl", "zs",
};
// clang-format on

namespace {

// Codes compare as two unsigned bytes, first byte first.
int key(std::uint8_t first, std::uint8_t second) {
    return first * 256 + second;
}

int keyOf(const char *code) {
    return key(static_cast<std::uint8_t>(code[0]), static_cast<std::uint8_t>(code[1]));
}

int search(const char *const *codes, int count, std::uint8_t first, std::uint8_t second) {
    int wanted = key(first, second);
    int low = 0;
    int high = count - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        int k = keyOf(codes[middle]);
        if (k == wanted) return middle;
        if (k < wanted)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

}  // namespace

int findNumericCode(std::uint8_t first, std::uint8_t second) {
    return search(kNumericCodes, kNumericCount, first, second);
}

int findStringCode(std::uint8_t first, std::uint8_t second) {
    return search(kStringCodes, kStringCount, first, second);
}

}  // namespace qor::device
