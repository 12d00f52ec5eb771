// Device fonts by face name: a face is looked up among the font families
// installed on the system (fontconfig) before a font is made from it. A face
// that is not installed, or none, gives the family that the system chooses
// for sans-serif text, so that every target (a window, a PDF page, a
// metafile) names the same real family. Answers are kept for the session.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::windows {

class FontFamilies {
  public:
    const std::string &resolve(std::string_view face);

  private:
    std::vector<std::pair<std::string, std::string>> known_;
};

// The installed family named face (compared as fontconfig compares family
// names), or an empty text when none is installed.
std::string installedFamily(std::string_view face);

}  // namespace qor::windows
