// Disk files as buffered streams.
#include "io_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io_exceptions.h"

namespace qor::images {

namespace {
// Read and write for everyone, like any file a program writes: the umask
// takes away what the user withholds, and a web server can read the map.
constexpr mode_t kCreationMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
}  // namespace

IOFile::~IOFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void IOFile::open(Capabilities mode) {
    if (descriptor_ >= 0) return;
    int access = O_RDONLY;
    if (mode.has(Capabilities::Write)) access = mode.has(Capabilities::Read) ? O_RDWR : O_WRONLY;
    // A symbolic link put in place of the deleted file is not followed.
    int flags = access | O_CLOEXEC | O_NOFOLLOW;
    if (access != O_RDONLY) flags |= O_CREAT;
    descriptor_ = ::open(name_.c_str(), flags, kCreationMode);
    if (descriptor_ < 0) fileOpenError().raise(name_);
    BufferedIOSource::open(mode);
}

void IOFile::commit() {
    if (descriptor_ < 0 || !mode().has(Capabilities::Write)) return;
    const auto &data = contents();
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n =
            ::pwrite(descriptor_, data.data() + done, data.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fileFlushError().raise(name_);
        done += static_cast<std::size_t>(n);
    }
    if (::ftruncate(descriptor_, static_cast<off_t>(data.size())) != 0)
        fileFlushError().raise(name_);
}

void IOFile::close() {
    if (descriptor_ < 0) return;
    int descriptor = descriptor_;
    try {
        BufferedIOSource::close();
    } catch (...) {
        ::close(descriptor);
        descriptor_ = -1;
        throw;
    }
    descriptor_ = -1;
    if (::close(descriptor) != 0) fileCloseError().raise(name_);
}

}  // namespace qor::images
