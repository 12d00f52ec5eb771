#include "files/file_bytes.h"

#include <cstdio>

namespace qor::files {

namespace {

constexpr std::size_t kReadChunk = 1 << 16;

}  // namespace

bool readFileBytes(const char *path, ByteBuffer &out) {
    std::FILE *file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    out.clear();
    bool ok = true;
    try {
        // Room for the whole file at once when its size can be told; the
        // loop below still reads to the end whatever the size said.
        if (std::fseek(file, 0, SEEK_END) == 0) {
            long size = std::ftell(file);
            if (size > 0) out.reserve(static_cast<std::size_t>(size) + kReadChunk);
            std::rewind(file);
        }
        for (;;) {
            std::size_t size = out.size();
            out.resize(size + kReadChunk);
            std::size_t got = std::fread(out.data() + size, 1, kReadChunk, file);
            out.resize(size + got);
            if (got < kReadChunk) break;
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
