// Feeds arbitrary bytes to the data-file import. The first byte chooses the
// orientation, the separator and the type of the chart that is filled.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/chart_types.h"
#include "core/entry.h"
#include "core/kinds.h"
#include "files/data_import.h"
#include "qor32.h"

namespace {

constexpr char kSeparators[] = {'\0', ',', ';', '\t', ' ', '"', '#', '|'};
constexpr int kSeparatorCount = sizeof kSeparators;
// Both ends count, hence the + 1: the number of types is the distance between the limits plus one.
constexpr int kChartTypeCount = qor::core::kMaxChartType - qor::core::kMinChartType + 1;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // A local static is initialised once, so ggBegin runs on the first input only; calling it
    // again would add another template.
    static const bool started = ggBegin() == 0;
    if (!started || size == 0) return 0;
    using namespace qor;
    const std::uint8_t choice = data[0];
    const auto orientation =
        (choice & 1) != 0 ? files::Orientation::Columns : files::Orientation::Rows;
    // Bit 0 chose the orientation, bits 1 to 3 choose here and the upper four choose the type:
    // 0x35 gives Columns, ';' and kMinChartType + 3.
    const char separator = kSeparators[(choice >> 1) % kSeparatorCount];
    const int type = (choice >> 4) % kChartTypeCount + core::kMinChartType;
    std::string_view bytes(reinterpret_cast<const char *>(data + 1), size - 1);
    ggNew();
    if (type != core::ChartType::Page)
        ggChartType(type, type == core::ChartType::Pie ? 0 : 1, 1, 0);
    core::withDocument([&](core::Template &doc) {
        core::ChartObject *chart = core::currentChart(doc);
        if (chart == nullptr) return 0;
        if (type == core::ChartType::Page) {
            // The page type skipped ggChartType above, so it is stored directly; orientation and
            // separator play no part on this path.
            chart->integer(core::ChartField::Type) = core::ChartType::Page;
            files::importTextChart(doc, bytes);
        } else {
            files::importDataFile(doc, bytes, orientation, separator);
        }
        return 0;
    });
    return 0;
}
