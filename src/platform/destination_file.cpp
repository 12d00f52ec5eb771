#include "platform/destination_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qor::platform {

namespace {

// Read and write for everyone, like any file a program writes; the umask
// takes away what the user withholds.
constexpr mode_t kCreationMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
constexpr int kWriteFlags = O_WRONLY | O_CLOEXEC;

}  // namespace

DestinationFile::~DestinationFile() {
    close();
}

bool DestinationFile::open(const char *path) {
    close();
    // Exclusive creation succeeds only where nothing is at path, not even a
    // dangling link: that is how the file is known to be this draw's own.
    descriptor_ = ::open(path, kWriteFlags | O_CREAT | O_EXCL, kCreationMode);
    created_ = descriptor_ >= 0;
    if (descriptor_ < 0 && errno == EEXIST)
        descriptor_ = ::open(path, kWriteFlags | O_CREAT | O_TRUNC, kCreationMode);
    if (descriptor_ < 0) return false;
    path_ = path;
    return true;
}

bool DestinationFile::write(const void *bytes, std::size_t count) {
    if (descriptor_ < 0) return false;
    const auto *p = static_cast<const unsigned char *>(bytes);
    while (count > 0) {
        ssize_t n = ::write(descriptor_, p, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool DestinationFile::createdAndEmpty() const {
    if (!created_) return false;
    struct stat opened {};
    if (::fstat(descriptor_, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size != 0)
        return false;
    // Something else may have been put at the path since the open.
    struct stat named {};
    return ::lstat(path_.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
           named.st_ino == opened.st_ino;
}

bool DestinationFile::close() {
    if (descriptor_ < 0) return true;
    bool remove = createdAndEmpty();
    bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    if (remove) ::unlink(path_.c_str());
    created_ = false;
    path_.clear();
    return closed;
}

}  // namespace qor::platform
