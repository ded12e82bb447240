// A scene file from the fuzzer: loaded as the game loads one, then two frames played and the
// whole state dumped. Nothing may crash, hang or throw.

#include "FuzzSupport.h"

#include "app/StateDump.h"

using namespace gh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Game& game = fuzz::game();
    Engine& engine = game.engine();
    std::string file = game.sandbox.write("fuzz_scene.json", data, size);
    if (engine.loadSceneFileNow(file)) {
        engine.step();
        engine.step();
    }
    (void)dumpJson(dumpState(engine, 0));
    return 0;
}
