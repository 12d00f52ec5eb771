// Reader of initialisation files in the section/key format:
//
//   [Section]
//   key=value
//
// Section and key names compare without regard to case; surrounding blanks of
// names and values are dropped, and a value in matching double quotes loses
// them. The first occurrence of a section and of a key in it wins. Lines
// without '=' outside a section header, and lines starting with ';' or '#',
// carry nothing. Any byte may appear; a malformed line never hides the
// well-formed ones around it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::platform {

class IniFile {
  public:
    // An empty file when path cannot be read.
    static IniFile load(const std::string &path);
    static IniFile parse(std::string_view text);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Keys of the section in file order, each once; empty when the section is missing.
    std::vector<std::string> keys(std::string_view section) const;

  private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const Section *find(std::string_view section) const;

    std::vector<Section> sections_;
};

// Where a configuration file name leads: a name with a '/' is used as it is; a
// bare name is looked up in the current directory, then in $KVT, then in
// $XDG_CONFIG_HOME/qor (default ~/.config/qor). A bare name found nowhere
// stays as it is (and then reads as an empty file).
std::string resolveConfigurationFile(const std::string &name);

// The profile-string service over a configuration file. With a key, copies the
// value (or fallback when the key is missing) into buffer, cut to size - 1
// characters, and returns the number of characters copied. With a null key,
// copies the section's key names, each followed by a zero, with one more zero
// at the end; names that do not fit whole are left out. Returns the characters
// copied, not counting the final zero.
std::size_t profileString(const IniFile &file, std::string_view section, const char *key,
                          std::string_view fallback, char *buffer, std::size_t size);

}  // namespace qor::platform
