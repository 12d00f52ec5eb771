// Throughput of the kernel: 100 000 short line segments and 10 000 hatched
// polygons, first to a port that only counts the operations (the kernel's own
// cost), then through the capability dispatcher and interpreter of the
// PostScript device to a discarded output (the cost of a real draw).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>

#include "device/capability_loader.h"
#include "device/capability_set.h"
#include "core/process_context.h"
#include "kernel/kernel.h"
#include "qor32.h"
#include "render/draw_sequence.h"
#include "render/draw_session.h"

namespace {

using namespace qor::kernel;

constexpr int kSegments = 100000;
constexpr int kPolygons = 10000;

// A polyline of short segments (a few device units each), in runs of 50.
void drawSegments() {
    for (int i = 0; i < kSegments; ++i) {
        const int x = 1000 + (i % 50) * 40;
        const int y = 1000 + (i % 977) * 30 + (i % 2) * 25;
        if (i % 50 == 0)
            kernelMoveTo(x, y);
        else
            kernelLineTo(x, y);
    }
    kernelEndPicture();
}

// Hatched bars of about 4 % of the page, cycling through the patterns.
void drawPolygons() {
    kernelSetAttribute(Attribute::FillType, 1);
    kernelSetFillColor(2);
    for (int i = 0; i < kPolygons; ++i) {
        kernelSetAttribute(Attribute::FillPattern, 1 + i % 46);
        const int x = 500 + (i % 20) * 1500, y = 500 + (i % 15) * 2000;
        kernelPolygonBegin();
        kernelMoveTo(x, y);
        kernelLineTo(x + 1200, y);
        kernelLineTo(x + 1200, y + 1500);
        kernelLineTo(x, y + 1500);
        kernelLineTo(x, y);
        kernelPolygonEnd();
    }
}

std::int64_t gOperations = 0;

void countOperation(void *, qor::device::StrCap::Code, const ArgEntry *, int) {
    ++gOperations;
}

bool anyColour(const void *, int, Rgb *rgb) {
    *rgb = Rgb{10, 20, 30};
    return true;
}

// The kernel on a PostScript-like device, with a port that discards, in a
// draw session of its own.
struct DiscardingKernel {
    std::unique_ptr<qor::render::DrawSession> session =
        std::make_unique<qor::render::DrawSession>();
    std::unique_ptr<qor::device::CapabilitySet> caps =
        std::make_unique<qor::device::CapabilitySet>();
    explicit DiscardingKernel(const char *entry) {
        session->use();
        qor::device::loadCapabilities(entry, *caps);
        kernelOpen(*caps, KernelDevice{nullptr, &countOperation, nullptr, nullptr},
                   ColourSource{nullptr, &anyColour});
        kernelFitPage(0.7);
    }
    ~DiscardingKernel() { kernelClose(); }
};

constexpr const char *kKernelEntry = ":ld#0:rd#8419:bd#0:td#5953:CT#1:pw#1:mp#100:pl#3:vs#1:";

void BM_KernelSegments(benchmark::State &state) {
    DiscardingKernel kernel(kKernelEntry);
    gOperations = 0;
    for (auto _ : state) drawSegments();
    state.SetItemsProcessed(state.iterations() * kSegments);
    state.counters["ops_per_segment"] =
        static_cast<double>(gOperations) / static_cast<double>(state.iterations() * kSegments);
}
BENCHMARK(BM_KernelSegments)->Unit(benchmark::kMillisecond);

void BM_KernelHatchedPolygons(benchmark::State &state) {
    DiscardingKernel kernel(kKernelEntry);
    gOperations = 0;
    for (auto _ : state) drawPolygons();
    state.SetItemsProcessed(state.iterations() * kPolygons);
    state.counters["ops_per_polygon"] =
        static_cast<double>(gOperations) / static_cast<double>(state.iterations() * kPolygons);
}
BENCHMARK(BM_KernelHatchedPolygons)->Unit(benchmark::kMillisecond);

// Through the device layer: a draw on the PostScript test device of the
// kernel tests (software hatching and dashes) whose output is discarded; the
// benchmark loop runs inside the draw.
benchmark::State *gState = nullptr;
void (*gWork)() = nullptr;

int runInsideDraw(qor::core::Template &) {
    for (auto _ : *gState) gWork();
    return 0;
}

void throughDevice(benchmark::State &state, void (*work)(), int items) {
    setenv("GRAFCAP", QOR_TEST_DATA_DIR "/kernel/grafcap", 1);
    ggBegin();
    ggDevice("kernelps", "!");
    gState = &state;
    gWork = work;
    qor::core::ProcessContext &context = *qor::core::findProcessContext();
    qor::render::drawSessionOf(context);
    qor::render::drawOnDevice(*context.currentTemplate, 1, &runInsideDraw);
    ggEnd();
    state.SetItemsProcessed(state.iterations() * items);
}

void BM_DeviceSegments(benchmark::State &state) {
    throughDevice(state, &drawSegments, kSegments);
}
BENCHMARK(BM_DeviceSegments)->Unit(benchmark::kMillisecond);

void BM_DeviceHatchedPolygons(benchmark::State &state) {
    throughDevice(state, &drawPolygons, kPolygons);
}
BENCHMARK(BM_DeviceHatchedPolygons)->Unit(benchmark::kMillisecond);

}  // namespace
