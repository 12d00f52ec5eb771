/*
 * Turns the fi text and the output name into one destination string and buffers the bytes sent
 * there. open picks the kind of destination from the string's first character; write fills a
 * 4096-byte buffer, and drain hands it on when more bytes need the room or at a flush or close. An
 * error can therefore surface in a later call than the write that brought the bytes. The first
 * error stays in error_ and makes drain drop further bytes, until close returns and clears it.
 */
#include "device/output_channel.h"

#include <algorithm>
#include <cstring>

#include "device/device_errors.h"
#include "device/device_state.h"

namespace qor::device {

namespace {

constexpr std::string_view kPrinterCommand = "|lprinter";
constexpr std::string_view kRedirection = "   >";

// text in single quotes for /bin/sh, each quote written as '\''.
std::string shellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

}  // namespace

std::string chooseDestination(std::string_view fiText, std::string_view output, bool builtin) {
    if (builtin) return {};
    if (output.empty()) return std::string(fiText);
    if (fiText.empty()) return std::string(output);
    bool fiPipe = fiText.front() == '|';
    if (output.front() == '|') {
        if (!fiPipe) return std::string(output);
        // Two printer commands are alternatives, so the output name replaces the fi text; other
        // commands are chained below, "|a" and "|b" giving "|a|b".
        if (fiText.starts_with(kPrinterCommand) && output.starts_with(kPrinterCommand))
            return std::string(output);
        return std::string(fiText) + std::string(output);
    }
    // With fi text "|filter" and output "a b" this gives |filter   >'a b', so the shell sees one
    // file name.
    if (fiPipe) return std::string(fiText) + std::string(kRedirection) + shellQuoted(output);
    return std::string(output);
}

int OutputChannel::open(std::string_view destination) {
    // Buffered bytes still go to the old destination. kind_ is then Nowhere and stays so if
    // opening fails, so later writes drop their bytes and return 0.
    close();
    if (destination.empty()) {
        kind_ = Kind::StandardOutput;
        return 0;
    }
    if (destination.front() == '!') {
        kind_ = Kind::Discard;
        return 0;
    }
    if (destination.front() == '|') {
        std::string command(destination.substr(1));
        if (!command_.open(command.c_str())) return DeviceError::OutputCommand;
        kind_ = Kind::Command;
        return 0;
    }
    if (!file_.open(std::string(destination).c_str())) return DeviceError::OutputFile;
    kind_ = Kind::File;
    return 0;
}

int OutputChannel::write(const void *bytes, std::size_t count) {
    if (kind_ == Kind::Nowhere || kind_ == Kind::Discard) return error_;
    const auto *p = static_cast<const unsigned char *>(bytes);
    while (count > 0) {
        // Emptying a full buffer first keeps n at least 1: 5000 bytes written to an empty buffer
        // send 4096 and leave 904 waiting.
        if (used_ == kBufferSize) drain();
        std::size_t n = std::min(count, kBufferSize - used_);
        std::memcpy(buffer_ + used_, p, n);
        used_ += n;
        p += n;
        count -= n;
    }
    return error_;
}

void OutputChannel::fail() {
    if (error_ != 0) return;
    error_ = kind_ == Kind::Command ? DeviceError::OutputCommand : DeviceError::OutputFile;
    recordDeviceError(error_);
}

void OutputChannel::drain() {
    std::size_t count = used_;
    // Reset even when the bytes are dropped after an error; otherwise write would find no room and
    // loop forever.
    used_ = 0;
    if (count == 0 || error_ != 0) return;
    bool written = true;
    switch (kind_) {
        case Kind::File:
            written = file_.write(buffer_, count);
            break;
        case Kind::StandardOutput:
            written = std::fwrite(buffer_, 1, count, stdout) == count;
            break;
        case Kind::Command:
            written = command_.write(buffer_, count);
            break;
        case Kind::Nowhere:
        case Kind::Discard:
            break;
    }
    if (!written) fail();
}

int OutputChannel::flush() {
    drain();
    // fwrite may only have filled the C library's own buffer, so a refusal can show up first here.
    if (kind_ == Kind::StandardOutput && error_ == 0 && std::fflush(stdout) != 0) fail();
    return error_;
}

int OutputChannel::close() {
    flush();
    if (kind_ == Kind::File && !file_.close()) fail();
    // What the command did with its input is told by its exit status, which
    // is the command's business; the wait also fails when the host ignores
    // SIGCHLD, so it says nothing about the output either.
    if (kind_ == Kind::Command) command_.close();
    // Taken after the closing steps, which can still fail, and before the reset; fail needs kind_
    // to choose its code.
    int error = error_;
    kind_ = Kind::Nowhere;
    error_ = 0;
    return error;
}

void OutputChannel::switchToStandardOutput() {
    close();
    kind_ = Kind::StandardOutput;
}

OutputChannel &outputChannel() {
    return deviceState().channel;
}

}  // namespace qor::device
