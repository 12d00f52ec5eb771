#include "files/file_bytes.h"

#include <cstdio>

namespace qor::files {

namespace {

constexpr std::size_t kReadChunk = 1 << 16;

// Reserves the size the file tells, when it tells one that can be held; the
// reading position stays where it is.
void reserveFileSize(std::FILE *file, ByteBuffer &out) {
    long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return;
    long size = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    if (size > position && static_cast<unsigned long>(size) < out.max_size() / 2)
        out.reserve(static_cast<std::size_t>(size) + kReadChunk);
}

}  // namespace

bool readFileBytes(const char *path, ByteBuffer &out) {
    std::FILE *file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    out.clear();
    bool ok = true;
    try {
        for (bool first = true;; first = false) {
            std::size_t size = out.size();
            out.resize(size + kReadChunk);
            std::size_t got = std::fread(out.data() + size, 1, kReadChunk, file);
            out.resize(size + got);
            if (got < kReadChunk) break;
            // A file that fills the first chunk gets room for all of it at once.
            if (first) reserveFileSize(file, out);
        }
        ok = std::ferror(file) == 0;
    } catch (...) {
        std::fclose(file);
        throw;
    }
    std::fclose(file);
    return ok;
}

OutputFile::OutputFile(const char *path) : file_(std::fopen(path, "wb")) {}

OutputFile::~OutputFile() {
    if (file_ != nullptr) std::fclose(file_);
}

bool OutputFile::writeAndClose(std::string_view bytes) {
    if (file_ == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

}  // namespace qor::files
