/*
 * Looks for a font file by trying a fixed list of paths in turn, reading each file whole and
 * checking its first bytes before a callback judges the content. One buffer serves the entire
 * search, and the first file the callback accepts ends it.
 */
#include "kernel/font_files.h"

#include <cstdio>
#include <memory>

#include "platform/bounded_read.h"
#include "platform/data_directory.h"

namespace qor::kernel {

namespace {

constexpr std::string_view kTextFontHeaders[] = {" 32 22 16 32", "  32 64 0 64"};
constexpr std::size_t kHeaderLength = 12;
constexpr std::size_t kOutlineSignatureByte = 2;
constexpr unsigned char kOutlineSignatures[] = {'Z', 189};

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

}  // namespace

bool hasFontSignature(std::span<const unsigned char> bytes) {
    if (bytes.size() >= kHeaderLength) {
        const std::string_view head(reinterpret_cast<const char *>(bytes.data()), kHeaderLength);
        for (std::string_view header : kTextFontHeaders)
            if (head == header) return true;
    }
    // Short files skip the header comparison but can still match on the third byte; with two bytes
    // or fewer there is none to read.
    if (bytes.size() <= kOutlineSignatureByte) return false;
    for (unsigned char b : kOutlineSignatures)
        if (bytes[kOutlineSignatureByte] == b) return true;
    return false;
}

bool readFontFile(const std::string &path, FontBytes &bytes) {
    bytes.clear();
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    return file && platform::readRestOfFile(file.get(), kMaxFontFileBytes, bytes);
}

std::vector<std::string> fontFilePlaces(std::string_view name) {
    const std::string file(name);
    const std::string kvt = platform::installationDirectory();
    return {file, kvt + "/fonts/" + file, kvt + "/" + file};
}

bool findFontFile(std::string_view name, const std::function<bool(FontBytes &)> &accept) {
    FontBytes bytes;
    for (const std::string &place : fontFilePlaces(name)) {
        // The buffer is cleared at the start of each read, so bytes that accept left behind after
        // a refusal don't mix with the next place's file.
        if (!readFontFile(place, bytes) || !hasFontSignature(bytes)) continue;
        if (accept(bytes)) return true;
    }
    return false;
}

}  // namespace qor::kernel
