// Feeds arbitrary bytes to the chart-file reader. The first byte chooses
// replace or merge; the document is then saved as ggSave does (attribute sets
// compacted, the text written) and that text read back, so that compaction and
// the writer meet whatever the reader let through.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/entry.h"
#include "core/text_attributes.h"
#include "files/chart_file_reader.h"
#include "files/chart_file_writer.h"
#include "qor32.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const bool started = ggBegin() == 0;
    if (!started || size == 0) return 0;
    using namespace qor;
    const auto mode = (data[0] & 1) != 0 ? files::OpenMode::Merge : files::OpenMode::Replace;
    std::string_view bytes(reinterpret_cast<const char *>(data + 1), size - 1);
    ggNew();
    core::withDocument([&](core::Template &doc) {
        files::readChartFile(doc, bytes, mode);
        core::taCompact(doc, -1);
        files::ByteBuffer text;
        files::writeChartFile(doc, text);
        files::readChartFile(doc, std::string_view(text.data(), text.size()),
                             files::OpenMode::Replace);
        return 0;
    });
    return 0;
}
