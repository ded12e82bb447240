// Whole campaign levels, each played headless by its winning bot (tests/scenarios/levels/
// levelN_win.txt) through the scenario runner, as `gridhold --headless --script` plays it.
// Reports the seconds of game time played per second of the process's CPU time ("game s per
// CPU s"), from the start of the script to the frame in which the battle ends: the frames the
// bot runs after that (the victory panel, with game time standing still) are left out of both.
// Also the game seconds and the simulation frames of a run up to its end.
//
// Run: build/bench/level_bots [--benchmark_filter=level3]

#include "app/Registration.h"
#include "backends/headless/HeadlessBackend.h"
#include "battle/GameManagerScr.h"
#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "testbench/ScenarioRunner.h"

#include <benchmark/benchmark.h>

#include <ctime>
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

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

/// Notes the CPU time, the game time and the frames at the end of the drawn frame in which the
/// battle is over.
class EndOfBattle : public StepObserver {
public:
    void stepped(Engine& engine, const StepRecord&) override {
        if (ended) return;
        const GameManagerScr* gm = GameManagerScr::Instance.get();
        if (!gm || !gm->isBattleOver()) return;
        ended = true;
        cpu = cpuSeconds();
        gameTime = engine.time().time();
        frames = engine.time().frameCount();
    }
    bool ended = false;
    double cpu = 0, gameTime = 0;
    long long frames = 0;
};

void BM_LevelBot(benchmark::State& state) {
    registerAllTypes();
    const fs::path script = botScript(static_cast<int>(state.range(0)));
    if (!fs::exists(script)) {
        state.SkipWithError(("no bot " + script.string()).c_str());
        return;
    }
    double played = 0, cpu = 0;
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
        EndOfBattle end;
        engine.setStepObserver(&end);
        std::ostringstream answers;
        ScenarioRunner runner(engine, answers);
        const double start = cpuSeconds();
        if (runner.runFile(script.string()) != 0 || !end.ended) ++failures;
        if (!end.ended) end.stepped(engine, {}); // a bot that never won: its whole run
        engine.setStepObserver(nullptr);
        played += end.ended ? end.gameTime : engine.time().time();
        cpu += (end.ended ? end.cpu : cpuSeconds()) - start;
        frames += end.ended ? end.frames : engine.time().frameCount();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["game s per CPU s"] = cpu > 0 ? played / cpu : 0;
    state.counters["game s"] = played / runs;
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.counters["failed"] = failures;
}

BENCHMARK(BM_LevelBot)->ArgName("level")->DenseRange(1, 12)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

BENCHMARK_MAIN();
