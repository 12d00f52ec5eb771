// A file that receives a device's output. Opening tells whether the file was
// created by this open, so that closing removes only a file the library made
// itself and left empty: a file that was already there, a device such as
// /dev/null or a symbolic link to one is truncated or written, never removed.
#pragma once

#include <cstddef>
#include <string>

namespace qor::platform {

class DestinationFile {
  public:
    DestinationFile() = default;
    ~DestinationFile();
    DestinationFile(const DestinationFile &) = delete;
    DestinationFile &operator=(const DestinationFile &) = delete;

    // Opens path for writing, creating it (mode 0666 less the umask) or
    // truncating what is there; false when it cannot be opened.
    bool open(const char *path);
    bool isOpen() const { return descriptor_ >= 0; }
    // Writes all bytes; false when the system refused some.
    bool write(const void *bytes, std::size_t count);
    // Closes the file and removes it when this open created it, it is still
    // the regular file at its path and it holds no byte; false when closing
    // failed.
    bool close();

  private:
    // Whether the open file was created by this open and is still an empty
    // regular file at its path.
    bool createdAndEmpty() const;

    int descriptor_ = -1;
    bool created_ = false;
    std::string path_;
};

}  // namespace qor::platform
