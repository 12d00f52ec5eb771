// Loading a device and interpreting one capability. Loading happens when the
// device name changes; interpreting happens for every point of a polyline,
// so it must stay a few hundred nanoseconds and allocate nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "device/capability_loader.h"
#include "device/capability_set.h"
#include "device/device_dispatcher.h"
#include "device/grafcap_reader.h"
#include "device/output_channel.h"
#include "render/draw_session.h"

namespace {

using namespace qor::device;
namespace render = qor::render;

constexpr const char *kShippedDevices[] = {"trace",   "ps",       "eps",     "hpgl", "svg",
                                           "tek4014", "gif89aim", "imapnat", "mw",   "mwprint"};

// The shipped device with the longest entry text.
std::string largestEntry() {
    EntryText entry;
    std::string largest;
    std::size_t length = 0;
    for (const char *name : kShippedDevices) {
        if (findEntryInFile(QOR_SHIPPED_GRAFCAP, name, entry) == 0 && entry.length > length) {
            length = entry.length;
            largest = name;
        }
    }
    return largest;
}

void LoadLargestEntry(benchmark::State &state) {
    auto session = std::make_unique<render::DrawSession>();
    session->use();
    std::string name = largestEntry();
    state.SetLabel(name);
    EntryText entry;
    for (auto _ : state) {
        int error = findEntryInFile(QOR_SHIPPED_GRAFCAP, name, entry);
        loadCapabilities({entry.text, entry.length}, capabilities());
        benchmark::DoNotOptimize(error);
    }
    state.counters["entry bytes"] = static_cast<double>(entry.length);
}
BENCHMARK(LoadLargestEntry);

// pb with three integers: evaluation of the expression list and formatting.
void InterpretPolylineBegin(benchmark::State &state) {
    auto session = std::make_unique<render::DrawSession>();
    session->use();
    EntryText entry;
    findEntryInFile(QOR_SHIPPED_GRAFCAP, "trace", entry);
    loadCapabilities({entry.text, entry.length}, capabilities());
    outputChannel().open("!");
    const ArgEntry arguments[] = {integerArgument(12345), integerArgument(23456),
                                  integerArgument(17)};
    for (auto _ : state) send(StrCap::pb, arguments);
    outputChannel().close();
}
BENCHMARK(InterpretPolylineBegin);

}  // namespace
