// The fonts of known glyphs that the stroke-font tests draw
// (tests/data/fonts, written by make_fixture_fonts.py there), and a scope in
// which the library finds them as its installed fonts.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scratch_support.h"

namespace qor::test {

inline const std::string kFixtureFontDirectory = QOR_TEST_DATA_DIR "/fonts";

inline std::vector<unsigned char> fileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<unsigned char> fixtureFont(const std::string &name) {
    return fileBytes(kFixtureFontDirectory + "/" + name);
}

inline void writeBytes(const std::string &path, const std::vector<unsigned char> &bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// KVT names tests/data, so a font N is found as tests/data/fonts/N (the
// current directory of a test holds no fonts).
class FixtureFontScope {
  private:
    ScopedEnv kvt_{"KVT", QOR_TEST_DATA_DIR};
};

}  // namespace qor::test
