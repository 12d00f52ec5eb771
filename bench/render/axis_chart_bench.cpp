// A clustered bar chart of 10 data sets by 12 categories, with axis titles,
// a title, grid lines and tick labels, drawn 100 times in one process to a
// GIF image (through the image driver) and to PostScript (discarded), and
// long line series. Where libgd is present, the same bar chart drawn and
// written as a GIF with libgd runs in the same program, for the ratio.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qor32.h"

#ifdef QOR_HAVE_GD
#include <gd.h>
#include <gdfontl.h>
#include <gdfonts.h>
#endif

namespace {

constexpr int kSets = 10;
constexpr int kCategories = 12;

float valueOf(int set, int category) {
    return static_cast<float>(5 + (set * 7 + category * 13) % 40);
}

// A scratch directory with a grafcap whose image devices name the driver by
// its path in the build tree; the process works in it.
bool enterScratchDirectory(std::string &dir) {
    char pattern[] = "/tmp/qor-axis-bench-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return false;
    dir = pattern;
    std::ifstream in(QOR_SOURCE_DIR "/data/grafcap");
    std::stringstream text;
    text << in.rdbuf();
    std::string grafcap = text.str();
    const std::string bare = "fi=@qorimages:";
    const std::size_t at = grafcap.find(bare);
    if (at == std::string::npos) return false;
    grafcap.replace(at, bare.size(), "fi=@" QOR_BUILD_DIR "/lib/qorimages:");
    std::ofstream(dir + "/grafcap") << grafcap;
    ::setenv("GRAFCAP", "grafcap", 1);
    return ::chdir(dir.c_str()) == 0;
}

void leaveScratchDirectory(const std::string &dir) {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

bool buildBarChart() {
    float values[kSets * kCategories];
    for (int s = 0; s < kSets; ++s)
        for (int c = 0; c < kCategories; ++c) values[s * kCategories + c] = valueOf(s, c);
    return ggChartType(1, 1, 1, 0) == 0 && ggFloatData(kSets, kCategories, values) == 0 &&
           ggTextSize(36) == 0 && ggTextLine(1, "Units by month and region", 500, 940) == 0 &&
           ggTextSize(24) == 0 && ggAxisLabel(0, "Month", 1) == 0 &&
           ggAxisLabel(1, "Units", 2) == 0 &&
           ggTickMark(1, 0, 12312, 12312, 12312, 0, 1, 1, 8, 0) == 0;
}

void drawRepeatedly(benchmark::State &state, const char *device, const char *output) {
    std::string dir;
    if (!enterScratchDirectory(dir)) {
        state.SkipWithError("no scratch directory");
        return;
    }
    if (ggBegin() != 0 || !buildBarChart() || ggDevice(device, output) != 0) {
        state.SkipWithError("the chart cannot be built");
        return;
    }
    for (auto _ : state) {
        if (ggDraw(1) != 0) {
            state.SkipWithError("the draw failed");
            break;
        }
    }
    ggEnd();
    leaveScratchDirectory(dir);
}

void BM_BarChartToGif(benchmark::State &state) {
    drawRepeatedly(state, "gif89a", "chart");
}
BENCHMARK(BM_BarChartToGif)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_BarChartToPostScript(benchmark::State &state) {
    drawRepeatedly(state, "ps", "!");
}
BENCHMARK(BM_BarChartToPostScript)->Iterations(100)->Unit(benchmark::kMillisecond);

// The bar chart with every bar tagged, exported as GIF89a with the
// server-side map and the HTML page, in one process.
void BM_TaggedBarChartExport(benchmark::State &state) {
    std::string dir;
    if (!enterScratchDirectory(dir) || ggBegin() != 0 || !buildBarChart() ||
        ggURLDataItemTag(-1, -1, -1, "https://example.org/%ch/%ds/%di?v=%dv") != 0) {
        state.SkipWithError("the chart cannot be built");
        return;
    }
    constexpr int kGifBothMaps = 5;
    for (auto _ : state) {
        if (ggExportGIFImageMap(kGifBothMaps, "chart") != 0) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    ggEnd();
    leaveScratchDirectory(dir);
}
BENCHMARK(BM_TaggedBarChartExport)->Iterations(100)->Unit(benchmark::kMillisecond);

// The same export by the qor tool, a process per chart: the chart file is
// made once, then `qor export` runs 50 times.
void BM_TaggedBarChartExportPerProcess(benchmark::State &state) {
    std::string dir;
    if (!enterScratchDirectory(dir) || ggBegin() != 0 || !buildBarChart() ||
        ggSave("chart.v") != 0) {
        state.SkipWithError("the chart file cannot be made");
        return;
    }
    ggEnd();
    const char *argv[] = {QOR_BUILD_DIR "/bin/qor", "export", "chart.v", "--format", "html",
                          "--url", "https://example.org/%ch/%ds/%di?v=%dv", "--out", "chart",
                          nullptr};
    for (auto _ : state) {
        pid_t child = 0;
        if (::posix_spawn(&child, argv[0], nullptr, nullptr, const_cast<char **>(argv),
                          environ) != 0) {
            state.SkipWithError("qor cannot be started");
            break;
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("qor export failed");
            break;
        }
    }
    leaveScratchDirectory(dir);
}
BENCHMARK(BM_TaggedBarChartExportPerProcess)->Iterations(50)->Unit(benchmark::kMillisecond);

// A line series with markers, broken by a missing value in every third
// point, drawn to PostScript (discarded): the time per point must stay the
// same from 100 000 to 1 000 000 points.
void BM_LongLineSeries(benchmark::State &state) {
    constexpr float kMissingValue = 1.2312e-05F;
    const int points = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i)
        values[static_cast<std::size_t>(i)] = i % 3 == 0 ? kMissingValue : 1.0F + i % 9;
    std::string dir;
    if (!enterScratchDirectory(dir) || ggBegin() != 0 || ggChartType(1, 1, 1, 0) != 0 ||
        ggFloatData(1, points, values.data()) != 0 ||
        ggDataAppear(1, 1, 2, 4, 8, 1, 1, 0, 6) != 0 || ggDevice("ps", "!") != 0) {
        state.SkipWithError("the chart cannot be built");
        return;
    }
    for (auto _ : state) {
        if (ggDraw(1) != 0) {
            state.SkipWithError("the draw failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * points);
    ggEnd();
    leaveScratchDirectory(dir);
}
BENCHMARK(BM_LongLineSeries)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);

#ifdef QOR_HAVE_GD
// The same chart with libgd on a 400 x 280 picture: frame, grid lines, ticks
// and tick labels, 120 bars, titles, written as a GIF file.
void drawWithLibgd(const char *file) {
    constexpr int kWidth = 400, kHeight = 280;
    constexpr int kLeft = 50, kRight = 380, kBottom = 240, kTop = 40;
    gdImagePtr image = gdImageCreate(kWidth, kHeight);
    const int white = gdImageColorAllocate(image, 255, 255, 255);
    const int black = gdImageColorAllocate(image, 0, 0, 0);
    const int grey = gdImageColorAllocate(image, 128, 128, 128);
    int colours[kSets];
    for (int s = 0; s < kSets; ++s)
        colours[s] = gdImageColorAllocate(image, (s * 70) % 256, (s * 130) % 256, (s * 200) % 256);
    (void)white;
    gdFontPtr font = gdFontGetSmall();
    char text[16];
    for (int v = 0; v <= 50; v += 10) {
        const int y = kBottom - (kBottom - kTop) * v / 50;
        gdImageLine(image, kLeft, y, kRight, y, grey);
        gdImageLine(image, kLeft - 5, y, kLeft, y, black);
        std::snprintf(text, sizeof text, "%d", v);
        gdImageString(image, font, kLeft - 25, y - 6, reinterpret_cast<unsigned char *>(text),
                      black);
    }
    const double slot = static_cast<double>(kRight - kLeft) / kCategories;
    const double bar = slot * 0.6 / kSets;
    for (int c = 0; c < kCategories; ++c) {
        const double x0 = kLeft + slot * c + slot * 0.2;
        std::snprintf(text, sizeof text, "%d", c + 1);
        gdImageString(image, font, static_cast<int>(x0 + slot * 0.2), kBottom + 4,
                      reinterpret_cast<unsigned char *>(text), black);
        for (int s = 0; s < kSets; ++s) {
            const int top = kBottom - static_cast<int>((kBottom - kTop) * valueOf(s, c) / 50);
            const int left = static_cast<int>(x0 + bar * s);
            gdImageFilledRectangle(image, left, top, static_cast<int>(left + bar), kBottom,
                                   colours[s]);
        }
    }
    gdImageRectangle(image, kLeft, kTop, kRight, kBottom, black);
    gdImageString(image, gdFontGetLarge(), 120, 10,
                  reinterpret_cast<unsigned char *>(const_cast<char *>("Units by month and region")),
                  black);
    gdImageString(image, font, 200, 262, reinterpret_cast<unsigned char *>(const_cast<char *>("Month")),
                  black);
    gdImageStringUp(image, font, 5, 160, reinterpret_cast<unsigned char *>(const_cast<char *>("Units")),
                    black);
    if (std::FILE *out = std::fopen(file, "wb")) {
        gdImageGif(image, out);
        std::fclose(out);
    }
    gdImageDestroy(image);
}

void BM_BarChartWithLibgd(benchmark::State &state) {
    std::string dir;
    if (!enterScratchDirectory(dir)) {
        state.SkipWithError("no scratch directory");
        return;
    }
    for (auto _ : state) drawWithLibgd("chart.gif");
    leaveScratchDirectory(dir);
}
BENCHMARK(BM_BarChartWithLibgd)->Iterations(100)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
BENCHMARK_MAIN();
