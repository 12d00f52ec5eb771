// Interface operations of chart files and data import.
#include "core/chart_types.h"
#include "core/entry.h"
#include "core/text_attributes.h"
#include "files/chart_file_names.h"
#include "files/chart_file_reader.h"
#include "files/chart_file_writer.h"
#include "files/data_import.h"
#include "files/file_bytes.h"
#include "qor32.h"
#include "settings/path_search.h"

namespace {

using namespace qor::core;
using namespace qor::files;

constexpr int kFileError = -2;
// The value -3 has two meanings: a bad mode from ggOpen, no current chart from ggFile.
constexpr int kBadMode = -3;
constexpr int kNoChart = -3;
constexpr int kBadSeparator = -4;
constexpr int kHighestCharacter = 255;
constexpr int kReadAccess = 4;
constexpr const char *kChartPathVariable = "GPATH";

}  // namespace

extern "C" {

QOR_API int ggSave(const char *name) {
    return withDocument([&](Template &doc) {
        char fileName[kFileNameBufferSize];
        if (!formChartFileName(name, fileName)) return kFileError;
        OutputFile file(fileName);
        // Opening comes before compaction, so a name that cannot be opened leaves the attribute
        // ids as they were.
        if (!file.isOpen()) return kFileError;
        // Saved attribute ids are dense.
        taCompact(doc, -1);
        ByteBuffer text;
        writeChartFile(doc, text);
        // The outcome is held back until the current set has been looked up again, since
        // compaction has taken place even when writing fails.
        bool written = file.writeAndClose(text);
        // Compaction may have renumbered the current set.
        if (int id = taIntern(doc, *doc.attributes); id > 0) doc.currentAttributes = id;
        return written ? Result::Ok : kFileError;
    });
}

QOR_API int ggOpen(const char *name, int mode) {
    return withDocument([&](Template &doc) {
        if (mode != static_cast<int>(OpenMode::Replace) &&
            mode != static_cast<int>(OpenMode::Merge))
            return kBadMode;
        char fileName[kFileNameBufferSize];
        if (!formChartFileName(name, fileName)) return kFileError;
        const char *path = qor::settings::searchPath(fileName, kChartPathVariable, kReadAccess);
        // When the search finds nothing, the formed name itself is tried as the path.
        if (path == nullptr) path = fileName;
        ByteBuffer bytes;
        if (!readFileBytes(path, bytes)) return kFileError;
        // Only names with the chart suffix must start with the magic; other files go to the reader
        // without this test.
        if (hasChartSuffix(fileName) && !hasChartFileMagic(bytes)) return kFileError;
        return readChartFile(doc, bytes, static_cast<OpenMode>(mode));
    });
}

// A separator outside the character range is refused with -4; without a
// current chart the import has nothing to fill and returns -3.
QOR_API int ggFile(const char *name, int orientation, int separator) {
    return withDocument([&](Template &doc) {
        if (name == nullptr) return kFileError;
        // The bound keeps the value within one byte for the cast to char below.
        if (separator < 0 || separator > kHighestCharacter) return kBadSeparator;
        ByteBuffer bytes;
        if (!readFileBytes(name, bytes)) return kFileError;
        // Looked up after reading, so an unreadable file gives -2 even when there is no current
        // chart.
        ChartObject *chart = currentChart(doc);
        if (chart == nullptr) return kNoChart;
        // A page chart takes the file as text, and orientation and separator have no effect. For
        // other types, 0 means rows and any other orientation columns.
        if (chart->integer(ChartField::Type) == ChartType::Page) {
            importTextChart(doc, bytes);
        } else {
            importDataFile(doc, bytes, orientation == 0 ? Orientation::Rows : Orientation::Columns,
                           static_cast<char>(separator));
        }
        return Result::Ok;
    });
}

}  // extern "C"
