// Stress battle through the real components (EnemyScr, TowerScr, TowerProjectileScr; no
// spawner): enemies with health high enough to survive walk one 400-point zigzag route while
// a block of SMG towers searches ten times a second and fires homing shots. Reports the mean
// cost of one 1/60 s frame over 600 frames.
//
// Arguments: enemies, towers. Enemy i starts at route point i mod 40, shifted 0.01 x (i mod 97)
// in x, walking toward the next point; towers stand in rows of 20, 0.8 apart, rows 1.0 apart.

#include "app/Registration.h"
#include "backends/headless/HeadlessBackend.h"
#include "battle/GameManagerScr.h"
#include "core/GameControllerScr.h"
#include "core/UnitTypes.h"
#include "enemies/EnemyScr.h"
#include "runtime/AudioSource.h"
#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/SpriteRenderer.h"
#include "towers/TowerScr.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <memory>
#include <string>

namespace {

using namespace gh;

constexpr int kRoutePoints = 400;
constexpr int kTowersPerRow = 20;
constexpr int kFrames = 600;

Vec3 routePoint(int k) { return {k % 2 == 0 ? 0.f : 16.f, 0.25f * static_cast<float>(k), 0}; }

struct StressBattle {
    HeadlessBackend backend;
    MemoryPrefs prefs;
    Log log;
    Engine engine;

    StressBattle(int enemies, int towers) : engine(backend, prefs, log, GRIDHOLD_SOURCE_DATA) {
        log.setEcho(false);
        engine.setAdverts(std::make_unique<TestAdvertService>());
        Scene& s = engine.newEmptyScene("Stress");

        s.createObject("GameController").addComponent<GameControllerScr>();
        auto& gm = s.createObject("GameManager").addComponent<GameManagerScr>();
        gm.HowMuchLives = 1000000;
        gm.WaveCountToWin = 1000; // no victory in the middle of the run
        gm.LivesCount = gm.HowMuchLives;
        auto* catalogue = s.findFirst<GameControllerScr>();

        GameObject& route = s.createObject("WayPoints0");
        for (int k = 0; k < kRoutePoints; ++k)
            s.createObject("Point" + std::to_string(k), &route).transform().setPosition(routePoint(k));

        Enemy record = catalogue->AllEnemies[0];
        record.Health = record.MaxHealth = 1e9f;
        for (int i = 0; i < enemies; ++i) {
            GameObject& o = s.createObject("Enemy" + std::to_string(i));
            const int from = i % 40;
            Vec3 p = routePoint(from);
            o.transform().setPosition({p.x + 0.01f * static_cast<float>(i % 97), p.y, 0});
            o.addComponent<SpriteRenderer>();
            auto& e = o.addComponent<EnemyScr>();
            e.selfEnemy = record;
            e._wayType = 0;
            e.wayIndex = from + 1;
            e.whichDistance = 0.05f;
        }

        TemplateRef tower = engine.resources().loadTemplate("Prefabs/Tower");
        GameObject& block = s.createObject("Towers");
        for (int t = 0; t < towers; ++t) {
            GameObject& o = s.instantiate(*tower.root, &block, false);
            o.transform().setPosition(
                {0.4f + 0.8f * static_cast<float>(t % kTowersPerRow), 0.5f + static_cast<float>(t / kTowersPerRow), 0});
            o.getComponent<TowerScr>()->selfType = TowerType::SMG_TOWER;
        }
        engine.step(); // everything starts
    }
};

void BM_BattleFrame(benchmark::State& state) {
    registerAllTypes();
    StressBattle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Under `valgrind --tool=callgrind --collect-atstart=no` only the measured frames count.
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state)
        battle.engine.step();
    CALLGRIND_TOGGLE_COLLECT;
    double shots = 0;
    for (TowerScr* t : battle.engine.scene().findAll<TowerScr>())
        shots += t->gameObject().getComponent<AudioSource>()->playCount;
    state.counters["shots"] = shots;
    state.counters["enemies left"] = static_cast<double>(battle.engine.scene().findAll<EnemyScr>().size());
    state.counters["errors"] = static_cast<double>(battle.log.countErrors());
}

BENCHMARK(BM_BattleFrame)
    ->ArgNames({"enemies", "towers"})
    ->Args({2000, 200})
    ->Args({200, 20})
    ->Args({1000, 100})
    ->Args({4000, 200})
    ->Args({8000, 400})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
