// Symbol-library files for tests: elements of the binary metafile encoding
// (16-bit big-endian words), symbols made of them, and the header and
// directory around the symbols.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace qor::test {

inline void appendWord(std::string &out, int word) {
    const auto w = static_cast<std::uint16_t>(word);
    out.push_back(static_cast<char>(w >> 8));
    out.push_back(static_cast<char>(w & 0xFF));
}

// An element with its parameter bytes: the short form of the header for up
// to 30 bytes, the long form beyond, and a pad byte after an odd length.
inline std::string elementBytes(int elementClass, int id, const std::string &parameters) {
    std::string out;
    const auto length = static_cast<int>(parameters.size());
    appendWord(out, elementClass << 12 | id << 5 | (length < 31 ? length : 31));
    if (length >= 31) appendWord(out, length);
    out += parameters;
    if (length % 2 != 0) out.push_back('\0');
    return out;
}

inline std::string element(int elementClass, int id, std::initializer_list<int> words) {
    std::string parameters;
    for (int w : words) appendWord(parameters, w);
    return elementBytes(elementClass, id, parameters);
}

// The elements used most.
inline std::string vdcExtent(int x0, int y0, int x1, int y1) {
    return element(2, 6, {x0, y0, x1, y1});
}
inline std::string interior(int style) {
    return element(5, 22, {style});
}
inline std::string fillColour(int index) {
    return element(5, 23, {index});
}
inline std::string edgeColour(int index) {
    return element(5, 29, {index});
}
inline std::string lineColour(int index) {
    return element(5, 4, {index});
}

struct FixtureSymbol {
    std::string name;
    std::string data;
};

// A library: the header line, one directory entry per symbol (its data
// following the byte that ends the directory, in the order given) and the
// data. The directory ends with a NUL byte.
inline std::string symbolLibrary(const std::vector<FixtureSymbol> &symbols,
                                 const std::string &header = "QSF1\n") {
    std::string directory, data;
    for (const FixtureSymbol &s : symbols) {
        directory += "\x12" + s.name + "\nqor\n" + std::to_string(data.size()) + "\n" +
                     std::to_string(s.data.size()) + "\n0\n0\n";
        data += s.data;
    }
    return header + directory + std::string(1, '\0') + data;
}

}  // namespace qor::test
