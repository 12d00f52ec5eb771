// Importing a labelled table of many rows into a bar chart, by rows and by
// columns, from bytes in memory: the time per row should not grow with the
// number of rows.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "core/memory.h"
#include "core/process_context.h"
#include "core/template.h"
#include "files/data_import.h"
#include "qor32.h"

namespace {

using namespace qor;

constexpr int kColumns = 8;

core::Template &currentDocument() {
    core::ProcessContext *context = core::findProcessContext();
    core::setActiveContext(context);
    return *context->currentTemplate;
}

// A title, a header of column labels and rows of a label and kColumns values.
std::string table(int rows) {
    std::string text = "Benchmark table\nRegion";
    for (int j = 1; j <= kColumns; ++j) text += "\tQ" + std::to_string(j);
    text += '\n';
    for (int r = 1; r <= rows; ++r) {
        text += "Row " + std::to_string(r);
        for (int j = 1; j <= kColumns; ++j) text += '\t' + std::to_string(r * 10 + j);
        text += '\n';
    }
    return text;
}

void importTable(benchmark::State &state, files::Orientation orientation) {
    ggBegin();
    const int rows = static_cast<int>(state.range(0));
    const std::string text = table(rows);
    for (auto _ : state)
        files::importDataFile(currentDocument(), std::string_view(text), orientation, '\0');
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * rows);
    ggEnd();
}

void BM_ImportByRows(benchmark::State &state) {
    importTable(state, files::Orientation::Rows);
}
BENCHMARK(BM_ImportByRows)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

void BM_ImportByColumns(benchmark::State &state) {
    importTable(state, files::Orientation::Columns);
}
BENCHMARK(BM_ImportByColumns)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
