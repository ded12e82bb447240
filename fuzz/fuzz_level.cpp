// A level file from the fuzzer: the battle scene "level1" builds its grid from it (as level 99)
// and plays a few frames.

#include "FuzzSupport.h"

#include "battlefield/LevelManager.h"
#include "platform/Scene.h"

using namespace gh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Game& game = fuzz::game();
    game.sandbox.write("Resources/Level99Ground.txt", data, size);
    Engine engine(game.backend, game.prefs, game.log, game.sandbox.dir()); // the level text is cached per engine
    if (!engine.loadSceneNow("level1")) return 0;
    for (LevelManager* grid : engine.scene().findAll<LevelManager>())
        grid->whichLevel = 99;
    for (int i = 0; i < 3; ++i)
        engine.step();
    return 0;
}
