// Runtime benchmarks: searches by type and tag over a large scene, cloning and removing many
// templated objects in one frame, a frame of thousands of updating objects with routines, and
// a change between the shipped menu and a battle.
// Run: build/runtime --benchmark_min_time=0.2

#include "app/Registration.h"
#include "backends/headless/HeadlessBackend.h"
#include "runtime/BoxCollider.h"
#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace gh {
namespace {

/// Stands for an enemy: moves a little every frame and runs a routine that waits a frame at a time.
class BenchWalker : public Component {
public:
    float speed = 1;
    int steps = 0;
    void start() override {
        startRoutine([](BenchWalker& self) -> Routine {
            for (;;) {
                ++self.steps;
                co_await nextFrame();
            }
        }(*this));
    }
    void update() override {
        Vec3 p = transform().localPosition();
        p.x += speed * time().deltaTime();
        transform().setLocalPosition(p);
    }
};

/// Stands for a build cell: searched for, never updated.
class BenchCell : public Component {};

void registerBenchTypes() {
    static const bool done = [] {
        registerAllTypes();
        auto& r = TypeRegistry::global();
        r.add<BenchWalker>("BenchWalker").field("speed", &BenchWalker::speed);
        r.add<BenchCell>("BenchCell");
        return true;
    }();
    (void)done;
}

struct World {
    HeadlessBackend backend;
    MemoryPrefs prefs;
    Log log;
    Engine engine{backend, prefs, log, GRIDHOLD_TEST_DATA};
    World() {
        registerBenchTypes();
        log.setEcho(false);
        engine.newEmptyScene("Bench");
    }
    Scene& scene() { return engine.scene(); }
};

/// 10,000 objects as 100 rows of 100 cells; every tenth cell holds an enemy-tagged walker.
void buildGrid(World& w) {
    for (int row = 0; row < 100; ++row) {
        GameObject& parent = w.scene().createObject("Row");
        for (int col = 0; col < 99; ++col) {
            GameObject& cell = w.scene().createObject("Cell", &parent);
            if (col % 10 == 0) {
                cell.setTag("Enemy");
                cell.addComponent<BenchWalker>();
            } else {
                cell.addComponent<BenchCell>();
            }
        }
    }
    w.engine.step();
}

void BM_FindAllByTypeIn10000Objects(benchmark::State& state) {
    World w;
    buildGrid(w);
    size_t found = 0;
    for (auto _ : state) {
        auto walkers = w.scene().findAll<BenchWalker>();
        found = walkers.size();
        benchmark::DoNotOptimize(walkers.data());
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindAllByTypeIn10000Objects)->Unit(benchmark::kMicrosecond);

void BM_FindWithTagIn10000Objects(benchmark::State& state) {
    World w;
    buildGrid(w);
    size_t found = 0;
    for (auto _ : state) {
        auto enemies = w.scene().findWithTag("Enemy");
        found = enemies.size();
        benchmark::DoNotOptimize(enemies.data());
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindWithTagIn10000Objects)->Unit(benchmark::kMicrosecond);

void BM_FindFirstByTypeAfterASceneChange(benchmark::State& state) {
    // The first search after the tree changed pays for the re-sort.
    World w;
    buildGrid(w);
    GameObject* row = w.scene().roots()[50].get();
    for (auto _ : state) {
        row->setSiblingIndex(row->siblingIndex() == 50 ? 49 : 50);
        benchmark::DoNotOptimize(w.scene().findFirst<BenchWalker>());
    }
}
BENCHMARK(BM_FindFirstByTypeAfterASceneChange)->Unit(benchmark::kMicrosecond);

void BM_Instantiate1000TemplatesAndRemoveThemInAFrame(benchmark::State& state) {
    World w;
    buildGrid(w);
    // A template like an enemy: body with sprite, collider and walker, and two children.
    auto tmpl = std::make_unique<GameObject>("Enemy");
    tmpl->setTag("Enemy");
    tmpl->addComponent<SpriteRenderer>();
    tmpl->addComponent<BoxCollider>();
    tmpl->addComponent<BenchWalker>();
    for (const char* name : {"HealthBar", "Shadow"}) {
        auto child = std::make_unique<GameObject>(name);
        child->addComponent<SpriteRenderer>();
        tmpl->addChild(std::move(child));
    }
    GameObject& parent = w.scene().createObject("Enemies");
    std::vector<GameObject*> made;
    made.reserve(1000);
    for (auto _ : state) {
        made.clear();
        for (int i = 0; i < 1000; ++i)
            made.push_back(&w.scene().instantiate(*tmpl, &parent));
        w.engine.step(); // they start, update and run their routines
        for (GameObject* o : made)
            w.scene().destroy(*o);
        w.engine.step(); // removed at the end of this frame
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_Instantiate1000TemplatesAndRemoveThemInAFrame)->Unit(benchmark::kMillisecond);

void BM_FrameOf5000ObjectsWithAnUpdateAndARoutineEach(benchmark::State& state) {
    World w;
    for (int i = 0; i < 5000; ++i)
        w.scene().createObject("Walker").addComponent<BenchWalker>();
    w.engine.step();
    for (auto _ : state)
        w.engine.step();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 5000);
}
BENCHMARK(BM_FrameOf5000ObjectsWithAnUpdateAndARoutineEach)->Unit(benchmark::kMillisecond);

void BM_SceneChangeBetweenTheMenuAndABattle(benchmark::State& state) {
    // One change per iteration, alternately into a battle and back into the menu, each with
    // the first frame of the new scene: what a player waits for after pressing a level button.
    HeadlessBackend backend;
    MemoryPrefs prefs;
    Log log;
    registerBenchTypes();
    log.setEcho(false);
    Engine engine(backend, prefs, log, GRIDHOLD_SOURCE_DATA);
    engine.loadSceneNow("MainMenu");
    engine.step();
    bool toBattle = true;
    for (auto _ : state) {
        engine.loadSceneNow(toBattle ? "level1" : "MainMenu");
        engine.step();
        toBattle = !toBattle;
    }
    state.counters["errors"] = static_cast<double>(log.countErrors());
}
BENCHMARK(BM_SceneChangeBetweenTheMenuAndABattle)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace gh

BENCHMARK_MAIN();
