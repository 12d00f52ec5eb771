// The example page drawn to a GIF image 100 times in one process: the whole
// path of a draw (device open, the document pass, the kernel, the image
// driver's scan conversion, LZW and file writing).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "example_document.h"
#include "qor32.h"

namespace {

// A scratch directory with a grafcap whose image devices name the driver by
// its path in the build tree.
std::string prepareDirectory() {
    char pattern[] = "/tmp/qor-render-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return {};
    const std::string dir = pattern;
    std::ifstream in(QOR_SOURCE_DIR "/data/grafcap");
    std::stringstream text;
    text << in.rdbuf();
    std::string grafcap = text.str();
    const std::string bare = "fi=@qorimages:";
    const std::size_t at = grafcap.find(bare);
    if (at == std::string::npos) return {};
    grafcap.replace(at, bare.size(), "fi=@" QOR_BUILD_DIR "/lib/qorimages:");
    std::ofstream(dir + "/grafcap") << grafcap;
    return dir;
}

void BM_ExamplePageToGif(benchmark::State &state) {
    const std::string dir = prepareDirectory();
    if (dir.empty() || ::chdir(dir.c_str()) != 0) {
        state.SkipWithError("no scratch directory");
        return;
    }
    ::setenv("GRAFCAP", "grafcap", 1);
    if (ggBegin() != 0 || build_example_document() != 0 || ggDevice("gif89a", "example") != 0) {
        state.SkipWithError("the example page cannot be built");
        return;
    }
    for (auto _ : state) {
        if (ggDraw(1) != 0) {
            state.SkipWithError("the draw failed");
            break;
        }
    }
    ggEnd();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_ExamplePageToGif)->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
