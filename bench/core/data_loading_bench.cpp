// Loading many data sets into a chart and converting it between types: both
// must stay linear in the number of sets.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "qor32.h"

namespace {

std::vector<std::string> setTexts(int sets) {
    std::vector<std::string> texts;
    for (int k = 0; k < sets; ++k) texts.push_back(std::to_string(k) + " 1.5 -2 3e2");
    return texts;
}

void LoadDataSets(benchmark::State &state) {
    const int sets = static_cast<int>(state.range(0));
    std::vector<std::string> texts = setTexts(sets);
    std::vector<char *> pointers;
    for (std::string &t : texts) pointers.push_back(t.data());
    ggBegin();
    for (auto _ : state) {
        // Replacing existing sets and loading into a cleared chart both count.
        benchmark::DoNotOptimize(ggData(sets, pointers.data()));
    }
    ggEnd();
    state.SetComplexityN(sets);
}
BENCHMARK(LoadDataSets)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

void ConvertBarToPieAndBack(benchmark::State &state) {
    const int sets = static_cast<int>(state.range(0));
    std::vector<int> values(static_cast<std::size_t>(sets) * 2, 1);
    ggBegin();
    ggIntData(sets, 2, values.data());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ggChartType(2, 0, 1, 0));
        benchmark::DoNotOptimize(ggChartType(1, 1, 1, 0));
    }
    ggEnd();
    state.SetComplexityN(sets);
}
BENCHMARK(ConvertBarToPieAndBack)->RangeMultiplier(10)->Range(100, 10000)->Complexity();

}  // namespace
