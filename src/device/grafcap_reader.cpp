#include "device/grafcap_reader.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "device/device_environment.h"
#include "device/device_errors.h"
#include "platform/data_directory.h"

namespace qor::device {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads a file in pieces of at most kLineBufferSize - 1 characters; a piece
// ends after a newline. A carriage return before the newline is dropped and a
// NUL byte ends the piece's text.
class LineReader {
  public:
    explicit LineReader(std::FILE *file) : file_(file) {}

    bool next() {
        length_ = 0;
        int c = 0;
        while (length_ < kLineBufferSize - 1 && (c = std::getc(file_)) != EOF) {
            text_[length_++] = static_cast<char>(c);
            if (c == '\n') break;
        }
        if (length_ == 0) return false;
        text_[length_] = '\0';
        length_ = std::strlen(text_);
        if (length_ >= 2 && text_[length_ - 1] == '\n' && text_[length_ - 2] == '\r') {
            text_[length_ - 2] = '\n';
            text_[--length_] = '\0';
        }
        return true;
    }

    // The character at i, NUL past the end.
    char at(std::size_t i) const { return i < length_ ? text_[i] : '\0'; }
    // The line ends at i: past its text or at its newline.
    bool endsAt(std::size_t i) const { return i >= length_ || text_[i] == '\n'; }
    std::size_t length() const { return length_; }

    void reset(std::FILE *file) { file_ = file; }

  private:
    std::FILE *file_;
    char text_[kLineBufferSize] = {};
    std::size_t length_ = 0;
};

class EntryAssembler {
  public:
    EntryAssembler(const std::string &path, std::FILE *file, EntryText &entry)
        : path_(path), file_(file), line_(file), entry_(entry) {
        entry_.length = 0;
        entry_.text[0] = '\0';
    }
    ~EntryAssembler() {
        if (file_ != nullptr) std::fclose(file_);
    }
    EntryAssembler(const EntryAssembler &) = delete;
    EntryAssembler &operator=(const EntryAssembler &) = delete;

    int run(std::string_view name) {
        int result = search(name);
        if (result != 0) return result;
        for (int inclusions = 0;; ++inclusions) {
            char include[kIncludeNameLength + 1];
            std::size_t includeLength = 0;
            result = assemble(include, includeLength);
            if (result != kInclusion) return result;
            if (inclusions == kMaxInclusions) return DeviceError::UnexpectedEnd;
            if (!reopen()) return DeviceError::NoGrafcap;
            result = search({include, includeLength});
            if (result != 0) return result;
        }
    }

  private:
    static constexpr int kInclusion = -1;

    bool reopen() {
        std::fclose(file_);
        file_ = std::fopen(path_.c_str(), "rb");
        line_.reset(file_);
        return file_ != nullptr;
    }

    bool matches(std::size_t start, std::string_view name) const {
        for (std::size_t i = 0; i < name.size(); ++i) {
            char c = line_.at(start + i);
            if (c == '\0' || std::tolower(static_cast<unsigned char>(c)) !=
                                 std::tolower(static_cast<unsigned char>(name[i])))
                return false;
        }
        char after = line_.at(start + name.size());
        return after == '|' || after == ':';
    }

    // Reads from the top of the file to the entry named name; the line of
    // the previous match of this lookup is refused.
    int search(std::string_view name) {
        int counter = 0;
        while (line_.next()) {
            std::size_t start = 0;
            while (isBlank(line_.at(start))) ++start;
            if (line_.at(start) == ':') continue;
            ++counter;
            if (counter != previousMatch_ && matches(start, name)) {
                previousMatch_ = counter;
                position_ = start;
                return 0;
            }
        }
        return DeviceError::NoEntry;
    }

    bool append(char c) {
        if (entry_.length + 1 >= kEntryTextSize) return false;
        entry_.text[entry_.length++] = c;
        entry_.text[entry_.length] = '\0';
        return true;
    }

