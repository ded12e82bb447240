// A scene file from the fuzzer: loaded as the game loads one, then two frames played and the
// whole state dumped. Nothing may crash, hang or throw.

#include "FuzzSupport.h"

#include "app/StateDump.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/headless/HeadlessBackend.h"

using namespace gh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    static HeadlessBackend backend;
    static MemoryPrefs prefs;
    static Engine engine(backend, prefs, fuzz::quietLog(), sandbox.dir());
    std::string file = sandbox.write("fuzz_scene.json", data, size);
    if (engine.loadSceneFileNow(file)) {
        engine.step();
        engine.step();
    }
    (void)dumpJson(dumpState(engine, 0));
    return 0;
}
