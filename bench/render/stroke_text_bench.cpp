// Stroke text: a page of 100 text lines of 100 characters each (10 000 in
// all) in the seven text fonts and the ten outline fonts by turns, with
// subscripts, superscripts, underlining and a size change in every line,
// measured for its justification and drawn through the trace device to a
// discarded output. The time per character is reported beside the time per
// draw: in a kept session (the font files were read by an earlier draw), in
// a new session per draw (each font file read once in the draw), and with the
// built-in vector font for comparison.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "qor32.h"

namespace {

constexpr int kLines = 100;
constexpr int kCharactersPerLine = 100;
constexpr int kCharacters = kLines * kCharactersPerLine;
constexpr int kFontNumbers = 17;  // 1..7 text fonts, 8..17 outline fonts
constexpr int kFilled = 4;
constexpr int kVectorFontQuality = 3;

// 100 characters besides the markup.
const std::string &lineText() {
    static const std::string text =
        "[BUND]Sphinx[EUND] of black quartz, x[BSUB]i[ESUB] + y[BSUP]2[ESUP] = "
        "[SIZE=30]judge[SIZE] my vow 0123456789 "
        "The five boxing wizards jump quickly! (AV)";
    return text;
}

int buildPage() {
    if (ggChartType(5, 0, 1, 0) != 0) return -1;
    if (ggTextSize(12) != 0) return -1;
    for (int line = 1; line <= kLines; ++line) {
        const int font = 1 + (line - 1) % kFontNumbers;
        if (ggTextFont(font, font >= 8 ? kFilled : 0, 8) != 0) return -1;
        if (ggTextLine(line, lineText().c_str(), 500, 1000 - 10 * line) != 0) return -1;
    }
    return 0;
}

bool drawPage() {
    return ggDevice("trace", "!") == 0 && ggDraw(1) == 0;
}

void report(benchmark::State &state) {
    state.SetItemsProcessed(state.iterations() * kCharacters);
    state.counters["per_character"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCharacters,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void keptSession(benchmark::State &state, int quality) {
    if (ggBegin() != 0 || buildPage() != 0 || (quality != 0 && ggTxtq(quality) != 0) ||
        !drawPage()) {
        state.SkipWithError("cannot build or draw the page");
        ggEnd();
        return;
    }
    for (auto _ : state)
        if (!drawPage()) state.SkipWithError("draw failed");
    ggEnd();
    report(state);
}

void MixedStrokeFontsKeptSession(benchmark::State &state) {
    keptSession(state, 0);
}

void MixedStrokeFontsNewSession(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        const bool built = ggBegin() == 0 && buildPage() == 0;
        state.ResumeTiming();
        if (!built || !drawPage()) state.SkipWithError("cannot build or draw the page");
        state.PauseTiming();
        ggEnd();
        state.ResumeTiming();
    }
    report(state);
}

void VectorFontKeptSession(benchmark::State &state) {
    keptSession(state, kVectorFontQuality);
}

BENCHMARK(MixedStrokeFontsKeptSession)->Unit(benchmark::kMillisecond);
BENCHMARK(MixedStrokeFontsNewSession)->Unit(benchmark::kMillisecond);
BENCHMARK(VectorFontKeptSession)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    // The shipped grafcap (for its trace device) and the shipped fonts of
    // the build tree, found beside the library.
    ::setenv("GRAFCAP", QOR_SOURCE_DIR "/data/grafcap", 0);
    ::unsetenv("KVT");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
