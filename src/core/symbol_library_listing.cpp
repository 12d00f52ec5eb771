/*
 * Builds two results for the application out of plain allocated blocks: a linked list of library
 * paths and a null-terminated array of symbol names. When an allocation fails, the list or array
 * built so far goes through its own free function and the caller gets null. std::bad_alloc from
 * the C++ containers is caught and turned into null as well.
 */
#include "core/symbol_library_listing.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "core/memory.h"
#include "core/symbol_library_directory.h"
#include "platform/data_directory.h"
#include "platform/directory_listing.h"

namespace qor::core {

namespace {

constexpr std::string_view kLibrarySuffix = ".qsf";
constexpr char kCurrentDirectory[] = ".";

// Closes the file on every way out of the function; unique_ptr does not call it for a null
// pointer, so a failed fopen is harmless.
struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A zero-terminated copy of text from the platform allocator, or null.
char *copyText(std::string_view text) {
    auto *copy = static_cast<char *>(systemAllocate(text.size() + 1));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

// Appends an entry for dir/name at *tail; false when memory ran out.
bool append(QSFEntry **&tail, const std::string &dir, const std::string &name) {
    auto *entry = static_cast<QSFEntry *>(systemAllocate(sizeof(QSFEntry)));
    if (entry == nullptr) return false;
    entry->next = nullptr;
    entry->path = copyText(dir + "/" + name);
    if (entry->path == nullptr) {
        memFree(entry);
        return false;
    }
    *tail = entry;
    tail = &entry->next;
    return true;
}

}  // namespace

QSFEntry *listSymbolLibraries() {
    QSFEntry *list = nullptr;
    QSFEntry **tail = &list;
    try {
        // Nothing filters duplicates, so a library name found in both directories gives two
        // entries.
        for (const std::string &dir :
             {std::string(kCurrentDirectory), platform::installationDirectory()}) {
            for (const std::string &name : platform::listFilesWithSuffix(dir, kLibrarySuffix)) {
                if (!append(tail, dir, name)) {
                    freeSymbolLibraryList(list);
                    return nullptr;
                }
            }
        }
    } catch (const std::bad_alloc &) {
        freeSymbolLibraryList(list);
        return nullptr;
    }
    return list;
}

void freeSymbolLibraryList(QSFEntry *list) {
    while (list != nullptr) {
        // The link has to be read before the entry holding it is freed.
        QSFEntry *next = list->next;
        memFree(list->path);
        memFree(list);
        list = next;
    }
}

char **listLibrarySymbols(const char *library) {
    if (library == nullptr) return nullptr;
    File file(std::fopen(library, "rb"));
    if (!file || !readSymbolLibraryHeader(file.get())) return nullptr;
    std::vector<SymbolDirectoryEntry> entries;
    try {
        // The complete flag is not consulted: a directory that breaks off still yields the names
        // read before that point.
        entries = readSymbolDirectory(file.get()).entries;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    auto **names = static_cast<char **>(systemAllocate((entries.size() + 1) * sizeof(char *)));
    if (names == nullptr) return nullptr;
    // Clears every slot, the extra last one included, because freeLibrarySymbols stops at the
    // first null. That lets a half-filled array be released when a copy fails. Three symbols take
    // four slots.
    for (std::size_t i = 0; i <= entries.size(); ++i) names[i] = nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        names[i] = copyText(entries[i].name);
        if (names[i] == nullptr) {
            freeLibrarySymbols(names);
            return nullptr;
        }
    }
    return names;
}

void freeLibrarySymbols(char **names) {
    if (names == nullptr) return;
    for (char **name = names; *name != nullptr; ++name) memFree(*name);
    memFree(names);
}

}  // namespace qor::core
