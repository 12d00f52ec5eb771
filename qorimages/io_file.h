// A named disk file as a buffered stream. The whole content is kept in the
// buffer and written to the file on flush and close, so records can be
// rewritten in place until the end.
#pragma once

#include "io_source.h"
#include "text_string.h"

namespace qor::images {

class IOFile : public BufferedIOSource {
  public:
    explicit IOFile(String name) : name_(std::move(name)) {}
    ~IOFile() override;
    IOFile(const IOFile &) = delete;
    IOFile &operator=(const IOFile &) = delete;

    // Opens in binary mode, creating a missing file with mode 0666 less the
    // umask and never truncating; the access mode follows the read and write
    // capabilities asked for. Raises the file-open error on failure.
    void open(Capabilities mode) override;
    // Writes the buffer, then closes the handle; raises the file-flush or the
    // file-close error.
    void close() override;

    const String &name() const { return name_; }

  protected:
    // Writes the whole buffer from the start of the file and cuts the file to
    // the buffer's length; raises the file-flush error.
    void commit() override;

  private:
    String name_;
    int descriptor_ = -1;
};

using IOFilePtr = SmartPtr<IOFile>;

}  // namespace qor::images
