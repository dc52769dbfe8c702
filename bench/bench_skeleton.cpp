// Reading skeleton data with long chains of bones, each slot on its own bone: the cost should grow
// with the number of bones, not with its square (a look-up by name per entry).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/skeleton_data.h"

namespace {

std::string chained(int count) {
    std::string json = R"({"bones":[{"name":"b0"})";
    for (int i = 1; i < count; ++i)
        json += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i - 1) + R"("})";
    json += R"(],"slots":[)";
    for (int i = 0; i < count; ++i)
        json += std::string(i ? "," : "") + R"({"name":"s)" + std::to_string(i) + R"(","bone":"b)" + std::to_string(i) + "\"}";
    return json + "]}";
}

void BM_ReadChainedBones(benchmark::State& state) {
    const std::string json = chained(static_cast<int>(state.range(0)));
    const engine::Atlas atlas;
    for (auto _ : state) {
        std::string error;
        auto data = engine::SkeletonData::readText(json, atlas, 1, error);
        benchmark::DoNotOptimize(data);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadChainedBones)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
