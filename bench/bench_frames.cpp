// Frame costs of the host: the whole tour headless, and one drawn frame of its busiest scene.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "driver.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "script.h"

namespace {

std::vector<std::string> tourLines() {
    std::ifstream in(std::string(TOYSHOP_SOURCE_DIR) + "/host/tour.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

host::Options options(bool drawing) {
    host::Options o;
    o.assets = std::string(TOYSHOP_SOURCE_DIR) + "/assets";
    o.sizeTable = o.assets + "/sizes.txt";
    o.drawing = drawing;
    return o;
}

size_t nodeCount(const engine::Node* n) {
    size_t c = 1;
    for (const engine::Node* k : n->getChildren()) c += nodeCount(k);
    return c;
}

// Ticks a second of the tour, headless: the frame rate the host reaches.
void BM_TourHeadless(benchmark::State& state) {
    auto lines = tourLines();
    int64_t ticks = 0;
    for (auto _ : state) {
        host::Driver driver(options(false));
        driver.start();
        host::ScriptRunner runner(driver);
        std::string error;
        for (const auto& l : lines) runner.run(l, error);
        ticks += driver.tick();
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TourHeadless)->Unit(benchmark::kMillisecond);

// One drawn frame of the scene with the most nodes that the tour reaches.
void BM_BusiestSceneFrame(benchmark::State& state) {
    auto lines = tourLines();
    host::Driver driver(options(false));
    driver.start();
    host::ScriptRunner runner(driver);
    std::string error;
    size_t most = 0;
    size_t busiestLine = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        runner.run(lines[i], error);
        if (auto* s = engine::Director::instance().getRunningScene()) {
            size_t n = nodeCount(s);
            if (n > most) {
                most = n;
                busiestLine = i;
            }
        }
    }
    // Replay up to the busiest point, then time frames there.
    host::Driver again(options(true));
    again.start();
    host::ScriptRunner replay(again);
    for (size_t i = 0; i <= busiestLine && i < lines.size(); ++i) replay.run(lines[i], error);
    for (auto _ : state) again.step(1);
    state.counters["nodes"] = static_cast<double>(most);
    state.SetLabel(again.runningSceneName());
}
BENCHMARK(BM_BusiestSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
