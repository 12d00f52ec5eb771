#include "files/file_bytes.h"

#include <cstdio>

#include "platform/bounded_read.h"

namespace qor::files {

namespace {

constexpr long kUntoldSize = -1;

// The size a file opened just now tells, or kUntoldSize; the reading position
// is back at the start. A device or a pipe may tell none, or a wrong one, so
// the size only sets the buffer aside and refuses a file that admits to being
// too large.
long toldSize(std::FILE *file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return kUntoldSize;
    long size = std::ftell(file);
    std::rewind(file);
    return size;
}

}  // namespace

bool readFileBytes(const char *path, ByteBuffer &out, std::size_t limit) {
    std::FILE *file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    out.clear();
    bool ok = false;
    try {
        long told = toldSize(file);
        bool admitsTooLarge = told > 0 && static_cast<unsigned long>(told) > limit;
        if (!admitsTooLarge) {
            if (told > 0) out.reserve(static_cast<std::size_t>(told));
            ok = platform::readRestOfFile(file, limit, out);
        }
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
