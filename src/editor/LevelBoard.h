#pragma once
// The level of an editor scene as a document, and back: capturing reads the board, the level
// settings and the spawner's wave records; applying lays a document out through the editor's
// own components (pieces and flags are placed as the cells place them, the counters are set,
// the spawner's records filled) and can launch it as the wave panel launches a battle.

#include "editor/LevelDocument.h"
#include "runtime/Math.h"
#include "runtime/Resources.h"

#include <string>
#include <vector>

namespace gh {

class BuildManagerScr;
class CellLevelEditorScr;
class EnemySpawnScr;
class GameObject;
class GameStatsLevelEditorScr;
class InventoryLevelEditorScr;
class Scene;
class WaveStatsPanelScr;

class LevelBoard {
public:
    /// Finds the editor's parts in the scene; `error()` says what is missing.
    explicit LevelBoard(Scene& scene);

    [[nodiscard]] bool isEditor() const { return error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] int cols() const { return cols_; }
    [[nodiscard]] int rows() const { return rows_; }

    /// True when nothing is placed: no building, waypoint or spawn point (pieces on their way
    /// out at the end of the frame count as gone).
    [[nodiscard]] bool isEmpty() const;
    /// Clears the board as the palette's clear button does; the pieces go at the end of the frame.
    void clear();

    /// The level as it stands. The energy, waves and lives are the settings panel's counters,
    /// or, once they were handed over, what the battle manager was given; the wave being edited
    /// counts with its working values.
    [[nodiscard]] LevelDocument capture() const;

    /// Checks that this board can take the level (its size, its catalogue, its wave records)
    /// before anything is changed.
    [[nodiscard]] Result<> fits(const LevelDocument& level) const;
    /// Lays the level out on an empty board (see isEmpty) and sets the counters and the wave
    /// records. Nothing is changed when the level does not fit.
    Result<> apply(const LevelDocument& level);
    /// After apply: hands the settings over and launches the battle of the level, as storing
    /// its last wave does. Refused when the level cannot be played (no spawn point, a route
    /// with a spawn point and no waypoint).
    Result<> launch(const LevelDocument& level);
    /// Hands the settings over and opens the wave panel, as the settings' Next does (where
    /// the scene has no button to press for it).
    void handOver();

    /// Route `route`'s waypoints become these cells, in this order (the old ones go at the end
    /// of the frame); the palette's choice stays as it was.
    void replaceWaypoints(int route, const std::vector<CellPos>& cells);
    /// The battle of the board runs: its cells are locked.
    [[nodiscard]] bool isLocked() const;
    /// Where a thing placed on the cell stands in the world.
    [[nodiscard]] Vec3 placeOf(CellPos at) const;

    /// The wave open on the wave panel, from 0; -1 while the level settings are shown.
    [[nodiscard]] int panelWave() const;
    [[nodiscard]] WaveStatsPanelScr* wavePanel() const { return waves_; }

private:
    [[nodiscard]] CellLevelEditorScr* cellAt(CellPos at) const;
    [[nodiscard]] std::optional<CellPos> cellOf(const GameObject& placed) const;
    [[nodiscard]] bool handedOver() const;
    [[nodiscard]] GameObject* routeParent(int route) const;
    [[nodiscard]] GameObject* spawnParent() const;
    /// The enemy template of a group (0..2) starting at spawn point `spawn`: its route's.
    [[nodiscard]] TemplateRef groupEnemy(int spawn, size_t group) const;
    /// The spawner's wave records from the level's waves (enemies, counts, rates, starts).
    void writeWaves(const LevelDocument& level);

    Scene* scene_;
    std::string error_;
    BuildManagerScr* build_ = nullptr;
    InventoryLevelEditorScr* palette_ = nullptr;
    GameStatsLevelEditorScr* settings_ = nullptr;
    WaveStatsPanelScr* waves_ = nullptr;
    EnemySpawnScr* spawner_ = nullptr;
    std::vector<CellLevelEditorScr*> cells_; // row-major
    std::vector<float> xs_, ys_;             // column and row positions (ys_ from the top)
    int cols_ = 0, rows_ = 0;
};

/// Whether a level can be played as it stands, or why not: a battle needs a spawn point, and
/// every route with a spawn point needs its waypoints.
[[nodiscard]] Result<> checkPlayable(const LevelDocument& level);

} // namespace gh
