// Saving and opening a document of 20 charts, each with 20 data sets of 1000
// values: through the interface (files on disk) and in memory (writer and
// reader alone).
#include <benchmark/benchmark.h>

#include <string_view>

#include "core/data_sets.h"
#include "core/entry.h"
#include "core/process_context.h"
#include "core/template.h"
#include "files/chart_file_reader.h"
#include "files/chart_file_writer.h"
#include "qor32.h"

namespace {

using namespace qor;

constexpr int kCharts = 20;
constexpr int kSets = 20;
constexpr int kValues = 1000;
constexpr const char *kFileName = "bench_document.v";

// Looks the context up again and makes it active on every call. The result is used without a null
// check, so ggBegin has to have run first; each benchmark here ensures that by calling
// buildDocument.
core::Template &currentDocument() {
    core::ProcessContext *context = core::findProcessContext();
    core::setActiveContext(context);
    return *context->currentTemplate;
}

// A fresh session holding the benchmark document of charts charts.
void buildDocument(int charts = kCharts) {
    // The session opened here stays open on return, so each caller ends it with ggEnd after its
    // loop.
    ggBegin();
    core::Template &doc = currentDocument();
    for (int chart = 1; chart <= charts; ++chart) {
        // Chart 1 is expected to exist once ggBegin has run, so only charts 2 and up are created.
        if (chart > 1) core::createChart(doc, chart);
        for (int set = 1; set <= kSets; ++set) {
            float *block = core::newValueBlock(kValues);
            // Values occupy block[1] to block[kValues]; this loop leaves block[0] alone. The
            // division gives most values a long fraction: chart 2, set 3, i = 8 gives 2000 + 30 +
            // 1.142857.
            for (int i = 1; i <= kValues; ++i)
                block[i] =
                    static_cast<float>(chart * 1000 + set * 10) + static_cast<float>(i) / 7.0f;
            core::setBlockLimits(block, core::BlockLimits::SkipMissing);
            core::attachValues(doc, set, block);
        }
        // Runs once per chart, after all kSets sets are attached.
        core::ensureAppearances(doc, *core::currentChart(doc), kSets);
    }
}

void BM_SaveDocument(benchmark::State &state) {
    buildDocument();
    for (auto _ : state) benchmark::DoNotOptimize(ggSave(kFileName));
    ggEnd();
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

void BM_OpenDocument(benchmark::State &state) {
    buildDocument();
    // One save outside the timed loop gives ggOpen its file.
    ggSave(kFileName);
    for (auto _ : state) benchmark::DoNotOptimize(ggOpen(kFileName, 0));
    ggEnd();
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond);

void BM_WriteInMemory(benchmark::State &state) {
    buildDocument();
    files::ByteBuffer text;
    for (auto _ : state) {
        // Emptying the buffer each time keeps text.size() at the length of one document, which the
        // byte count below multiplies by the iterations.
        text.clear();
        files::writeChartFile(currentDocument(), text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    ggEnd();
}
BENCHMARK(BM_WriteInMemory)->Unit(benchmark::kMillisecond);

// Run with 5, 20 and 80 charts: the time per byte stays the same when reading
// is linear in the file size.
void BM_ReadInMemory(benchmark::State &state) {
    // The argument is the number of charts: 5 gives 100 000 values, 80 gives 1 600 000.
    buildDocument(static_cast<int>(state.range(0)));
    files::ByteBuffer text;
    files::writeChartFile(currentDocument(), text);
    // The text is a separate buffer written beforehand, so replacing the document it came from
    // leaves the input of later iterations unchanged.
    for (auto _ : state)
        benchmark::DoNotOptimize(files::readChartFile(currentDocument(),
                                                      std::string_view(text.data(), text.size()),
                                                      files::OpenMode::Replace));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    ggEnd();
}
BENCHMARK(BM_ReadInMemory)->Arg(5)->Arg(kCharts)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace
