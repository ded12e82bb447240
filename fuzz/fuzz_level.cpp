// A level file from the fuzzer: the battle scene "level1" builds its grid from it and plays a
// few frames of the battle on it.
//
// Only the grid comes from the level file, so the battle scene (its UI, spawner, tutorial and
// the templates, sprites and translations behind them, none of it input here; the scene and
// template targets fuzz those) is loaded once per engine. Each input then goes through the
// game's own path for a level: the cells of the previous input are removed and the table
// emptied, the input is written as a level file, and the scene's LevelManager reads it and
// builds the grid (`CreateLevel`), then the battle runs three frames on the new cells. The first
// input of an engine is built by the scene's own start, as a player's level is, so a crash
// file replayed alone takes the whole way from the scene load.
//
// The engine keeps every level text it has read, so each input is written as a level number
// of its own, and the engine (with its scene) is made afresh every kLevels inputs.

#include "FuzzSupport.h"

#include "battlefield/LevelManager.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"

#include <memory>

using namespace gh;

namespace {

/// Removes the cells a build made (at the end of the next frame) and empties the table, as a
/// fresh LevelManager has it.
void clearGrid(Scene& scene, LevelManager& grid) {
    if (GameObject* parent = grid.cellParent.get()) {
        for (const auto& cell : parent->children())
            scene.destroy(*cell);
    } else {
        // Without a parent the cells are roots; the table names every one of them.
        for (auto& row : grid.allCells)
            for (auto& cell : row)
                if (GameObject* o = cell.get()) scene.destroy(*o);
    }
    grid.allCells = LevelManager().allCells;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int kLevels = 500;
    fuzz::Game& game = fuzz::game();
    static std::unique_ptr<Engine> engine;
    static int inputs = 0;
    const int level = 100 + inputs % kLevels;
    game.sandbox.write("Resources/Level" + std::to_string(level) + "Ground.txt", data, size);
    if (inputs++ % kLevels == 0) {
        engine.reset();
        engine = std::make_unique<Engine>(game.backend, game.prefs, game.log, game.sandbox.dir());
        if (!engine->loadSceneNow("level1")) std::abort(); // the shipped scene must load
        // Not started yet: the scene's first frame builds the grid of this input.
        for (LevelManager* grid : engine->scene().findAll<LevelManager>())
            grid->whichLevel = level;
    } else {
        for (LevelManager* grid : engine->scene().findAll<LevelManager>()) {
            clearGrid(engine->scene(), *grid);
            grid->whichLevel = level;
            grid->CreateLevel();
        }
    }
    for (int i = 0; i < 3; ++i)
        engine->step();
    return 0;
}
