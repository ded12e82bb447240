// A level file from the fuzzer: the battle scene "level1" builds its grid from it and plays a
// few frames.
//
// The engine keeps every level text it has read, so each input is written as a level number
// of its own and the engine is made afresh every kLevels inputs: the battle's templates,
// sprites and translations (not input here; the scene and template targets fuzz them) are
// read once per kLevels inputs instead of once per input, and each input still gets the whole
// scene load, the grid's build and the battle's first frames.

#include "FuzzSupport.h"

#include "battlefield/LevelManager.h"
#include "platform/Scene.h"

#include <memory>

using namespace gh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kLevels = 500;
    fuzz::Game& game = fuzz::game();
    static std::unique_ptr<Engine> engine;
    static int inputs = 0;
    const int level = 100 + inputs % kLevels;
    if (inputs++ % kLevels == 0) {
        engine.reset();
        engine = std::make_unique<Engine>(game.backend, game.prefs, game.log, game.sandbox.dir());
    }
    game.sandbox.write("Resources/Level" + std::to_string(level) + "Ground.txt", data, size);
    if (!engine->loadSceneNow("level1")) return 0;
    for (LevelManager* grid : engine->scene().findAll<LevelManager>())
        grid->whichLevel = level;
    for (int i = 0; i < 3; ++i)
        engine->step();
    return 0;
}
