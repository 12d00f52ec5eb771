// Exceptions of the byte-stream layer. Each error kind is one process-wide
// object; raising it throws a copy that carries the name of the file or
// operation concerned. The driver entry points let these propagate to the
// device layer, which catches them around every driver call.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "text_string.h"

namespace qor::images {

class IOSource;

// Codes index the general table below 4 and the file table from 4 on.
enum IOErrorCode : int {
    kIOSuccess = 0,
    kIOUnknownError = 1,
    kIOSourceBusy = 2,
    kIONotSupported = 3,
    kIOFileOpenFailed = 4,
    kIOFileCloseFailed = 5,
    kIOFileFlushFailed = 6,
};

class Exception : public std::exception {
  public:
    // The code's text with "%s" replaced by the argument, at most
    // kMaxMessageLength - 1 characters; built on first request.
    virtual String message() const;
    virtual int code() const { return code_; }
    virtual const char *typeName() const = 0;
    ~Exception() override;
    virtual const char *messageFor(int code) const = 0;
    // Throws a copy of this error kind carrying the given name.
    [[noreturn]] virtual void raise(std::string_view argument) const = 0;
    virtual int messageCount() const = 0;

    const char *what() const noexcept override;

    static constexpr int kMaxMessageLength = 128;

  protected:
    explicit Exception(int code) : code_(code) {}
    void setArgument(std::string_view argument) {
        argument_ = argument;
        message_.clear();
        formatted_ = false;
    }

    int code_;
    String argument_;

  private:
    mutable String message_;
    mutable bool formatted_ = false;
};

template <typename Source>
class SimpleException : public Exception {
  protected:
    using Exception::Exception;
};

class IOException : public SimpleException<IOSource> {
  public:
    explicit IOException(int code) : SimpleException(code) {}
    const char *typeName() const override { return "IOException"; }
    const char *messageFor(int code) const override;
    [[noreturn]] void raise(std::string_view argument) const override;
    int messageCount() const override;
};

class IOFileException : public IOException {
  public:
    explicit IOFileException(int code) : IOException(code) {}
    const char *typeName() const override { return "IOFileException"; }
    const char *messageFor(int code) const override;
    [[noreturn]] void raise(std::string_view argument) const override;
    int messageCount() const override;
};

// The error kinds the file layer raises.
const IOFileException &fileOpenError();
const IOFileException &fileCloseError();
const IOFileException &fileFlushError();

}  // namespace qor::images