    // Continuation mode: skips comment lines; 0 with position_ at the first
    // ':' of a line, kDone when a line without ':' ends the entry.
    static constexpr int kDone = 1;
    int continuation() {
        for (;;) {
            std::size_t colon = 0;
            bool comment = false;
            while (!line_.endsAt(colon) && line_.at(colon) != ':') {
                if (line_.at(colon) == '#') comment = true;
                ++colon;
            }
            if (!comment && line_.endsAt(colon)) return kDone;
            if (!comment) {
                position_ = colon;
                return 0;
            }
            if (!line_.next()) return DeviceError::UnexpectedEnd;
        }
    }

    // Appends the fields from the matched line on. Returns 0 when the entry
    // ended, an error, or kInclusion with the name of the entry to include.
    int assemble(char (&include)[kIncludeNameLength + 1], std::size_t &includeLength) {
        std::size_t p = position_;
        while (!line_.endsAt(p) && line_.at(p) != ':') ++p;
        if (line_.endsAt(p)) return 0;
        for (;;) {
            // p is at a ':' that ends the previous field.
            ++p;
            std::size_t look = p;
            if (line_.at(look) == '\\') ++look;
            while (line_.at(look) == ' ') ++look;
            if (line_.endsAt(look)) {
                if (line_.at(p) != '\\') return append(':') ? 0 : DeviceError::UnexpectedEnd;
                if (!line_.next()) return DeviceError::UnexpectedEnd;
                int state = continuation();
                if (state == kDone) return 0;
                if (state != 0) return state;
                p = position_;
                continue;
            }
            if (line_.at(p) == 's' && line_.at(p + 1) == 'd') {
                p += 3;
                includeLength = 0;
                while (!line_.endsAt(p) && line_.at(p) != ':' && includeLength < kIncludeNameLength)
                    include[includeLength++] = line_.at(p++);
                include[includeLength] = '\0';
                return kInclusion;
            }
            if (!append(':')) return DeviceError::UnexpectedEnd;
            for (;;) {
                if (line_.endsAt(p)) return 0;  // a field without ':' ends the entry
                char c = line_.at(p);
                if (c == ':') break;
                if (c == '\\' && line_.at(p + 1) == '\n') {
                    if (!line_.next()) return DeviceError::UnexpectedEnd;
                    p = 0;
                    while (isBlank(line_.at(p))) ++p;
                    continue;
                }
                if (!append(c)) return DeviceError::UnexpectedEnd;
                ++p;
                // An escaped character is copied with its escape, so that an
                // escaped ':' stays inside the field.
                if ((c == '\\' || c == '^') && !line_.endsAt(p)) {
                    if (!append(line_.at(p))) return DeviceError::UnexpectedEnd;
                    ++p;
                }
            }
        }
    }

    const std::string &path_;
    std::FILE *file_;
    LineReader line_;
    EntryText &entry_;
    int previousMatch_ = 0;
    std::size_t position_ = 0;
};

bool opens(const std::string &path) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

}  // namespace

std::string findGrafcapFile() {
    const char *grafcap = std::getenv("GRAFCAP");
    if (grafcap != nullptr && grafcap[0] != '\0' && opens(grafcap)) return grafcap;
    std::string kvt = platform::installationDirectory();
    for (const char *suffix : {"/files/grafcap", "/grafcap"}) {
        std::string path = kvt + suffix;
        if (opens(path)) return path;
    }
    if (opens("grafcap")) return "grafcap";
    return {};
}

int findEntryInFile(const std::string &path, std::string_view name, EntryText &entry) {
    entry.length = 0;
    entry.text[0] = '\0';
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return DeviceError::NoGrafcap;
    EntryAssembler assembler(path, file, entry);
    return assembler.run(name);
}

int findEntry(std::string_view name, EntryText &entry) {
    if (name.empty()) name = environmentDeviceName();
    std::string path = findGrafcapFile();
    if (path.empty()) {
        entry.length = 0;
        entry.text[0] = '\0';
        return DeviceError::NoGrafcap;
    }
    return findEntryInFile(path, name, entry);
}

}  // namespace qor::device
