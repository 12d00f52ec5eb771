// Symbol libraries (".qsf" files) as a draw reads them: found by the search
// rules for library names, read once per draw (the directory and the data
// after it) and kept until the draw ends, with the interpretation state that
// the library's symbols carry from one to the next.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/symbol_library_directory.h"
#include "render/custom_symbols.h"

namespace qor::render {

// The largest library read: symbol libraries hold small vector pictures, and
// a file beyond this is refused rather than read into memory.
inline constexpr std::size_t kMaxSymbolLibraryBytes = std::size_t{16} << 20;

struct SymbolLibrary {
    std::vector<core::SymbolDirectoryEntry> directory;
    std::vector<std::uint8_t> data;  // everything after the byte that ends the directory
    SymbolInterpretation state;
};

// The file name of a library name: ".qsf" is appended unless the name is at
// least five characters long and ends with ".qsf" (compared exactly).
std::string symbolLibraryFileName(std::string_view name);

// Reads a library from an open file: its header, its directory and its data.
// Empty when the header is not that of a library; a library whose directory
// breaks off or whose data is larger than the bound is read with no symbols.
std::optional<SymbolLibrary> readSymbolLibrary(std::FILE *file);

// The libraries of one draw, by the name a chart gives them; a name that
// found no library is remembered too. A file is read once however many
// names lead to it.
class SymbolLibraries {
  public:
    // The library of the name, read on first use; null when none is found.
    SymbolLibrary *library(std::string_view name);
    void clear() {
        names_.clear();
        files_.clear();
    }

  private:
    struct Name {
        std::string name;
        SymbolLibrary *library;
    };
    struct File {
        std::uint64_t device, inode;
        std::unique_ptr<SymbolLibrary> library;
    };
    enum class Place { Missing, NotALibrary, Found };

    SymbolLibrary *find(const std::string &file);
    Place tryPlace(const std::string &path, SymbolLibrary *&library);

    std::vector<Name> names_;
    std::vector<File> files_;
};

// A symbol ready to be drawn: its data and the library's interpretation state.
struct OpenSymbol {
    std::span<const std::uint8_t> data;
    SymbolInterpretation *state;
};

// The data of the symbol in a library read before: the last directory entry
// of the name wins. Nothing when the library lacks the symbol or the entry's
// data lies outside the file; data that the file ends before its length is
// used up is cut at the end of the file.
std::optional<std::span<const std::uint8_t>> symbolData(const SymbolLibrary &library,
                                                        std::string_view symbol);

// Finds the library and in it the symbol, the last directory entry of that
// name winning. Nothing when the library is not found or lacks the symbol,
// or when the entry's data lies outside the file. Data that the file ends
// before its length is used up is cut at the end of the file.
std::optional<OpenSymbol> openSymbol(SymbolLibraries &libraries, std::string_view library,
                                     std::string_view symbol);

}  // namespace qor::render
