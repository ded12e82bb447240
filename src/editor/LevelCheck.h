#pragma once
// The level check: a level played headless by the greedy player in the editor scene, start to
// end, and the outcome as one JSON line. Also the reading of a level named on the command line,
// as a file or as a share code.

#include "editor/LevelDocument.h"
#include "editor/LevelStore.h"
#include "editor/RouteCheck.h"
#include "runtime/Json.h"

#include <string>

namespace gh {

class Engine;

/// The scene in which player levels are played.
inline constexpr const char* kLevelEditorScene = "LevelEditor";

struct LevelCheckResult {
    std::string result;             // "won", "lost", "unfinished" (out of time) or "error"
    int lives = 0;                  // lives left (0 after a defeat)
    int wave = 0;                   // the wave reached, 1..waves
    int waves = 0;                  // the level's waves
    double seconds = 0;             // game time from the launch to the end
    ordered_json stats;             // the battle's statistics (BattleStatsScr::summary), once it has ended
    std::vector<RouteLeak> offRoad; // where the level's routes leave the road
    std::string error;              // for "error": why the check could not run
};

/// A level from a share code, else from the file of that name, else the level on the shelf
/// that the shelf shows by that name (or whose file has that key).
[[nodiscard]] Result<LevelDocument> readLevelSource(const std::string& source, const LevelStore& shelf);

/// Loads the editor scene for the level: its first frame lays the level out and launches it
/// (the player's draft is left alone). Refused, and nothing started, when the level cannot be
/// played in this editor.
Result<> openPlayerLevel(Engine& engine, const LevelDocument& level);
/// The same, and runs that first frame; refused when the battle did not start.
Result<> startPlayerLevel(Engine& engine, const LevelDocument& level);

/// Plays the level to its end with the greedy player, stepping the engine frame by frame.
/// `onWave` is told each new wave (for progress). Gives up after `maxSeconds` of game time.
LevelCheckResult checkLevel(Engine& engine, const LevelDocument& level, double maxSeconds = 3 * 3600.0,
                            void (*onWave)(int wave, int waves) = nullptr);

/// {"result":"won","lives":7,"wave":5,"waves":5,"seconds":312.5,"stats":{"kills":...}} (and
/// "error" for errors).
[[nodiscard]] std::string toJsonLine(const LevelCheckResult& r);

} // namespace gh
