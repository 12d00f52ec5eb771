// Exceptions of the byte-stream layer: message tables and formatting.
#include "io_exceptions.h"

#include <array>

namespace qor::images {

namespace {

// Maps error codes to message texts and throws errors that carry a name. The shared error objects
// serve as templates: raise() copies one, sets the argument on the copy and throws it, so the
// shared object keeps no argument. The text is built only when message() or what() asks for it,
// through the virtual messageFor(), and is then cached in the exception.
constexpr std::array<const char *, 4> kGeneralMessages = {
    "Success",
    "Unknown Error",
    "IOSource is busy",
    "%s method not supported",
};

constexpr std::array<const char *, 3> kFileMessages = {
    "Could not open the %s file",
    "Could not close the %s file",
    "Could not flush data to the %s file",
};

// The file codes of IOErrorCode start at this value, 4; a new general message would shift it, and
// the enum must follow.
constexpr int kFirstFileCode = static_cast<int>(kGeneralMessages.size());

const char *generalMessage(int code) {
    if (code < 0 || code >= kFirstFileCode) return kGeneralMessages[kIOUnknownError];
    return kGeneralMessages[static_cast<std::size_t>(code)];
}

const IOFileException gFileOpenError(kIOFileOpenFailed);
const IOFileException gFileCloseError(kIOFileCloseFailed);
const IOFileException gFileFlushError(kIOFileFlushFailed);

}  // namespace

Exception::~Exception() = default;

String Exception::message() const {
    if (!formatted_) {
        std::string_view text = messageFor(code_);
        String result;
        // Only the first %s is replaced, and one inside the argument stays as it is. Code 4 with
        // the argument a.gif gives "Could not open the a.gif file".
        std::size_t at = text.find("%s");
        if (at == std::string_view::npos) {
            result = text;
        } else {
            result.append(text.substr(0, at));
            result.append(argument_);
            result.append(text.substr(at + 2));
        }
        if (result.size() > kMaxMessageLength - 1) result.resize(kMaxMessageLength - 1);
        message_ = std::move(result);
        // Set last, so that a failed allocation above leaves the text to be built on the next
        // call.
        formatted_ = true;
    }
    return message_;
}

const char *Exception::what() const noexcept {
    try {
        message();
        // The pointer refers to the cached string and is valid only while this exception lives and
        // its argument is unchanged.
        return message_.c_str();
    } catch (...) {
        return typeName();
    }
}

const char *IOException::messageFor(int code) const {
    return generalMessage(code);
}

void IOException::raise(std::string_view argument) const {
    IOException error(*this);
    error.setArgument(argument);
    throw error;
}

int IOException::messageCount() const {
    return static_cast<int>(kGeneralMessages.size());
}

const char *IOFileException::messageFor(int code) const {
    if (code < kFirstFileCode) return generalMessage(code);
    // Code 5 gives index 1, the close message.
    int index = code - kFirstFileCode;
    if (index >= static_cast<int>(kFileMessages.size())) return generalMessage(kIOUnknownError);
    return kFileMessages[static_cast<std::size_t>(index)];
}

void IOFileException::raise(std::string_view argument) const {
    // Copied and thrown as the derived type, so handlers for IOFileException match; a further
    // subclass needs its own raise().
    IOFileException error(*this);
    error.setArgument(argument);
    throw error;
}

int IOFileException::messageCount() const {
    return static_cast<int>(kGeneralMessages.size() + kFileMessages.size());
}

const IOFileException &fileOpenError() {
    return gFileOpenError;
}
const IOFileException &fileCloseError() {
    return gFileCloseError;
}
const IOFileException &fileFlushError() {
    return gFileFlushError;
}

}  // namespace qor::images
