/*
 * Turns a library name and a symbol name into the bytes of that symbol, reading files only when
 * needed. openSymbol() asks SymbolLibraries for the library, which looks among the known names,
 * then searches the places for the file and loads it, and symbolData() then picks the symbol out
 * of the loaded data. The spans and state pointers handed out refer into libraries owned by
 * files_, so they must not be used after clear().
 */
#include "render/symbol_library.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/bounded_read.h"
#include "platform/data_directory.h"
#include "settings/path_search.h"

namespace qor::render {

namespace {

constexpr std::string_view kExtension = ".qsf";
constexpr const char *kLibraryPathVariable = "GPATH";

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle openForReading(const std::string &path) {
    return FileHandle(std::fopen(path.c_str(), "rb"));
}

}  // namespace

std::string symbolLibraryFileName(std::string_view name) {
    std::string file(name);
    // The length test keeps a bare ".qsf" from counting as complete: it becomes ".qsf.qsf", while
    // "a.qsf" stays as it is.
    if (name.size() < kExtension.size() + 1 || !name.ends_with(kExtension)) file += kExtension;
    return file;
}

std::optional<SymbolLibrary> readSymbolLibrary(std::FILE *file) {
    // The three reads share the stream's position, so they must run in file order: header,
    // directory, then the rest as data.
    if (!core::readSymbolLibraryHeader(file)) return std::nullopt;
    SymbolLibrary library;
    core::SymbolDirectory directory = core::readSymbolDirectory(file);
    if (!directory.complete ||
        !platform::readRestOfFile(file, kMaxSymbolLibraryBytes, library.data)) {
        // The directory entries have not been moved in yet, so this library is empty. It still
        // counts as found, which ends the search in find().
        library.data.clear();
        return library;
    }
    library.directory = std::move(directory.entries);
    return library;
}

SymbolLibrary *SymbolLibraries::library(std::string_view name) {
    for (const Name &known : names_)
        if (known.name == name) return known.library;
    SymbolLibrary *found = find(symbolLibraryFileName(name));
    // A null result is stored as well, so a missing library is searched for once per name until
    // clear().
    names_.push_back(Name{std::string(name), found});
    return found;
}

// Opens the file of a place of the search and reads it unless a name read
// before led to the same file.
SymbolLibraries::Place SymbolLibraries::tryPlace(const std::string &path, SymbolLibrary *&library) {
    const FileHandle file = openForReading(path);
    if (!file) return Place::Missing;
    struct stat status {};
    const bool identified = ::fstat(::fileno(file.get()), &status) == 0;
    // Device and inode recognise one file behind different paths or links. When fstat fails, no
    // match is tried and the file is read afresh.
    if (identified)
        for (const File &known : files_)
            if (known.device == status.st_dev && known.inode == status.st_ino) {
                library = known.library.get();
                return Place::Found;
            }
    std::optional<SymbolLibrary> read = readSymbolLibrary(file.get());
    if (!read) return Place::NotALibrary;
    // The library lives on the heap behind its unique_ptr, so pointers kept in names_ stay valid
    // when files_ grows and moves its elements.
    File &loaded =
        files_.emplace_back(File{identified ? status.st_dev : 0, identified ? status.st_ino : 0,
                                 std::make_unique<SymbolLibrary>(std::move(*read))});
    library = loaded.library.get();
    return Place::Found;
}

// The search: the name as given, then along GPATH, then in the installation
// directory and, when the file is not there, in its fonts directory. A file
// of the installation directory that is not a library ends the search.
SymbolLibrary *SymbolLibraries::find(const std::string &file) {
    SymbolLibrary *library = nullptr;
    // Here and along GPATH, a file that is not a library does not end the search; the next place
    // is tried.
    if (tryPlace(file, library) == Place::Found) return library;
    if (const char *found = settings::searchPath(file.c_str(), kLibraryPathVariable, R_OK)) {
        const std::string path(found);
        if (tryPlace(path, library) == Place::Found) return library;
    }
    const std::string installation = platform::installationDirectory();
    const Place top = tryPlace(installation + "/" + file, library);
    if (top == Place::Found) return library;
    if (top == Place::Missing && tryPlace(installation + "/fonts/" + file, library) == Place::Found)
        return library;
    return nullptr;
}

std::optional<std::span<const std::uint8_t>> symbolData(const SymbolLibrary &library,
                                                        std::string_view symbol) {
    const core::SymbolDirectoryEntry *entry = nullptr;
    for (const core::SymbolDirectoryEntry &e : library.directory)
        if (!e.nameCut && e.name == symbol) entry = &e;
    // Negative values must be refused before the casts to std::size_t below, which would make them
    // huge.
    if (entry == nullptr || entry->offset < 0 || entry->length < 0) return std::nullopt;
    const auto available = static_cast<std::int64_t>(library.data.size());
    if (entry->offset > available) return std::nullopt;
    // With 100 bytes of data, an entry at offset 90 with length 30 yields 10 bytes; one at offset
    // 100 yields an empty span, not a failure.
    const auto length = std::min(entry->length, available - entry->offset);
    return std::span<const std::uint8_t>(library.data)
        .subspan(static_cast<std::size_t>(entry->offset), static_cast<std::size_t>(length));
}

std::optional<OpenSymbol> openSymbol(SymbolLibraries &libraries, std::string_view library,
                                     std::string_view symbol) {
    SymbolLibrary *found = libraries.library(library);
    if (found == nullptr) return std::nullopt;
    const std::optional<std::span<const std::uint8_t>> data = symbolData(*found, symbol);
    if (!data) return std::nullopt;
    return OpenSymbol{*data, &found->state};
}

}  // namespace qor::render
