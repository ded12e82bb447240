// Whole campaign levels, each played headless by its winning bot (tests/scenarios/levels/
// levelN_win.txt) through the scenario runner, from the scene load to the victory panel, as
// `gridhold --headless --script` plays it. Reports how many seconds of play pass per second
// of wall time ("x real time", frames at 1/60 s) and the frames per second.
//
// Run: build/bench/level_bots [--benchmark_filter=level3]

#include "app/Registration.h"
#include "app/ScenarioRunner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace gh;
namespace fs = std::filesystem;

fs::path botScript(int level) {
    return fs::path(GRIDHOLD_TEST_DATA).parent_path() / "scenarios" / "levels" / ("level" + std::to_string(level) + "_win.txt");
}

void BM_LevelBot(benchmark::State& state) {
    registerAllTypes();
    const fs::path script = botScript(static_cast<int>(state.range(0)));
    if (!fs::exists(script)) {
        state.SkipWithError(("no bot " + script.string()).c_str());
        return;
    }
    double played = 0;
    long long frames = 0;
    int failures = 0;
    for (auto _ : state) {
        HeadlessBackend backend;
        MemoryPrefs prefs;
        Log log;
        log.setEcho(false);
        Engine engine(backend, prefs, log, GRIDHOLD_SOURCE_DATA);
        auto ads = std::make_unique<TestAdvertService>();
        ads->setCloseAtOnce(true); // as headless play has it
        engine.setAdverts(std::move(ads));
        std::ostringstream answers;
        ScenarioRunner runner(engine, answers);
        if (runner.runFile(script.string()) != 0) ++failures;
        played += engine.time().unscaledTime();
        frames += engine.time().frameCount();
    }
    // Rates over the measured wall time of all iterations.
    state.counters["x real time"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["game s"] = played / static_cast<double>(state.iterations());
    state.counters["failed"] = failures;
}

BENCHMARK(BM_LevelBot)->ArgName("level")->DenseRange(1, 12)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

BENCHMARK_MAIN();
