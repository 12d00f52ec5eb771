/*
 * Scans from the stored offset to the next line end or control character and reports one result
 * per call. The offset and the ended flag are all that carries the position between calls.
 */
#include "files/chart_file_lines.h"

namespace qor::files {

LineKind ChartLineReader::next() {
    line_ = {};
    if (ended_ || offset_ >= bytes_.size()) return LineKind::EndOfFile;
    const std::size_t start = offset_;
    bool carriageReturn = false;
    // Stays at the end of the bytes when the last line has no line end, so that line is still
    // returned whole.
    std::size_t end = bytes_.size();
    while (offset_ < bytes_.size()) {
        const char c = bytes_[offset_];
        if (c == '\n' || c == '\0') {
            end = offset_++;
            break;
        }
        if (c == kEndOfRecord) {
            ++offset_;
            return LineKind::EndOfRecord;
        }
        if (c == kArrayMarker || c == kEndOfFile) {
            // The marker takes the line end after it (a CR LF pair counts as one).
            ++offset_;
            if (offset_ < bytes_.size() && bytes_[offset_++] == '\r' && offset_ < bytes_.size())
                ++offset_;
            if (c == kArrayMarker) return LineKind::ArrayMarker;
            ended_ = true;
            return LineKind::EndOfFile;
        }
        if (c == '\r') carriageReturn = true;
        ++offset_;
    }
    std::string_view text = bytes_.substr(start, end - start);
    // Without a carriage return the line is a view of the input; only otherwise is it copied, into
    // a buffer that later calls reuse.
    if (!carriageReturn) {
        line_ = text;
        return LineKind::Text;
    }
    copy_.clear();
    for (char c : text)
        if (c != '\r') copy_.push_back(c);
    line_ = std::string_view(copy_.data(), copy_.size());
    return LineKind::Text;
}

}  // namespace qor::files
