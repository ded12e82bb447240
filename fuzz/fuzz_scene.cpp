// A scene file from the fuzzer: loaded as the game loads one, then two frames played and the
// whole state dumped with the log lines of this input. Nothing may crash, hang or throw.
// The engine (and the templates, sprites and translations it has read) lives for the whole
// run: the input is read from its file afresh each time, and those shared parts are not input.

#include "FuzzSupport.h"

#include "app/StateDump.h"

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
    (void)dumpJson(dumpState(engine, logFrom));
    return 0;
}
