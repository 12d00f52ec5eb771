#include "device/output_channel.h"

#include <algorithm>
#include <cstring>

#include "device/device_errors.h"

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
        if (fiText.starts_with(kPrinterCommand) && output.starts_with(kPrinterCommand))
            return std::string(output);
        return std::string(fiText) + std::string(output);
    }
    if (fiPipe) return std::string(fiText) + std::string(kRedirection) + shellQuoted(output);
    return std::string(output);
}

int OutputChannel::open(std::string_view destination) {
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
    path_.assign(destination);
    file_ = std::fopen(path_.c_str(), "wb");
    if (file_ == nullptr) return DeviceError::OutputFile;
    kind_ = Kind::File;
    return 0;
}

void OutputChannel::write(const void *bytes, std::size_t count) {
    if (kind_ == Kind::Nowhere || kind_ == Kind::Discard) return;
    const auto *p = static_cast<const unsigned char *>(bytes);
    while (count > 0) {
        if (used_ == kBufferSize) drain();
        std::size_t n = std::min(count, kBufferSize - used_);
        std::memcpy(buffer_ + used_, p, n);
        used_ += n;
        p += n;
        count -= n;
    }
}

void OutputChannel::drain() {
    switch (kind_) {
        case Kind::File:
            std::fwrite(buffer_, 1, used_, file_);
            break;
        case Kind::StandardOutput:
            std::fwrite(buffer_, 1, used_, stdout);
            break;
        case Kind::Command:
            command_.write(buffer_, used_);
            break;
        case Kind::Nowhere:
        case Kind::Discard:
            break;
    }
    used_ = 0;
}

void OutputChannel::flush() {
    drain();
    if (kind_ == Kind::File) std::fflush(file_);
    if (kind_ == Kind::StandardOutput) std::fflush(stdout);
}

void OutputChannel::close() {
    flush();
    if (kind_ == Kind::File) {
        bool empty = std::ftell(file_) == 0;
        std::fclose(file_);
        file_ = nullptr;
        if (empty) std::remove(path_.c_str());
    }
    if (kind_ == Kind::Command) command_.close();
    kind_ = Kind::Nowhere;
}

void OutputChannel::switchToStandardOutput() {
    close();
    kind_ = Kind::StandardOutput;
}

OutputChannel &outputChannel() {
    static OutputChannel channel;
    return channel;
}

}  // namespace qor::device
