#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qor::platform {

namespace {

// Read and write for everyone, like any file a program writes; the umask
// takes away what the user withholds.
constexpr mode_t kCreationMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
constexpr mode_t kPermissionBits = 07777;
// Names tried for the new file beside the target before giving up.
constexpr int kTemporaryAttempts = 100;

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    const std::uint8_t *p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

WholeFileResult writeInPlace(const std::string &path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kCreationMode);
    if (fd < 0) return WholeFileResult::NotOpened;
    const bool written = writeAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    return written && closed ? WholeFileResult::Written : WholeFileResult::NotWritten;
}

// Creates a file of its own beside path; its descriptor, or -1.
int createBeside(const std::string &path, std::string &name) {
    const std::string stem = path + ".partial-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        name = stem + std::to_string(attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kCreationMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

WholeFileResult writeWholeFile(const std::string &path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) return WholeFileResult::NotOpened;
    struct stat existing {};
    const bool exists = ::lstat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return writeInPlace(path, bytes);
    // A file the user may not write is not replaced either.
    if (exists && ::access(path.c_str(), W_OK) != 0) return WholeFileResult::NotOpened;

    std::string temporary;
    const int fd = createBeside(path, temporary);
    if (fd < 0) return WholeFileResult::NotOpened;
    // A file that is replaced keeps its permissions.
    bool ok = !exists || ::fchmod(fd, existing.st_mode & kPermissionBits) == 0;
    ok = writeAll(fd, bytes) && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return WholeFileResult::NotWritten;
    }
    return WholeFileResult::Written;
}

}  // namespace qor::platform
