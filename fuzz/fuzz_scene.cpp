// A scene file from the fuzzer: loaded as the game loads one, then two frames played and the
// whole state dumped with the log lines of this input. Nothing may crash, hang or throw.
//
// The engine (and the templates, sprites and translations it has read) lives for the whole
// run: the input is read from its file afresh each time, and those shared parts are not input.
// The state dump costs as much as the load and the frames together, so it is taken for the
// first input of a run (a crash file replayed alone gets it) and every kDumpEvery-th after
// that; the template target dumps every object its input makes, field by field, on every input.
//
// Seeds: the shipped scenes, and fuzz/seeds/scene/: small scenes of every component type with
// every field (types-*.json, from fuzz/make_scene_seeds.py) and of the loader's grammar
// (grammar-*.json: objects, children, references, template instances, bad values), small enough
// for the long runs' -max_len (tools/fuzz.sh).

#include "FuzzSupport.h"

#include "testbench/StateDump.h"

using namespace gh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Game& game = fuzz::game();
    Engine& engine = game.engine();
    const size_t logFrom = game.log.lines().size();
    std::string file = game.sandbox.write("fuzz_scene.json", data, size);
    if (engine.loadSceneFileNow(file)) {
        engine.step();
        engine.step();
    }
    constexpr int kDumpEvery = 64;
    static int inputs = 0;
    if (inputs++ % kDumpEvery == 0) (void)dumpJson(dumpState(engine, logFrom));
    return 0;
}
